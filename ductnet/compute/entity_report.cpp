#include "ductnet/compute/entity_report.h"

#include <calcstore/database.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/object_iterator.h>
#include <ductentities/air/room_entity.h>

#include "ductnet/compute/report_records.h"

namespace compute {
namespace {

std::u16string textOf(const OdString& text) { return std::u16string(std::u16string_view(text)); }

}  // namespace

void describeLevelsAndRooms(KyDbDatabase& database, const std::u16string& unassignedRoomName, RunRecords& records) {
  for (const OdDbObjectId& id : database.kyGetSortedLevelIds(true)) {
    const OdSmartPtr<KyBaseLevelObject> level = KyBaseLevelObject::cast(id.openObject());
    if (level) records.levels.push_back({KyHVACREngineModelDatabase::GetID(id.getHandle()), textOf(level->name())});
  }

  records.rooms.push_back(unassignedRoom(unassignedRoomName));
  const OdDbBlockTableRecordPtr modelSpace = database.getModelSpaceId().openAs<OdDbBlockTableRecord>();
  for (OdDbObjectIterator it = modelSpace->newIterator(true, true); !it.done(); it.step()) {
    if (const auto room = KyHVACRSysRoomEntity::cast(it.open())) {
      records.rooms.push_back({KyHVACREngineModelDatabase::GetID(it.objectId().getHandle()), textOf(room->name())});
    }
  }
}

}  // namespace compute
