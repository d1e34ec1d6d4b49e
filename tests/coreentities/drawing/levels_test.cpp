/*
 * Tests the levels of a drawing: which one a point belongs to, how they are ordered and inserted,
 * where their plan is clipped and how a pipe chain is divided among them. The fixture stacks three
 * levels with heights of 3, 4 and 2.5, which therefore start at 0, 3 and 7 and end at 9.5; the
 * expected numbers follow from these. Levels are changed by setters on an opened object or by
 * records, and a record that makes no sense is refused as a whole.
 */
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/levels/level_helpers.h>
#include <coreentities/records/drawing_records.h>
#include <gmock/gmock.h>

#include <cmath>

#include "tests/coreentities/support/cube_entity.h"
#include "tests/coreentities/support/drawing.h"
#include "tests/drawkit/support/errors.h"

namespace {

using testing::ElementsAre;
using LevelRecord = KyBaseLevelObjectDataList;

class Levels : public testing::Test, protected TestDrawing {
 protected:
  KyBaseLevelObjectPtr create(const LevelRecord& record) {
    return coreentitiesModule::Instance()->kyCreateObject(db, &record);
  }

  const OdDbObjectIdArray ids = addLevels({3.0, 4.0, 2.5});
};

TEST_F(Levels, APointBelongsToTheLevelAtOrBelowIt) {
  // Points below the lowest level still belong to it, and those above the top to the highest. A
  // point short of a level by 1e-12 counts as on it, one short by 0.001 does not.
  const std::pair<double, int> cases[] = {{-5.0, 0}, {0.0, 0}, {2.999, 0}, {3.0 - 1e-12, 1},
                                          {3.0, 1},  {7.0, 2}, {50.0, 2}};
  for (const auto& [z, expected] : cases) {
    OdDbObjectId level;
    OdGePoint3d relative;
    KyLevelHelpers::computeLevelAndRelativePointOf(db, {1.0, 2.0, z}, level, relative);
    EXPECT_EQ(level, ids[expected]) << z;
    // Height above the level plus the level's elevation must give the point back: for 50 that is
    // 43 + 7.
    EXPECT_DOUBLE_EQ(relative.z + KyLevelHelpers::getLevelElevation(level), z);
  }
  // A drawing without levels gives a null id.
  EXPECT_TRUE(KyLevelHelpers::computeOwnedLevelIdOf(services.createDatabase(), {}).isNull());
}

TEST_F(Levels, HelpersSeeAChangeBeforeItsEventAndAfterItsAbort) {
  const OdGePoint3d point(0.0, 0.0, 3.2);
  EXPECT_EQ(KyLevelHelpers::computeOwnedLevelIdOf(db, point), ids[1]);
  db->startTransaction();
  // Level 1 now starts at 3.5, above the point at 3.2, which falls to level 0 while the
  // transaction is still open. An answer from remembered elevations would be wrong here.
  writable<KyBaseLevelObject>(ids[1])->setElevation(3.5);
  EXPECT_EQ(KyLevelHelpers::computeOwnedLevelIdOf(db, point), ids[0]);

  writable<KyBaseLevelObject>(ids[1])->erase();
  EXPECT_THAT(db->kyGetSortedLevelIds(), ElementsAre(ids[0], ids[2]));
  // An erased level leaves the sorted list, but its elevation can still be read.
  EXPECT_EQ(KyLevelHelpers::getLevelElevation(ids[1]), 3.5);

  db->abortTransaction();
  EXPECT_EQ(KyLevelHelpers::computeOwnedLevelIdOf(db, point), ids[1]);
}

TEST_F(Levels, AreSortedByTheirLinksOrElseByElevation) {
  // The elevations are now 5, 3 and 7, yet the links still join all levels in a row and decide the
  // order. With false the same row comes out reversed.
  writable<KyBaseLevelObject>(ids[0])->setElevation(5.0);
  EXPECT_EQ(db->kyGetSortedLevelIds(), ids);
  EXPECT_THAT(db->kyGetSortedLevelIds(false), ElementsAre(ids[2], ids[1], ids[0]));

  // Levels 0 and 1 now name each other as next, which is no row any more, so the elevations 3, 5
  // and 7 decide.
  writable<KyBaseLevelObject>(ids[1])->setNextLevelId(ids[0]);
  EXPECT_THAT(db->kyGetSortedLevelIds(), ElementsAre(ids[1], ids[0], ids[2]));

  const KyRecordPtr<LevelRecord> records(db->kyGetSortedLevelsData());
  EXPECT_EQ(recordsOf<LevelRecord>(records.get()).size(), 3u);
  EXPECT_EQ(records->objectHandle, ids[1].getHandle());
}

TEST_F(Levels, ANewLevelGoesOnTopOrBesideTheNeighbourItNames) {
  LevelRecord record;
  const auto top = create(record);
  EXPECT_EQ(top->previousLevelId(), ids[2]);
  // The bottom of the new level is the top of the last one: 7 + 2.5.
  EXPECT_EQ(top->elevation(), 9.5);
  EXPECT_EQ(top->name(), u"Level 4");

  // Only the upper neighbour is named; the lower one follows from the links, and the new level
  // goes between the two.
  record.data.nextLevelHandle = ids[1].getHandle();
  record.data.height = 2.0;
  const auto mezzanine = create(record);
  EXPECT_EQ(mezzanine->previousLevelId(), ids[0]);
  EXPECT_EQ(mezzanine->nextLevelId(), ids[1]);
  // Unless it is set, the clipping lies 0.01 under the level's height: 2.0 - 0.01.
  EXPECT_DOUBLE_EQ(mezzanine->topClippingDistance(), 1.99);
}

TEST_F(Levels, ASenselessRecordChangesNothing) {
  LevelRecord negative, unplaced, astray;
  negative.data.height = -1.0;
  unplaced.data.elevation = std::nan("");
  // The handle is valid but belongs to a layer, not to a level.
  astray.data.previousLevelHandle = db->getLayerZeroId().getHandle();
  for (const LevelRecord* record : {&negative, &unplaced, &astray}) {
    EXPECT_EQ(errorOf([&] { create(*record); }), OdResult::kInvalidInput);
  }
  // The refusal comes before any level is added or any link changed.
  EXPECT_EQ(db->kyGetSortedLevelIds(), ids);

  const auto level = writable<KyBaseLevelObject>(ids[1]);
  EXPECT_EQ(errorOf([&] { level->kySetItemData(&negative); }), OdResult::kInvalidInput);
  EXPECT_EQ(level->elevation(), 3.0);
}

TEST_F(Levels, ThePlanFollowsTheHeightUntilItsClippingIsSet) {
  const auto level = writable<KyBaseLevelObject>(ids[1]);
  LevelRecord record;
  // The record is filled again before each edit, so exactly one field differs from what the level
  // has.
  const auto edit = [&](double KyBaseLevelObjectData::*field, double value) {
    level->kyFillItemData(&record);
    record.data.*field = value;
    level->kySetItemData(&record);
    return level->getAbsoluteClippingElevations().top;
  };
  // Height alone moves the clipping: 3 + 5 - 0.01 = 7.99. Once set to 1.2 it stays at 3 + 1.2,
  // whatever the height becomes.
  EXPECT_DOUBLE_EQ(edit(&KyBaseLevelObjectData::height, 5.0), 7.99);
  EXPECT_DOUBLE_EQ(edit(&KyBaseLevelObjectData::topClippingDistance, 1.2), 4.2);
  EXPECT_DOUBLE_EQ(edit(&KyBaseLevelObjectData::height, 6.0), 4.2);
}

TEST_F(Levels, AChainIsCutAtTheLevelsThatItPasses) {
  const auto chain = drawkit::create<PlainEntity<KyBasePipeChainEntity>>();
  for (const OdGePoint3d& point :
       {OdGePoint3d(0, 0, 2), OdGePoint3d(4, 0, 2), OdGePoint3d(4, 0, 7), OdGePoint3d(9, 0, 7)}) {
    // Each point is stored relative to the level that owns it, so the two at 7 belong to the third
    // level with a height of 0.
    chain->appendPoint(KyLevelRelativeAxis2Placement3D::onOwningLevel(db, Axis2Placement3D().movedTo(point)));
  }
  const auto lengthsOn = [&](int level) {
    std::vector<double> lengths;
    for (const auto& piece : KyLevelHelpers::computePipeChainSubSegmentsOnLevel(chain, ids[level])) {
      lengths.push_back(piece.length());
    }
    return lengths;
  };
  using testing::DoubleEq;
  // The chain runs 4 along, 5 up and 5 along. The riser from 2 to 7 is cut at 3 and gives 1 to the
  // first level and 4 to the second; it ends at 7 without leaving an empty piece on the third.
  EXPECT_THAT(lengthsOn(0), ElementsAre(DoubleEq(4.0), DoubleEq(1.0)));
  EXPECT_THAT(lengthsOn(1), ElementsAre(DoubleEq(4.0)));
  EXPECT_THAT(lengthsOn(2), ElementsAre(DoubleEq(5.0)));
}

}  // namespace
