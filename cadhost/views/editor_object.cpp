/*
 * Keeps the editor's drawing aids, namely object snap, ortho lines, grips and the dimension
 * preview, in whichever view is active. The first view that has a device brings a shared overlay
 * model and the grip settings, and the model is dropped again when the views are gone. The
 * attached flags record whether an aid is in a view, so attaching and detaching can be repeated
 * freely and a change of active view can carry the aids across. The accessors reach views,
 * settings and command state through the document on each call instead of caching them.
 */
#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/levels/levels_manager.h>
#include <cadhost/views/dimension_previews.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/grip_manager.h>
#include <cadhost/views/ortho_manager.h>
#include <cadhost/views/osnap_manager.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/database/settings_object.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/entity.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/database/visual_styles.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/editor/user_io.h>
#include <drawkit/graphics/device.h>
#include <drawkit/graphics/layout_helper.h>

namespace {

constexpr char16_t kGuideLineTypeName[] = u"KyZAMBaseDashedLine";

// A null view gives a null graphics view, so callers can pass on an old or new view that does not
// exist.
OdGsView* gsViewOf(const KyView* view) { return view ? view->gsView() : nullptr; }

}  // namespace

// The managers receive this object while it is still being built, so their constructors may keep
// the pointer but must not rely on members initialised after them.
KyEditorObject::KyEditorObject(KyDocument* document)
    : document_(document),
      snapManager_(std::make_unique<KyOsnapManager>(this)),
      trackManager_(std::make_unique<KyOTrackManager>(this)),
      ortho_(std::make_unique<KyOrthoManager>(this)),
      gripManager_(std::make_unique<OdStaticRxObject<KyGripManager>>(this)) {}

// Destroying the unique_ptr members needs the managers' complete types, which the includes above
// supply.
KyEditorObject::~KyEditorObject() = default;

KyGripManager& KyEditorObject::gripManager() const { return *gripManager_; }

KyUserIO& KyEditorObject::userIO() const { return document_->CommandController(); }

KyView* KyEditorObject::activeView() const { return document_->viewsManager().ActiveKyView(); }

OdGsView* KyEditorObject::activeGsView() const { return gsViewOf(activeView()); }

OdGsModel* KyEditorObject::overlayModel() const { return overlayModel_.get(); }

KyAlignedDimensionDrawable* KyEditorObject::dimensionPreview() const { return dimensionPreview_.get(); }

// The bare pointer holds no reference of its own; use it at once rather than storing it.
OdDbCommandContext* KyEditorObject::commandContext() const { return userIO().cmdCtx().get(); }

OdDbUserIO* KyEditorObject::commandIO() const {
  OdDbCommandContext* context = commandContext();
  return context ? context->dbUserIO() : nullptr;
}

// Without a command context or its I/O this is a default point, so callers cannot tell that case
// from a real last point.
OdGePoint3d KyEditorObject::lastPoint() const {
  const OdDbUserIO* io = commandIO();
  return io ? io->getLastPoint() : OdGePoint3d();
}

// Read from the drawing's settings each time, so a change takes effect at the next call; missing
// settings count as off.
bool KyEditorObject::isOsnapOn() const {
  const auto settings = document_->Database()->objectsSettings();
  return settings && settings->osnapOn();
}

bool KyEditorObject::isOrthoOn() const {
  const auto settings = document_->Database()->objectsSettings();
  return settings && settings->orthoOn();
}

// Life with the views

void KyEditorObject::Initialize() {
  OdGsView* view = activeGsView();
  // Leaving here keeps initialized_ false, so OnViewCreated tries again with the next view.
  if (!view || !view->device()) return;
  overlayModel_ = view->device()->createModel();
  if (overlayModel_) {
    overlayModel_->setRenderType(OdGsModel::kDirect);
    // The aids must not widen the extents computed for the view.
    overlayModel_->setCountsInViewExtents(false);
    overlayModel_->setRenderModeOverride(OdGsRenderMode::k2DOptimized);
    KyDbDatabase* database = document_->Database();
    // The style is set only if the drawing has one of that name; otherwise the model keeps its
    // own.
    if (const OdDbObjectId style = OdDbBaseDatabasePEPtr(database)->getVisualStyleId(database, u"2dWireframe");
        !style.isNull())
      overlayModel_->setVisualStyle(style.stub());
  }
  if (OdDbCommandContext* context = commandContext()) gripManager_->readGripSettings(context->baseDatabase());
  initialized_ = true;
}

void KyEditorObject::Uninitialize() {
  // The last view has gone, and the views manager has cleared the selection. The next view brings a new model.
  initialized_ = false;
  gripManager_->setDisabled(true);
  overlayModel_ = nullptr;
}

void KyEditorObject::OnViewCreated(KyView& view) {
  // Settings are read before the first view receives its grips.
  if (!initialized_) Initialize();
  gripManager_->addGripsToView(view);
}

void KyEditorObject::OnViewDestroyed(KyView& view) {
  gripManager_->removeGripsFromView(view);
  // Nothing of the editor's own outlives the view: when it was the active one, the views manager moves the aids on
  // to the next through OnActiveViewChanged.
}

void KyEditorObject::OnActiveViewChanged(KyView* oldView, KyView* newView) {
  // Both flags are saved first because the detach calls below clear them.
  const bool snapManagerWasAttached = snapManagerAttached_;
  const bool orthoWasAttached = orthoAttached_;
  OdGsView* oldGsView = gsViewOf(oldView);
  detachSnapManager(oldGsView);
  detachOrthoDrawable(oldGsView);
  removeDimensionPreview(oldGsView);

  if (OdGsView* newGsView = gsViewOf(newView)) {
    // Detaching cleared the manager's tracker, so the waiting request's tracker is handed over
    // again.
    if (snapManagerWasAttached) AttachSnapManager(newGsView, tracker_);
    if (orthoWasAttached) AttachOrthoDrawable(newGsView);
    // The preview object outlived its removal from the old view, so it goes on with the same
    // points.
    if (dimensionPreview_) dimensionPreview_->addDrawables(newGsView);
  }
  // A drag goes on in the new view.
  if (oldView && newView && KyGripManager::isDrawDragging(oldView->device())) {
    // The old device is cleared before the new one is set, so the flag ends up true even if both
    // views share one device.
    KyGripManager::setDrawDragging(oldView->device(), false);
    KyGripManager::setDrawDragging(newView->device(), true);
  }
}

void KyEditorObject::OnSettingsObjectChanged() {
  OdGsView* view = activeGsView();
  if (!view) return;
  // No check of the present state is needed: attaching twice only renews the tracker, and
  // detaching twice does nothing.
  if (isOsnapOn()) {
    AttachSnapManager(view, tracker_);
  } else {
    detachSnapManager(view);
  }
  if (isOrthoOn()) {
    AttachOrthoDrawable(view);
  } else {
    detachOrthoDrawable(view);
  }
  if (!tracker_) return;
  // A request waits: show the change at once.
  OdGsDevice* device = view->device();
  if (!device) return;
  device->invalidate();
  if (const OdGsModelPtr model = activeView()->device()->gsModel()) model->invalidate(OdGsModel::kInvalidateAll);
  activeView()->Paint();
}

// The aids in a view

void KyEditorObject::AttachSnapManager(OdGsView* view, OdEdInputTracker* tracker) {
  if (snapManagerAttached_) {
    // A new request, or a nested one, brings its own tracker.
    snapManager_->setTracker(tracker);
    return;
  }
  if (!view) return;
  snapManager_->reset();
  snapManager_->setTracker(tracker);
  // The flag takes the result of add(), so a refused add leaves the manager detached and a later
  // call tries again.
  snapManagerAttached_ = view->add(snapManager_.get(), overlayModel_.get());
}

void KyEditorObject::detachSnapManager(OdGsView* view) {
  if (!snapManagerAttached_) return;
  // Without a view there is nothing to erase from, but the tracker and the flag are still cleared.
  if (view) view->erase(snapManager_.get());
  snapManager_->setTracker(nullptr);
  snapManagerAttached_ = false;
}

void KyEditorObject::AttachOrthoDrawable(OdGsView* view) {
  if (orthoAttached_ || !view) return;
  ortho_->setLineType(document_->Database()->kyGetLineTypeIdByName(kGuideLineTypeName));
  ortho_->addDrawables(view);
  orthoAttached_ = true;
}

void KyEditorObject::detachOrthoDrawable(OdGsView* view) {
  if (!orthoAttached_) return;
  if (view) ortho_->removeDrawables(view);
  orthoAttached_ = false;
}

// Takes the preview out of the view only; whether the object itself is kept is up to the caller.
void KyEditorObject::removeDimensionPreview(OdGsView* view) {
  if (dimensionPreview_ && view) dimensionPreview_->removeDrawables(view);
}

void KyEditorObject::showOrtho(bool shown) {
  // AdjustInputPoint calls this for every point, so an unchanged state must not cost a redraw.
  if (ortho_->isShown() == shown) return;
  ortho_->setShown(shown);
  ortho_->invalidateGsModel();
}
