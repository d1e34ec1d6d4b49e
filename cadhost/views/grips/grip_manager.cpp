// The grips of the selected entities: which there are, how they react to the mouse, and how a drag begins.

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
#include <coreentities/viewports/viewport_helpers.h>
#include <desktop/desktop.h>
#include <drawkit/database/database.h>
#include <drawkit/database/entity.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/editor/selection_set.h>
#include <drawkit/editor/user_io.h>
#include <drawkit/geometry/line.h>
#include <drawkit/graphics/device.h>
#include <drawkit/graphics/model.h>
#include <drawkit/graphics/view.h>
#include <drawkit/runtime/error.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t kDrawDragging[] = u"DrawDragging";
constexpr char16_t kDimStyleName[] = u"KyZAMBaseDimStyle0Name";
constexpr char16_t kGuideLineTypeName[] = u"KyZAMBaseDashedLine";
constexpr char16_t kContinuousLineTypeName[] = u"CONTINUOUS";
// The database is asked to page its objects out after so many entities.
constexpr int kPagingStep = 200;
constexpr double kSharedTolerance = 1e-6;
constexpr double kPickTolerance = 1e-4;
// A hover function is asked after the cursor has rested so long on a grip.
constexpr std::clock_t kHoverDelay = 300;

OdDbEntity* entityOf(OdGiDrawable* drawable) { return dynamic_cast<OdDbEntity*>(drawable); }

// The logic module that answers for an entity's grips before the entity does.
KyZAMLogicModule* gripModuleOf(const OdDbEntity* entity) { return KyZAMLogicModule::kyGetLogicModule(entity); }

bool isTrigger(const OdDbGripData* data) { return data && data->hasFlag(OdDbGripData::kTrigger); }

template <class Visit>
void forEachGrip(const KyGripManager::GripMap& map, Visit visit) {
  for (const auto& [id, entry] : map) {
    for (const OdExGripDataPtr& grip : entry.grips) visit(grip);
    for (const auto& group : entry.groups)
      for (const OdExGripDataPtr& grip : group.grips) visit(grip);
  }
}

}  // namespace

#include "cadhost/views/grips/grip_command.h"

KyGripManager::KyGripManager(KyEditorObject* editor)
    : editor_(editor),
      command_(std::make_unique<KyGripCommand>(this)),
      reactor_(std::make_unique<KyGripDbReactor>(this)) {}

KyGripManager::~KyGripManager() {
  clearHover();
  releasePreviews();
  drags_.clear();
  if (reactorDatabase_) reactorDatabase_->removeReactor(reactor_.get());
}

OdDbCommandContext* KyGripManager::commandContext() const { return editor_->userIO().cmdCtx().get(); }

// Settings and selection

bool KyGripManager::readGripSettings(OdRxObject* object) {
  auto* database = dynamic_cast<OdDbDatabase*>(object);
  if (!database || !database->appServices()) return false;
  const OdDbHostAppServices* services = database->appServices();
  gripSize_ = services->getGRIPSIZE();
  gripObjectLimit_ = services->getGRIPOBJLIMIT();
  gripContourColor_ = OdCmEntityColor::fromIndex(services->getGRIPCONTOUR());
  gripColor_ = OdCmEntityColor::fromIndex(services->getGRIPCOLOR());
  gripHoverColor_ = OdCmEntityColor::fromIndex(services->getGRIPHOVER());
  gripHotColor_ = OdCmEntityColor::fromIndex(services->getGRIPHOT());
  return true;
}

void KyGripManager::setDisabled(bool disabled) {
  if (disabled_ == disabled) return;
  disabled_ = disabled;
  if (!disabled) {
    OdDbCommandContext* context = commandContext();
    OdDbDatabase* database = context ? dynamic_cast<OdDbDatabase*>(context->baseDatabase()) : nullptr;
    if (database) {
      database->addReactor(reactor_.get());
      reactorDatabase_ = database;
    }
  } else if (reactorDatabase_) {
    reactorDatabase_->removeReactor(reactor_.get());
    reactorDatabase_ = nullptr;
  }
}

void KyGripManager::selectionChanged(OdDbSelectionSet* selection) {
  if (!selection) return;
  setDisabled(selection->numEntities() > static_cast<std::size_t>(gripObjectLimit_));
  OdDbDatabase* database = selection->database();

  std::vector<OdDbObjectId> dropped;
  for (const auto& [id, entry] : gripMap_) {
    const OdDbSelectionSet::Entry* member = selection->find(id);
    bool drop = disabled_ || !member;
    for (std::size_t i = 0; !drop && i < entry.groups.size(); ++i) drop = !selection->isMember(entry.groups[i].path);
    if (!drop && member) {
      for (const OdDbFullSubentPath& path : member->paths) {
        const bool grouped = std::any_of(entry.groups.begin(), entry.groups.end(),
                                         [&](const GripEntry::SubentGroup& group) { return group.path == path; });
        if (!grouped) drop = true;
      }
    }
    if (drop) dropped.push_back(id);
  }
  for (std::size_t i = 0; i < dropped.size(); ++i) {
    dropEntityGrips(dropped[i], true);
    if ((i + 1) % kPagingStep == 0 && database) database->pageObjects();
  }

  if (!disabled_) {
    std::vector<OdDbObjectId> added;
    for (const OdDbSelectionSet::Entry& entry : *selection)
      if (!gripMap_.contains(entry.id)) added.push_back(entry.id);
    for (std::size_t i = 0; i < added.size(); ++i) {
      rebuildEntityGrips(added[i]);
      if ((i + 1) % kPagingStep == 0 && database) database->pageObjects();
    }
  }
  resolveSharedGrips();
}

// The grips of one entity

void KyGripManager::rebuildEntityGrips(const OdDbObjectId& id) {
  dropEntityGrips(id, false);
  readGripSettings(id.database());
  const OdDbSelectionSetPtr selection = editor_->WorkingSelectionSet();
  if (!selection) return;
  const OdDbSelectionSet::Entry* member = selection->find(id);
  if (!member) return;
  const OdSmartPtr<OdGiDrawable> entity = openDrawable(id, false);
  if (!entity) return;

  OdExGripDataPtrArray made;
  const OdDbFullSubentPath wholePath(OdDbObjectIdArray{id});
  if (member->paths.empty()) {
    OdDbGripDataPtrArray grips;
    if (gripPointsWithData(entity.get(), grips, viewUnitSize(), gripSize_, viewDirection(), 0) == OdResult::kOk) {
      for (const OdDbGripDataPtr& grip : grips)
        made.push_back(OdExGripData::createObject(wholePath, grip, grip->gripPoint, this));
    } else {
      OdArray<OdGePoint3d> points;
      if (gripPointsAsPoints(entity.get(), points) == OdResult::kOk) {
        for (const OdGePoint3d& point : points) made.push_back(OdExGripData::createObject(wholePath, {}, point, this));
      }
    }
  } else {
    for (const OdDbFullSubentPath& path : member->paths) {
      OdDbGripDataPtrArray grips;
      if (gripPointsAtSubentPath(entity.get(), path, grips, viewUnitSize(), gripSize_, viewDirection(), 0) !=
          OdResult::kOk)
        continue;
      for (const OdDbGripDataPtr& grip : grips)
        made.push_back(OdExGripData::createObject(path, grip, grip->gripPoint, this));
    }
  }
  if (made.empty()) return;

  GripEntry entry;
  for (const OdExGripDataPtr& grip : made) {
    if (grip->path().subentId() == OdDbSubentId()) {
      entry.grips.push_back(grip);
      continue;
    }
    auto group = std::find_if(entry.groups.begin(), entry.groups.end(),
                              [&](const GripEntry::SubentGroup& g) { return g.path == grip->path(); });
    if (group == entry.groups.end()) group = entry.groups.insert(entry.groups.end(), {grip->path(), {}});
    group->grips.push_back(grip);
  }
  gripMap_.emplace(id, std::move(entry));
  for (const OdExGripDataPtr& grip : made) addGripToViews(grip.get());
}

void KyGripManager::dropEntityGrips(const OdDbObjectId& id, bool notify) {
  const auto found = gripMap_.find(id);
  if (found == gripMap_.end()) return;
  const OdSmartPtr<OdGiDrawable> entity = openDrawable(id, false);
  if (entity) setGripStatus(entity.get(), OdDb::kGripsToBeDeleted);
  GripEntry& entry = found->second;
  for (const OdExGripDataPtr& grip : entry.grips) {
    eraseGripFromViews(grip.get());
    if (OdDbGripData* data = grip->data(); data && data->operationStatus)
      data->operationStatus(data, id, OdDbGripData::kGripEnd);
  }
  for (const auto& group : entry.groups)
    for (const OdExGripDataPtr& grip : group.grips) eraseGripFromViews(grip.get());
  if (notify && entity) setGripStatus(entity.get(), OdDb::kGripsDone);
  gripMap_.erase(found);
}

void KyGripManager::resolveSharedGrips() {
  std::vector<OdExGripData*> all;
  forEachGrip(gripMap_, [&](const OdExGripDataPtr& grip) { all.push_back(grip.get()); });
  for (OdExGripData* grip : all) {
    grip->setInvisible(false);
    grip->setShared(false);
  }
  const OdGeTol tolerance(kSharedTolerance, kSharedTolerance);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]->isShared()) continue;
    std::vector<OdExGripData*> group{all[i]};
    const OdGePoint3d& point = all[i]->point();
    for (std::size_t j = i + 1; j < all.size() && std::abs(all[j]->point().x - point.x) <= kSharedTolerance; ++j)
      if (all[j]->point().isEqualTo(point, tolerance)) group.push_back(all[j]);
    if (group.size() < 2) continue;
    OdExGripData* visible = group.front();
    for (OdExGripData* member : group) {
      if (member->data() && !member->data()->hasFlag(OdDbGripData::kSkipWhenShared)) {
        visible = member;
        break;
      }
    }
    for (OdExGripData* member : group) {
      member->setShared(true);
      member->setInvisible(member != visible);
    }
  }
}

// The mouse

OdExGripDataPtrArray KyGripManager::gripsAtPixel(int x, int y) const {
  OdExGripDataPtrArray result;
  OdGsView* view = activeGsView();
  if (!view) return result;
  const OdGeMatrix3d toDevice = view->worldToDeviceMatrix();
  const OdGeTol tolerance(kPickTolerance, kPickTolerance);
  OdGePoint3d reference;
  forEachGrip(gripMap_, [&](const OdExGripDataPtr& grip) {
    if (!result.empty()) {
      if (grip->point().isEqualTo(reference, tolerance)) result.push_back(grip);
      return;
    }
    OdGePoint3d shown = grip->point();
    if (const KyGripAppData* data = KyGripAppData::of(grip->data()); data && !data->secondId().isNull()) {
      const OdDbDatabase* database = grip->entityId().database();
      if (database) shown = KyViewportHelpers::computeViewportDependentLocation(database->activeViewportId(), shown);
    }
    const OdGePoint3d pixel = toDevice * shown;
    if (std::abs(x - pixel.x) <= gripSize_ && std::abs(y - pixel.y) <= gripSize_) {
      result.push_back(grip);
      reference = grip->point();
    }
  });
  return result;
}

bool KyGripManager::clearHover() {
  if (hoverGrips_.empty()) return false;
  for (const OdExGripDataPtr& grip : hoverGrips_) {
    if (grip->status() != OdDbGripData::kHoverGrip) continue;
    grip->setStatus(OdDbGripData::kWarmGrip);
    gripModified(grip.get());
  }
  hoverGrips_.clear();
  return true;
}

OdResult KyGripManager::hoverAt(int x, int y, bool shift) {
  OdResult result = OdResult::kOk;
  if (!clearHover()) {
    result = OdResult::kNothingToRedraw;
    hoverStart_ = 0;
  }
  const OdExGripDataPtrArray found = gripsAtPixel(x, y);
  if (found.empty()) return result;
  hoverGrips_ = found;
  for (const OdExGripDataPtr& grip : found) {
    if (grip->status() != OdDbGripData::kWarmGrip) continue;
    grip->setStatus(OdDbGripData::kHoverGrip);
    OdDbGripData* data = grip->data();
    if (data && data->hover && !shift) {
      if (hoverStart_ == 0) hoverStart_ = std::clock();
      if (std::clock() - hoverStart_ > kHoverDelay) {
        result = data->hover(data, grip->entityId(), grip->isShared() ? OdDbGripData::kSharedGrip : 0);
        if (result == OdResult::kGripHandled) {
          hoverStart_ = 0;
          grip->setStatus(OdDbGripData::kHotGrip);
          lastPoint_ = found.front()->point();
          basePoint_ = found.front()->data() && found.front()->data()->alternateBasePoint
                           ? *found.front()->data()->alternateBasePoint
                           : lastPoint_;
        }
      }
    }
    gripModified(grip.get());
  }
  return result;
}

OdExGripDataPtrArray KyGripManager::collectHotGrips() const {
  OdExGripDataPtrArray hot;
  forEachGrip(gripMap_, [&](const OdExGripDataPtr& grip) {
    if (grip->status() == OdDbGripData::kHotGrip) hot.push_back(grip);
  });
  return hot;
}

bool KyGripManager::clickAt(int x, int y, bool shift) {
  // The grips of the click as such.
  clearHover();
  const OdExGripDataPtrArray found = gripsAtPixel(x, y);
  if (found.empty()) return false;
  if (shift) {
    const bool anyHot = std::any_of(found.begin(), found.end(),
                                    [](const OdExGripDataPtr& g) { return g->status() == OdDbGripData::kHotGrip; });
    for (const OdExGripDataPtr& grip : found) {
      OdDbGripData::DrawType status = anyHot ? OdDbGripData::kWarmGrip : OdDbGripData::kHotGrip;
      if (OdDbGripData* data = grip->data()) {
        if (isTrigger(data)) {
          status = OdDbGripData::kWarmGrip;
        } else if (data->hotGrip) {
          const int context = OdDbGripData::kShiftHeld | (grip->isShared() ? OdDbGripData::kSharedGrip : 0);
          if (data->hotGrip(data, grip->entityId(), context) == OdResult::kGripBackToWarm)
            status = OdDbGripData::kWarmGrip;
        }
      }
      grip->setStatus(status);
      gripModified(grip.get());
    }
    return true;
  }
  if (collectHotGrips().empty()) {
    // What a grip does when it is clicked is a step of its own; a mark that nothing follows makes no step.
    editor_->document()->MarkUndoRecord();
    OdDbObjectId rebuild;
    for (const OdExGripDataPtr& grip : found) {
      OdDbGripData::DrawType status = OdDbGripData::kHotGrip;
      OdDbGripData* data = grip->data();
      if (data && data->hotGrip) {
        if (!isTrigger(data)) {
          // A shared grip is told, but stays hot whatever it answers.
          const OdResult answer =
              data->hotGrip(data, grip->entityId(), grip->isShared() ? OdDbGripData::kSharedGrip : 0);
          if (!grip->isShared() && answer == OdResult::kGripBackToWarm) status = OdDbGripData::kWarmGrip;
          if (!grip->isShared() && answer == OdResult::kGripHandled) rebuild = grip->entityId();
        } else if (!grip->isShared()) {
          // A trigger acts at once and is dragged only when it asks to be.
          const OdResult answer = data->hotGrip(data, grip->entityId(), 0);
          if (answer == OdResult::kOk || answer == OdResult::kGripBackToWarm) status = OdDbGripData::kWarmGrip;
          if (answer == OdResult::kGripHandled) rebuild = grip->entityId();
        }
      }
      grip->setStatus(status);
      gripModified(grip.get());
    }
    if (!rebuild.isNull()) {
      rebuildEntityGrips(rebuild);
      resolveSharedGrips();
    }
  }

  // The drag that follows.
  if (gripsAtPixel(x, y).empty()) return true;
  const OdExGripDataPtrArray hot = collectHotGrips();
  if (hot.empty()) return false;
  if (showContextMenu(hot, x, y)) return true;
  prepareDrags(hot);
  const OdExGripData* first = found.front().get();
  lastPoint_ = first->point();
  basePoint_ = first->data() && first->data()->alternateBasePoint ? *first->data()->alternateBasePoint : lastPoint_;
  if (OdDbUserIO* io = commandContext() ? commandContext()->dbUserIO() : nullptr) io->setLastPoint(lastPoint_);

  if (const OdExGripData* single = singleDraggedGrip()) {
    const KyGripAppData* data = KyGripAppData::of(single->data());
    if (data && data->actionType() == KyGripActionType::Rotatable) {
      rotationGrip_ = const_cast<KyGripAppData*>(data);
      const auto* database = dynamic_cast<const KyDbDatabase*>(commandContext()->baseDatabase());
      if (database) {
        angularPreview_ = Ky3PointAngularDimensionDrawable::createObject(
            database->kyGetDimStyleIdByName(kDimStyleName), database->kyGetLineTypeIdByName(kGuideLineTypeName),
            0xffffffffu);
        angularPreview_->initialize(data->center(), data->axis(), basePoint_ - data->center(), true);
      }
    } else if (data && (data->actionType() == KyGripActionType::DrivenStretchable ||
                        data->actionType() == KyGripActionType::DrivenMovable)) {
      const auto* database = dynamic_cast<const KyDbDatabase*>(commandContext()->baseDatabase());
      drivenPreview_ = KyDrivenActionDrawable::createObject(
          database ? database->kyGetLineTypeIdByName(kContinuousLineTypeName) : OdDbObjectId());
      drivenPreview_->setOrigin(single->point());
      drivenPreview_->setDriveVectors(data->driveVectors());
      drivenPreview_->setCurrentPoint(single->point() + data->driveVectors().front());
      drivenPreview_->redraw();
    }
  }
  runGripCommand();
  for (const OdExGripDataPtr& grip : hot) grip->setStatus(OdDbGripData::kWarmGrip);
  return true;
}

bool KyGripManager::showContextMenu(const OdExGripDataPtrArray& hot, int x, int y) {
  const auto owner = std::find_if(hot.begin(), hot.end(), [](const OdExGripDataPtr& grip) {
    const OdDbGripData* data = grip->data();
    return data && data->rightClick && data->hasFlag(OdDbGripData::kMapHotToRightClick) && !grip->isShared();
  });
  if (owner == hot.end()) return false;
  OdArray<OdDbGripData*> data;
  OdDbObjectIdArray entities;
  for (const OdExGripDataPtr& grip : hot) {
    if (grip->data()) data.push_back(grip->data());
    if (std::find(entities.begin(), entities.end(), grip->entityId()) == entities.end())
      entities.push_back(grip->entityId());
  }
  OdString menuName;
  void* menu = nullptr;
  OdDbGripData::MenuCallback callback = nullptr;
  if ((*owner)->data()->rightClick(data, entities, menuName, menu, callback) != OdResult::kOk || !menu || !callback)
    return false;

  HWND window = GetActiveWindow();
  POINT onScreen{x, y};
  ClientToScreen(window, &onScreen);
  const std::int32_t item = TrackPopupMenu(static_cast<HMENU>(menu), onScreen, window);
  callback(item > 0 ? static_cast<unsigned>(item) : 0u);
  DestroyMenu(static_cast<HMENU>(menu));
  for (const OdExGripDataPtr& grip : hot) grip->setStatus(OdDbGripData::kWarmGrip);
  rebuildEntityGrips((*owner)->entityId());
  return true;
}

void KyGripManager::runGripCommand() { editor_->userIO().ExecuteCommand(OdEdCommandPtr(command_.get())); }

const OdExGripData* KyGripManager::singleDraggedGrip() const {
  if (drags_.size() != 1) return nullptr;
  const GripEntry& entry = entryOf(drags_.front()->entityId());
  const OdExGripData* single = nullptr;
  int count = 0;
  for (const OdExGripDataPtr& grip : entry.grips) {
    if (grip->status() != OdDbGripData::kDragImageGrip && grip->status() != OdDbGripData::kHotGrip) continue;
    single = grip.get();
    ++count;
  }
  return count == 1 && KyGripAppData::of(single->data()) ? single : nullptr;
}

const KyGripAppData* KyGripManager::rotationGrip() const { return rotationGrip_.get(); }

void KyGripManager::prepareDrags(const OdExGripDataPtrArray& hot) {
  for (const OdExGripDataPtr& grip : hot) grip->setStatus(OdDbGripData::kDragImageGrip);
  for (const auto& [id, entry] : gripMap_) {
    const auto dragged = [](const OdExGripDataPtr& g) { return g->status() == OdDbGripData::kDragImageGrip; };
    if (std::any_of(entry.grips.begin(), entry.grips.end(), dragged)) {
      drags_.push_back(OdExGripDrag::createObject(OdDbFullSubentPath(OdDbObjectIdArray{id}), this));
      continue;
    }
    for (const auto& group : entry.groups) {
      if (!std::any_of(group.grips.begin(), group.grips.end(), dragged)) continue;
      drags_.push_back(OdExGripDrag::createObject(group.path, this));
      break;
    }
  }
  for (const OdExGripDragPtr& drag : drags_) {
    if (const OdSmartPtr<OdGiDrawable> entity = openDrawable(drag->entityId(), false))
      setDragStatus(entity.get(), OdDb::kDragStart);
    dragBegun();
    drag->refreshClone();
  }
}

// The drag

void KyGripManager::setValue(const OdGePoint3d& point) {
  const OdGePoint3d p = editor_->isSnapped() ? point : projectToUcsPlane(point, basePoint_);
  for (const OdExGripDragPtr& drag : drags_) drag->clonePreview(p);
  lastPoint_ = p;
  if (angularPreview_) angularPreview_->setSecondDefLineEndPoint(p);
  if (drivenPreview_) {
    drivenPreview_->setCurrentPoint(p);
    drivenPreview_->redraw();
  }
}

int KyGripManager::addDrawables(OdGsView* view) {
  if (!view) return 0;
  int added = 0;
  for (const OdExGripDragPtr& drag : drags_)
    if (view->add(drag.get(), gsModel())) ++added;
  if (angularPreview_) added += angularPreview_->addDrawables(view);
  if (drivenPreview_) added += drivenPreview_->addDrawables(view);
  return added;
}

void KyGripManager::removeDrawables(OdGsView* view) {
  if (!view) return;
  for (const OdExGripDragPtr& drag : drags_) view->erase(drag.get());
  if (angularPreview_) angularPreview_->removeDrawables(view);
  if (drivenPreview_) drivenPreview_->removeDrawables(view);
}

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

OdGePoint3d KyGripManager::projectToUcsPlane(const OdGePoint3d& point, const OdGePoint3d& base) const {
  const KyView* view = editor_->activeView();
  return view ? view->ToEyeToUcsPlane(point, base) : point;
}

OdSmartPtr<OdGiDrawable> KyGripManager::openDrawable(const OdDbObjectId& id, bool forWrite) const {
  if (id.isNull()) return nullptr;
  const OdDbObjectPtr object = id.openObject(forWrite ? OdDb::kForWrite : OdDb::kForRead);
  return OdSmartPtr<OdGiDrawable>(dynamic_cast<OdGiDrawable*>(object.get()));
}

OdSmartPtr<OdGiDrawable> KyGripManager::cloneForDrag(const OdDbObjectId& id) const {
  const auto entity = id.openAs<OdDbEntity>();
  if (!entity || !entity->cloneMeForDragging()) return nullptr;
  const OdRxObjectPtr copy = entity->clone();
  auto* clone = dynamic_cast<OdDbEntity*>(copy.get());
  if (!clone) return nullptr;
  clone->disableUndoRecording(true);
  clone->setPropertiesFrom(entity.get(), false);
  return OdSmartPtr<OdGiDrawable>(clone);
}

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

OdGsModel* KyGripManager::gsModel() const { return editor_->overlayModel(); }

namespace {

// Section views and 3D views do not show the grips of sections.
bool hidesGrip(const KyView& view, const OdExGripData& grip) {
  if (view.ViewType() != ViewType::Section && view.ViewType() != ViewType::View3D) return false;
  return static_cast<bool>(grip.entityId().openAs<KyBaseSectionEntity>());
}

}  // namespace

void KyGripManager::addGripToViews(OdExGripData* grip) {
  for (KyView* view : editor_->document()->viewsManager())
    if (view->gsView() && !hidesGrip(*view, *grip)) view->gsView()->add(grip, gsModel());
}

void KyGripManager::eraseGripFromViews(OdExGripData* grip) {
  for (KyView* view : editor_->document()->viewsManager())
    if (view->gsView()) view->gsView()->erase(grip);
}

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
  if (properties->has(kDrawDragging)) properties->putAt(kDrawDragging, drawkit::create<OdRxVariant>(value));
}

double KyGripManager::viewUnitSize() const {
  const OdGsView* view = activeGsView();
  if (!view) return 0.0;
  const OdGsDCRect rect = view->deviceRect();
  const double pixels = std::abs(double(rect.max.x - rect.min.x));
  return pixels > 0.0 ? view->fieldWidth() / pixels : 0.0;
}

OdGeVector3d KyGripManager::viewDirection() const {
  const OdGsView* view = activeGsView();
  if (!view) return OdGeVector3d::kYAxis;
  return (view->position() - view->target()).normal();
}

// Snap points along the drive vectors of a single driven grip.
OdResult KyGripManager::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pickPoint,
                                       const OdGePoint3d&, const OdGeMatrix3d& worldToEye,
                                       OdArray<OdGePoint3d>& points) const {
  if (mode != kCustomSnapMode || drags_.size() != 1) return OdResult::kOk;
  const OdExGripData* single = singleDraggedGrip();
  const KyGripAppData* data = single ? KyGripAppData::of(single->data()) : nullptr;
  if (!data || (data->actionType() != KyGripActionType::DrivenStretchable &&
                data->actionType() != KyGripActionType::DrivenMovable))
    return OdResult::kOk;
  const OdGeVector3d along(worldToEye(2, 0), worldToEye(2, 1), worldToEye(2, 2));
  for (const OdGeVector3d& drive : data->driveVectors())
    points.push_back(OdGeLine3d(single->point(), drive).projClosestPointTo(pickPoint, along));
  return OdResult::kOk;
}

// Forwarding to the logic modules

#define KY_FORWARD_GRIP(moduleCall, entityCall)                                             \
  OdDbEntity* entity = entityOf(drawable);                                                  \
  if (!entity) return OdResult::kNotApplicable;                                             \
  if (KyZAMLogicModule* module = gripModuleOf(entity)) {                                    \
    if (const OdResult answer = module->moduleCall; answer == OdResult::kOk) return answer; \
  }                                                                                         \
  return entity->entityCall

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

OdResult KyGripManager::moveGripsAtSubentPaths(OdGiDrawable* drawable, const OdDbFullSubentPathArray& paths,
                                               const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                                               std::uint32_t flags) const {
  KY_FORWARD_GRIP(moveGripPointsAtSubentPaths(entity, paths, appData, offset, flags),
                  moveGripPointsAtSubentPaths(paths, appData, offset, flags));
}

OdResult KyGripManager::moveGripsByIndex(OdGiDrawable* drawable, const OdIntArray& indices,
                                         const OdGeVector3d& offset) const {
  KY_FORWARD_GRIP(moveGripPointsAt(entity, indices, offset), moveGripPointsAt(indices, offset));
}

OdResult KyGripManager::moveGripsByAppData(OdGiDrawable* drawable, const OdDbVoidPtrArray& appData,
                                           const OdGeVector3d& offset, int flags) const {
  KY_FORWARD_GRIP(moveGripPointsAt(entity, appData, offset, flags), moveGripPointsAt(appData, offset, flags));
}

#undef KY_FORWARD_GRIP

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
