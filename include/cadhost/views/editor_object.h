#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>
#include <cadhost/views/point_options.h>
#include <drawkit/database/object_id.h>
#include <drawkit/geometry/point.h>
#include <drawkit/runtime/object.h>
#include <drawkit/runtime/smart_ptr.h>

#include <memory>

class KyAlignedDimensionDrawable;
class KyGripManager;
class KyOrthoManager;
class KyOsnapManager;
class KyOTrackManager;
class KyUserIO;
class OdDbCommandContext;
class OdDbSelectionSet;
class OdDbUserIO;
class OdEdInputTracker;
class OdGsModel;
class OdGsView;

/// Rounds a point to the snap grid of a viewport, in its working plane, and lays it on that plane. False, and no
/// change, when the record does not open or its snap is off. An increment of 0 leaves that axis as it is.
DUCT_API bool kySnapToViewportGrid(const OdDbObjectId& viewportId, OdGePoint3d& point);

/// The editing aids of a document. During a request it shows the tracker and adjusts points by grid snap, object snap
/// and ortho; between requests it turns clicks into grip edits and selections. The aids follow the active view.
class DUCT_API KyEditorObject {
 public:
  explicit KyEditorObject(KyDocument* document);
  KyEditorObject(const KyEditorObject&) = delete;
  KyEditorObject& operator=(const KyEditorObject&) = delete;
  ~KyEditorObject();

  KyDocument* document() const { return document_; }
  KyUserIO& userIO() const;
  /// Null without views.
  KyView* activeView() const;

  /// With the first view and after the last.
  void Initialize();
  void Uninitialize();
  bool isInitialized() const { return initialized_; }
  /// The model of snap markers and grips; null until there has been a view.
  OdGsModel* overlayModel() const;

  void OnViewCreated(KyView& view);
  void OnViewDestroyed(KyView& view);
  /// Either may be null.
  void OnActiveViewChanged(KyView* oldView, KyView* newView);
  void OnSettingsObjectChanged();

  // Requests

  /// The tracker, which may be null, is borrowed until `EndInput`. A nested request takes the place of the outer one.
  void BeginInput(OdEdInputTracker* tracker, OdEd::Options options);
  void EndInput();
  OdEdInputTracker* currentTracker() const { return tracker_; }
  KyAlignedDimensionDrawable* dimensionPreview() const;

  /// `result` comes in as a copy of `picked`. Snapping moves both, ortho only `result`.
  void AdjustInputPoint(OdGePoint3d& picked, OdGePoint3d& result);
  /// Whether the last adjustment ended on a snap point of an object.
  bool isSnapped() const { return snapped_; }
  /// False when the active viewport's snap is off.
  bool SnapToGrid(OdGePoint3d& point) const;
  KyOsnapManager& snapManager() const { return *snapManager_; }
  KyOrthoManager& orthoManager() const { return *ortho_; }
  KyGripManager& gripManager() const;
  /// Shows the adjusted point in the tracker and the dimension preview.
  void TrackPoint(const OdGePoint3d& point);

  /// The true height of a point that was picked in a view with its levels pulled apart. False in a gap between two
  /// levels. `z` is left alone in any other view.
  bool UserModelZToWorld(const OdGePoint3d& point, double& z) const;

  // Selection

  OdSmartPtr<OdDbSelectionSet> WorkingSelectionSet() const;
  /// True when anything was selected.
  bool ClearSelection(bool notify);
  /// Highlights the entities and makes them the working selection. Clear the old one first.
  void SelectEntities(const OdDbObjectIdArray& ids);
  /// Of the entities within a centimetre, the one with the lowest selection priority; or null.
  OdDbObjectId PickEntityAt(const OdGePoint3d& point) const;
  /// Picks at the last point, or else asks for a frame from there. Ctrl adds to the selection, Shift removes from it.
  OdSmartPtr<OdDbSelectionSet> SelectByWindow(bool shift, bool control);

  // The mouse while no request waits. True when the views need an update.

  bool OnMouseDown(const KyViewMouseEventArgs& event);
  bool OnMouseMove(const KyViewMouseEventArgs& event);

 private:
  OdGsView* activeGsView() const;
  /// Null before the controller has its context.
  OdDbCommandContext* commandContext() const;
  OdDbUserIO* commandIO() const;
  OdGePoint3d lastPoint() const;
  bool isOsnapOn() const;
  bool isOrthoOn() const;
  void showOrtho(bool shown);
  void removeDimensionPreview(OdGsView* view);
  void AttachSnapManager(OdGsView* view, OdEdInputTracker* tracker);
  void AttachOrthoDrawable(OdGsView* view);
  void detachSnapManager(OdGsView* view);
  void detachOrthoDrawable(OdGsView* view);
  void setSelection(OdDbSelectionSet* selection, bool notify);

  KyDocument* document_;
  bool initialized_ = false;
  OdSmartPtr<OdGsModel> overlayModel_;
  OdEdInputTracker* tracker_ = nullptr;
  OdEd::Options options_ = 0;  // Of the request that began last.
  OdGePoint3d basePoint_;      // Stays from an earlier request when this one has none.
  bool hasBasePoint_ = false;
  std::unique_ptr<KyOsnapManager> snapManager_;
  bool snapManagerAttached_ = false;
  std::unique_ptr<KyOTrackManager> trackManager_;
  std::unique_ptr<KyOrthoManager> ortho_;
  bool orthoAttached_ = false;
  bool snapped_ = false;
  OdSmartPtr<KyAlignedDimensionDrawable> dimensionPreview_;
  std::unique_ptr<OdStaticRxObject<KyGripManager>> gripManager_;
};
