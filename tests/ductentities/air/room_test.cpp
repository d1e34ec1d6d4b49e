/*
 * Checks how a room and its diffusers share the air flow, how their links are kept and filed, and
 * what the room's label shows. The fixture fills the project with one office, draws a room that
 * refers to it by key, and adds a start node for each of two networks. addDiffuser() then ties a
 * diffuser to both the room and a network. A diffuser's flow is read from the entity after these
 * links exist, so each further diffuser can change the flow of those before it.
 */
#include <base/text.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/database/database.h>
#include <coreentities/database/networks_storage.h>
#include <coreentities/legends/legend_layout.h>
#include <coreentities/records/legend_records.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/flow_rate_calculation.h>
#include <ductentities/air/room_app_object.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <gmock/gmock.h>

#include "tests/ductentities/nodes/support/hvacr_drawing.h"

namespace {

using namespace support;
using Diffuser = KyHVACRSysAirDiffuserEntity;
using Room = KyHVACRSysRoomEntity;
using testing::ElementsAre;

constexpr std::int64_t kOffice = 7;

/// An office that needs 300 m³/h of supply air and 200 m³/h of return air, with a supply and a return network.
class Rooms : public HVACRDrawing {
 protected:
  Rooms() {
    KyHVACRSysRoomAppObjDataList office;
    office.block<KyBaseAppObjData>().key = kOffice;
    base::copyText(office.block<KyBaseAppObjData>().description, u"Office 2.14");
    office.data.supplyAirFlowRated = 300;
    office.data.returnAirFlowRated = 200;
    // The document gets a pointer to a local record, so kySetItemData must have taken what it
    // needs before the constructor ends.
    KyBaseAppObjDocumentDataList project;
    project.data.rooms = &office;
    EXPECT_TRUE(db->kyCreateAppObjDocument(KyZAMModuleType::BaseObjects)->kySetItemData(&project));

    const auto room = make<Room>();
    // The key alone connects the drawn room with the office and its flows; other tests change it
    // to cut that connection.
    room->setAppRoomKey(kOffice);
    roomId = append(room);
    supply = addNetwork(NetworkType::Supply);
    extract = addNetwork(NetworkType::Return);
  }

  OdDbObjectId addNetwork(NetworkType type) {
    const auto node = make<KyHVACRSysNetworkStartNodeEntity>();
    const KyRecordPtr<KyHVACRSysNetworkStartNodeEntity::Record> record = recordOf(*node);
    // The type has to be on the node before it becomes a network owner; it decides whether its
    // diffusers draw on the supply or the return need.
    record->block<KyBaseNetworkElementEntityData>().networkType = type;
    node->kySetItemData(record.get());
    const OdDbObjectId id = append(node);
    writable<KyBaseNetworksStorageDicObject>(db->kyGetNetworksStorageDictionaryId())->addNetworkOwner(id);
    return id;
  }

  /// In the room, and in the network; with the user's flow if one is given.
  OdDbObjectId addDiffuser(const OdDbObjectId& network, std::optional<double> userFlow = std::nullopt) {
    const auto diffuser = make<Diffuser>();
    // Without the flag the flow is worked out from the room; with it the user's value stands.
    if (userFlow) {
      const KyRecordPtr<Diffuser::Record> record = recordOf(*diffuser);
      record->data.editFlowRate = true;
      record->data.flowRate = *userFlow;
      diffuser->kySetItemData(record.get());
    }
    // The link is made from both ends: the diffuser learns its room here, and the room its
    // diffuser below. The second step and the network need an id, so they follow the append.
    diffuser->linkRoomId(roomId);
    const OdDbObjectId id = append(diffuser);
    writable<KyBaseNetworksStorageDicObject>(db->kyGetNetworksStorageDictionaryId())
        ->assignNetworkOwnership(id, network);
    // The room refuses a pair it already has, so this also shows that the link is new.
    EXPECT_TRUE(writable<Room>(roomId)->addAirDiffuserRelationship(id, Diffuser::AIRDIFFUSER_SIDE));
    return id;
  }

  static double flowOf(const OdDbObjectId& id) { return read<Diffuser>(id)->kyFlowRate(); }

  OdDbObjectId roomId, supply, extract;
};

TEST_F(Rooms, TheDiffusersThatTheUserLeavesShareWhatTheOthersLeaveOfTheRoomsNeed) {
  const OdDbObjectId set = addDiffuser(supply, 120.0);
  const OdDbObjectId first = addDiffuser(supply);
  const OdDbObjectId second = addDiffuser(supply);
  // The office needs 300 and the user has set 120, which leaves 180 for two diffusers.
  EXPECT_DOUBLE_EQ(flowOf(first), 90.0);
  EXPECT_DOUBLE_EQ(flowOf(second), 90.0);
  EXPECT_DOUBLE_EQ(flowOf(set), 120.0);

  const OdDbObjectId returned = addDiffuser(extract);
  EXPECT_DOUBLE_EQ(flowOf(returned), 200.0) << "the return air is shared by the return diffusers alone";
  EXPECT_DOUBLE_EQ(flowOf(first), 90.0);
}

TEST_F(Rooms, WhatTheUserSetsBeyondTheNeedLeavesTheOthersNothing) {
  addDiffuser(supply, 400.0);
  // The rest would be 300 - 400 = -100; it is cut off at zero, so no diffuser gets a negative
  // flow.
  EXPECT_EQ(flowOf(addDiffuser(supply)), 0.0);
}

TEST_F(Rooms, AnErasedDiffuserCountsForNothingAndGetsNoNumber) {
  const OdDbObjectId first = addDiffuser(supply, 60.0);
  const OdDbObjectId gone = addDiffuser(supply);
  const OdDbObjectId last = addDiffuser(supply);
  writable<Diffuser>(gone)->erase();
  // The erased diffuser no longer takes a part, so the last one gets all of 300 - 60.
  EXPECT_DOUBLE_EQ(flowOf(last), 240.0);

  const KyRecordPtr<Room::Record> record = recordOf(*read<Room>(roomId));
  std::vector<std::tuple<std::uint64_t, std::uint64_t, bool, double, double>> rows;
  for (const auto* row : recordsOf<KyHVACRSysRoomAirDiffuserDataList>(record->data.airDiffusers)) {
    EXPECT_EQ(row->data.slot, 255);
    EXPECT_EQ(row->data.networkType, NetworkType::Supply);
    rows.emplace_back(row->objectHandle, row->data.diffuserHandle, row->data.editFlowRate, row->data.flowRate,
                      row->data.share);
  }
  // The share is in percent of the room's need: 60 of 300 is 20 and 240 of 300 is 80. The row
  // numbers run on without a gap where the erased diffuser was.
  EXPECT_THAT(rows, ElementsAre(std::tuple(1u, first.getHandle(), true, 60.0, 20.0),
                                std::tuple(2u, last.getHandle(), false, 240.0, 80.0)));
}

TEST_F(Rooms, ARoomWithoutAnHVACRRoomNeedsNoAir) {
  writable<Room>(roomId)->setAppRoomKey(kUnassignedRoomKey);
  const OdDbObjectId diffuser = addDiffuser(supply);
  EXPECT_EQ(flowOf(diffuser), 0.0);
  const KyRecordPtr<Room::Record> record = recordOf(*read<Room>(roomId));
  ASSERT_NE(record->data.airDiffusers, nullptr);
  // With no need there is nothing to divide by, and the share is then 0.
  EXPECT_EQ(static_cast<KyHVACRSysRoomAirDiffuserDataList*>(record->data.airDiffusers)->data.share, 0.0);
  // A null room id and a network of no type also give zero instead of failing.
  EXPECT_EQ(KyFlowRateCalculationUtilities::ComputeRoomDependentAirDiffusersFlowRate({}, NetworkType::Supply), 0.0);
  EXPECT_EQ(KyFlowRateCalculationUtilities::ComputeRoomDependentAirDiffusersFlowRate(roomId, NetworkType::None), 0.0);
}

TEST_F(Rooms, APairIsLinkedOnce) {
  const OdDbObjectId diffuser = addDiffuser(supply);
  const auto room = writable<Room>(roomId);
  // The side is part of the pair, so the same diffuser can be linked again under 0 and 1, but not
  // twice under one side. Removing a pair leaves the others in their order.
  EXPECT_FALSE(room->addAirDiffuserRelationship(diffuser, Diffuser::AIRDIFFUSER_SIDE));
  EXPECT_TRUE(room->addAirDiffuserRelationship(diffuser, 0));
  EXPECT_TRUE(room->addAirDiffuserRelationship(diffuser, 1));
  EXPECT_TRUE(room->removeAirDiffuserRelationship(diffuser, 0));
  EXPECT_FALSE(room->removeAirDiffuserRelationship(diffuser, 0));
  EXPECT_THAT(room->linkedAirDiffusers(), ElementsAre(LinkedAirDiffuserData{diffuser, Diffuser::AIRDIFFUSER_SIDE},
                                                      LinkedAirDiffuserData{diffuser, 1}));
  // Property 7 counts links, not diffusers: one diffuser linked twice gives 2. Without links it
  // becomes a dash, not a zero.
  EXPECT_EQ(room->kyGetLegendPropertyValue(LegendEntityType::Label, 7, {}, 0).second, u"2");
  EXPECT_EQ(room->kyGetLegendPropertyValue(LegendEntityType::Label, 5, {}, 0).second, u"300.00 m³/h");
  EXPECT_EQ(room->kyGetLegendPropertyValue(LegendEntityType::Label, 1, {}, 0).second, u"Office 2.14");
  room->removeAirDiffuserRelationships();
  EXPECT_EQ(room->kyGetLegendPropertyValue(LegendEntityType::Label, 7, {}, 0).second, u"-");
}

TEST_F(Rooms, AFileKeepsARepeatedPairOnceAndRefusesANegativeCount) {
  const OdDbObjectId diffuser = addDiffuser(supply);
  auto filed = [&](std::int16_t count) {
    OdDbDwgFiler filer;
    // The qualified call writes just the part of the base class. The room's own part follows by
    // hand, so that a test can choose its count freely.
    read<Room>(roomId)->KyBaseRoomEntity::dwgOutFields(&filer);
    filer.wrInt16(1);
    filer.wrInt16(count);
    // Two equal pairs are written whatever the count says.
    for (int i = 0; i < 2; ++i) {
      filer.wrSoftPointerId(diffuser);
      filer.wrUInt8(255);
    }
    // The written data goes into a new filer, which reads it from the start.
    return OdDbDwgFiler(OdDbDwgFiler::kFileFiler, filer.takeData());
  };
  OdDbDwgFiler twice = filed(2);
  EXPECT_EQ(writable<Room>(roomId)->dwgInFields(&twice), OdResult::kOk);
  // The file's two pairs are the same as the link the room already had, and one remains.
  EXPECT_EQ(read<Room>(roomId)->linkedAirDiffusers().size(), 1u);

  OdDbDwgFiler negative = filed(-2);
  // The count is refused before the room's links are touched, so the old link is still there.
  EXPECT_THROW(writable<Room>(roomId)->dwgInFields(&negative), OdError);
  EXPECT_EQ(read<Room>(roomId)->linkedAirDiffusers().size(), 1u);
}

}  // namespace

namespace {

/// Reaches the label that the base room draws.
struct RoomLabel : KyHVACRSysRoomEntity {
  static std::vector<OdString> of(const KyHVACRSysRoomEntity& room, bool isFootprintValid) {
    // buildRoomLabel is not public, and a derived class may not call it on an arbitrary room. It
    // may form a member pointer through its own name, though, and that pointer can be applied to
    // any room.
    return (room.*(&RoomLabel::buildRoomLabel))(false, isFootprintValid);
  }
};

TEST_F(Rooms, TheLabelFollowsTheStyleAndLeavesOutTheNamesOfARoomNotAssigned) {
  const auto layout = makeRecord<KyBaseLegendLayoutAppObjDataList>();
  auto* style = KyBaseLegendLabelStyleAppObjDataList::AllocStructure();
  // The layout record holds the style from here on; the raw pointer is kept to change the style
  // later in the test.
  layout->data.labelStyles = style;
  style->data.moduleType = KyZAMModuleType::HVACRObjects;
  style->data.componentType = KyHVACRItemType::Room;
  // The count comes first, then the property numbers in the order in which their lines appear.
  style->data.properties = {3, {1, 5, 7}};
  db->kyGetCurrentLegendLayout()->kySetItemData(layout.get());

  const auto room = read<Room>(roomId);
  EXPECT_THAT(RoomLabel::of(*room, true), ElementsAre(u"Office 2.14", u"300.00 m³/h", u"-"));
  writable<Room>(roomId)->setAppRoomKey(kUnassignedRoomKey);
  // A room that is not assigned keeps all three lines, with a fixed text for the name and no flow.
  EXPECT_THAT(RoomLabel::of(*read<Room>(roomId), true),
              ElementsAre(KyBaseRoomEntity::notAssignedRoomLabel(), u"0.00 m³/h", u"-"));
  writable<Room>(roomId)->setAppRoomKey(kInvalidRoomKey);
  // An invalid key replaces the whole label with a single line.
  EXPECT_THAT(RoomLabel::of(*read<Room>(roomId), true), ElementsAre(KyBaseRoomEntity::invalidRoomLabel()));

  writable<Room>(roomId)->setAppRoomKey(kOffice);
  style->data.properties = {1, {3}};
  style->data.showNames = true;
  // The changed style has to be set again, because the current layout does not follow the record
  // by itself.
  db->kyGetCurrentLegendLayout()->kySetItemData(layout.get());
  // With names shown, each line starts with the property's name; the invalid footprint then puts
  // its message where the value of property 3 would be.
  EXPECT_THAT(RoomLabel::of(*read<Room>(roomId), false),
              ElementsAre(OdString(u"strLegendComponent[28]Property[3]LabelName : ") +
                          KyBaseRoomEntity::invalidFootprintLabel()));
}

}  // namespace
