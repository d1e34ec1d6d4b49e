// The grip machinery bound to a document: its views, its selection and command context, the logic modules that answer
// for the grips of their entities, and the drag that a click on hot grips starts.

#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/modules/logic_module.h>
#include <cadhost/views/dimension_previews.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/grip_app_data.h>
#include <cadhost/views/grip_manager.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/sections/section_entity.h>
#include <drawkit/database/database.h>
#include <drawkit/database/entity.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/editor/selection_set.h>
#include <drawkit/editor/user_io.h>
#include <drawkit/graphics/device.h>
#include <drawkit/graphics/model.h>
#include <drawkit/graphics/view.h>
#include <drawkit/runtime/error.h>

namespace {

// Name of the device property that isDrawDragging reads and setDrawDragging writes.
constexpr char16_t kDrawDragging[] = u"DrawDragging";
constexpr char16_t kDimStyleName[] = u"KyZAMBaseDimStyle0Name";
constexpr char16_t kGuideLineTypeName[] = u"KyZAMBaseDashedLine";
constexpr char16_t kContinuousLineTypeName[] = u"CONTINUOUS";

// Null for a null drawable as well as for one that is not a database entity, so callers need a
// single test.
OdDbEntity* entityOf(OdGiDrawable* drawable) { return dynamic_cast<OdDbEntity*>(drawable); }

// The logic module that answers for an entity's grips before the entity does.
KyZAMLogicModule* gripModuleOf(const OdDbEntity* entity) { return KyZAMLogicModule::kyGetLogicModule(entity); }

}  // namespace

#include "cadhost/views/grips/grip_command.h"

// The command and the reactor keep a bare pointer to this manager and are owned by it, so they
// cannot outlast it. Creating them needs their complete classes, which is why the header with them
// is included above this point.
KyGripManager::KyGripManager(KyEditorObject* editor)
    : editor_(editor),
      command_(std::make_unique<KyGripCommand>(this)),
      reactor_(std::make_unique<KyGripDbReactor>(this)) {}

// The previews are taken out of the views before their pointers go. The reactor must leave the
// database before its unique_ptr frees it, or the database would go on notifying a destroyed
// object.
KyGripManager::~KyGripManager() {
  clearHover();
  releasePreviews();
  drags_.clear();
  if (reactorDatabase_) reactorDatabase_->removeReactor(reactor_.get());
}

// May be null, and is tested for that where a grip click sets the last point.
OdDbCommandContext* KyGripManager::commandContext() const { return editor_->userIO().cmdCtx().get(); }

OdSmartPtr<OdDbSelectionSet> KyGripManager::workingSelection() const { return editor_->WorkingSelectionSet(); }

// Settings

void KyGripManager::setDisabled(bool disabled) {
  // Without this test, enabling twice would add the reactor twice, while disabling removes it
  // once.
  if (disabled_ == disabled) return;
  disabled_ = disabled;
  if (!disabled) {
    OdDbCommandContext* context = commandContext();
    OdDbDatabase* database = context ? dynamic_cast<OdDbDatabase*>(context->baseDatabase()) : nullptr;
    if (database) {
      database->addReactor(reactor_.get());
      // The database is remembered so that the reactor is later removed from the one it was added
      // to, even if the context has moved on to another.
      reactorDatabase_ = database;
    }
  } else if (reactorDatabase_) {
    reactorDatabase_->removeReactor(reactor_.get());
    reactorDatabase_ = nullptr;
  }
}

// The click

bool KyGripManager::clickAt(int x, int y, bool shift) {
  // What a grip does when it is clicked is a step of its own; a mark that nothing follows makes no step.
  if (!shift && collectHotGrips().empty() && !gripsAtPixel(x, y).empty()) editor_->document()->MarkUndoRecord();
  // The base class changes the grips' status. A shift click ends after that, as it only gathers
  // hot grips, while a plain click goes on to the menu or the drag.
  if (!OdBaseGripManager::clickAt(x, y, shift)) return false;
  if (shift) return true;

  // The drag that follows.
  const OdExGripDataPtrArray found = gripsAtPixel(x, y);
  // The pixel is searched again because the base click may have changed the grips. A click that
  // was handled but has no grip beneath it starts no drag.
  if (found.empty()) return true;
  const OdExGripDataPtrArray hot = collectHotGrips();
  if (hot.empty()) return false;
  // A menu that takes the click replaces the drag, so this comes before the drags are prepared.
  if (showContextMenu(hot, x, y)) return true;
  prepareDrags(hot);
  const OdExGripData* first = found.front().get();
  lastPoint_ = first->point();
  // Offsets are measured from basePoint_, which may differ from the grip: a grip at (5,0,0) with
  // an alternate base at (0,0,0), dropped at (8,0,0), moves by 8 and not by 3. Both points must be
  // set before makeSinglePreview, which reads the base.
  basePoint_ = first->data() && first->data()->alternateBasePoint ? *first->data()->alternateBasePoint : lastPoint_;
  if (OdDbUserIO* io = commandContext() ? commandContext()->dbUserIO() : nullptr) io->setLastPoint(lastPoint_);
  makeSinglePreview();
  runGripCommand();
  // The moved entity may have received new grips during the command; the array holds its own
  // references, so the old ones can still be reset here.
  for (const OdExGripDataPtr& grip : hot) grip->setStatus(OdDbGripData::kWarmGrip);
  return true;
}

// Adds a preview only when a single grip is dragged and its data is a KyGripAppData; a drag of
// several grips shows just the clones. It must run before the command, whose tracking updates the
// previews.
void KyGripManager::makeSinglePreview() {
  const OdExGripData* single = singleDraggedGrip();
  const KyGripAppData* data = single ? KyGripAppData::of(single->data()) : nullptr;
  if (!data) return;
  const auto* database = dynamic_cast<const KyDbDatabase*>(commandContext()->baseDatabase());
  if (data->actionType() == KyGripActionType::Rotatable) {
    // Set even without a database, in which case the rotation goes on without its angular
    // dimension.
    rotationGrip_ = const_cast<KyGripAppData*>(data);
    if (database) {
      angularPreview_ = Ky3PointAngularDimensionDrawable::createObject(
          database->kyGetDimStyleIdByName(kDimStyleName), database->kyGetLineTypeIdByName(kGuideLineTypeName),
          0xffffffffu);
      // The reference direction runs from the centre to the base point; setValue then moves the
      // second line.
      angularPreview_->initialize(data->center(), data->axis(), basePoint_ - data->center(), true);
    }
  } else if (data->actionType() == KyGripActionType::DrivenStretchable ||
             data->actionType() == KyGripActionType::DrivenMovable) {
    drivenPreview_ = KyDrivenActionDrawable::createObject(
        database ? database->kyGetLineTypeIdByName(kContinuousLineTypeName) : OdDbObjectId());
    drivenPreview_->setOrigin(single->point());
    drivenPreview_->setDriveVectors(data->driveVectors());
    // Starts one drive vector away from the origin, so the first draw has a length and a
    // direction. The grip must have at least one drive vector, since front() of an empty list is
    // undefined.
    drivenPreview_->setCurrentPoint(single->point() + data->driveVectors().front());
    drivenPreview_->redraw();
  }
}

// The command stays the manager's property; the smart pointer made here merely lends it for the
// run.
void KyGripManager::runGripCommand() { editor_->userIO().ExecuteCommand(OdEdCommandPtr(command_.get())); }

// The drag

void KyGripManager::setValue(const OdGePoint3d& point) {
  // A snapped point is exact and keeps its depth. A free one is projected to the UCS plane through
  // the base point, so that the drag does not wander in depth.
  const OdGePoint3d p = editor_->isSnapped() ? point : projectToUcsPlane(point, basePoint_);
  for (const OdExGripDragPtr& drag : drags_) drag->clonePreview(p);
  // Grips drawn at the drag image point read lastPoint_, so it has to follow the same projected
  // point as the clones.
  lastPoint_ = p;
  if (angularPreview_) angularPreview_->setSecondDefLineEndPoint(p);
  if (drivenPreview_) {
    drivenPreview_->setCurrentPoint(p);
    drivenPreview_->redraw();
  }
}

// Answers how many drawables the view accepted, the previews' own included; a refused drag is not
// counted.
int KyGripManager::addDrawables(OdGsView* view) {
  if (!view) return 0;
  int added = 0;
  for (const OdExGripDragPtr& drag : drags_)
    if (view->add(drag.get(), gsModel())) ++added;
  if (angularPreview_) added += angularPreview_->addDrawables(view);
  if (drivenPreview_) added += drivenPreview_->addDrawables(view);
  return added;
}

// Takes out the same drags and previews that addDrawables put in, so it must run before drags_ or
// the previews are reset.
void KyGripManager::removeDrawables(OdGsView* view) {
  if (!view) return;
  for (const OdExGripDragPtr& drag : drags_) view->erase(drag.get());
  if (angularPreview_) angularPreview_->removeDrawables(view);
  if (drivenPreview_) drivenPreview_->removeDrawables(view);
}

// Views without a device view are skipped. The removal goes first because the pointers are needed
// for it. rotationGrip_ is only borrowed from the dragged grip's data, so it is cleared and not
// freed.
void KyGripManager::releasePreviews() {
  if (angularPreview_) {
    for (KyView* view : editor_->document()->viewsManager())
      if (view->gsView()) angularPreview_->removeDrawables(view->gsView());
  }
  if (drivenPreview_) {
    for (KyView* view : editor_->document()->viewsManager())
      if (view->gsView()) drivenPreview_->removeDrawables(view->gsView());
  }
  angularPreview_ = nullptr;
  rotationGrip_ = nullptr;
  drivenPreview_ = nullptr;
}

// Without an active view there is no direction to project along, and the point is returned
// unchanged.
OdGePoint3d KyGripManager::projectToUcsPlane(const OdGePoint3d& point, const OdGePoint3d& base) const {
  const KyView* view = editor_->activeView();
  return view ? view->ToEyeToUcsPlane(point, base) : point;
}

// Null for a null id and for an object that cannot be drawn, which applyMove reports as
// kNotApplicable.
OdSmartPtr<OdGiDrawable> KyGripManager::openDrawable(const OdDbObjectId& id, bool forWrite) const {
  if (id.isNull()) return nullptr;
  const OdDbObjectPtr object = id.openObject(forWrite ? OdDb::kForWrite : OdDb::kForRead);
  return OdSmartPtr<OdGiDrawable>(dynamic_cast<OdGiDrawable*>(object.get()));
}

OdSmartPtr<OdGiDrawable> KyGripManager::cloneForDrag(const OdDbObjectId& id) const {
  const auto entity = id.openAs<OdDbEntity>();
  // An entity that declines cloning has no preview, yet applyMove still moves it at the end of the
  // drag.
  if (!entity || !entity->cloneMeForDragging()) return nullptr;
  const OdRxObjectPtr copy = entity->clone();
  auto* clone = dynamic_cast<OdDbEntity*>(copy.get());
  if (!clone) return nullptr;
  // Comes before the first change to the clone, so that the throwaway copy leaves nothing in the
  // undo record.
  clone->disableUndoRecording(true);
  clone->setPropertiesFrom(entity.get(), false);
  return OdSmartPtr<OdGiDrawable>(clone);
}

// Marks the device of the active view alone; without such a view nothing happens.
void KyGripManager::dragBegun() {
  if (OdGsView* view = activeGsView()) setDrawDragging(view->device(), true);
}

void KyGripManager::dragEnded() {
  if (OdGsView* view = activeGsView()) setDrawDragging(view->device(), false);
}

void KyGripManager::gripModified(OdGiDrawable* drawable) const {
  if (OdGsModel* model = gsModel()) model->onModified(drawable, nullptr);
}

// The views

OdGsView* KyGripManager::activeGsView() const {
  const KyView* view = editor_->activeView();
  return view ? view->gsView() : nullptr;
}

// Grips, drags and change notices all use this one model; a notice sent to another would not reach
// the drawables added here.
OdGsModel* KyGripManager::gsModel() const { return editor_->overlayModel(); }

namespace {

// Section views and 3D views do not show the grips of sections.
bool hidesGrip(const KyView& view, const OdExGripData& grip) {
  // The cheap test of the view type comes first, so that in other views the entity is not opened
  // at all.
  if (view.ViewType() != ViewType::Section && view.ViewType() != ViewType::View3D) return false;
  return static_cast<bool>(grip.entityId().openAs<KyBaseSectionEntity>());
}

}  // namespace

void KyGripManager::addGripToViews(OdExGripData* grip, bool) {
  for (KyView* view : editor_->document()->viewsManager())
    if (view->gsView() && !hidesGrip(*view, *grip)) view->gsView()->add(grip, gsModel());
}

// Does not ask hidesGrip: the removal must not depend on whether the entity can still be opened,
// for instance after it was erased.
void KyGripManager::eraseGripFromViews(OdExGripData* grip, bool) {
  for (KyView* view : editor_->document()->viewsManager())
    if (view->gsView()) view->gsView()->erase(grip);
}

// Gives a view the grips that already exist, by the same hiding rule as addGripToViews, so that
// all views agree.
void KyGripManager::addGripsToView(KyView& view) {
  if (!view.gsView()) return;
  for (const auto& [id, entry] : gripMap_)
    for (const OdExGripDataPtr& grip : entry.grips)
      if (!hidesGrip(view, *grip)) view.gsView()->add(grip.get(), gsModel());
}

void KyGripManager::removeGripsFromView(KyView& view) {
  if (!view.gsView()) return;
  for (const auto& [id, entry] : gripMap_)
    for (const OdExGripDataPtr& grip : entry.grips) view.gsView()->erase(grip.get());
}

// True only if the property exists, holds a bool and that bool is true; the type is checked first
// because get<bool> on another type would be wrong.
bool KyGripManager::isDrawDragging(OdGsDevice* device) {
  if (!device) return false;
  const OdRxDictionaryPtr properties = device->properties();
  if (!properties->has(kDrawDragging)) return false;
  const auto value = OdRxVariant::cast(properties->getAt(kDrawDragging));
  return value && std::holds_alternative<bool>(value->value()) && value->get<bool>();
}

void KyGripManager::setDrawDragging(OdGsDevice* device, bool value) {
  if (!device) return;
  const OdRxDictionaryPtr properties = device->properties();
  // Writes only where the device already knows the property, so other devices are left as they
  // are.
  if (properties->has(kDrawDragging)) properties->putAt(kDrawDragging, drawkit::create<OdRxVariant>(value));
}

// Forwarding to the logic modules

#define KY_FORWARD_GRIP(moduleCall, entityCall)                                             \
  OdDbEntity* entity = entityOf(drawable);                                                  \
  if (!entity) return OdResult::kNotApplicable;                                             \
  if (KyZAMLogicModule* module = gripModuleOf(entity)) {                                    \
    if (const OdResult answer = module->moduleCall; answer == OdResult::kOk) return answer; \
  }                                                                                         \
  return entity->entityCall

// The macro makes up the whole body, and the methods below share it. A drawable that is no entity
// gives kNotApplicable. The logic module is asked first and only its kOk is final; any other
// answer, or no module, passes the call to the entity, whose result is returned.
OdResult KyGripManager::gripPointsAtSubentPath(OdGiDrawable* drawable, const OdDbFullSubentPath& path,
                                               OdDbGripDataPtrArray& grips, double unit, int size,
                                               const OdGeVector3d& direction, std::uint32_t flags) const {
  KY_FORWARD_GRIP(getGripPointsAtSubentPath(path, grips, unit, size, direction, flags),
                  getGripPointsAtSubentPath(path, grips, unit, size, direction, flags));
}

OdResult KyGripManager::gripPointsAsPoints(OdGiDrawable* drawable, OdArray<OdGePoint3d>& points) const {
  KY_FORWARD_GRIP(getGripPoints(entity, points), getGripPoints(points));
}

OdResult KyGripManager::gripPointsWithData(OdGiDrawable* drawable, OdDbGripDataPtrArray& grips, double unit, int size,
                                           const OdGeVector3d& direction, int flags) const {
  KY_FORWARD_GRIP(getGripPoints(entity, grips, unit, size, direction, flags),
                  getGripPoints(grips, unit, size, direction, flags));
}

// The appData must come from grips of the same drawable that is moved: the clone's for a preview,
// the stored entity's for the final move.
OdResult KyGripManager::moveGripsAtSubentPaths(OdGiDrawable* drawable, const OdDbFullSubentPathArray& paths,
                                               const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                                               std::uint32_t flags) const {
  KY_FORWARD_GRIP(moveGripPointsAtSubentPaths(entity, paths, appData, offset, flags),
                  moveGripPointsAtSubentPaths(paths, appData, offset, flags));
}

// The way for entities whose grips lack data; the indices are positions in the grip list, so its
// order must not change between asking and moving.
OdResult KyGripManager::moveGripsByIndex(OdGiDrawable* drawable, const OdIntArray& indices,
                                         const OdGeVector3d& offset) const {
  KY_FORWARD_GRIP(moveGripPointsAt(entity, indices, offset), moveGripPointsAt(indices, offset));
}

OdResult KyGripManager::moveGripsByAppData(OdGiDrawable* drawable, const OdDbVoidPtrArray& appData,
                                           const OdGeVector3d& offset, int flags) const {
  KY_FORWARD_GRIP(moveGripPointsAt(entity, appData, offset, flags), moveGripPointsAt(appData, offset, flags));
}

#undef KY_FORWARD_GRIP

// Status notices go straight to the entity, without asking a module, and a drawable that is no
// entity ignores them.
void KyGripManager::setSubentGripStatus(OdGiDrawable* drawable, OdDb::GripStatus status,
                                        const OdDbFullSubentPath& path) const {
  if (OdDbEntity* entity = entityOf(drawable)) entity->subentGripStatus(status, path);
}

void KyGripManager::setGripStatus(OdGiDrawable* drawable, OdDb::GripStatus status) const {
  if (OdDbEntity* entity = entityOf(drawable)) entity->gripStatus(status);
}

void KyGripManager::setDragStatus(OdGiDrawable* drawable, OdDb::DragStatus status) const {
  if (OdDbEntity* entity = entityOf(drawable)) entity->dragStatus(status);
}
