// Moving a level up or down with the level command: its networks and its background keep their places on it.

#include <base/text.h>
#include <cadhost/api/documents.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/levels/level_object.h>
#include <ductentities/nodes/start_node_entity.h>

#include <string>

#include "host/answers.h"
#include "tests/ductnet/network/hvacr_network_fixture.h"
#include "tests/support/network_invariants.h"

namespace support {
namespace {

using testing::IsEmpty;

// The ground level, a tall one of 4.5 m above it with a network and a picture, and a top one of 3 m.
class LevelMovesTest : public HvacrNetworkTest {
 protected:
  // Every height is given from the tall level's own floor, so the set-up does not depend on where
  // the levels below put it. The levels come sorted, which makes the ground level index 0, the
  // tall one 1 and the top one 2.
  LevelMovesTest() {
    drawing.addLevel(u"Tall", 4.5);
    drawing.addLevel(u"Top", 3.0);
    const OdDbObjectIdArray levels = database().kyGetSortedLevelIds();
    tall = levels[1];
    const double floor = elevationOf(tall);
    duct = addDuct({{0, 0, floor + 1}, {4, 0, floor + 1}, {4, 3, floor + 1}});
    start = addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 0, floor + 1});
    drawing.edit([&] {
      const auto image = KyBaseRasterImageEntity::createObject();
      image->setOwnedLevelId(tall);
      // The picture's origin lies on the floor itself, so its height on the level is 0, while the
      // duct and the start node are at 1.
      image->setOrientation({1, 2, floor}, {20, 0, 0}, {0, 10, 0});
      picture = database().getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(image);
      // The level names the picture as its background in the same edit that appends it, as the id
      // exists only after the append.
      tall.openAs<KyBaseLevelObject>(OdDb::kForWrite)->setBackgroundId(picture);
    });
  }

  static double elevationOf(const OdDbObjectId& level) { return level.openAs<KyBaseLevelObject>()->elevation(); }

  // Builds the command line as a user would type it, with the level's handle as a decimal number:
  // a handle of 42 gives "LevelCmds MoveLevelUp 42".
  void move(const char16_t* keyword, const OdDbObjectId& level) {
    EXPECT_TRUE(answers.execute(std::u16string(u"LevelCmds ") + keyword + u" " +
                                base::ToWideString(std::to_string(level.getHandle()))));
  }

  // The heights above the tall level's floor of the duct's points, the start node and the picture.
  std::vector<double> heightsOnTheLevel() const {
    // The floor is read again on each call, so a move that carries everything along cancels out
    // and the list stays the same.
    const double floor = elevationOf(tall);
    std::vector<double> heights;
    const auto chain = duct.openAs<KyBasePipeChainEntity>();
    for (std::size_t index = 0; index < chain->nr_points(); ++index)
      heights.push_back(chain->getPointAt(index).absoluteLocation().z - floor);
    heights.push_back(start.openAs<KyBaseEntity>()->location().z - floor);
    heights.push_back(picture.openAs<KyBaseRasterImageEntity>()->orientation().origin.z - floor);
    return heights;
  }

  host::Answers answers{drawing};
  OdDbObjectId tall;
  OdDbObjectId duct;
  OdDbObjectId start;
  OdDbObjectId picture;
};

TEST_F(LevelMovesTest, ALevelMovedUpOrDownTakesItsDuctsAndItsPictureAlongInOneUndoStep) {
  ASSERT_EQ(faults(), "");
  const std::vector<double> onTheLevel = heightsOnTheLevel();
  const double ground = elevationOf(groundLevel());
  // From the order ground, tall, top the first move puts the tall level below the ground level,
  // the second brings it back and the third lifts it above the top level. Each round starts from
  // where the last one ended.
  for (const char16_t* keyword : {u"MoveLevelDown", u"MoveLevelUp", u"MoveLevelUp"}) {
    SCOPED_TRACE(base::ToUtf8String(keyword));
    // The dumps on both sides of the move are what undo and redo are measured against below.
    const DrawingDump before = dumpDrawing(database());
    const double was = elevationOf(tall);
    move(keyword, tall);
    EXPECT_NE(elevationOf(tall), was) << "the level moved";
    // The heights are compared without a tolerance, as they must not drift over the three moves.
    EXPECT_EQ(heightsOnTheLevel(), onTheLevel);
    EXPECT_EQ(start.openAs<KyBaseEntity>()->ownedLevelId(), tall);
    EXPECT_EQ(faults(), "");
    const DrawingDump after = dumpDrawing(database());
    KyUndo(drawing);
    EXPECT_THAT(differences(before, dumpDrawing(database())), IsEmpty()) << "one undo takes the whole move back";
    // The redo is also needed for the next round: without it the level would be back in its old
    // place and the sequence would not reach the top.
    KyRedo(drawing);
    EXPECT_THAT(differences(after, dumpDrawing(database())), IsEmpty());
  }
  // Index 1 is now the former top level, so the tall one must lie higher than that, and the ground
  // level must be back at its first elevation.
  EXPECT_GT(elevationOf(tall), elevationOf(database().kyGetSortedLevelIds()[1])) << "on top";
  EXPECT_EQ(elevationOf(database().kyGetSortedLevelIds().front()), ground);
}

TEST_F(LevelMovesTest, TheDuctsOfALevelNameNoOtherLevelThatIsErasedLater) {
  // The ground level, empty, goes to the top and away.
  const OdDbObjectId ground = groundLevel();
  // Two moves take the ground level from index 0 past the tall and the top level to index 2. On
  // the way it changes places with the level that holds the duct, whose elements must not end up
  // naming it.
  move(u"MoveLevelUp", ground);
  move(u"MoveLevelUp", ground);
  ASSERT_EQ(database().kyGetSortedLevelIds().back(), ground);
  // Erasing goes straight to the database, so the manager is asked first whether the level may be
  // deleted; a duct or node that still named it could give a refusal.
  ASSERT_NE(network().kyCanDeleteLevel(&database(), ground.openAs<KyBaseLevelObject>().get()).result,
            DeleteObjectCheckResult::Refused);
  erase({ground});
  EXPECT_EQ(faults(), "");
  EXPECT_FALSE(duct.isErased());
}

}  // namespace
}  // namespace support
