/*
 * Sets up a running module with the node, diffuser and room classes for tests, and turns records
 * into comparable text. HVACRDrawing starts the module before it adds a level and shuts it down
 * only after the database is gone. describeRecord copies a record's bytes, blanks the addresses in
 * them and appends the described children, so two records with equal content give equal strings
 * wherever they were allocated.
 */
#include "tests/ductentities/nodes/support/hvacr_drawing.h"

#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_app_object.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/catalogue/diffuser_catalogue.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>

#include <cstring>

#include "tests/coreentities/support/test_entities.h"

namespace support {
namespace {

// The classes of the nodes, without those of the ducts that the module would register too.
template <class... Classes>
struct NodeClasses {
  static void add() { (Classes::rxInit(), ...); }
  static void remove() { (Classes::rxUninit(), ...); }
};
using Nodes = NodeClasses<KyHVACRSysAirDuctChainToolEntity, KyHVACRSysNetworkStartNodeEntity,
                          KyHVACRSysAirDiffuserEntity, KyHVACRSysNetworkFanEntity, KyHVACRSysNetworkPlenumEntity,
                          KyHVACRSysRoomEntity, KyHVACRSysAirDuctChainBlockageEntity>;

}  // namespace

void HVACRNodesModule::initApp() {
  KyZAMObjectsModule::initApp();
  Nodes::add();
  TestChain::rxInit();
}

void HVACRNodesModule::uninitApp() {
  // Undone in the reverse order of initApp, so the base module's classes outlive those registered
  // on top of them.
  TestChain::rxUninit();
  Nodes::remove();
  KyZAMObjectsModule::uninitApp();
}

std::unique_ptr<KyBaseAppObj> HVACRNodesModule::kyCreateAppObj(std::uint16_t itemType) const {
  if (itemType == KyHVACRAirDiffuserAppObj::KY_ITEMTYPE) return std::make_unique<KyHVACRAirDiffuserAppObj>();
  if (itemType == KyHVACRSysRoomAppObj::KY_ITEMTYPE) return std::make_unique<KyHVACRSysRoomAppObj>();
  if (itemType == TestComponent::Record::KY_ITEMTYPE) return std::make_unique<TestComponent>();
  return nullptr;
}

std::unique_ptr<KyAppObjDocument> HVACRNodesModule::kyCreateAppObjDocument(KyDbDatabase* database) const {
  return std::make_unique<KyHVACRSysAppObjDocument>(database);
}

HVACRDrawing::HVACRDrawing() {
  module.initApp();
  ground = addLevels({3.0})[0];
}

HVACRDrawing::~HVACRDrawing() {
  // The entities in the database need their registered classes until they are destroyed. The
  // database belongs to a base class, which would release it only after the module member is gone.
  db.reset();
  module.uninitApp();
}

namespace {

/// Where a record type keeps its chains of children.
template <class Record>
std::vector<KyItemDataList* const*> childSlotsOf(const Record& record) {
  if constexpr (std::is_same_v<Record, KyHVACRSysAirDuctChainToolEntityDataList>) {
    return {&record.data.extraLocalLosses};
  } else if constexpr (std::is_same_v<Record, KyHVACRSysRoomEntityDataList>) {
    return {&record.data.airDiffusers};
  } else if constexpr (std::is_same_v<Record, KyHVACRSysAppObjDocumentDataList>) {
    return {&record.data.airDiffuserComponents};
  } else {
    return {};
  }
}

}  // namespace

std::string describeRecord(const KyItemDataList& record) {
  std::string text;
  KyHVACRRecordTypes::forEach([&]<class Record>(std::type_identity<Record>) {
    // The cast gives null for types that do not match, so a record of no listed type is described
    // by an empty string.
    const Record* typed = Record::cast(&record);
    if (!typed) return;
    text.assign(reinterpret_cast<const char*>(typed), Record::SizeOf());
    // The header's link to the next record is no content.
    std::memset(text.data() + 8, 0, 8);
    const char* start = reinterpret_cast<const char*>(typed);
    for (KyItemDataList* const* slot : childSlotsOf(*typed)) {
      // A child pointer is replaced by zeros and its content follows instead: a tool with two
      // losses gives its own bytes, then | and the first loss, then | and the second.
      std::memset(text.data() + (reinterpret_cast<const char*>(slot) - start), 0, sizeof(void*));
      for (const KyItemDataList* child = *slot; child; child = child->next) text += "|" + describeRecord(*child);
    }
  });
  return text;
}

}  // namespace support
