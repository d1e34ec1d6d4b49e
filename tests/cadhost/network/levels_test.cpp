#include <base/text.h>
#include <cadhost/api/commands.h>
#include <coreentities/levels/level_object.h>

#include <cstdint>
#include <string>

#include "tests/cadhost/network/network_fixture.h"

namespace {

using namespace support;

class Levels : public NetworkTest {
 protected:
  DeleteObjectCheckResult deletionOf(const OdDbObjectId& levelId) const {
    return manager().kyCanDeleteLevel(&database(), read<KyBaseLevelObject>(levelId)).result;
  }
  OdDbObjectIdArray onLevel(const OdRxClass* type, const OdDbObjectId& levelId) const {
    OdDbObjectIdArray ids;
    for (const OdDbObjectId& id : entitiesOf(type)) {
      const auto entity = read(id);
      const auto chain = Chain::cast(entity);
      const OdDbObjectId owner = chain ? chain->getPointAt(0).ownedLevelId() : entity->ownedLevelId();
      if (owner == levelId) ids.append(id);
    }
    return ids;
  }
};

TEST_F(Levels, OneMayNotBeDeletedWhileADuctRunsFromItToAnother) {
  EXPECT_EQ(deletionOf(upper), DeleteObjectCheckResult::AskUser);
  addChain({{0, 0, 4}, {4, 0, 4}});
  EXPECT_EQ(deletionOf(upper), DeleteObjectCheckResult::AskUser);
  addChain({{0, 2, 1}, {0, 2, 4}});
  EXPECT_EQ(deletionOf(upper), DeleteObjectCheckResult::Refused);
  EXPECT_EQ(deletionOf(ground), DeleteObjectCheckResult::Refused);
  const DeleteObjectCheckResultData answer = manager().kyCanDeleteLevel(&database(), read<KyBaseLevelObject>(upper));
  EXPECT_EQ(base::ToUtf8String(answer.caption), "Delete level");
}

TEST_F(Levels, AnErasedLevelTakesTheChainsThatStartOnIt) {
  const OdDbObjectId onUpper = addChain({{0, 0, 4}, {4, 0, 4}});
  const OdDbObjectId down = addChain({{6, 0, 4}, {6, 0, 3.5}, {6, 0, 1}});
  const OdDbObjectId up = addChain({{8, 0, 1}, {8, 0, 4}});
  const OdDbObjectId leafId = addLeaf({0, 0, 4});
  ASSERT_EQ(read<Chain>(onUpper)->nodeIdOnStartPoint(), leafId);

  // The user is asked, and says yes; the check of the deletion itself would refuse, so the erase goes on directly.
  step([&] { writable<KyBaseLevelObject>(upper)->erase(); });
  EXPECT_TRUE(onUpper.isErased());
  EXPECT_TRUE(down.isErased());
  EXPECT_TRUE(leafId.isErased());
  EXPECT_FALSE(up.isErased());
  expectSound();

  document().Undo();
  EXPECT_FALSE(upper.isErased());
  EXPECT_FALSE(onUpper.isErased());
  expectSound("after undo");
}

TEST_F(Levels, AMovedLevelTakesThePointsThatNowLieInIt) {
  const OdDbObjectId rising = addChain({{0, 0, 1}, {0, 0, 2.5}, {4, 0, 2.5}});
  const OdDbObjectId onUpper = addChain({{0, 4, 3.5}, {4, 4, 3.5}});
  const OdDbObjectId guestId = addGuest(rising, 1, {2, 0, 2.5});
  const DrawingDump before = dumpDrawing(database());

  step([&] { writable<KyBaseLevelObject>(ground)->setHeight(2.0); });
  ASSERT_NEAR(read<KyBaseLevelObject>(upper)->elevation(), 2.0, 1e-9);
  EXPECT_EQ(read<Chain>(rising)->getPointAt(0).ownedLevelId(), ground);
  EXPECT_EQ(read<Chain>(rising)->getPointAt(1).ownedLevelId(), upper);
  EXPECT_TRUE(isNear(read<Chain>(rising)->getPointAt(1).relativeLocation(), {0, 0, 0.5}));
  EXPECT_EQ(pointsOf(rising), (std::vector<OdGePoint3d>{{0, 0, 1}, {0, 0, 2.5}, {4, 0, 2.5}}));
  // What stays with its level keeps its place on it.
  EXPECT_TRUE(isNear(read<Chain>(onUpper)->getPointAt(0).relativeLocation(), {0, 4, 0.5}));
  EXPECT_TRUE(isNear(read<Guest>(guestId)->positionOnPipeChainAxis(), {2, 0, 2.5}));
  expectSound();

  // A name alone changes nothing, and the undo gives back the level and the points.
  step([&] { writable<KyBaseLevelObject>(upper)->setName(u"Attic"); });
  document().Undo();
  document().Undo();
  EXPECT_EQ(differences(before, dumpDrawing(database())), std::vector<std::string>());
}

// As if the upper level had stood at 2 m before the levels were put in their new order.
TEST_F(Levels, AfterAReorderARiserFollowsTheLevelOfItsLinkedEnd) {
  const OdDbObjectId followsTop = addChain({{0, 0, 1}, {0, 0, 4}, {4, 0, 4}});
  addLeaf({4, 0, 4});
  const OdDbObjectId followsBottom = addChain({{8, 0, 1}, {8, 0, 4}, {12, 0, 4}});
  addLeaf({8, 0, 1});
  const OdDbObjectId level = addChain({{0, 8, 4}, {4, 8, 4}});
  ASSERT_TRUE(read<Chain>(followsTop)->nodeIdOnEndPoint());
  ASSERT_TRUE(read<Chain>(followsBottom)->nodeIdOnStartPoint());

  ASSERT_TRUE(document().PostProcessingLevelsOrderChange({{ground, 0.0}, {upper, 2.0}}));
  EXPECT_EQ(pointsOf(followsTop), (std::vector<OdGePoint3d>{{0, 0, 2}, {0, 0, 4}, {4, 0, 4}}));
  EXPECT_EQ(read<Chain>(followsTop)->getPointAt(0).ownedLevelId(), ground);
  EXPECT_EQ(pointsOf(followsBottom), (std::vector<OdGePoint3d>{{8, 0, 1}, {8, 0, 3}, {12, 0, 3}}));
  EXPECT_EQ(read<Chain>(followsBottom)->getPointAt(1).ownedLevelId(), upper);
  EXPECT_EQ(pointsOf(level), (std::vector<OdGePoint3d>{{0, 8, 4}, {4, 8, 4}}));
  expectSound();
}

// The top level owns what lies above it. A chain that starts up there and slopes down to the level below does not
// keep its shape when the two change places: each point goes with its own level, and the frames turn with the slope.
TEST_F(Levels, AReorderTurnsTheFramesOfAChainThatEachLevelMovesItsOwnWay) {
  const OdDbObjectId chain = addChain({{0, 0, 7}, {4, 0, 1}});
  ASSERT_EQ(read<Chain>(chain)->getPointAt(0).ownedLevelId(), upper);
  ASSERT_EQ(read<Chain>(chain)->getPointAt(1).ownedLevelId(), ground);

  const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(ground.getHandle()));
  KyExecuteCommand(drawing, (u"LevelCmds MoveLevelUp " + base::ToWideString(std::to_string(low))).c_str());
  ASSERT_EQ(database().kyGetSortedLevelIds().front(), upper);
  EXPECT_EQ(pointsOf(chain), (std::vector<OdGePoint3d>{{0, 0, 4}, {4, 0, 4}}));
  // Both now lie in the band of the level that moved up.
  EXPECT_EQ(read<Chain>(chain)->getPointAt(0).ownedLevelId(), ground);
  EXPECT_EQ(read<Chain>(chain)->getPointAt(1).ownedLevelId(), ground);
  expectSound();
}

// Above the top level, a chain and the node at its end are the top level's. When the levels change places and back,
// they go with the level that then owns them, and stay together.
TEST_F(Levels, AReorderGivesANodeTheLevelThatNowOwnsIt) {
  const OdDbObjectId chain = addChain({{0, 0, 7}, {4, 0, 7}});
  const OdDbObjectId leafId = addLeaf({4, 0, 7});
  ASSERT_EQ(read<Chain>(chain)->nodeIdOnEndPoint(), leafId);
  const auto moveGroundUp = [&] {
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(ground.getHandle()));
    const bool up = database().kyGetSortedLevelIds().front() == ground;
    KyExecuteCommand(drawing, (std::u16string(up ? u"LevelCmds MoveLevelUp " : u"LevelCmds MoveLevelDown ") +
                               base::ToWideString(std::to_string(low)))
                                  .c_str());
  };
  moveGroundUp();
  ASSERT_EQ(database().kyGetSortedLevelIds().front(), upper);
  EXPECT_EQ(read<LeafNode>(leafId)->ownedLevelId(), read<Chain>(chain)->getPointAt(1).ownedLevelId());
  expectSound("after the first move");
  moveGroundUp();
  ASSERT_EQ(database().kyGetSortedLevelIds().front(), ground);
  expectSound("after the second move");
}

TEST_F(Levels, ACopiedLevelHasItsOwnLinkedNetwork) {
  addChain({{0, 0, 1}, {10, 0, 1}});
  const OdDbObjectId branch = addChain({{5, 4, 1}, {5, 0, 1}});
  const OdDbObjectId leafId = addLeaf({5, 4, 1});
  addGuest(branch, 0, {5, 2, 1});
  // Runs to another level, so neither it nor its links are copied.
  const OdDbObjectId riser = addChain({{10, 0, 1}, {10, 3, 1}, {10, 3, 4}});
  ASSERT_EQ(read<LeafNode>(leafId)->linkedPipeChainId(), branch);
  ASSERT_EQ(onLevel(Junction::desc(), ground).size(), 2u);
  expectSound("before the copy");

  EXPECT_TRUE(document().CopyLevelObjectsFromTo(ground, upper));
  EXPECT_EQ(onLevel(Chain::desc(), upper).size(), 3u);
  EXPECT_EQ(onLevel(LeafNode::desc(), upper).size(), 1u);
  EXPECT_EQ(onLevel(Guest::desc(), upper).size(), 1u);
  // The junction of three is copied; the one that joins the riser is not, being bonded to a chain left behind.
  const OdDbObjectIdArray junctions = onLevel(Junction::desc(), upper);
  ASSERT_EQ(junctions.size(), 1u);
  for (const OdDbObjectId& chainId : read<Junction>(junctions[0])->linkedPipeChainIds()) {
    EXPECT_EQ(read<Chain>(chainId)->getPointAt(0).ownedLevelId(), upper);
  }
  const OdDbObjectId leafCopy = onLevel(LeafNode::desc(), upper)[0];
  EXPECT_TRUE(isNear(read(leafCopy)->location(), {5, 4, 4}));
  EXPECT_FALSE(read<Chain>(riser)->getPointAt(0).ownedLevelId() == upper);
  expectSound("after the copy");

  document().Undo();
  EXPECT_TRUE(onLevel(Chain::desc(), upper).isEmpty());
  expectSound("after undo");
}

// A copy goes by what each level holds now: after the first copy the manager follows the levels of the elements, and
// each change and undo must reach it, also one that moves elements to another level without touching them.
TEST_F(Levels, ACopyTakesWhatTheLevelHoldsAfterEachChangeAndUndo) {
  const auto elements = [&] { return chains().size() + entitiesOf(LeafNode::desc()).size(); };
  // How many chains and leaves a copy makes; it is undone at once. A copy of nothing leaves no step to undo.
  const auto copied = [&](const OdDbObjectId& source, const OdDbObjectId& target) {
    const std::size_t before = elements();
    EXPECT_TRUE(document().CopyLevelObjectsFromTo(source, target));
    const std::size_t made = elements() - before;
    expectSound("after the copy");
    if (made > 0) document().Undo();
    EXPECT_EQ(elements(), before);
    return made;
  };
  const OdDbObjectId low = addChain({{0, 0, 1}, {4, 0, 1}});
  const OdDbObjectId lowLeaf = addLeaf({4, 0, 1});
  const OdDbObjectId high = addChain({{0, 4, 4}, {4, 4, 4}});
  const OdDbObjectId highLeaf = addLeaf({4, 4, 4});
  EXPECT_EQ(copied(ground, upper), 2u);
  EXPECT_EQ(copied(upper, ground), 2u);

  // The ground level's new height hands the low chain and its leaf to the upper level.
  step([&] { writable<KyBaseLevelObject>(ground)->setHeight(0.5); });
  ASSERT_EQ(read(lowLeaf)->ownedLevelId(), upper);
  ASSERT_EQ(read(low)->ownedLevelId(), upper);
  EXPECT_EQ(copied(ground, upper), 0u);
  EXPECT_EQ(copied(upper, ground), 4u);
  document().Undo();
  ASSERT_EQ(read(low)->ownedLevelId(), ground);
  EXPECT_EQ(copied(ground, upper), 2u);
  EXPECT_EQ(copied(upper, ground), 2u);

  step([&] {
    writable(high)->erase();
    writable(highLeaf)->erase();
  });
  EXPECT_EQ(copied(upper, ground), 0u);
  document().Undo();
  EXPECT_EQ(copied(upper, ground), 2u);
  expectSound("at the end");
}

// The top level holds all above it and the bottom level all below it, further than the level it is copied to holds.
// Each copy keeps its place relative to the target level, and goes to the level that holds that place.
TEST_F(Levels, ACopyGoesToTheLevelThatHoldsIt) {
  struct Case {
    const char* name;
    std::vector<OdGePoint3d> points;
    OdDbObjectId source, target;
    double copiedZ;
    OdDbObjectId holder;
  };
  const std::vector<Case> cases{
      {"above the top level, copied down", {{0, 0, 7}, {4, 0, 7}}, upper, ground, 4.0, upper},
      {"under the bottom level, copied up", {{0, 4, -1}, {4, 4, -1}}, ground, upper, 2.0, ground},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdDbObjectId original = addChain(c.points);
    const OdDbObjectId leafId = addLeaf(c.points.back());
    const OdDbObjectIdArray before = chains();
    ASSERT_TRUE(document().CopyLevelObjectsFromTo(c.source, c.target));
    OdDbObjectIdArray copies = chains();
    for (const OdDbObjectId& id : before) copies.remove(id);
    ASSERT_EQ(copies.size(), 1u);
    for (const KyLevelRelativeAxis2Placement3D& point : read<Chain>(copies[0])->points()) {
      EXPECT_NEAR(point.absoluteLocation().z, c.copiedZ, 1e-9);
      EXPECT_EQ(point.ownedLevelId(), c.holder);
    }
    const OdDbObjectId leafCopy = read<Chain>(copies[0])->nodeIdOnEndPoint();
    ASSERT_TRUE(leafCopy && leafCopy != leafId);
    EXPECT_EQ(read(leafCopy)->ownedLevelId(), c.holder);
    expectSound();
    step([&] {
      for (const OdDbObjectId& id : {original, leafId, copies[0], leafCopy}) writable(id)->erase();
    });
  }
}

// Before, the top level held it all; the new level holds what lies above its floor.
TEST_F(Levels, ALevelPutOnTopTakesWhatLiesAboveItsFloor) {
  const OdDbObjectId high = addChain({{0, 0, 7}, {4, 0, 7}});
  const OdDbObjectId leafId = addLeaf({4, 0, 7});
  const OdDbObjectId low = addChain({{0, 4, 4}, {4, 4, 4}});
  const OdDbObjectId riser = addChain({{8, 0, 4}, {8, 0, 5}, {8, 0, 7}});
  const DrawingDump before = dumpDrawing(database());

  const OdDbObjectId attic = document().objectIdOf(drawing.addLevel(u"Attic", 3.0));
  ASSERT_NEAR(read<KyBaseLevelObject>(attic)->elevation(), 6.0, 1e-9);
  for (const auto& point : read<Chain>(high)->points()) {
    EXPECT_EQ(point.ownedLevelId(), attic);
    EXPECT_NEAR(point.relativeLocation().z, 1.0, 1e-9);
  }
  EXPECT_EQ(read(leafId)->ownedLevelId(), attic);
  EXPECT_EQ(read<Chain>(low)->getPointAt(0).ownedLevelId(), upper);
  EXPECT_EQ(read<Chain>(riser)->getPointAt(1).ownedLevelId(), upper);
  EXPECT_EQ(read<Chain>(riser)->getPointAt(2).ownedLevelId(), attic);
  EXPECT_EQ(pointsOf(riser), (std::vector<OdGePoint3d>{{8, 0, 4}, {8, 0, 5}, {8, 0, 7}}));
  expectSound();

  document().Undo();
  EXPECT_EQ(differences(before, dumpDrawing(database())), std::vector<std::string>());
}

}  // namespace
