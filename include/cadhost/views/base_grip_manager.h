#pragma once

#include <base/export.h>
#include <cadhost/views/drawable_base.h>
#include <cadhost/views/osnapable_object.h>
#include <drawkit/database/entity.h>
#include <drawkit/database/grip_data.h>
#include <drawkit/database/subent_path.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/graphics/color.h>
#include <drawkit/graphics/drawable.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

class Ky3PointAngularDimensionDrawable;
class KyGripAppData;
class OdBaseGripManager;
class OdDbCommandContext;
class OdDbSelectionSet;
class OdGsModel;
class OdGsView;

/// One grip of a selected entity, as the views show it. Only the grip manager changes its state.
class DUCT_API OdExGripData : public OdGiDrawableImpl<OdGiDrawable> {
 public:
  static OdSmartPtr<OdExGripData> createObject(const OdDbFullSubentPath& path, OdDbGripDataPtr data,
                                               const OdGePoint3d& point, OdBaseGripManager* owner);
  ~OdExGripData() override;

  OdDbGripData::DrawType status() const { return status_; }
  void setStatus(OdDbGripData::DrawType status) { status_ = status; }
  bool isInvisible() const { return invisible_; }
  void setInvisible(bool invisible) { invisible_ = invisible; }
  bool isShared() const { return shared_; }
  void setShared(bool shared) { shared_ = shared; }
  const OdGePoint3d& point() const { return point_; }
  /// Null for a grip made from a plain point.
  OdDbGripData* data() const { return data_.get(); }
  const OdDbFullSubentPath& path() const { return path_; }
  OdDbObjectId entityId() const;
  /// The grip's point, its alternate base point, or either moved with the drag; `atDrag` tells the last.
  OdGePoint3d computeDrawPoint(bool& atDrag) const;

 protected:
  std::uint32_t subSetAttributes(OdGiTraits* traits) const override;
  bool subWorldDraw(OdGiWorldDraw* draw) const override;
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  OdDbGripData::DrawType status_ = OdDbGripData::kWarmGrip;
  bool invisible_ = false;
  bool shared_ = false;
  OdGePoint3d point_;
  OdDbGripDataPtr data_;
  OdDbFullSubentPath path_;
  OdBaseGripManager* owner_ = nullptr;
};
using OdExGripDataPtr = OdSmartPtr<OdExGripData>;
using OdExGripDataPtrArray = OdArray<OdExGripDataPtr>;

/// The preview of one entity, or of one sub-entity group of it, while its grips are dragged; and the move of the real
/// entity when the drag ends.
class DUCT_API OdExGripDrag : public OdGiDrawableImpl<OdGiDrawable> {
 public:
  static OdSmartPtr<OdExGripDrag> createObject(const OdDbFullSubentPath& path, OdBaseGripManager* owner);

  /// Throws kInvalidIndex for an empty path.
  OdDbObjectId entityId() const;
  bool hasSubentPath() const;
  const OdDbFullSubentPath& path() const { return path_; }
  void refreshClone();
  /// Positions in the entity's grip list of the dragged grips, and whether every grip of that list has grip data.
  /// Throws when the entity shows no grips.
  OdIntArray activeGripIndices(bool& allHaveData) const;
  /// A fresh clone of the entity with its dragged grips moved to `point`.
  void clonePreview(const OdGePoint3d& point);
  /// Moves the dragged grips of the real entity; call inside a transaction. Anything but kOk means that the entity
  /// refused the move or did not open, and that the caller should take the transaction back.
  OdResult applyMove(const OdGePoint3d& point);

 protected:
  std::uint32_t subSetAttributes(OdGiTraits* traits) const override;
  bool subWorldDraw(OdGiWorldDraw* draw) const override;
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  const OdExGripDataPtrArray& gripList() const;

  OdDbFullSubentPath path_;
  OdSmartPtr<OdGiDrawable> clone_;
  OdBaseGripManager* owner_ = nullptr;
};
using OdExGripDragPtr = OdSmartPtr<OdExGripDrag>;

/// The grip machinery that knows no document: the grips of every selected entity, their hover and hot states, their
/// context menus, the drag previews, and object snap along driven grips. What it needs of views, selection, commands
/// and entities it asks of its hooks, which a derived manager binds to a document.
class DUCT_API OdBaseGripManager : public OdEdPointDefTracker, public KyOsnapableObject {
 public:
  /// The preview of a grip that moves along drive vectors: a reference line along each, through the grip, reaching
  /// half as far again as the cursor's place on it.
  class KyDrivenActionDrawable : public KyDrawableBase {
   public:
    static OdSmartPtr<KyDrivenActionDrawable> createObject(const OdDbObjectId& lineTypeId);

    void setOrigin(const OdGePoint3d& origin) { origin_ = origin; }
    void setDriveVectors(const OdArray<OdGeVector3d>& vectors) { driveVectors_ = vectors; }
    void setCurrentPoint(const OdGePoint3d& point) { currentPoint_ = point; }
    const OdGePoint3d& currentPoint() const { return currentPoint_; }
    void redraw() { invalidateGsModel(); }

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    OdDbObjectId lineTypeId_;
    // Red 255, green 200, blue 100, with red in the lowest byte.
    std::uint32_t color_ = 0xff64c8ff;
    OdGePoint3d origin_;
    OdArray<OdGeVector3d> driveVectors_{OdGeVector3d::kZAxis};
    OdGePoint3d currentPoint_;
  };

  /// The grips of one entity: those of the whole, then those of each selected sub-entity.
  struct GripEntry {
    struct SubentGroup {
      OdDbFullSubentPath path;
      OdExGripDataPtrArray grips;
    };
    OdExGripDataPtrArray grips;
    std::vector<SubentGroup> groups;
  };
  using GripMap = std::map<OdDbObjectId, GripEntry>;

  static constexpr OdDb::OsnapMode kCustomSnapMode = OdDb::kOsModeNear;

  OdBaseGripManager();
  ~OdBaseGripManager() override;
  OdBaseGripManager(const OdBaseGripManager&) = delete;
  OdBaseGripManager& operator=(const OdBaseGripManager&) = delete;

  // Settings and selection

  /// False without a database.
  virtual bool readGripSettings(OdRxObject* database);
  virtual void selectionChanged(OdDbSelectionSet* selection);
  bool isDisabled() const { return disabled_; }
  /// Grips are shown only while enabled.
  virtual void setDisabled(bool disabled) { disabled_ = disabled; }

  // The mouse. Coordinates are device pixels of the active view.

  /// 315 when nothing needs redrawing, 318 when a hovered grip became hot and the grip command should run.
  OdResult hoverAt(int x, int y, bool shift);
  bool clearHover();
  /// True when the click was on a grip. Only changes the states of the grips it hits; a derived manager starts the
  /// drag.
  virtual bool clickAt(int x, int y, bool shift);
  OdExGripDataPtrArray gripsAtPixel(int x, int y) const;
  OdExGripDataPtrArray collectHotGrips() const;
  void prepareDrags(const OdExGripDataPtrArray& hot);
  /// Shows the menu of the first hot grip that maps its hot state to a right click; true when there was one.
  bool showContextMenu(const OdExGripDataPtrArray& hot, int x, int y);

  // The grips of entities

  void rebuildEntityGrips(const OdDbObjectId& id);
  void dropEntityGrips(const OdDbObjectId& id, bool notify);
  void resolveSharedGrips();
  const GripMap& gripMap() const { return gripMap_; }
  /// Throws std::out_of_range for an entity that shows no grips.
  const GripEntry& entryOf(const OdDbObjectId& id) const { return gripMap_.at(id); }

  // The views

  /// Null without an active view.
  virtual OdGsView* activeGsView() const = 0;
  /// The model that grips and previews are drawn in; null draws them in none.
  virtual OdGsModel* gsModel() const { return nullptr; }
  double viewUnitSize() const;
  OdGeVector3d viewDirection() const;

  // The drag

  OdGePoint3d basePoint() const override { return basePoint_; }
  const OdGePoint3d& lastPoint() const { return lastPoint_; }
  const std::vector<OdExGripDragPtr>& drags() const { return drags_; }
  const KyGripAppData* rotationGrip() const;
  /// Null unless a single driven grip is dragged.
  KyDrivenActionDrawable* drivenPreview() const { return drivenPreview_.get(); }
  virtual OdGePoint3d projectToUcsPlane(const OdGePoint3d& point, const OdGePoint3d& base) const = 0;
  virtual OdSmartPtr<OdGiDrawable> cloneForDrag(const OdDbObjectId& id) const = 0;
  /// Null for the null id.
  virtual OdSmartPtr<OdGiDrawable> openDrawable(const OdDbObjectId& id, bool forWrite) const = 0;
  virtual void dragBegun() = 0;
  virtual void dragEnded() = 0;
  virtual void gripModified(OdGiDrawable* drawable) const = 0;
  virtual OdSmartPtr<OdDbSelectionSet> workingSelection() const = 0;
  virtual OdDbCommandContext* commandContext() const = 0;

  // The grips and moves of entities

  virtual OdResult gripPointsAtSubentPath(OdGiDrawable* drawable, const OdDbFullSubentPath& path,
                                          OdDbGripDataPtrArray& grips, double viewUnitSize, int gripSize,
                                          const OdGeVector3d& viewDirection, std::uint32_t flags) const = 0;
  virtual OdResult gripPointsAsPoints(OdGiDrawable* drawable, OdArray<OdGePoint3d>& points) const = 0;
  virtual OdResult gripPointsWithData(OdGiDrawable* drawable, OdDbGripDataPtrArray& grips, double viewUnitSize,
                                      int gripSize, const OdGeVector3d& viewDirection, int flags) const = 0;
  virtual OdResult moveGripsAtSubentPaths(OdGiDrawable* drawable, const OdDbFullSubentPathArray& paths,
                                          const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                                          std::uint32_t flags) const = 0;
  virtual OdResult moveGripsByIndex(OdGiDrawable* drawable, const OdIntArray& indices,
                                    const OdGeVector3d& offset) const = 0;
  virtual OdResult moveGripsByAppData(OdGiDrawable* drawable, const OdDbVoidPtrArray& appData,
                                      const OdGeVector3d& offset, int flags) const = 0;
  virtual void setSubentGripStatus(OdGiDrawable* drawable, OdDb::GripStatus status,
                                   const OdDbFullSubentPath& path) const = 0;
  virtual void setGripStatus(OdGiDrawable* drawable, OdDb::GripStatus status) const = 0;
  virtual void setDragStatus(OdGiDrawable* drawable, OdDb::DragStatus status) const = 0;
  /// Whether the drawable lies in model space; the views take no notice of it. The drawing kit works in model space
  /// alone, so a document's manager keeps this answer.
  virtual bool isModelSpace(OdGiDrawable*) const { return true; }

  // Drawing

  int gripSize() const { return gripSize_; }
  const OdCmEntityColor& gripColor() const { return gripColor_; }
  const OdCmEntityColor& gripHoverColor() const { return gripHoverColor_; }
  const OdCmEntityColor& gripHotColor() const { return gripHotColor_; }
  const OdCmEntityColor& gripContourColor() const { return gripContourColor_; }

  // KyOsnapableObject: the points of the drive lines of a single driven grip nearest the pick point.
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                          OdArray<OdGePoint3d>& points) const override;
  OdDb::OsnapMode getCustomSnapMode() const override { return kCustomSnapMode; }

 protected:
  virtual void addGripToViews(OdExGripData* grip, bool modelSpace) = 0;
  virtual void eraseGripFromViews(OdExGripData* grip, bool modelSpace) = 0;
  /// The grip whose application data drives a preview, when one drag has exactly one such grip.
  const OdExGripData* singleDraggedGrip() const;

  OdExGripDataPtrArray hoverGrips_;
  std::clock_t hoverStart_ = 0;
  GripMap gripMap_;
  OdGePoint3d basePoint_;
  OdGePoint3d lastPoint_;
  std::vector<OdExGripDragPtr> drags_;
  int gripSize_ = 5;
  int gripObjectLimit_ = 100;
  OdCmEntityColor gripColor_ = OdCmEntityColor::fromIndex(160);
  OdCmEntityColor gripHoverColor_ = OdCmEntityColor::fromIndex(3);
  OdCmEntityColor gripHotColor_ = OdCmEntityColor::fromIndex(1);
  OdCmEntityColor gripContourColor_ = OdCmEntityColor::fromIndex(251);
  OdSmartPtr<Ky3PointAngularDimensionDrawable> angularPreview_;
  // Counted, so that the host's changing the entity during the drag cannot free it under the command.
  OdSmartPtr<KyGripAppData> rotationGrip_;
  OdSmartPtr<KyDrivenActionDrawable> drivenPreview_;
  bool disabled_ = true;
};
