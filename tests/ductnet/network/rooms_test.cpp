// How rooms and the diffusers in them keep their links when either changes.

#include <base/text.h>
#include <cadhost/api/objects.h>
#include <coreentities/levels/level_object.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/records/room_records.h>

#include <string>
#include <tuple>
#include <vector>

#include "host/records.h"
#include "tests/ductnet/network/hvacr_network_fixture.h"

namespace support {
namespace {

using FacetModeler::Contour2D;
using FacetModeler::Profile2D;

// A room names a link by the diffuser and a slot. This is the slot of a diffuser at the end of a
// duct; one that sits on a duct uses the numbers of its grids.
constexpr std::uint64_t kTerminal = KyHVACRSysAirDiffuserEntity::AIRDIFFUSER_SIDE;

// A link is stored on both sides. roomOf reads the diffuser's side and holds the room's, so a test
// that asks both sees a link that was changed on one side only.
class RoomsTest : public HvacrNetworkTest {
 protected:
  // The room is a square of 4 by 4 with the given point as its lower left corner: {10, 0} covers x
  // from 10 to 14 and y from 0 to 4.
  OdDbObjectId roomAt(const OdGePoint2d& corner, const OdDbObjectId& levelId) {
    return addRoom(Profile2D(Contour2D::rectangle(corner, {corner.x + 4, corner.y + 4})), levelId);
  }

  // For end diffusers only. One on a duct is of another class and has a room for each slot.
  OdDbObjectId roomOf(const OdDbObjectId& diffuser) const {
    return diffuser.openAs<KyHVACRSysAirDiffuserEntity>()->linkedRoomId();
  }

  bool holds(const OdDbObjectId& room, const OdDbObjectId& diffuser, std::uint64_t slot = kTerminal) const {
    return room.openAs<KyHVACRSysRoomEntity>()->isLinkedTo(diffuser, slot);
  }
};

// The room starts at x 10 to 14, clear of the diffuser at x 2. Moved by -10 it covers 0 to 4 and
// so holds it. Only the room is edited; the diffuser's side of the link must follow by itself.
TEST_F(RoomsTest, ARoomMovedOverADiffuserTakesIt) {
  const OdDbObjectId diffuser = addAt(network().CreateNetworkEndNode(nullptr).get(), {2, 2, 1.5});
  const OdDbObjectId room = roomAt({10, 0}, groundLevel());
  ASSERT_TRUE(roomOf(diffuser).isNull());

  change<KyHVACRSysRoomEntity>(room, [](auto& entity) { entity.transformBy(OdGeMatrix3d::translation({-10, 0, 0})); });

  EXPECT_EQ(roomOf(diffuser), room);
  EXPECT_TRUE(holds(room, diffuser));
  EXPECT_EQ(faults(), "");
}

TEST_F(RoomsTest, AnErasedRoomLetsItsDiffusersGo) {
  const OdDbObjectId room = roomAt({0, 0}, groundLevel());
  const OdDbObjectId diffuser = addAt(network().CreateNetworkEndNode(nullptr).get(), {2, 2, 1.5});
  // The diffuser was added after the room and found it then. Without this link the check after the
  // erase would prove nothing.
  ASSERT_EQ(roomOf(diffuser), room);

  erase({room});
  EXPECT_TRUE(roomOf(diffuser).isNull());
  EXPECT_EQ(faults(), "");
}

TEST_F(RoomsTest, AnErasedLevelTakesItsRoomsOnly) {
  const OdDbObjectId upper = database().getOdDbObjectId(drawing.addLevel(u"First floor", 3.0));
  // Both rooms have the same outline, so only their level tells them apart when the upper one is
  // erased.
  const OdDbObjectId below = roomAt({0, 0}, groundLevel());
  const OdDbObjectId above = roomAt({0, 0}, upper);

  erase({upper});
  EXPECT_TRUE(above.isErased());
  EXPECT_FALSE(below.isErased());
  EXPECT_EQ(faults(), "");
}

// A room stands on the floor of its level, so a level put on top of the stack or under it never holds it: the room
// keeps its level, moves with it when the stack is raised, and keeps its diffuser.
TEST_F(RoomsTest, ARoomKeepsItsLevelWhenALevelIsPutAboveOrBelow) {
  const OdDbObjectId ground = groundLevel();
  const OdDbObjectId room = roomAt({0, 0}, ground);
  const OdDbObjectId diffuser = addAt(network().CreateNetworkEndNode(nullptr).get(), {2, 2, 1.5});
  ASSERT_EQ(roomOf(diffuser), room);
  // Opens the room anew at each call, because its floor moves during the test.
  const auto floorOf = [&] { return room.openAs<KyHVACRSysRoomEntity>()->location().z; };

  drawing.addLevel(u"First floor", 3.0);
  EXPECT_EQ(room.openAs<KyHVACRSysRoomEntity>()->ownedLevelId(), ground);
  EXPECT_NEAR(floorOf(), 0.0, 1e-9);

  const auto basement = host::newRecord<KyBaseLevelObjectDataList>();
  // Naming the ground level as the next one puts the basement under it.
  basement->data.nextLevelHandle = ground.getHandle();
  basement->data.elevation = -4;
  basement->data.height = 2;
  drawing.create(*basement);
  // The basement's floor at -4 and its height of 2 put its top at -2, and the ground level is
  // moved there from 0. The room's floor must make the same move.
  ASSERT_NEAR(ground.openAs<KyBaseLevelObject>()->elevation(), -2.0, 1e-9);
  EXPECT_EQ(room.openAs<KyHVACRSysRoomEntity>()->ownedLevelId(), ground);
  EXPECT_NEAR(floorOf(), -2.0, 1e-9);
  EXPECT_EQ(roomOf(diffuser), room);
  EXPECT_EQ(faults(), "");
}

// The duct crosses the room at y 2 and the diffuser sits on it at x 2, inside the room. Its grid
// in slot 0 takes the room when it is placed; erasing the diffuser must clear the room's list, or
// it would name an erased object.
TEST_F(RoomsTest, AnOnDuctDiffuserTakesItsRoomAndLeavesItWhenErased) {
  const OdDbObjectId room = roomAt({0, 0}, groundLevel());
  addDuct({{0, 2, 1.5}, {4, 2, 1.5}});
  const OdDbObjectId diffuser = addGuestAt(network().CreateAirDuctChainDiffuser(nullptr).get(), {2, 2, 1.5});
  ASSERT_TRUE(diffuser) << faults();
  // Reads the diffuser's side of the link for one grid.
  const auto roomOfGrid = [&](std::uint64_t slot) {
    return diffuser.openAs<KyHVACRSysAirDuctChainDiffuserEntity>()->linkedRoomId(slot);
  };
  ASSERT_EQ(roomOfGrid(0), room);
  EXPECT_TRUE(holds(room, diffuser, 0));
  EXPECT_EQ(faults(), "");

  erase({diffuser});
  EXPECT_TRUE(room.openAs<KyHVACRSysRoomEntity>()->linkedAirDiffusers().empty());
  EXPECT_EQ(faults(), "");
}

// A link on a slot that is none of the diffuser's two grids: the room lists it, without a product and a flow.
TEST_F(RoomsTest, ARoomListsALinkOnASlotThatIsNoGridWithoutAFlow) {
  const OdDbObjectId room = roomAt({0, 0}, groundLevel());
  addDuct({{0, 2, 1.5}, {4, 2, 1.5}});
  const OdDbObjectId diffuser = addGuestAt(network().CreateAirDuctChainDiffuser(nullptr).get(), {2, 2, 1.5});
  ASSERT_TRUE(diffuser) << faults();
  // The grids have slots 0 and 1, so slot 2 belongs to neither. The room accepts the link all the
  // same, which is why building its record must cope with such a slot.
  change<KyHVACRSysRoomEntity>(
      room, [&](KyHVACRSysRoomEntity& linked) { EXPECT_TRUE(linked.addAirDiffuserRelationship(diffuser, 2)); });
  ASSERT_TRUE(holds(room, diffuser, 2));

  // Reads the room as a host receives it; the adopted record is freed at the end of the test.
  const auto record = host::adopt<KyHVACRSysRoomEntityDataList>(KyGetItemData1(drawing, room.getHandle()));
  ASSERT_TRUE(record);
  // Slot, whether the flow rate can be edited, flow rate and description of each link, in the
  // order of the list.
  std::vector<std::tuple<std::uint8_t, bool, double, std::u16string>> listed;
  for (const auto* link : recordsOf<KyHVACRSysRoomAirDiffuserDataList>(record->data.airDiffusers)) {
    EXPECT_EQ(link->data.diffuserHandle, diffuser.getHandle());
    listed.emplace_back(link->data.slot, bool(link->data.editFlowRate), link->data.flowRate,
                        base::textOf(link->data.description));
  }
  // One link came from placing the diffuser, with slot 0, and one was added by hand. Asserted,
  // because the lines below index both.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(std::get<0>(listed[0]), 0);
  EXPECT_EQ(listed[1], std::tuple(std::uint8_t{2}, false, 0.0, std::u16string()));
}

}  // namespace
}  // namespace support
