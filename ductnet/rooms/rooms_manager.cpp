/*
 * Fills default records for rooms, creates rooms from them, and reacts to changes of rooms and
 * levels. Room events go to the base class first and then, if the room is a KyHVACRSysRoomEntity,
 * to the reactions that update its diffusers. Those reactions compare the room with an earlier
 * KyHVACRSysRoomEntityState, the kind of snapshot that getObjectState makes. Level events either
 * signal a change to the host or erase the rooms of the level, inside a transaction of the
 * document.
 */
#include <base/format.h>
#include <cadhost/api/command_records.h>
#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/states/drawing_states.h>
#include <coreentities/levels/level_object.h>
#include <desktop/desktop.h>
#include <drawkit/database/block_table.h>
#include <ductentities/records/item_types.h>
#include <ductnet/records.h>
#include <ductnet/rooms_manager.h>

#include <cmath>

// The links are kept beside the base state so that dbReactorRoomAppendModified can work out which
// were added or removed; the room itself holds just the new list by then.
KyHVACRSysRoomEntityState::KyHVACRSysRoomEntityState(const KyHVACRSysRoomEntity* room)
    : KyRoomEntityState(room), links_(room->linkedAirDiffusers()) {}

KyHVACRSysRoomsManager::~KyHVACRSysRoomsManager() = default;

// Returns null for any item type but a room, so callers that pass other types must check. For a
// room the database must not be null, because the layer is looked up in it.
KyItemDataList* KyHVACRSysRoomsManager::getDefaultEntityData(std::uint16_t itemType, const KyDbDatabase* database) {
  if (itemType != KyHVACRItemType::Room) {
    OutputDebugStringW(
        base::format(u"INFO: %ls: commandType %d FAILED!!!\n", u"getDefaultEntityData", itemType).c_str());
    return nullptr;
  }
  auto* record = KyHVACRSysRoomEntityDataList::AllocStructure();
  auto& entity = record->block<KyBaseEntityData>();
  entity.isBeingEdited = false;
  entity.layerHandle = database->kyGetLayerIdByName(KyBaseRoomEntity::CONDITIONED_LAYER_NAME).getHandle();
  entity.isVisible = true;
  record->block<KyBaseRoomEntityData>().appRoomKey = kUnassignedRoomKey;
  return record;
}

// Other item types get a plain options record here, not null as in getDefaultEntityData.
KyItemDataList* KyHVACRSysRoomsManager::getDefaultOptions(std::uint16_t itemType, const KyDbDatabase*) {
  if (itemType != KyHVACRItemType::Room) return KyBaseCommandOptionsDataList::AllocStructure();
  auto* options = KyHVACRSysCreateEditRoomEntityCommandOptionsEntityDataList::AllocStructure();
  options->data.mode = 0;
  return options;
}

// The database defaults are set before the record is applied, so the values of the record have the
// last word. The room is returned without being added to the database here.
KyHVACRSysRoomEntityPtr KyHVACRSysRoomsManager::CreateHVARCSysRoom(const KyItemDataList* record) const {
  KyDbDatabase* database = logicDocument()->kyDatabase();
  KyHVACRSysRoomEntityPtr room = KyHVACRSysRoomEntity::createObject();
  room->setDatabaseDefaults(database);
  if (record) {
    room->kySetItemData(record);
  } else {
    // The default record is needed just for this call, and the smart pointer releases it at the
    // end of the block.
    const KyRecordPtr<> defaults(getDefaultEntityData(KyHVACRItemType::Room, database));
    room->kySetItemData(defaults.get());
  }
  return room;
}

std::unique_ptr<KyObjectState> KyHVACRSysRoomsManager::getObjectState(const KyHVACRSysRoomEntity* room) const {
  return std::make_unique<KyHVACRSysRoomEntityState>(room);
}

// Without a previous state there is nothing to compare, and the change is ignored.
void KyHVACRSysRoomsManager::DbReactorLevelObjectModified(KyDbDatabase* database, const KyBaseLevelObject* level) {
  if (level->isUndoing() || level->isNotifyEnabled()) return;
  KyDocument* document = database->document();
  const auto* before = document ? document->previousStateOf<KyLevelObjectState>(level) : nullptr;
  if (!before) return;
  // Rounding noise up to a micron does not count. An elevation going from 3000 to 3300 starts the
  // transaction; a change to a property not compared here does not.
  const auto differs = [](double a, double b) { return std::abs(a - b) > KyThresholds::Micron; };
  if (differs(level->elevation(), before->elevation()) || differs(level->floorWidth(), before->floorWidth()) ||
      differs(level->ceilingWidth(), before->ceilingWidth()) || differs(level->height(), before->height())) {
    // The rooms follow the level through their own events; the empty transaction only tells the host of a change.
    document->StartTransaction(true, true);
    document->EndTransaction(true, true, true);
  }
}

// Erases the rooms that name this level as their own. Nothing happens when the erasing is taken
// back or there is no document to hold the transaction.
void KyHVACRSysRoomsManager::DbReactorLevelObjectErased(KyDbDatabase* database, const KyBaseLevelObject* level,
                                                        bool erasing) {
  KyDocument* document = database->document();
  if (!erasing || !document) return;
  // Stays true unless something throws. EndTransaction is reached either way, so the transaction
  // started below is not left open.
  bool commit = true;
  document->StartTransaction(true, true);
  try {
    const OdDbBlockTableRecordPtr modelSpace = database->getModelSpaceId().safeOpenObject();
    for (const OdDbObjectId& id : modelSpace->ids()) {
      const auto room = id.openAs<KyHVACRSysRoomEntity>();
      // Rooms are opened for read while searching and upgraded only when they match, as erasing
      // needs write access.
      if (!room || room->ownedLevelId() != level->objectId()) continue;
      room->upgradeOpen();
      room->erase();
    }
  } catch (...) {
    // A failure on one room withholds the commit for the whole batch, not just for that room.
    commit = false;
  }
  document->EndTransaction(commit, true, true);
}

// Passing true skips the previous state, so a new room always searches for its diffusers.
void KyHVACRSysRoomsManager::DbReactorRoomAppend(KyDbDatabase* database, const KyBaseRoomEntity* room,
                                                 const OdGeTol& pointTol, const OdGeTol& vectorTol, double length) {
  KyBaseRoomsManager::DbReactorRoomAppend(database, room, pointTol, vectorTol, length);
  if (const auto hvacr = KyHVACRSysRoomEntity::cast(room)) dbReactorRoomAppendModified(database, hvacr.get(), true);
}

// Passing false lets the reaction look up the previous state and limit its work to what changed.
void KyHVACRSysRoomsManager::DbReactorRoomModified(KyDbDatabase* database, const KyBaseRoomEntity* room,
                                                   const OdGeTol& pointTol, const OdGeTol& vectorTol, double length) {
  KyBaseRoomsManager::DbReactorRoomModified(database, room, pointTol, vectorTol, length);
  if (const auto hvacr = KyHVACRSysRoomEntity::cast(room)) dbReactorRoomAppendModified(database, hvacr.get(), false);
}

// The erasing flag is handed on unchanged, because dbReactorRoomErased has to tell an erased room
// from a restored one.
void KyHVACRSysRoomsManager::DbReactorRoomErased(KyDbDatabase* database, const KyBaseRoomEntity* room, bool erasing) {
  KyBaseRoomsManager::DbReactorRoomErased(database, room, erasing);
  if (const auto hvacr = KyHVACRSysRoomEntity::cast(room)) dbReactorRoomErased(hvacr.get(), erasing);
}
