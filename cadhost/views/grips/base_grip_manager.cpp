// The grip machinery apart from any document: which grips the selected entities show, how the grips react to the
// mouse, how drags are prepared, and snapping along driven grips.

#include <cadhost/views/base_grip_manager.h>
#include <cadhost/views/dimension_previews.h>
#include <cadhost/views/grip_app_data.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <desktop/desktop.h>
#include <drawkit/database/database.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/editor/selection_set.h>
#include <drawkit/geometry/line.h>
#include <drawkit/graphics/view.h>

#include <algorithm>
#include <cmath>

namespace {

// The database is asked to page its objects out after so many entities.
constexpr int kPagingStep = 200;
// Greatest distance, in drawing units, at which grips count as lying on one point and are shown as
// one.
constexpr double kSharedTolerance = 1e-6;
// Looser than the tolerance above: it gathers the grips that lie on the point of the grip first
// hit by the cursor.
constexpr double kPickTolerance = 1e-4;
// A hover function is asked after the cursor has rested so long on a grip.
constexpr std::clock_t kHoverDelay = 300;

// Accepts null, since grips made from bare points carry no data.
bool isTrigger(const OdDbGripData* data) { return data && data->hasFlag(OdDbGripData::kTrigger); }

// Visits, entity by entity, first the grips of the whole entity and then those of its subentity
// groups. The visitor cannot end the walk early and must not add or remove map entries, as that
// would upset the iteration.
template <class Visit>
void forEachGrip(const OdBaseGripManager::GripMap& map, Visit visit) {
  for (const auto& [id, entry] : map) {
    for (const OdExGripDataPtr& grip : entry.grips) visit(grip);
    for (const auto& group : entry.groups)
      for (const OdExGripDataPtr& grip : group.grips) visit(grip);
  }
}

}  // namespace

OdBaseGripManager::OdBaseGripManager() = default;

// Releasing the hover grips and previews needs the derived manager's hooks, so it destroys them itself.
OdBaseGripManager::~OdBaseGripManager() = default;

// Settings and selection

bool OdBaseGripManager::readGripSettings(OdRxObject* object) {
  // A null object or one that is no database fails the cast, and the settings read earlier stay in
  // force.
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

// Brings the grip map in line with the selection: entities whose selected parts changed are
// dropped, then all selected entities without an entry are built anew, and sharing is worked out
// last over the final set.
void OdBaseGripManager::selectionChanged(OdDbSelectionSet* selection) {
  if (!selection) return;
  // The limit itself is still allowed: with a limit of 100, 100 entities show grips and 101 show
  // none, including those that had them before.
  setDisabled(selection->numEntities() > static_cast<std::size_t>(gripObjectLimit_));
  OdDbDatabase* database = selection->database();

  // The ids are gathered first because dropEntityGrips erases from gripMap_, which would
  // invalidate the iterator of this loop.
  std::vector<OdDbObjectId> dropped;
  for (const auto& [id, entry] : gripMap_) {
    const OdDbSelectionSet::Entry* member = selection->find(id);
    bool drop = disabled_ || !member;
    // A group whose path has left the selection condemns the entire entry. If the entity itself is
    // still selected, the second pass below rebuilds it.
    for (std::size_t i = 0; !drop && i < entry.groups.size(); ++i) drop = !selection->isMember(entry.groups[i].path);
    if (!drop && member) {
      // The opposite case: a selected subentity path that has no group yet also forces a rebuild.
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
    // With a step of 200 this runs after the 200th, 400th and so on, so a large selection need not
    // keep all its opened objects in memory.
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

void OdBaseGripManager::rebuildEntityGrips(const OdDbObjectId& id) {
  // Dropping first clears the way for the emplace below, which would not replace an existing
  // entry. Without notify the entity is not told that its grips are done, as new ones may follow
  // at once.
  dropEntityGrips(id, false);
  readGripSettings(id.database());
  const OdDbSelectionSetPtr selection = workingSelection();
  if (!selection) return;
  // An entity that is no longer selected ends here with its old grips gone, so calling this for an
  // unselected entity amounts to dropping its grips.
  const OdDbSelectionSet::Entry* member = selection->find(id);
  if (!member) return;
  const OdSmartPtr<OdGiDrawable> entity = openDrawable(id, false);
  if (!entity) return;

  OdExGripDataPtrArray made;
  const OdDbFullSubentPath wholePath(OdDbObjectIdArray{id});
  // No paths means that the entity is selected as a whole. Grips with data are preferred; if the
  // entity does not supply them, bare points are taken and their grips get empty data.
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
      // A path that yields no grips is skipped, and the other paths still get theirs.
      if (gripPointsAtSubentPath(entity.get(), path, grips, viewUnitSize(), gripSize_, viewDirection(), 0) !=
          OdResult::kOk)
        continue;
      for (const OdDbGripDataPtr& grip : grips)
        made.push_back(OdExGripData::createObject(path, grip, grip->gripPoint, this));
    }
  }
  const bool modelSpace = isModelSpace(entity.get());
  // No empty entry is stored, so an entity without grips counts as missing and is asked again at
  // the next selection change.
  if (made.empty()) return;

  GripEntry entry;
  for (const OdExGripDataPtr& grip : made) {
    // A default subentity id marks a grip of the whole entity. The others are grouped by path,
    // which selectionChanged later compares with the selected paths.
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
  // The local array still holds the grips after the entry has been moved into the map, so they can
  // be put into the views from here.
  for (const OdExGripDataPtr& grip : made) addGripToViews(grip.get(), modelSpace);
}

void OdBaseGripManager::dropEntityGrips(const OdDbObjectId& id, bool notify) {
  const auto found = gripMap_.find(id);
  if (found == gripMap_.end()) return;
  const OdSmartPtr<OdGiDrawable> entity = openDrawable(id, false);
  if (entity) setGripStatus(entity.get(), OdDb::kGripsToBeDeleted);
  // An entity that cannot be opened, for example an erased one, is treated as lying in model
  // space, so its grips are still taken out of the views.
  const bool modelSpace = !entity || isModelSpace(entity.get());
  GripEntry& entry = found->second;
  for (const OdExGripDataPtr& grip : entry.grips) {
    eraseGripFromViews(grip.get(), modelSpace);
    if (OdDbGripData* data = grip->data(); data && data->operationStatus)
      data->operationStatus(data, id, OdDbGripData::kGripEnd);
  }
  for (const auto& group : entry.groups)
    for (const OdExGripDataPtr& grip : group.grips) eraseGripFromViews(grip.get(), modelSpace);
  if (notify && entity) setGripStatus(entity.get(), OdDb::kGripsDone);
  // Must stay last: entry refers into the map, and its grips have to leave the views before the
  // map lets go of them.
  gripMap_.erase(found);
}

void OdBaseGripManager::resolveSharedGrips() {
  std::vector<OdExGripData*> all;
  forEachGrip(gripMap_, [&](const OdExGripDataPtr& grip) { all.push_back(grip.get()); });
  // Sharing is computed from scratch, because a grip hidden behind another must show again once
  // that other is gone. It has to run after every change to the map.
  for (OdExGripData* grip : all) {
    grip->setInvisible(false);
    grip->setShared(false);
  }
  const OdGeTol tolerance(kSharedTolerance, kSharedTolerance);
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Already placed in the group of an earlier grip.
    if (all[i]->isShared()) continue;
    std::vector<OdExGripData*> group{all[i]};
    const OdGePoint3d& point = all[i]->point();
    for (std::size_t j = i + 1; j < all.size() && std::abs(all[j]->point().x - point.x) <= kSharedTolerance; ++j)
      if (all[j]->point().isEqualTo(point, tolerance)) group.push_back(all[j]);
    if (group.size() < 2) continue;
    OdExGripData* visible = group.front();
    for (OdExGripData* member : group) {
      // The first grip with data that does not ask to be skipped is shown, otherwise the front
      // one. Of three grips on a point where just the first has kSkipWhenShared, the second shows;
      // all three are marked shared.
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

OdExGripDataPtrArray OdBaseGripManager::gripsAtPixel(int x, int y) const {
  OdExGripDataPtrArray result;
  OdGsView* view = activeGsView();
  if (!view) return result;
  const OdGeMatrix3d toDevice = view->worldToDeviceMatrix();
  const OdGeTol tolerance(kPickTolerance, kPickTolerance);
  OdGePoint3d reference;
  forEachGrip(gripMap_, [&](const OdExGripDataPtr& grip) {
    // The first grip within reach fixes the point. After that, grips are taken by their point in
    // the drawing, so one that is merely near on the screen is left out.
    if (!result.empty()) {
      if (grip->point().isEqualTo(reference, tolerance)) result.push_back(grip);
      return;
    }
    OdGePoint3d shown = grip->point();
    // A grip with a second id is shown at a place that depends on the viewport, so the cursor is
    // tested against that place, while the reference keeps the stored point.
    if (const KyGripAppData* data = KyGripAppData::of(grip->data()); data && !data->secondId().isNull()) {
      const OdDbDatabase* database = grip->entityId().database();
      if (database) shown = KyViewportHelpers::computeViewportDependentLocation(database->activeViewportId(), shown);
    }
    const OdGePoint3d pixel = toDevice * shown;
    // The reach is a square around the grip: with size 5, a grip at pixel 100 is hit from 95 to
    // 105 in each direction.
    if (std::abs(x - pixel.x) <= gripSize_ && std::abs(y - pixel.y) <= gripSize_) {
      result.push_back(grip);
      reference = grip->point();
    }
  });
  return result;
}

bool OdBaseGripManager::clearHover() {
  if (hoverGrips_.empty()) return false;
  for (const OdExGripDataPtr& grip : hoverGrips_) {
    // A grip may have turned hot since it was hovered, through its hover function for instance,
    // and must not fall back to warm here.
    if (grip->status() != OdDbGripData::kHoverGrip) continue;
    grip->setStatus(OdDbGripData::kWarmGrip);
    gripModified(grip.get());
  }
  hoverGrips_.clear();
  return true;
}

OdResult OdBaseGripManager::hoverAt(int x, int y, bool shift) {
  OdResult result = OdResult::kOk;
  if (!clearHover()) {
    result = OdResult::kNothingToRedraw;
    // The delay starts over when no grip was hovered before this call. While successive calls find
    // hovered grips, the start time is kept and the rest time adds up.
    hoverStart_ = 0;
  }
  const OdExGripDataPtrArray found = gripsAtPixel(x, y);
  if (found.empty()) return result;
  hoverGrips_ = found;
  for (const OdExGripDataPtr& grip : found) {
    if (grip->status() != OdDbGripData::kWarmGrip) continue;
    grip->setStatus(OdDbGripData::kHoverGrip);
    OdDbGripData* data = grip->data();
    // Holding shift suppresses the hover function, but the grip still takes the hover status.
    if (data && data->hover && !shift) {
      if (hoverStart_ == 0) hoverStart_ = std::clock();
      if (std::clock() - hoverStart_ > kHoverDelay) {
        result = data->hover(data, grip->entityId(), grip->isShared() ? OdDbGripData::kSharedGrip : 0);
        // The hover function has taken over: the grip becomes hot without a click, and the points
        // from which a drag starts are set here. Grips found together share one point, so the
        // front one supplies it.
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

OdExGripDataPtrArray OdBaseGripManager::collectHotGrips() const {
  OdExGripDataPtrArray hot;
  forEachGrip(gripMap_, [&](const OdExGripDataPtr& grip) {
    // Hidden members of a shared point are included, so the entities behind them can be dragged
    // along.
    if (grip->status() == OdDbGripData::kHotGrip) hot.push_back(grip);
  });
  return hot;
}

// Returns false just when no grip lies at the pixel, which leaves the click to the caller. Hover
// is cleared first, so its grips start from warm.
bool OdBaseGripManager::clickAt(int x, int y, bool shift) {
  clearHover();
  const OdExGripDataPtrArray found = gripsAtPixel(x, y);
  if (found.empty()) return false;
  if (shift) {
    // Shift toggles the point as a whole: one hot grip among those found turns them all warm,
    // otherwise they turn hot unless a grip's data decides differently.
    const bool anyHot = std::any_of(found.begin(), found.end(),
                                    [](const OdExGripDataPtr& g) { return g->status() == OdDbGripData::kHotGrip; });
    for (const OdExGripDataPtr& grip : found) {
      OdDbGripData::DrawType status = anyHot ? OdDbGripData::kWarmGrip : OdDbGripData::kHotGrip;
      if (OdDbGripData* data = grip->data()) {
        if (isTrigger(data)) {
          // A trigger does not join a set of hot grips, and its function is not called while shift
          // is held.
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
  // With hot grips already present, a plain click on a grip changes no status and calls no grip
  // function, but still counts as handled.
  if (!collectHotGrips().empty()) return true;
  OdDbObjectId rebuild;
  for (const OdExGripDataPtr& grip : found) {
    OdDbGripData::DrawType status = OdDbGripData::kHotGrip;
    OdDbGripData* data = grip->data();
    if (data && data->hotGrip) {
      if (!isTrigger(data)) {
        // A shared grip is told, but stays hot whatever it answers.
        const OdResult answer = data->hotGrip(data, grip->entityId(), grip->isShared() ? OdDbGripData::kSharedGrip : 0);
        if (!grip->isShared() && answer == OdResult::kGripBackToWarm) status = OdDbGripData::kWarmGrip;
        if (!grip->isShared() && answer == OdResult::kGripHandled) rebuild = grip->entityId();
      } else if (!grip->isShared()) {
        // A trigger acts at once and is dragged only when it asks to be.
        const OdResult answer = data->hotGrip(data, grip->entityId(), 0);
        // Both answers end with a warm grip, since the action is already complete. After other
        // answers the grip stays hot and can be dragged.
        if (answer == OdResult::kOk || answer == OdResult::kGripBackToWarm) status = OdDbGripData::kWarmGrip;
        if (answer == OdResult::kGripHandled) rebuild = grip->entityId();
      }
    }
    grip->setStatus(status);
    gripModified(grip.get());
  }
  // Rebuilding waits until the loop is over, because it replaces the entity's grips, and the
  // statuses set above belong to the old ones.
  if (!rebuild.isNull()) {
    rebuildEntityGrips(rebuild);
    resolveSharedGrips();
  }
  return true;
}

bool OdBaseGripManager::showContextMenu(const OdExGripDataPtrArray& hot, int x, int y) {
  // The menu comes from the first hot grip that has a right-click function, maps hot to right
  // click and is not shared. Without one the caller gets false and no status changes.
  const auto owner = std::find_if(hot.begin(), hot.end(), [](const OdExGripDataPtr& grip) {
    const OdDbGripData* data = grip->data();
    return data && data->rightClick && data->hasFlag(OdDbGripData::kMapHotToRightClick) && !grip->isShared();
  });
  if (owner == hot.end()) return false;
  OdArray<OdDbGripData*> data;
  OdDbObjectIdArray entities;
  for (const OdExGripDataPtr& grip : hot) {
    if (grip->data()) data.push_back(grip->data());
    // An entity with several hot grips is listed once, so the two arrays can differ in length:
    // three grips on two entities give up to three data pointers and two ids.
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
  // The popup needs screen coordinates, whereas x and y are relative to the window.
  ClientToScreen(window, &onScreen);
  const std::int32_t item = TrackPopupMenu(static_cast<HMENU>(menu), onScreen, window);
  // The callback is told even when nothing was chosen; it then receives 0.
  callback(item > 0 ? static_cast<unsigned>(item) : 0u);
  // The menu handed over by the grip function is destroyed here, so that function must supply a
  // new one for each call.
  DestroyMenu(static_cast<HMENU>(menu));
  for (const OdExGripDataPtr& grip : hot) grip->setStatus(OdDbGripData::kWarmGrip);
  // Done after the callback, so the new grips reflect what the chosen item did to the entity.
  rebuildEntityGrips((*owner)->entityId());
  return true;
}

// The drag

void OdBaseGripManager::prepareDrags(const OdExGripDataPtrArray& hot) {
  // The status marks the grips that take part, and the loop below finds the dragged entities by
  // it. It must be set before any drag is created.
  for (const OdExGripDataPtr& grip : hot) grip->setStatus(OdDbGripData::kDragImageGrip);
  for (const auto& [id, entry] : gripMap_) {
    const auto dragged = [](const OdExGripDataPtr& g) { return g->status() == OdDbGripData::kDragImageGrip; };
    // One dragged grip of the whole entity makes the drag cover the whole entity, and its
    // subentity groups are then not looked at.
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
  // Runs once the list of drags is complete. The entity is told of the start before its clone is
  // made.
  for (const OdExGripDragPtr& drag : drags_) {
    if (const OdSmartPtr<OdGiDrawable> entity = openDrawable(drag->entityId(), false))
      setDragStatus(entity.get(), OdDb::kDragStart);
    dragBegun();
    drag->refreshClone();
  }
}

const OdExGripData* OdBaseGripManager::singleDraggedGrip() const {
  // Answers null unless exactly one entity is dragged by exactly one of its whole-entity grips and
  // that grip carries KyGripAppData. Two hot grips on one entity already give null.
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

const KyGripAppData* OdBaseGripManager::rotationGrip() const { return rotationGrip_.get(); }

// The measures of the active view

double OdBaseGripManager::viewUnitSize() const {
  const OdGsView* view = activeGsView();
  if (!view) return 0.0;
  // From what a pixel shows: the field fills the window along one of its sides only.
  const double pixelsPerUnit = view->projection().scale();
  // Size of a pixel in drawing units: a scale of 4 pixels per unit gives 0.25. A missing view or
  // an unusable scale gives 0.
  return pixelsPerUnit > 0.0 && std::isfinite(pixelsPerUnit) ? 1.0 / pixelsPerUnit : 0.0;
}

OdGeVector3d OdBaseGripManager::viewDirection() const {
  const OdGsView* view = activeGsView();
  if (!view) return OdGeVector3d::kYAxis;
  // Points from the target towards the viewer, against the line of sight.
  return (view->position() - view->target()).normal();
}

// Snap points along the drive vectors of a single driven grip.
OdResult OdBaseGripManager::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pickPoint,
                                           const OdGePoint3d&, const OdGeMatrix3d& worldToEye,
                                           OdArray<OdGePoint3d>& points) const {
  // Answering kOk without adding points means that there is nothing to snap to, which is no error.
  if (mode != kCustomSnapMode || drags_.size() != 1) return OdResult::kOk;
  const OdExGripData* single = singleDraggedGrip();
  const KyGripAppData* data = single ? KyGripAppData::of(single->data()) : nullptr;
  if (!data || (data->actionType() != KyGripActionType::DrivenStretchable &&
                data->actionType() != KyGripActionType::DrivenMovable))
    return OdResult::kOk;
  // The third row of the matrix is the eye's z axis in world coordinates, so the pick point is
  // projected along the line of sight.
  const OdGeVector3d along(worldToEye(2, 0), worldToEye(2, 1), worldToEye(2, 2));
  // Each drive vector gives a line through the grip and adds one point: the place on that line
  // that appears closest to the cursor in this view.
  for (const OdGeVector3d& drive : data->driveVectors())
    points.push_back(OdGeLine3d(single->point(), drive).projClosestPointTo(pickPoint, along));
  return OdResult::kOk;
}
