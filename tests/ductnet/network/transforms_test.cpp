// The transforms of "Utilities" on network elements and rooms: the links between them must still name each other
// afterwards, whatever order the reactions to the changed elements run in.

#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/fan_entity.h>

#include "tests/ductnet/grips/grip_drag_fixture.h"

namespace support {
namespace {

using FacetModeler::Contour2D;
using FacetModeler::Profile2D;

constexpr std::uint64_t kTerminal = KyHVACRSysAirDiffuserEntity::AIRDIFFUSER_SIDE;

class TransformsTest : public HvacrGripDragTest {
 protected:
  void transform(const OdDbObjectIdArray& ids, const std::u16string& line) {
    document().ClearSelection(true);
    document().SelectEntities(ids);
    answers->execute(u"Utilities " + line);
    answers->clear();
    document().ClearSelection(true);
  }
  OdDbObjectId roomOf(const OdDbObjectId& diffuser) const {
    return diffuser.openAs<KyHVACRSysAirDiffuserEntity>()->linkedRoomId();
  }
};

TEST_F(TransformsTest, ARoomMirroredWithADiffuserOfItsNeighbourTakesIt) {
  // The diffuser sits on the corner of one room and on the edge of the other, which has the larger share of it. It is
  // moved first and adds itself to the room's links; the room, moved after it, must give it its side of the link.
  const OdDbObjectId room = addRoom(Profile2D(Contour2D::rectangle({4, 6}, {8, 10})), groundLevel());
  const OdDbObjectId neighbour = addRoom(Profile2D(Contour2D::rectangle({6, 6}, {10, 10})), groundLevel());
  const OdDbObjectId diffuser = addAt(network().CreateNetworkEndNode(nullptr).get(), {8, 6, 1.5});
  ASSERT_EQ(roomOf(diffuser), neighbour);
  ASSERT_EQ(faults(), "");

  transform({diffuser, room}, u"MirrorEntities 0,10 -1,11");
  EXPECT_TRUE(diffuser.openAs<KyHVACRSysAirDiffuserEntity>()->location().isEqualTo({4, 2, 1.5}));
  EXPECT_EQ(roomOf(diffuser), room);
  EXPECT_TRUE(room.openAs<KyHVACRSysRoomEntity>()->isLinkedTo(diffuser, kTerminal));
  EXPECT_FALSE(neighbour.openAs<KyHVACRSysRoomEntity>()->isLinkedTo(diffuser, kTerminal));
  EXPECT_EQ(faults(), "");
}

// The diffuser, moved first, lands in the room's old place and adds itself to its links; the room, moved after it,
// no longer holds it and must not keep naming it.
TEST_F(TransformsTest, ARoomMovedAwayFromADiffuserThatJustJoinedItDropsIt) {
  const OdDbObjectId home = addRoom(Profile2D(Contour2D::rectangle({0, 0}, {4, 4})), groundLevel());
  const OdDbObjectId room = addRoom(Profile2D(Contour2D::rectangle({10, 0}, {14, 4})), groundLevel());
  const OdDbObjectId diffuser = addAt(network().CreateNetworkEndNode(nullptr).get(), {2, 2, 1.5});
  ASSERT_EQ(roomOf(diffuser), home);
  ASSERT_EQ(faults(), "");

  transform({diffuser, room}, u"MoveEntities 0,0 10,0");
  EXPECT_TRUE(diffuser.openAs<KyHVACRSysAirDiffuserEntity>()->location().isEqualTo({12, 2, 1.5}));
  EXPECT_EQ(roomOf(diffuser), OdDbObjectId());
  EXPECT_FALSE(room.openAs<KyHVACRSysRoomEntity>()->isLinkedTo(diffuser, kTerminal));
  EXPECT_FALSE(home.openAs<KyHVACRSysRoomEntity>()->isLinkedTo(diffuser, kTerminal));
  EXPECT_EQ(faults(), "");
}

// The diffuser lies in one room and on the edge of the other, which overlaps it; moved with that room, it ends on the
// edge of both, with an equal share of each. Its search takes the room that comes first, the room's rule keeps it
// where it was: both sides of the link must still agree.
TEST_F(TransformsTest, ADiffuserMovedOntoTheEdgeOfTwoRoomsIsInOneOfThemOnBothSides) {
  const OdDbObjectId moved = addRoom(Profile2D(Contour2D::rectangle({3, 0}, {7, 4})), groundLevel());
  const OdDbObjectId home = addRoom(Profile2D(Contour2D::rectangle({0, 0}, {4, 4})), groundLevel());
  const OdDbObjectId diffuser = addAt(network().CreateNetworkEndNode(nullptr).get(), {3, 2, 1.5});
  ASSERT_EQ(roomOf(diffuser), home);
  ASSERT_EQ(faults(), "");

  transform({diffuser, moved}, u"MoveEntities 0,0 1,0");
  const OdDbObjectId now = roomOf(diffuser);
  EXPECT_TRUE(now == home || now == moved);
  EXPECT_EQ(faults(), "");
}

// A duct over the fan's chains moves first and cuts the chain that stays into two; the fan, moved next, must let go of
// the part that now ends where it was.
TEST_F(TransformsTest, AFanMovedAfterADuctOverItsChainsHoldsOnlyWhatEndsAtIt) {
  addDuct({{4, 6, 1}, {10, 6, 1}});
  const OdDbObjectId fan = addAt(network().CreateNetworkFanNode(nullptr).get(), {8, 6, 1});
  const OdDbObjectIdArray parts = fan.openAs<KyHVACRSysNetworkFanEntity>()->linkedPipeChainIds();
  ASSERT_EQ(parts.size(), 2u) << faults();
  const OdDbObjectId over = addDuct({{4, 6, 1}, {10, 6, 1}});
  ASSERT_EQ(faults(), "");
  const bool firstOnRight = parts[0].openAs<KyBasePipeChainEntity>()->firstAxisPoint().x > 6;

  transform({over, fan, firstOnRight ? parts[0] : parts[1]}, u"MoveEntities 0,6 2,6");
  EXPECT_TRUE(fan.openAs<KyHVACRSysNetworkFanEntity>()->location().isEqualTo({10, 6, 1}));
  EXPECT_EQ(faults(), "");
}

}  // namespace
}  // namespace support
