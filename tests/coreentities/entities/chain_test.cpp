/*
 * Checks how a chain of duct points behaves as an entity: editing points, measuring, transforming,
 * following levels, choosing its section, exchanging records and snapping. Points define the
 * location line, and the section with the line's position on it puts the axis beside that line, so
 * many tests compare the two. Heights are stored relative to levels, so moving a level moves the
 * points on it. Tests of levels and snapping use a chain in the database, while the others work on
 * a chain held directly.
 */
#include <coreentities/app_objects/document.h>
#include <drawkit/database/filer.h>
#include <drawkit/geometry/angle.h>
#include <gmock/gmock.h>

#include <set>

#include "tests/coreentities/support/duct_drawing.h"

namespace {

using namespace support;
using testing::ElementsAre;
using Chain = DuctDrawing;

// An insertion is reported as "added", just like an append, and a range is reported once with both
// of its ends. Calls that fail must leave no entry.
TEST_F(Chain, TellsItsSubclassOnceOfEveryChangeOfPoints) {
  const auto chain = make<TestChain>();
  const KyLevelRelativeAxis2Placement3D point;
  for (int i = 0; i < 3; ++i) chain->appendPoint(point);
  EXPECT_TRUE(chain->insertPointAt(1, point));
  EXPECT_TRUE(chain->updatePointAt(3, point));
  // With four points, 3 is the last valid index for an update or removal, and the end of a range
  // is inclusive, so 4 is already too far. The joined condition is false only if every call
  // refuses.
  EXPECT_FALSE(chain->insertPointAt(5, point) || chain->updatePointAt(4, point) || chain->removePointAt(4) ||
               chain->removePoints(2, 4) || chain->removePoints(0, kNoIndex));
  EXPECT_TRUE(chain->removePointAt(0));
  EXPECT_TRUE(chain->removePoints(1, 2));
  EXPECT_THAT(chain->hookCalls,
              ElementsAre("added 0", "added 1", "added 2", "added 1", "updated 3", "removed 0", "removed 1 to 2"));
  EXPECT_EQ(chain->nr_points(), 1u);
}

// Out of range means an invalid value or zero, not an exception. An empty chain has no last point,
// and a chain of one point has no segment, so its length is 0.
TEST_F(Chain, AnswersWithInvalidValuesOutOfRange) {
  const auto chain = make<TestChain>();
  EXPECT_EQ(chain->secondLastPoint(), OdGePoint3d::kInvalid);
  EXPECT_EQ(chain->lastAxisPoint(), OdGePoint3d::kInvalid);
  chain->appendPoint({upper, {}});
  EXPECT_TRUE(chain->segmentAt(kNoIndex).isEqualTo(OdGeLineSeg3d::kInvalid));
  EXPECT_TRUE(chain->axisSegmentAt(0).isEqualTo(OdGeLineSeg3d::kInvalid));
  EXPECT_FALSE(chain->getPointAt(1).isValid());
  EXPECT_EQ(chain->length(), 0.0);
  EXPECT_EQ(chain->getRatioCurvatureRadiusAt(kNoIndex), 0.0);
}

// With the line at the top left, the axis runs 0.3 to the right of it and 0.1 below. Right is -Y
// on the first run, giving y = -0.3, and +X on the second, giving x = 4.3. The length 4 + 3 = 7 is
// taken on the location line, not on the axis. Only the inner point has a curve angle.
TEST_F(Chain, MeasuresAlongItsLocationLineAndKeepsItsAxisBesideIt) {
  const auto chain =
      makeChain(rectangularSection(0.6, 0.2), {{0, 0, 2}, {4, 0, 2}, {4, 3, 2}}, PipeLocationLine::TopLeft);
  EXPECT_DOUBLE_EQ(chain->length(), 7.0);
  EXPECT_TRUE(isNear(chain->firstAxisPoint(), {0, -0.3, 1.9}));
  EXPECT_TRUE(isNear(chain->lastAxisPoint(), {4.3, 3, 1.9}));
  EXPECT_NEAR(chain->getCurveAngle(1), kHalfPi, 1e-12);
  EXPECT_EQ(chain->getCurveAngle(0), 0.0);
  EXPECT_EQ(chain->getCurveAngle(2), 0.0);

  OdGeExtents3d extents;
  ASSERT_EQ(chain->getGeomExtents(extents), OdResult::kOk);
  // The extents cover the whole section, not just the line: 0.6 to the right of each run and 0.2
  // down from the line at z = 2.
  EXPECT_TRUE(isNear(extents.minPoint(), {0, -0.6, 1.8}));
  EXPECT_TRUE(isNear(extents.maxPoint(), {4.6, 3, 2}));
}

// Mirroring the points alone would not do: a mirror swaps left and right, so an axis that lies
// beside its line would come out on the wrong side. The placements must also stay right-handed,
// with determinant 1, although the mirror matrix itself has -1.
TEST_F(Chain, BecomesItsTrueMirrorImage) {
  const auto chain =
      makeChain(rectangularSection(0.6, 0.2), {{0, 0, 2}, {4, 0, 2}, {4, 0, 5}}, PipeLocationLine::TopLeft);
  const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring({{7, 0, 0}, {1, 1, 0}});
  const OdGePoint3d start = mirror * chain->firstAxisPoint();
  const OdGePoint3d end = mirror * chain->lastAxisPoint();
  ASSERT_EQ(chain->transformBy(mirror), OdResult::kOk);
  EXPECT_TRUE(isNear(chain->firstAxisPoint(), start));
  EXPECT_TRUE(isNear(chain->lastAxisPoint(), end));
  for (const auto& point : chain->points()) EXPECT_NEAR(point.absolutePlacement().OCStoWCS().det(), 1.0, 1e-12);
}

TEST_F(Chain, PointsFollowTheirOwnLevels) {
  const OdDbObjectId id = addChain(roundSection(0.2), {{0, 0, 1}, {0, 0, 4}});
  // The point at z = 4 is 1 above the upper level, so it rises to 4.5, and the length becomes 4.5
  // - 1 = 3.5. The other point belongs to the ground level and stays.
  writable<KyBaseLevelObject>(upper)->setElevation(3.5);
  EXPECT_DOUBLE_EQ(read<TestChain>(id)->length(), 3.5);
  EXPECT_EQ(read<TestChain>(id)->ownedLevelId(), ground);
  writable<TestChain>(id)->transformBy(OdGeMatrix3d::translation({0, 0, 3}));
  // Moving the chain up by 3 puts its start at z = 4, above the upper level at 3.5, so the chain
  // changes its level as well.
  EXPECT_EQ(read<TestChain>(id)->ownedLevelId(), upper);
  EXPECT_TRUE(isNear(read<TestChain>(id)->firstPoint(), {0, 0, 4}));
}

// A chain files the placement of its entity too. Were that left on the level where a new entity starts, the chain
// would keep the id of a level that it does not lie on: erasing that level would leave the id dangling.
TEST_F(Chain, NamesNoLevelButThoseOfItsPoints) {
  // Reads the level ids out of the filed data itself, since a stale reference would not show in
  // the points. The set merges points on the same level.
  const auto levelsNamed = [](const OdDbObjectId& id) {
    OdDbDwgFiler filer;
    read<TestChain>(id)->dwgOutFields(&filer);
    std::set<OdDbObjectId> levels;
    for (const OdDbFiledData::Reference& reference : filer.takeData().references) {
      if (reference.id.openAs<KyBaseLevelObject>()) levels.insert(reference.id);
    }
    return levels;
  };
  const OdDbObjectId id = addChain(roundSection(0.2), {{0, 0, 4}, {4, 0, 4}});
  EXPECT_EQ(levelsNamed(id), std::set{upper});
  writable<TestChain>(id)->transformBy(OdGeMatrix3d::translation({0, 0, -3}));
  EXPECT_EQ(levelsNamed(id), std::set{ground});
  // The same relative placement on another level: the first point moves up while the second stays
  // on the ground, so both levels are named.
  writable<TestChain>(id)->updatePointAt(0, {upper, read<TestChain>(id)->getPointAt(0).relativePlacement()});
  EXPECT_EQ(levelsNamed(id), (std::set{ground, upper}));
  writable<TestChain>(id)->removePointAt(0);
  // The copy on the upper level goes in before the last ground point is removed, so the chain is
  // never empty in between. The ground level must then vanish from the file.
  writable<TestChain>(id)->insertPointAt(0, {upper, read<TestChain>(id)->getPointAt(0).relativePlacement()});
  writable<TestChain>(id)->removePointAt(1);
  EXPECT_EQ(levelsNamed(id), std::set{upper});
}

// A calculated size wins over a forced one, and a forced one over that of the component. Each step
// below removes the size on top and expects the next to show.
TEST_F(Chain, ShowsTheCalculatedThenTheForcedThenTheComponentsSection) {
  const auto chain = make<TestChain>();
  EXPECT_EQ(chain->section(), rectangularSection(0.75, 0.5));
  TestChain::Record record;
  record.block<KyBasePipeChainEntityData>().componentKey = kRoundComponent;
  chain->kySetItemData(&record);
  EXPECT_EQ(chain->section(), roundSection(0.25));

  chain->SetUserForcedDimensions(true, 0.3, 0.0);
  // NaN for a dimension that a round section does not use must not disturb the result.
  chain->UpdateDimensions(0.34, std::nan(""));
  EXPECT_EQ(chain->section(), roundSection(0.34));
  // Even a reset of the category Nothing drops the calculated size, so the forced 0.3 returns.
  chain->resetProperties(KyResetPropertyCategory::Nothing);
  EXPECT_EQ(chain->section(), roundSection(0.3));
  chain->SetUserForcedDimensions(false, 0.3, 0.0);

  setProjectData(0.4);
  // The component's size is read again when the chain is notified. If the component can no longer
  // be found in the project data, the chain keeps the last size it had, 0.4.
  chain->kyNotifyAppObjDocumentChanges();
  EXPECT_EQ(chain->section(), roundSection(0.4));
  const KyBaseAppObjDocumentDataList noProjectData;
  db->kyGetAppObjDocumentByModuleId(KyZAMModuleType::BaseObjects)->kySetItemData(&noProjectData);
  chain->kyNotifyAppObjDocumentChanges();
  EXPECT_EQ(chain->section(), roundSection(0.4));
}

TEST_F(Chain, TakesItsOwnRecordsBackWithoutChange) {
  const auto chain = makeChain(roundSection(0.2), {{0, 0, 1}, {2, 0, 1}}, PipeLocationLine::BottomCenter);
  chain->UpdateDimensions(0.31, 0.0);
  TestChain::Record full;
  TestChain::LiteEditRecord liteEdit;
  for (KyItemDataList* record : std::initializer_list<KyItemDataList*>{&full, &liteEdit}) {
    chain->kyFillItemData(record);
    chain->kySetItemData(record);
    EXPECT_EQ(chain->section(), roundSection(0.31));
    // The line runs along the bottom, so the axis is half the calculated diameter above it: 1 +
    // 0.31 / 2 = 1.155. A lost size or line position would change this height.
    EXPECT_TRUE(isNear(chain->lastAxisPoint(), {2, 0, 1.155}));
  }
  // The record still holds what the chain filled in, so only the component differs. Its own 0.6 by
  // 0.3 must show, not the size calculated for the former component.
  liteEdit.block<KyBasePipeChainLiteEditEntityData>().componentKey = kRectangularComponent;
  chain->kySetItemData(&liteEdit);
  EXPECT_EQ(chain->section(), rectangularSection(0.6, 0.3));
}

TEST_F(Chain, SnapsToItsLocationLine) {
  const auto chain = read<TestChain>(addChain(roundSection(0.2), {{0, 0, 2}, {4, 0, 2}, {4, 3, 2}}));
  // The pick point is at z = 0 and the chain at z = 2, so the near snap has to look along the view
  // and not take the pick as a point in space.
  const auto snap = [&](OdDb::OsnapMode mode) {
    OdArray<OdGePoint3d> points;
    EXPECT_EQ(chain->getOsnapPoints(mode, kNoGsMarker, {4.1, 1, 0}, {1, 5, 2}, {}, points), OdResult::kOk);
    return points;
  };
  EXPECT_EQ(snap(OdDb::kOsModeEnd).size(), 3u);
  EXPECT_THAT(snap(OdDb::kOsModeMid), ElementsAre(OdGePoint3d(2, 0, 2), OdGePoint3d(4, 1.5, 2)));
  // The foot of the perpendicular from (1, 5) on the second run would be at y = 5, past its end at
  // y = 3, so only the first run gives a point.
  EXPECT_THAT(snap(OdDb::kOsModePerp), ElementsAre(OdGePoint3d(1, 0, 2)));
  EXPECT_TRUE(isNear(snap(OdDb::kOsModeNear).at(0), {4, 1, 2}));
}

}  // namespace
