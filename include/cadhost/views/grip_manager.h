#pragma once

#include <base/export.h>
#include <cadhost/views/base_grip_manager.h>

#include <memory>

class KyEditorObject;
class KyView;
class OdDbDatabase;
class OdGsDevice;

/// Shows the grips of the selected entities in every view of a document, and turns hovering, clicks and drags on them
/// into grip edits. Embed it as an `OdStaticRxObject`. Grip queries and moves go to the entity's logic module first,
/// then to the entity itself. Grips and previews live in the editor object's overlay model, never in the drawing's.
class DUCT_API KyGripManager : public OdBaseGripManager {
 public:
  explicit KyGripManager(KyEditorObject* editor);
  ~KyGripManager() override;

  /// The grip database reactor is attached only while grips are enabled.
  void setDisabled(bool disabled) override;
  /// True when the click was on a grip; a drag runs inside.
  bool clickAt(int x, int y, bool shift) override;
  /// Runs the grip command on the grips that are hot, then turns them warm.
  void runGripCommand();

  // The views

  void addGripsToView(KyView& view);
  void removeGripsFromView(KyView& view);
  static bool isDrawDragging(OdGsDevice* device);
  static void setDrawDragging(OdGsDevice* device, bool value);
  OdGsView* activeGsView() const override;
  OdGsModel* gsModel() const override;

  // The drag

  void setValue(const OdGePoint3d& point) override;
  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;
  OdGePoint3d projectToUcsPlane(const OdGePoint3d& point, const OdGePoint3d& base) const override;
  OdSmartPtr<OdGiDrawable> cloneForDrag(const OdDbObjectId& id) const override;
  OdSmartPtr<OdGiDrawable> openDrawable(const OdDbObjectId& id, bool forWrite) const override;
  void dragBegun() override;
  void dragEnded() override;
  void gripModified(OdGiDrawable* drawable) const override;
  OdSmartPtr<OdDbSelectionSet> workingSelection() const override;
  OdDbCommandContext* commandContext() const override;
  KyEditorObject* editor() const { return editor_; }

  // Forwarded to the entity's logic module first; 4 for a drawable that is no entity.

  OdResult gripPointsAtSubentPath(OdGiDrawable* drawable, const OdDbFullSubentPath& path, OdDbGripDataPtrArray& grips,
                                  double viewUnitSize, int gripSize, const OdGeVector3d& viewDirection,
                                  std::uint32_t flags) const override;
  OdResult gripPointsAsPoints(OdGiDrawable* drawable, OdArray<OdGePoint3d>& points) const override;
  OdResult gripPointsWithData(OdGiDrawable* drawable, OdDbGripDataPtrArray& grips, double viewUnitSize, int gripSize,
                              const OdGeVector3d& viewDirection, int flags) const override;
  OdResult moveGripsAtSubentPaths(OdGiDrawable* drawable, const OdDbFullSubentPathArray& paths,
                                  const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                                  std::uint32_t flags) const override;
  OdResult moveGripsByIndex(OdGiDrawable* drawable, const OdIntArray& indices,
                            const OdGeVector3d& offset) const override;
  OdResult moveGripsByAppData(OdGiDrawable* drawable, const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                              int flags) const override;
  void setSubentGripStatus(OdGiDrawable* drawable, OdDb::GripStatus status,
                           const OdDbFullSubentPath& path) const override;
  void setGripStatus(OdGiDrawable* drawable, OdDb::GripStatus status) const override;
  void setDragStatus(OdGiDrawable* drawable, OdDb::DragStatus status) const override;

 protected:
  void addGripToViews(OdExGripData* grip, bool modelSpace) override;
  void eraseGripFromViews(OdExGripData* grip, bool modelSpace) override;

 private:
  class KyGripCommand;
  class KyGripDbReactor;

  void endDrags(bool success);
  void releasePreviews();
  /// The angle or drive-line preview of a drag of one rotation or driven grip.
  void makeSinglePreview();

  KyEditorObject* editor_;
  OdDbDatabase* reactorDatabase_ = nullptr;
  std::unique_ptr<KyGripCommand> command_;
  std::unique_ptr<KyGripDbReactor> reactor_;
};
