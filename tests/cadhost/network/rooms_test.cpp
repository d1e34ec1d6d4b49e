/*
 * Checks how room entities keep their link to an application room, offer and obey grips, and
 * rebuild their solid. Rooms are added through addRoom, then changed either directly inside step
 * or through the rooms manager, which serves the grips and computes the solid. Grip tests fetch
 * the grips with gripsOf and hand them to moveGrip, which picks one by its own index. What grips a
 * room has depends on the current level, which is state of the document and not of the room.
 */
#include <cadhost/api/objects.h>
#include <cadhost/views/grip_app_data.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/viewports/viewport_helpers.h>

#include "tests/cadhost/network/network_fixture.h"

namespace {

using namespace support;
using FacetModeler::Contour2D;
using FacetModeler::Profile2D;

class Rooms : public NetworkTest {
 protected:
  KyBaseRoomsManager& rooms() const {
    return static_cast<NetworkLogicDocument*>(document().kyGetLogicDocumentById(KyZAMModuleType::HVACRLogic))->rooms;
  }
  // Looks the link up from the application room's side. The id is null when no room entity holds
  // the key.
  OdDbObjectId linkedRoomOf(std::int64_t key) const {
    return database().kyGetBaseAppObjDocument()->kyRoomsStorage().kyGetAppRoomLinkedRoomId(key);
  }
  // 6 by 4, from the origin.
  static Profile2D box() {
    Contour2D contour;
    for (const OdGePoint2d& corner : {OdGePoint2d(0, 0), OdGePoint2d(6, 0), OdGePoint2d(6, 4), OdGePoint2d(0, 4)}) {
      contour.appendVertex(corner);
    }
    contour.setClosed(true);
    return Profile2D{contour};
  }
  // A null level id stands for the ground level. The location (1, 1) lies inside the footprints
  // used here, and the footprint is not measured from it: a corner at (0, 4) has its grip at (0,
  // 4).
  OdDbObjectId addRoom(const Profile2D& footprint, std::int64_t key, const OdDbObjectId& levelId = {}) {
    const auto room = TestRoom::createObject();
    room->setDatabaseDefaults(&database());
    room->setOwnedLevelId(levelId ? levelId : ground);
    room->setRelativeLocation({1, 1, 0});
    room->setFootprint(footprint);
    room->setAppRoomKey(key);
    room->setUseDefNetHeight(false);
    room->setNetHeight(2.5);
    return append(room);
  }
  // The call must report kOk even when it yields no grips, as for a room of another level.
  OdDbGripDataPtrArray gripsOf(const OdDbObjectId& roomId) const {
    OdDbGripDataPtrArray grips;
    EXPECT_EQ(rooms().getGripPoints(read<KyBaseRoomEntity>(roomId), grips, 1.0, 5, OdGeVector3d::kZAxis, 0),
              OdResult::kOk);
    return grips;
  }
  // The index is the one stored in the grip's data, which is one more than its position in the
  // array: grips[0] has index 1. An index that no grip has moves nothing and fails nothing, so the
  // caller must check the outcome.
  void moveGrip(const OdDbObjectId& roomId, const OdDbGripDataPtrArray& grips, int index, const OdGeVector3d& offset) {
    for (const OdDbGripDataPtr& grip : grips) {
      if (KyGripAppData::of(grip.get())->index() != index) continue;
      step([&] {
        const OdDbVoidPtrArray data{grip->appData};
        EXPECT_EQ(rooms().moveGripPointsAt(writable<KyBaseRoomEntity>(roomId), data, offset, 0), OdResult::kOk);
      });
    }
  }
};

TEST_F(Rooms, FollowTheirKeyToTheApplicationRoom) {
  ASSERT_TRUE(database().kyGetBaseAppObjDocument()->kyRoomsStorage().kyAppRoomExists(8));
  const OdDbObjectId roomId = addRoom(box(), 7);
  EXPECT_EQ(linkedRoomOf(7), roomId);
  // Taken and dropped here, so that the count below covers the change of key alone.
  drawing.takeChangedAppObjects();

  step([&] { writable<KyBaseRoomEntity>(roomId)->setAppRoomKey(8); });
  EXPECT_FALSE(linkedRoomOf(7));
  EXPECT_EQ(linkedRoomOf(8), roomId);
  // Two application rooms are touched: 7, which loses the link, and 8, which gains it.
  EXPECT_EQ(drawing.takeChangedAppObjects().size(), 2u);

  // A new room of that key takes the link, and the erasure of the one that has lost it leaves the link alone.
  const OdDbObjectId other = addRoom(box(), 8);
  EXPECT_EQ(linkedRoomOf(8), other);
  step([&] { writable<KyBaseRoomEntity>(roomId)->erase(); });
  EXPECT_EQ(linkedRoomOf(8), other);
  step([&] { writable<KyBaseRoomEntity>(other)->erase(); });
  EXPECT_FALSE(linkedRoomOf(8));
}

TEST_F(Rooms, HaveAGripForTheLocationAndTwoForEachStraightEdge) {
  // An arc on the top edge and a short edge at a corner get no grips.
  Contour2D contour;
  contour.appendVertex({0, 0});
  contour.appendVertex({5.9995, 0});
  contour.appendVertex({6, 0});
  // The second argument bends the edge that leaves this vertex, the one from (6, 4) to (0, 4).
  contour.appendVertex({6, 4}, 0.2);
  contour.appendVertex({0, 4});
  contour.setClosed(true);
  const Profile2D footprint{contour};
  const OdDbObjectId roomId = addRoom(footprint, 7);
  const OdDbGripDataPtrArray grips = gripsOf(roomId);
  // Of the five edges, the arc and the one of length 0.0005 drop out. Three edges with two grips
  // each and the location grip make 7.
  ASSERT_EQ(grips.size(), 1u + 2 * 3);
  EXPECT_EQ(KyGripAppData::of(grips[0].get())->index(), 1);
  EXPECT_TRUE(isNear(grips[0]->gripPoint, {1, 1, 0}));
  EXPECT_EQ(KyGripAppData::of(grips[1].get())->secondId(), ground);

  // The middle grip of the last straight edge, from (0, 4) down to the origin, moves that edge and nothing else.
  const OdDbGripDataPtrArray edgeGrips = gripsOf(roomId);
  EXPECT_TRUE(isNear(edgeGrips[5]->gripPoint, {0, 4, 0}));
  EXPECT_TRUE(isNear(edgeGrips[6]->gripPoint, {0, 2, 0}));
  // Index 7 is the grip at position 6, the middle of the edge from vertex 4 to vertex 0. Both its
  // ends shift by -1 in x, and the neighbouring edges stretch to meet them.
  moveGrip(roomId, edgeGrips, 7, {-1, 0, 0});
  const Contour2D moved = read<KyBaseRoomEntity>(roomId)->footprint()[0];
  EXPECT_TRUE(isNear(moved.vertex(4), OdGePoint2d(-1, 4)));
  EXPECT_TRUE(isNear(moved.vertex(0), OdGePoint2d(-1, 0)));
  EXPECT_TRUE(isNear(moved.vertex(3), OdGePoint2d(6, 4)));

  // The stretching grip at the start of that edge moves its start alone.
  moveGrip(roomId, gripsOf(roomId), 6, {0, 1, 0});
  EXPECT_TRUE(isNear(read<KyBaseRoomEntity>(roomId)->footprint()[0].vertex(4), OdGePoint2d(-1, 5)));
  EXPECT_TRUE(isNear(read<KyBaseRoomEntity>(roomId)->footprint()[0].vertex(0), OdGePoint2d(-1, 0)));

  // A location outside the footprint is ignored.
  moveGrip(roomId, edgeGrips, 1, {20, 0, 0});
  // The move would have led to (21, 1). It still reports kOk, which moveGrip checks, but the room
  // stays where it was.
  EXPECT_TRUE(isNear(read<KyBaseRoomEntity>(roomId)->location(), {1, 1, 0}));
}

TEST_F(Rooms, InAPlanOnlyThoseOfTheCurrentLevelHaveGrips) {
  ASSERT_EQ(KyViewportHelpers::getViewportViewType(database().activeViewportId()), ViewType::Level);
  ASSERT_EQ(database().kyGetCurrentLevelId(), ground);
  const OdDbObjectId roomId = addRoom(box(), 7, upper);
  EXPECT_TRUE(gripsOf(roomId).isEmpty());

  // With the room's own level current, the box has its full set: the location grip and two for
  // each of four edges, 9.
  KySetDocumentCurrentLevelId(drawing, upper.getHandle());
  const OdDbGripDataPtrArray grips = gripsOf(roomId);
  ASSERT_EQ(grips.size(), 9u);
  KySetDocumentCurrentLevelId(drawing, ground.getHandle());
  // These grips were fetched while the upper level was current. Index 3 is the middle of the edge
  // from (0, 0) to (6, 0), and obeying it would put vertex 0 at (0, -1).
  moveGrip(roomId, grips, 3, {0, -1, 0});
  EXPECT_TRUE(isNear(read<KyBaseRoomEntity>(roomId)->footprint()[0].vertex(0), OdGePoint2d(0, 0)));
}

TEST_F(Rooms, RebuildTheirSolidOnlyForARealChange) {
  const OdDbObjectId roomId = addRoom(box(), 7);
  step([&] {
    const auto room = writable<KyBaseRoomEntity>(roomId);
    rooms().ComputeRoomProfile(room);
  });
  const double before = read<KyBaseRoomEntity>(roomId)->profile().volume();
  EXPECT_NEAR(before, 24 * read<KyBaseRoomEntity>(roomId)->netHeight(), 1e-6);
  step([&] {
    const auto room = writable<KyBaseRoomEntity>(roomId);
    // Half the threshold is too little to count. The volume is compared exactly below, since a
    // rebuild would show even this small height in it.
    room->setNetHeight(room->netHeight() + KyThresholds::Micron / 2);
    rooms().FinalizeRoomGeometry(room);
  });
  EXPECT_EQ(read<KyBaseRoomEntity>(roomId)->profile().volume(), before);
  step([&] {
    const auto room = writable<KyBaseRoomEntity>(roomId);
    room->setNetHeight(room->netHeight() + 1.0);
    rooms().FinalizeRoomGeometry(room);
  });
  // The footprint covers 6 * 4 = 24, so one more unit of height adds 24. The tolerance is wider
  // than before because the tiny height added earlier may be part of the new solid.
  EXPECT_NEAR(read<KyBaseRoomEntity>(roomId)->profile().volume(), before + 24, 1e-4);
}

}  // namespace
