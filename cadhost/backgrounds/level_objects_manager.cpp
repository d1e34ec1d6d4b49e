// Keeps backgrounds and sections with their levels.

#include <cadhost/backgrounds/background_utilities.h>
#include <cadhost/backgrounds/level_objects_manager.h>
#include <cadhost/document/document.h>
#include <cadhost/document/scope_guards.h>
#include <cadhost/states/drawing_states.h>
#include <coreentities/backgrounds/block_ref_entity.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/sections/section_entity.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/viewport_table.h>

#include <cmath>
#include <functional>

namespace {

// A difference of exactly one micron still counts as equal.
bool differ(double a, double b) { return std::abs(a - b) > KyThresholds::Micron; }

// Decides whether DbReactorLevelObjectModified touches the background at all. A change that leaves
// these five values alone, such as a new background id, opens no transaction.
bool dimensionsChanged(const KyBaseLevelObject& level, const KyLevelObjectState& before) {
  return differ(level.elevation(), before.elevation()) || differ(level.floorWidth(), before.floorWidth()) ||
         differ(level.ceilingWidth(), before.ceilingWidth()) || differ(level.height(), before.height()) ||
         differ(level.ucsOriginZOffset(), before.ucsOriginZOffset());
}

const KyLevelEntityInterface* levelInterfaceOf(const OdDbObject* object) {
  return dynamic_cast<const KyLevelEntityInterface*>(object);
}

bool isOwnedBy(const OdDbObject* object, const OdDbObjectId& levelId) {
  const KyLevelEntityInterface* item = levelInterfaceOf(object);
  return item && item->ownedLevelId() == levelId;
}

// The level's background, open for read, when it names the level as its own.
OdDbEntityPtr ownBackgroundOf(const KyBaseLevelObject& level) {
  const OdDbObjectPtr background = level.backgroundId().openObject(OdDb::kForRead);
  // The link must hold from both sides. A level may carry the id of a background that names
  // another level; that one must not be moved or erased along with this level, so the result is
  // null.
  if (!background || !isOwnedBy(background.get(), level.objectId())) return nullptr;
  return OdDbEntity::cast(background);
}

// Lifts or lowers a background to the height z. One already there within a micron is not opened for write.
void putAtHeight(OdDbEntity* background, double z) {
  // The background comes from ownBackgroundOf open for read, hence the upgradeOpen before each
  // write. An entity of neither class is left as it is.
  if (const auto drawing = KyBaseBlockRefEntity::cast(background)) {
    OdGePoint3d position = drawing->position();
    if (!differ(position.z, z)) return;
    drawing->upgradeOpen();
    position.z = z;
    drawing->setPosition(position);
    // The clip corners are held apart from the position, so they are brought up to date once the
    // new position is set.
    drawing->updateClipBound();
  } else if (const auto picture = KyBaseRasterImageEntity::cast(background)) {
    const OdDbRasterImage::Orientation orientation = picture->orientation();
    if (!differ(orientation.origin.z, z)) return;
    picture->upgradeOpen();
    // Only the origin's z is replaced; passing u and v back unchanged keeps the picture's size and
    // rotation.
    picture->setOrientation({orientation.origin.x, orientation.origin.y, z}, orientation.u, orientation.v);
  }
}

// Runs `work` in an undo step of its own; an error inside rolls it back and goes no further.
void inGuardedTransaction(KyDbDatabase* database, const std::function<void()>& work) {
  KyDocument* document = database->document();
  bool success = true;
  document->StartTransaction(true, true);
  // Declared outside the try block, so it is destroyed only after the catch block has cleared
  // `success`. Inside the block it would be gone before the failure is recorded.
  const TransactionScopeGuard guard(document, success);
  try {
    work();
  } catch (...) {
    success = false;
  }
}

void setVisibilityInViewports(KyDbDatabase* database, const OdDbObjectId& levelId, KyBackgroundsVisibility value) {
  try {
    const OdDbViewportTablePtr table = database->getViewportTableId().safeOpenObject();
    for (OdDbObjectIterator it = table->newIterator(); !it.done(); it.step()) {
      const OdDbViewportTableRecordPtr viewport = it.open();
      if (!viewport) continue;
      // Only the extension is asked for write access. A viewport that has none is passed over, and
      // the loop goes on with the next.
      const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(viewport.get(), OdDb::kForWrite);
      if (extension) extension->setLevelBackgoundVisibiity(levelId, value);
    }
  } catch (...) {
    // What was written stays; the viewports are told again with the next background.
  }
}

}  // namespace

void KyBaseLevelObjectsManager::CopyLevelObjectsFromTo(KyDbDatabase*, const OdDbObjectId&, const OdDbObjectId&) const {}

void KyBaseLevelObjectsManager::PostProcessingLevelsOrderChange(KyDbDatabase*,
                                                                const KyLevelElevations& elevationsBefore) const {
  // Only the ids are used; the height comes from the level as it stands after the move. No
  // transaction is opened here, so an error leaves the loop half done and reaches the caller,
  // which has to undo the backgrounds already moved.
  for (const auto& [levelId, elevation] : elevationsBefore) {
    const KyBaseLevelObjectPtr level = levelId.openAs<KyBaseLevelObject>();
    if (!level) continue;
    if (const OdDbEntityPtr background = ownBackgroundOf(*level))
      putAtHeight(background.get(), level->ucsOriginZcoord());
  }
}

void KyBaseLevelObjectsManager::InitializeEntity(OdDbEntity* entity) const {
  if (const auto drawing = KyBaseBlockRefEntity::cast(entity)) drawing->initBlkRef();
}

void KyBaseLevelObjectsManager::DbReactorLevelObjectModified(KyDbDatabase* database,
                                                             const KyBaseLevelObject* level) const {
  if (level->isUndoing() || level->isNotifyEnabled()) return;
  // Without a recorded earlier state there is nothing to compare with, and the background stays
  // where it is.
  const auto* before = database->document()->previousStateOf<KyLevelObjectState>(level);
  if (!before || !dimensionsChanged(*level, *before)) return;
  inGuardedTransaction(database, [&] {
    if (const OdDbEntityPtr background = ownBackgroundOf(*level))
      putAtHeight(background.get(), level->ucsOriginZcoord());
  });
}

// Works only when the level is being erased: with `erased` false it is coming back, and during an
// undo the database restores the dependent objects itself. The background and the sections go in
// one transaction, so a failure at one of them keeps them all.
void KyBaseLevelObjectsManager::DbReactorLevelObjectErased(KyDbDatabase* database, const KyBaseLevelObject* level,
                                                           bool erased) const {
  if (!erased || level->isUndoing()) return;
  inGuardedTransaction(database, [&] {
    if (const OdDbEntityPtr background = ownBackgroundOf(*level)) {
      background->upgradeOpen();
      background->erase(true);
    }
    // The level's sections are found by going through the whole model space for those that name it
    // as their level. Only a match is upgraded to write access, so other objects are not marked as
    // modified.
    const OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIterator it = model->newIterator(); !it.done(); it.step()) {
      const OdDbObjectPtr object = it.open();
      if (!KyBaseSectionEntity::cast(object) || !isOwnedBy(object.get(), level->objectId())) continue;
      object->upgradeOpen();
      object->erase(true);
    }
  });
}

// Marks the level's background as present in the viewports and does no more; the background id of
// the level is not set here.
void KyBaseLevelObjectsManager::DbReactorBlockRefAppended(KyDbDatabase* database,
                                                          const KyBaseBlockRefEntity* background) const {
  LevelBackgroundAppend(database, background->ownedLevelId());
}

void KyBaseLevelObjectsManager::DbReactorRasterImageAppended(KyDbDatabase* database,
                                                             const KyBaseRasterImageEntity* background) const {
  LevelBackgroundAppend(database, background->ownedLevelId());
}

void KyBaseLevelObjectsManager::DbReactorBlockRefErased(KyDbDatabase* database, const KyBaseBlockRefEntity* background,
                                                        bool erased) const {
  BackgroundErased(database, background, erased);
}

void KyBaseLevelObjectsManager::DbReactorRasterImageErased(KyDbDatabase* database,
                                                           const KyBaseRasterImageEntity* background,
                                                           bool erased) const {
  // Tested here although BackgroundErased tests it again: the image definition must not be removed
  // while the image is coming back or an undo is running.
  if (!erased || background->isUndoing()) return;
  try {
    KyBkGroundUtilites::RemoveImageDef(background->imageDefId());
  } catch (...) {
    return;
  }
  BackgroundErased(database, background, erased);
}

// The common end of both erase reactors: first the level lets go of the background, then the
// viewports are told.
void KyBaseLevelObjectsManager::BackgroundErased(KyDbDatabase* database, const OdDbEntity* background,
                                                 bool erased) const {
  if (!erased || background->isUndoing()) return;
  try {
    const KyLevelEntityInterface* item = levelInterfaceOf(background);
    if (!item) return;
    const OdDbObjectId levelId = item->ownedLevelId();
    // A background erased with its level: the level is gone, and so is its entry in the viewports.
    const KyBaseLevelObjectPtr level = levelId.openAs<KyBaseLevelObject>();
    if (!level) return;
    // A level that already names another background keeps it: if B has replaced A and A is then
    // erased, the ids differ and B stays linked.
    if (level->backgroundId() == background->objectId()) {
      level->upgradeOpen();
      level->setBackgroundId(OdDbObjectId());
    }
    LevelBackgroundErase(database, levelId);
  } catch (...) {
    // The erase stands; a level that still names its background is told again by the next one.
  }
}

void KyBaseLevelObjectsManager::LevelBackgroundAppend(KyDbDatabase* database, const OdDbObjectId& levelId) const {
  setVisibilityInViewports(database, levelId, KyBackgroundsVisibility::Present);
}

void KyBaseLevelObjectsManager::LevelBackgroundErase(KyDbDatabase* database, const OdDbObjectId& levelId) const {
  setVisibilityInViewports(database, levelId, KyBackgroundsVisibility::Erased);
}
