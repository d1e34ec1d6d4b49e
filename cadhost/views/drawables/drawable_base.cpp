/*
 * Gives overlay drawables their place in a view and the graphics model that holds their drawing. A
 * drawable goes either into the caller's view or into a view of its own on the same device, and
 * the model is made once and then reused unless a new one is forced. Changes reach the screen
 * through invalidateGsModel, and removal or destruction takes the own view off the device.
 */
#include <cadhost/views/drawable_base.h>
#include <drawkit/database/database.h>
#include <drawkit/database/visual_styles.h>
#include <drawkit/graphics/context.h>
#include <drawkit/graphics/device.h>

namespace {

constexpr char16_t kOverlayStyleName[] = u"2dWireframe";

OdRxObject* databaseOf(const OdGsView* view) {
  const OdGiContext* context = view ? view->context() : nullptr;
  return context ? context->database() : nullptr;
}

}  // namespace

KyDrawableBase::KyDrawableBase(OdGsModel::RenderType renderType, OdGsRenderMode renderMode, Placement placement)
    : renderType_(renderType), renderMode_(renderMode), placement_(placement) {}

// The own view lists this object, so it has to go first.
KyDrawableBase::~KyDrawableBase() { removeOwnView(); }

int KyDrawableBase::addDrawables(OdGsView* view) {
  if (!view) return 1;
  if (placement_ == Placement::kInOwnView) {
    OdGsDevice* device = view->device();
    if (!device) return 1;
    // Adding twice replaces the own view instead of leaving the former one on the device.
    removeOwnView();
    ownView_ = device->createView();
    device->addView(ownView_);
    // With ownView_ set, the new model stays unstyled until alignViewParameters below, which takes
    // the database from the host view.
    initializeGsModel(ownView_, false);
    ownView_->add(this, model_);
    alignViewParameters(view);
    return 1;
  }
  removeOwnView();
  initializeGsModel(view, false);
  view->add(this, model_);
  return 1;
}

void KyDrawableBase::removeDrawables(OdGsView* view) {
  if (ownView_) {
    removeOwnView();
    return;
  }
  if (view) view->erase(this);
}

void KyDrawableBase::removeOwnView() {
  if (!ownView_) return;
  // The drawable leaves the view before the view leaves the device, and the pointer is cleared
  // last because both steps use it.
  ownView_->erase(this);
  if (OdGsDevice* device = ownView_->device()) device->eraseView(ownView_);
  ownView_ = nullptr;
}

void KyDrawableBase::setVisible(bool visible) {
  visible_ = visible;
  invalidateGsModel();
}

void KyDrawableBase::invalidateGsModel() {
  if (model_) model_->onModified(this);
}

void KyDrawableBase::initializeGsModel(OdGsView* view, bool force) {
  if (!view || (!force && model_) || !view->device()) return;
  model_ = view->device()->createModel();
  if (!ownView_) setGsModelStyle(databaseOf(view));
}

void KyDrawableBase::setGsModelStyle(OdRxObject* database) {
  if (!model_) return;
  model_->setRenderType(renderType_);
  model_->setCountsInViewExtents(false);
  model_->setRenderModeOverride(renderMode_);
  if (OdDbStub* style = getVisualStyleOverride(database)) model_->setVisualStyle(style);
}

void KyDrawableBase::alignViewParameters(const OdGsView* view) {
  if (!ownView_ || !view) return;
  ownView_->copyViewParameters(*view);
  // Set after the copy, so that renderMode_ holds whatever the host view uses.
  ownView_->setRenderMode(renderMode_);
  if (model_) {
    // The own view's model gets its settings here, since a model of an own view is not styled when it is made.
    model_->setRenderType(renderType_);
    model_->setCountsInViewExtents(false);
    model_->setRenderModeOverride(renderMode_);
    if (OdDbStub* style = getVisualStyleOverride(databaseOf(view))) model_->setVisualStyle(style);
  }
}

// Each axis falls back to 0.001 by itself: densities of 200 and 0 give 0.005 and 0.001.
OdGeVector2d KyDrawableBase::GetPixelSize(const OdGiViewport& viewport) {
  OdGeVector2d size(0.001, 0.001);
  const OdGeVector2d pixels = viewport.pixelsPerUnit(viewport.cameraLocation(), true);
  if (pixels.x > 0.0) size.x = 1.0 / pixels.x;
  if (pixels.y > 0.0) size.y = 1.0 / pixels.y;
  return size;
}

// Looks through the drawing's visual styles by name. Null means that no style was found, and the
// callers then leave the model's style alone.
OdDbStub* KyDrawableBase::getVisualStyleOverride(OdRxObject* database) {
  if (!database) return nullptr;
  const OdDbBaseDatabasePEPtr protocol(database);
  OdDbDatabase* drawing = OdDbDatabase::cast(database).get();
  if (!drawing) return nullptr;
  for (const OdDbObjectId& id : protocol->visualStyleIds(drawing)) {
    const OdDbObjectPtr style = id.openObject();
    if (!style) continue;
    const OdDbBaseVisualStylePEPtr styleProtocol(style.get());
    if (styleProtocol->name(style) == OdString(kOverlayStyleName)) return id.stub();
  }
  return nullptr;
}
