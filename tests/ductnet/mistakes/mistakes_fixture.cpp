/*
 * Draws small duct networks through the network manager and reads their mistakes back through the
 * exported call. An element starts from a default record or none, gets the few fields a test
 * depends on, goes through a factory and is placed with addAt(). Project products and rooms are
 * set separately and are tied to elements only by key, so a test can use an unknown key to provoke
 * a mistake. Ducts get their key in a later pass over the drawing, which has to follow the last
 * step that adds or splits a duct. Reading the mistakes also checks their numbering and level and
 * frees the returned memory.
 */
#include "tests/ductnet/mistakes/mistakes_fixture.h"

#include <base/text.h>
#include <cadhost/api/documents.h>
#include <coreentities/modules/coreentities_module.h>
#include <coreentities/records/app_object_records.h>
#include <coreentities/records/host_api.h>
#include <coreentities/records/list.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductentities/records/chain_diffuser_records.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/fan_records.h>
#include <ductentities/records/project_records.h>
#include <ductentities/records/room_records.h>
#include <ductentities/records/tool_records.h>
#include <ductnet/exports.h>
#include <ductnet/records.h>

namespace support {
namespace {

// Callers change only the fields they care about, and the returned pointer holds the record for
// them. The item type and the Record argument are chosen separately and must agree, or the cast
// gives null and the expectation reports the item type.
template <class Record>
KyRecordPtr<Record> defaultRecord(std::uint16_t itemType, const KyDbDatabase& database) {
  KyItemDataList* record = KyHVACRSysNetworkManager::getDefaultEntityData(itemType, &database);
  EXPECT_TRUE(Record::cast(record)) << "item type " << itemType;
  return KyRecordPtr<Record>(Record::cast(record));
}

// The key is what elements and rooms refer to; the name is only a label here.
void nameItem(KyBaseAppObjData& item, std::int64_t key, const char16_t* name) {
  item.key = key;
  base::copyText(item.name, name);
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReceivedMistake. It prints handles, which can be matched with the objects of the drawing.
void PrintTo(const ReceivedMistake& mistake, std::ostream* out) {
  *out << "{type " << int(mistake.type) << (mistake.isBlocking ? " blocking" : "") << ", main "
       << mistake.mainObject.getHandle() << ", elements";
  for (const OdDbObjectId& id : mistake.elements) *out << " " << id.getHandle();
  *out << "}";
}

// The records are locals joined by raw pointers, so each has to live until the call that reads it
// returns. A test may call this again after drawing to switch the networks off.
void MistakesTest::setProject(bool networksEnabled) {
  KyHVACRAirDuctAppObjDataList round;
  nameItem(round.block<KyBaseAppObjData>(), kRoundDuct, u"Round");
  round.block<KyBasePipeAppObjData>().sectionShape = PipeSectionShape::Circular;
  round.block<KyBasePipeAppObjData>().firstDimension = 0.25;
  // The copy is taken once shape and size are set, so both ducts share them, and before round.next
  // is set, so it cannot carry a link to itself.
  KyHVACRAirDuctAppObjDataList flexible = round;
  nameItem(flexible.block<KyBaseAppObjData>(), kFlexibleDuct, u"Flexible");
  flexible.block<KyBasePipeAppObjData>().isFlexible = true;
  round.next = &flexible;
  KyHVACRSysRoomAppObjDataList office;
  nameItem(office.block<KyBaseAppObjData>(), kOffice, u"Office");
  KyBaseAppObjDocumentDataList base;
  base.data.pipeComponents = &round;
  base.data.rooms = &office;
  ASSERT_TRUE(KySetAppObjDocumentData(&document(), &base)) << "base";

  KyHVACRAirDiffuserAppObjDataList grille;
  nameItem(grille.block<KyBaseAppObjData>(), kGrille, u"Grille");
  grille.data.outletShape = DiffuserGridShape::Rectangular;
  grille.data.outletFirstDimension = 0.3;
  grille.data.outletSecondDimension = 0.2;
  KyHVACRSysAppObjDocumentDataList hvacr;
  hvacr.data.airDiffuserComponents = &grille;
  hvacr.data.isSupplyNetworkEnabled = networksEnabled;
  hvacr.data.isReturnNetworkEnabled = networksEnabled;
  ASSERT_TRUE(KySetAppObjDocumentData(&document(), &hvacr)) << "hvacr";
}

OdDbObjectId MistakesTest::addStartNode(const OdGePoint3d& at) {
  return addAt(network().CreateNetworkStartNode(nullptr).get(), at);
}

OdDbObjectId MistakesTest::addFan(const OdGePoint3d& at) {
  auto record = defaultRecord<KyHVACRSysNetworkFanEntityDataList>(KyHVACRItemType::Fan, database());
  // With a shape and a size given, the fan does not raise FanOutletWithoutSize in drawings that
  // are about something else.
  record->data.outletShape = FanOutletShape::Circular;
  record->data.outletFirstDimension = 0.3;
  return addAt(network().CreateNetworkFanNode(record.get()).get(), at);
}

OdDbObjectId MistakesTest::addDiffuser(const OdGePoint3d& at, double flowRate, std::int64_t component) {
  auto record = defaultRecord<KyHVACRSysAirDiffuserEntityDataList>(KyHVACRItemType::AirDiffuser, database());
  record->data.componentKey = component;
  // A flow of 0 leaves the edit flag off, so the diffuser has no flow of its own, which is how the
  // tests get a diffuser without flow.
  record->data.editFlowRate = flowRate != 0.0;
  record->data.flowRate = flowRate;
  return addAt(network().CreateNetworkEndNode(record.get()).get(), at);
}

OdDbObjectId MistakesTest::addOnDuctDiffuser(const OdDbObjectId& duct, const OdGePoint3d& at, double firstFlow,
                                             double secondFlow) {
  auto record = defaultRecord<KyHVACRSysAirDuctChainDiffuserEntityDataList>(KyHVACRItemType::ChainDiffuser, database());
  const double flows[] = {firstFlow, secondFlow};
  for (std::size_t slot = 0; slot < kChainDiffuserSlotCount; ++slot) {
    KyChainDiffuserSlotFields& fields = record->data.slots[slot];
    // The sign of the flow picks the state of the slot: 100 enables it with its own flow, 0
    // enables it without one, and -1 disables it and stores 0. The flows array holds two values,
    // so the slot count may not exceed two.
    fields.isEnabled = flows[slot] >= 0.0;
    fields.componentKey = kGrille;
    fields.editFlowRate = flows[slot] > 0.0;
    fields.flowRate = std::max(flows[slot], 0.0);
  }
  const KyBasePipeChainGuestEntityPtr guest = network().CreateAirDuctChainDiffuser(record.get());
  guest->setHostPipeChain(duct, 0);
  guest->setPositionOnPipeChainAxis(at);
  return addAt(guest.get(), at);
}

OdDbObjectId MistakesTest::addTool(const OdDbObjectId& duct, const OdGePoint3d& at, double depth) {
  auto record = defaultRecord<KyHVACRSysAirDuctChainToolEntityDataList>(KyHVACRItemType::Tool, database());
  record->data.depth = depth;
  const KyBasePipeChainGuestEntityPtr guest = network().CreateAirDuctChainTool(record.get());
  guest->setHostPipeChain(duct, 0);
  guest->setPositionOnPipeChainAxis(at);
  return addAt(guest.get(), at);
}

OdDbObjectId MistakesTest::addOffice(const OdGePoint2d& corner, std::int64_t appRoom) {
  using FacetModeler::Contour2D;
  using FacetModeler::Profile2D;
  // The corner is the one with the lowest coordinates: {8, -2} covers x from 8 to 12 and y from -2
  // to 2, which takes in a diffuser at (10, 0).
  const OdDbObjectId room =
      addRoom(Profile2D(Contour2D::rectangle(corner, {corner.x + 4, corner.y + 4})), groundLevel());
  change<KyHVACRSysRoomEntity>(room, [&](KyHVACRSysRoomEntity& entity) { entity.setAppRoomKey(appRoom); });
  return room;
}

// Only ducts present at the time of the call are reached, so tests repeat it after adding ducts or
// fans.
void MistakesTest::setDuctComponents(std::int64_t component) {
  for (const OdDbObjectId& duct : idsOf<KyHVACRSysAirDuctChainEntity>()) {
    change<KyHVACRSysAirDuctChainEntity>(duct, [&](auto& entity) { entity.setAppComponentKey(component); });
  }
}

void MistakesTest::drawSupplyNetwork() {
  addOffice({8, -2});
  addDuct({{0, 0, 2}, {10, 0, 2}});
  addStartNode({0, 0, 2});
  addDiffuser({10, 0, 2});
  // The fan lands on the duct and cuts it in two, so the components are set after it.
  addFan({3, 0, 2});
  setDuctComponents();
}

// Each call asks for a new list, so a test can change the drawing and ask again.
std::vector<ReceivedMistake> MistakesTest::mistakes() {
  KyItemDataList* head = KyGetNetworkMistakes(&document());
  std::vector<ReceivedMistake> received;
  std::uint64_t number = 0;
  for (const auto* record : recordsOf<KyHVACRSysNetworkMistakeDataList>(head)) {
    const KyHVACRSysNetworkMistakeData& data = record->data;
    // In these records objectHandle is a running number from 1, not the handle of a drawing
    // object.
    EXPECT_EQ(record->objectHandle, ++number);
    EXPECT_EQ(data.level, data.isBlocking ? 2 : 1);
    // For a mistake that belongs to no network the main handle resolves to a null id, which the
    // tests write as {}.
    ReceivedMistake mistake{NetworkMistakeType(data.mistakeType),
                            bool(data.isBlocking),
                            database().getOdDbObjectId(data.mainObjectHandle),
                            {}};
    for (std::uint64_t i = 0; i < data.elementCount; ++i) {
      mistake.elements.append(database().getOdDbObjectId(data.elementHandles[i]));
    }
    // The handle array is freed apart from its record, and before it, because the pointer to it is
    // stored in the record that KyFreeItemData() releases below.
    KyFreeItemArray(data.elementHandles);
    received.push_back(std::move(mistake));
  }
  KyFreeItemData(head);
  return received;
}

// Keeps the order and any repeats of the full list.
std::vector<NetworkMistakeType> MistakesTest::mistakeTypes() {
  std::vector<NetworkMistakeType> types;
  for (const ReceivedMistake& mistake : mistakes()) types.push_back(mistake.type);
  return types;
}

}  // namespace support
