/*
 * Checks how label legends are created, refreshed, moved and removed as a layout update runs over
 * ducts in the drawing. updateLayout passes the wanted styles to the exported function, the
 * scripted `module` decides which sub-parts may have a label and where it is anchored, and the
 * duct remembers a label id and status per level and sub-part. The tests compare that status with
 * the label entities found in model space. The status also decides whether a later update may
 * create a label again.
 */
#include <cadhost/api/legends.h>
#include <coreentities/legends/legend_resources.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/entities/mleader.h>
#include <drawkit/entities/polylines.h>

#include <cmath>

#include "tests/cadhost/legends/legend_fixture.h"
#include "tests/support/geometry.h"

namespace support {
namespace {

using Manager = KyBaseLegendManager;

class LabelLegends : public LegendTest {
 protected:
  LabelLegends() {
    // Starts at x = 10, which becomes the anchor of sub-part 0. No value is set for kNote, so the
    // default property list always contains an empty one.
    ductId = addLegendDuct({10, 0, 0});
    setValue(ductId, kFlow, 0, u"120 l/s");
    setValue(ductId, kSize, 0, u"DN 200");
  }

  LegendLabelStatus status(std::uint16_t subPart = 0) const {
    return duct(ductId)->kyGetLegendLabelStatus(currentLevel(), subPart);
  }

  OdDbObjectId ductId;
};

TEST_F(LabelLegends, ANewLabelShowsTheValuesBesideItsAnchor) {
  // The inner braces are one label style with all its defaults, and the last argument means no
  // table styles. Box size 2.0 and offset 0.5 put the box at 10 + 1.0 + 0.5 = 11.5.
  updateLayout({{}}, {});

  const KyBaseLabelLegendEntityPtr label = labelOf(ductId);
  ASSERT_TRUE(label);
  EXPECT_EQ(status(), LegendLabelStatus::Created);
  // Half the square's side and the offset, along the module's direction.
  EXPECT_TRUE(isNear(label->getBlockPosition(), OdGePoint3d(11.5, 0, 0)));
  EXPECT_TRUE(isNear(label->leaderPoint(), OdGePoint3d(10, 0, 0)));
  EXPECT_EQ(label->kyLegendLabelValue(), u"120 l/s\nDN 200");
  EXPECT_EQ(label->hostId(), ductId);
  EXPECT_EQ(label->ownedLevelId(), currentLevel());
  EXPECT_TRUE(label->isLeaderVisible());
  OdDbDatabase* db = &database();
  EXPECT_EQ(label->layerId(), KyLayerHelper::GetLegendLabelLayerId(db, kLegendObjects, kLegendItem));
  EXPECT_EQ(label->mleaderStyle(), KyMLeaderStyleHelper::GetLegendLabelMLeaderStyleId(db, kLegendObjects, kLegendItem));
  EXPECT_EQ(label->blockContentId(),
            KyBlockHelper::GetLegendLabelBlockId(db, kLegendObjects, kLegendItem, KyLegendBoxShapes::Square));
}

TEST_F(LabelLegends, TheTextLeavesOutEmptyValuesAndMayNameEachOne) {
  const OdDbEntityPtr element = ductId.openAs<OdDbEntity>();
  const auto textOf = [&](bool showNames, std::vector<std::uint16_t> properties) {
    return Manager::GetLegendLabelValueText(*element, currentLevel(), 0, showNames, properties);
  };
  // An empty value takes its line break with it, so no blank line remains between the flow and the
  // size. The lines follow the order of the list asked for, not the property numbers.
  EXPECT_EQ(textOf(false, {kFlow, kNote, kSize}), u"120 l/s\nDN 200");
  EXPECT_EQ(textOf(true, {kFlow, kNote, kSize}), u"P1 : 120 l/s\nP3 : DN 200");
  EXPECT_EQ(textOf(true, {kSize, kFlow}), u"P3 : DN 200\nP1 : 120 l/s");
  EXPECT_EQ(textOf(false, {}), u"");
  // With names switched on, an empty value still drops the whole line, so no lone "P2 : " is left.
  EXPECT_EQ(textOf(true, {kNote}), u"");
}

TEST_F(LabelLegends, EveryBoxShapeIsPlacedByItsHalfSize) {
  struct Case {
    KyLegendBoxShapes shape;
    double halfSize;
    std::size_t vertices;  // 0: a circle or no outline
  };
  // All sizes are for a box size of 2. √2 is half the diagonal of a square with side 2, and √3/2
  // is half the height of an equilateral triangle with side 2. Without a box the full size is
  // returned, not half of it.
  const Case cases[] = {
      {KyLegendBoxShapes::None, 2.0, 0},
      {KyLegendBoxShapes::Square, 1.0, 4},
      {KyLegendBoxShapes::Circle, 1.0, 0},
      {KyLegendBoxShapes::Diamond, std::sqrt(2.0), 4},
      {KyLegendBoxShapes::Triangle, std::sqrt(3.0) / 2.0, 3},
      {KyLegendBoxShapes::Hexagon, 1.0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    EXPECT_NEAR(Manager::GetLegendBoxHalfSize(c.shape, 2.0), c.halfSize, 1e-12);
    const OdDbObjectId blockId =
        Manager::CreateOrUpdateLegendLabelBlock(&database(), kLegendObjects, kLegendItem, c.shape, 2.0);
    const OdDbObjectId outlineId = GetFirstObjectIdOfKind(blockId, OdDbPolyline::desc());
    // For None and Circle the block has no polyline, and the search then gives a null id.
    ASSERT_EQ(outlineId.isNull(), c.vertices == 0);
    if (c.vertices) {
      EXPECT_EQ(outlineId.openAs<OdDbPolyline>()->numVerts(), c.vertices);
    }
  }
  // A square of side 2 has its corners at (±1, ±1).
  const OdDbObjectId square =
      KyBlockHelper::GetLegendLabelBlockId(&database(), kLegendObjects, kLegendItem, KyLegendBoxShapes::Square);
  const auto outline = GetFirstObjectIdOfKind(square, OdDbPolyline::desc()).openAs<OdDbPolyline>();
  EXPECT_TRUE(isNear(outline->vertices()[0].point, OdGePoint2d(1, 1)));
  EXPECT_TRUE(isNear(outline->vertices()[2].point, OdGePoint2d(-1, -1)));

  // A new size moves the same outline.
  Manager::CreateOrUpdateLegendLabelBlock(&database(), kLegendObjects, kLegendItem, KyLegendBoxShapes::Square, 4.0);
  // The same object id shows that the outline is edited in place, so nothing that refers to the
  // block or its outline has to change. The corner moves from (1,1) to (2,2), half of the new size
  // 4.
  EXPECT_EQ(GetFirstObjectIdOfKind(square, OdDbPolyline::desc()), outline->objectId());
  EXPECT_TRUE(isNear(outline->vertices()[0].point, OdGePoint2d(2, 2)));
}

TEST_F(LabelLegends, ARefreshKeepsWhereTheUserPutTheBox) {
  updateLayout({{}}, {});
  {
    const auto label = labelOf(ductId);
    // labelOf opens for reading, so the label must be upgraded before it is changed. The enclosing
    // block lets go of it before the layout is updated.
    label->upgradeOpen();
    label->setBlockPosition({30, 5, 0});
  }
  // Value and box shape both change, so the update has a reason to touch the label, yet the
  // position set by hand must survive.
  setValue(ductId, kFlow, 0, u"90 l/s");
  WantedLabelStyle circle;
  circle.shape = KyLegendBoxShapes::Circle;
  updateLayout({circle}, {});

  const auto label = labelOf(ductId);
  EXPECT_TRUE(isNear(label->getBlockPosition(), OdGePoint3d(30, 5, 0)));
  EXPECT_TRUE(isNear(label->leaderPoint(), OdGePoint3d(10, 0, 0)));
  EXPECT_EQ(label->kyLegendLabelValue(), u"90 l/s\nDN 200");
  EXPECT_EQ(label->blockContentId(),
            KyBlockHelper::GetLegendLabelBlockId(&database(), kLegendObjects, kLegendItem, KyLegendBoxShapes::Circle));
  // The refresh must reuse the existing label and not put a second one beside it.
  EXPECT_EQ(all<KyBaseLabelLegendEntity>().size(), 1u);
}

TEST_F(LabelLegends, ALabelTheUserErasedStaysAwayUntilItIsAskedFor) {
  updateLayout({{}}, {});
  labelOf(ductId)->objectId().openObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(status(), LegendLabelStatus::RemovedByUser);

  // Without `recreate` the RemovedByUser status is respected and no label is made.
  updateLayout({{}}, {}, /*recreate=*/false);
  EXPECT_FALSE(labelOf(ductId));
  EXPECT_TRUE(all<KyBaseLabelLegendEntity>().empty());

  updateLayout({{}}, {}, /*recreate=*/true);
  ASSERT_TRUE(labelOf(ductId));
  // The recreated label starts at the computed place again.
  EXPECT_TRUE(isNear(labelOf(ductId)->getBlockPosition(), OdGePoint3d(11.5, 0, 0)));
}

TEST_F(LabelLegends, DeletingTheLegendsLeavesTheElementsMarkedAsRemoved) {
  updateLayout({{}}, {});
  KyLegendLayoutDelete(&document());
  EXPECT_TRUE(all<KyBaseLabelLegendEntity>().empty());
  // Deleting the layout leaves the same status as erasing a label by hand, which is why the plain
  // update below brings nothing back.
  EXPECT_EQ(status(), LegendLabelStatus::RemovedByUser);
  updateLayout({{}}, {});
  EXPECT_TRUE(all<KyBaseLabelLegendEntity>().empty());
}

TEST_F(LabelLegends, SubPartsFollowTheirEligibilityAndTheModule) {
  const OdDbObjectId three = addLegendDuct({0, 50, 0}, {true, true, true});
  // Sub-part 2 is eligible but refused by the module, so both have to agree before a label is
  // made. Sub-part 1 is anchored at 50 + 10 · 1 = 60.
  module.refusedSubParts = {2};
  updateLayout({{}}, {});
  EXPECT_TRUE(labelOf(three, 0));
  ASSERT_TRUE(labelOf(three, 1));
  EXPECT_TRUE(isNear(labelOf(three, 1)->leaderPoint(), OdGePoint3d(0, 60, 0)));
  EXPECT_FALSE(labelOf(three, 2));

  // A refused sub-part keeps what it has; an ineligible one loses its label.
  module.refusedSubParts = {0};
  // Sub-part 0 is now both ineligible and refused, and it keeps its label: the refusal counts
  // first. Sub-part 1 is only ineligible and loses its label, while 2 is no longer refused and
  // gets one.
  duct(three, OdDb::kForWrite)->eligible = {false, false, true};
  const OdDbObjectId kept = labelOf(three, 0)->objectId();
  updateLayout({{}}, {});
  EXPECT_EQ(labelOf(three, 0)->objectId(), kept);
  EXPECT_FALSE(labelOf(three, 1));
  EXPECT_EQ(duct(three)->kyGetLegendLabelStatus(currentLevel(), 1), LegendLabelStatus::None);
  EXPECT_TRUE(labelOf(three, 2));
}

TEST_F(LabelLegends, AComponentWithoutAStyleLosesItsLabels) {
  updateLayout({{}}, {});
  WantedLabelStyle other;
  // The only style is now for item type 8, while the duct has type 7.
  other.itemType = kLegendItem + 1;
  updateLayout({other}, {});
  EXPECT_FALSE(labelOf(ductId));
  // None and not RemovedByUser, since losing the style is not the user's decision.
  EXPECT_EQ(status(), LegendLabelStatus::None);
  EXPECT_TRUE(all<KyBaseLabelLegendEntity>().empty());
}

TEST_F(LabelLegends, LeadersFollowTheirElementOrGoWhenRefused) {
  updateLayout({{}}, {});
  // The module adds this shift to the leader point it is given, so y goes from 0 to 1. The box is
  // not part of that and stays where it was.
  module.leaderShift = OdGeVector3d(0, 1, 0);
  const auto move = [&] {
    document().StartTransaction(true, true);
    duct(ductId, OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation({0, 1, 0}));
    document().EndTransaction(true, true, true);
  };
  move();
  EXPECT_TRUE(isNear(labelOf(ductId)->leaderPoint(), OdGePoint3d(10, 1, 0)));
  EXPECT_TRUE(isNear(labelOf(ductId)->getBlockPosition(), OdGePoint3d(11.5, 0, 0)));

  module.refuseLeaderPoints = true;
  // When the module refuses the new leader point, the whole label goes and not just its leader.
  move();
  EXPECT_TRUE(all<KyBaseLabelLegendEntity>().empty());
  EXPECT_EQ(status(), LegendLabelStatus::RemovedByUser);
}

TEST_F(LabelLegends, ALabelGoesWithItsElementAndUndoBringsBothBack) {
  updateLayout({{}}, {});
  const OdDbObjectId labelId = labelOf(ductId)->objectId();
  document().StartTransaction(true, true);
  ductId.openObject(OdDb::kForWrite)->erase();
  document().EndTransaction(true, true, true);
  EXPECT_TRUE(labelId.isErased());

  // A single undo must restore both, so the label has to be erased within the transaction that
  // erases its element.
  document().Undo();
  EXPECT_FALSE(ductId.isErased());
  EXPECT_FALSE(labelId.isErased());
  EXPECT_EQ(labelOf(ductId)->objectId(), labelId);

  // And the layout update itself is one undo step.
  document().Undo();
  EXPECT_TRUE(labelId.isErased());
  EXPECT_EQ(status(), LegendLabelStatus::None);
}

TEST_F(LabelLegends, AnEraseNoticeForALabelTheElementNoLongerHoldsChangesNothing) {
  updateLayout({{}}, {});
  const OdDbObjectId first = labelOf(ductId)->objectId();
  // The element drops the label and gets a new one before the old one's erasure is heard.
  duct(ductId, OdDb::kForWrite)->kyEraseLegendLabel(currentLevel(), 0);
  updateLayout({{}}, {});
  const OdDbObjectId second = labelOf(ductId)->objectId();
  ASSERT_NE(first, second);
  // Delivers the late notice by hand for the first label. The manager must compare it with the
  // label the element holds now; otherwise it would mark the second one as removed.
  Manager::kyDbReactorObjectErased(&database(), first.openObject(OdDb::kForRead, true).get(), true);
  EXPECT_EQ(status(), LegendLabelStatus::Created);
  EXPECT_EQ(labelOf(ductId)->objectId(), second);
}

}  // namespace
}  // namespace support
