#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>
#include <drawkit/database/grip_data.h>
#include <drawkit/database/object_id.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class KyBaseSectionEntity;
class KyBaseViewportExtDicObject;
class KyEditorObject;
class OdDbViewportTableRecord;
class OdEdInputTracker;
class OdGiDrawable;
class OdGsModel;
class OdGsView;

/// The views of one document, in the order of their creation. One of them is active: it takes the clicks and shows the
/// editing aids. Level and section views are kept fitted to their level and section.
///
/// A view lives until `DestroyView`, which the host must call; the manager's own end destroys none.
class DUCT_API KyViewsManager {
 public:
  explicit KyViewsManager(KyDocument* document) : document_(document) {}
  KyViewsManager(const KyViewsManager&) = default;
  KyViewsManager& operator=(const KyViewsManager&) = default;
  virtual ~KyViewsManager() = default;

  KyDocument* document() const { return document_; }
  KyEditorObject& Editor() const;

  /// Null on failure, and without an error text for a viewport that has a view already.
  KyView* CreateView(HWND window, const OdDbObjectId& viewportId, char16_t* errorBuffer);
  KyView* CreateViewAndViewport(HWND window, char16_t* errorBuffer);
  /// These two ignore what is not one of the views.
  void DestroyView(KyView* view);
  void SetActiveView(KyView* view);

  /// Each is null when there is none.
  KyView* ActiveKyView() const { return activeView_; }
  OdGsView* ActiveGsView() const;
  KyView* GetKyView(const OdDbObjectId& viewportId) const;
  KyView* LevelsView() const;
  /// As the drawing has it.
  OdDbObjectId ActiveViewportId() const;
  /// The viewport of that handle, or else a new one.
  OdDbObjectId checkViewportId(std::uint64_t handle);

  /// Safe for a view that has been destroyed.
  bool contains(const KyView* view) const;
  std::size_t ViewCount() const { return views_.size(); }
  auto begin() const { return views_.begin(); }
  auto end() const { return views_.end(); }

  // All views

  void PaintAllViews() const;
  void UpdateAllViews() const;
  void RegenAllViews() const;
  void SetBackgroundColor(COLORREF color) const;
  bool AddDrawable(OdGiDrawable* drawable, OdGsModel* model = nullptr) const;
  bool EraseDrawable(OdGiDrawable* drawable) const;
  /// Null is ignored.
  void AddTracker(OdEdInputTracker* tracker) const;
  void RemoveTracker(OdEdInputTracker* tracker) const;

  // Levels. Both are a transaction, and also bring the working plane of the 3D views to that level.

  void UpdateLevelView(const OdDbObjectId& levelId);
  void UpdateUCSOfLevelView(const OdDbObjectId& levelId);

  /// Gives a view the camera, the UCS and the clipping of a level or a section. False for any other object, for a
  /// degenerate section, and after showing an error.
  bool setupViewParametersBy(KyView* view, const OdDbObject* object) const;

  // Database events

  void DbReactorViewportAppend(const OdDbViewportTableRecord* viewport);
  void DbReactorViewportModified(const OdDbViewportTableRecord* viewport) const;
  void DbReactorViewportErased(const OdDbViewportTableRecord* viewport, bool erasing);
  void DbReactorViewportExtDicModified(const KyBaseViewportExtDicObject* extension) const;
  void DbReactorSectionModified(const KyBaseSectionEntity* section) const;
  void DbReactorSectionErased(const KyBaseSectionEntity* section, bool erasing) const;

  // The grips of a section: its ends, its middle, its depth, and an arrow that turns it round

  static OdResult getGripPoints(const KyBaseSectionEntity* section, OdDbGripDataPtrArray& grips, double viewUnitSize,
                                int gripSize, const OdGeVector3d& viewDirection, int flags);
  static OdResult moveGripPointsAt(KyBaseSectionEntity* section, const OdArray<void*>& appData,
                                   const OdGeVector3d& offset, int flags);
  static OdResult hotGripPointFunc(KyBaseSectionEntity* section, OdDbGripData* grip);

 private:
  KyView* addView(HWND window, const OdDbObjectId& viewportId);
  OdDbObjectId addViewport() const;
  void setTableActiveViewport(const KyView& view) const;
  void announceActiveView(KyView* previous);
  /// For work that calls the host, which may make and destroy views meanwhile.
  void forEachView(const std::function<void(KyView&)>& work) const;
  void restoreGsViewPointers() const;
  void updateViewsBorder() const;
  void setupViewClippingPlanes(KyView* view) const;
  void setupViewClippingPlanesBy(KyView* view, const OdDbObject* object) const;
  void updateLevelViewBy(const OdDbObjectId& levelId, const std::function<void(KyView&, const OdDbObject&)>& fit);
  void updateUCSOriginZcoordOf3DViews(const OdDbObjectId& levelId) const;

  KyDocument* document_;
  KyView* activeView_ = nullptr;
  std::vector<KyView*> views_;
};
