// The trackers of the base object command on their own.

#include <base/text.h>
#include <cadhost/object_commands/block_ref_entity_tracker.h>
#include <cadhost/object_commands/raster_image_entity_tracker.h>
#include <cadhost/object_commands/section_entity_tracker.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/sections/section_entity.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/entities/lines.h>
#include <drawkit/graphics/recording.h>
#include <gmock/gmock.h>

#include "tests/cadhost/object_commands/object_command_fixture.h"
#include "tests/support/geometry.h"

namespace support {
namespace {

using Trackers = ObjectCommandTest;

// The side is judged in plan against the line extended both ways, for a line drawn along +X. A
// cursor at (-5, -0.5, 2) lies before the start and above the plane, yet counts as below the line
// and inverts. A cursor exactly on the line, or on its extension as at (9, 0, 3), does not invert.
TEST_F(Trackers, TheSideOfTheCursorTurnsTheSection) {
  const KyBaseSectionEntityPtr section = KyBaseSectionEntity::createObject();
  section->setSectionLineLocation(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0)));
  const struct {
    OdGePoint3d cursor;
    bool inverted;
  } cases[] = {{{2, 1, 0}, false}, {{2, -1, 0}, true}, {{2, 0, 0}, false}, {{9, 0, 3}, false}, {{-5, -0.5, 2}, true}};
  for (const auto& each : cases) {
    EXPECT_EQ(KyBaseSectionEntityTracker::invertViewDirectionForPoint(section, each.cursor), each.inverted)
        << each.cursor.x << ", " << each.cursor.y;
  }
  // At 5 mm the line is too short to have a side, so the answer is false even for (2, -1, 0),
  // which inverted the 4 m line above.
  section->setSectionLineLocation(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(0.005, 0, 0)));
  EXPECT_FALSE(KyBaseSectionEntityTracker::invertViewDirectionForPoint(section, {2, -1, 0})) << "degenerate";
}

// The tracker edits the section it was given, so each check reads the section itself. A cursor
// that practically coincides with the start must not become the end, or the line would lose its
// length and direction.
TEST_F(Trackers, TheSectionLineKeepsItsLastUsefulEnd) {
  const KyBaseSectionEntityPtr section = KyBaseSectionEntity::createObject();
  section->setSectionLineLocation(OdGeLineSeg3d(OdGePoint3d(1, 1, 0), OdGePoint3d(1.002, 1, 0)));
  KyBaseSectionEntityTracker tracker(section.get(), nullptr);
  // Half a millimetre from the start is refused, so the end keeps the 1.002 it had before the
  // tracker was made.
  tracker.setValue({1.0005, 1, 0});
  EXPECT_TRUE(isNear(section->sectionLineLocation().endPoint(), {1.002, 1, 0}, 1e-12));
  tracker.setValue({5, 1, 0});
  // The distance counts in any direction: 0.9 mm off along Y is refused too, and the end stays at
  // the last accepted point, (5, 1).
  tracker.setValue({1, 1.0009, 0});
  EXPECT_TRUE(isNear(section->sectionLineLocation().endPoint(), {5, 1, 0}, 1e-12));

  // Then the line stays, and only the side follows the cursor.
  tracker.setDirectionPhase(true);
  // The line runs along +X at y = 1, so y = -2 is on its inverting side. In the earlier phase this
  // same point would have become the new end.
  tracker.setValue({3, -2, 0});
  EXPECT_TRUE(section->invertViewDirection());
  EXPECT_TRUE(isNear(section->sectionLineLocation().endPoint(), {5, 1, 0}, 1e-12));
}

class RasterTracker : public ObjectCommandTest {
 protected:
  RasterTracker() {
    // Brightness and fade lie above 100 on purpose, to show that the tracker limits them, while
    // the contrast of 20 must pass through unchanged.
    parameters->data.brightness = 150;
    parameters->data.contrast = 20;
    parameters->data.fade = 101;
    parameters->data.refLineLength = 0.0;
    const OdDbDictionaryPtr images = database().getImageDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
    // The picture is 4 by 2 pixels, hence eight colour values, in the same proportion as the 4 by
    // 2 edge vectors the test hands to the tracker.
    definition->setImage(std::make_shared<OdGiRasterImage>(4, 2, std::vector<std::uint32_t>(8, 0xFFFFFFFF)));
    definitionId = images->setAt(u"[picture]", definition);
  }

  KyRecordPtr<KyBaseRasterImageEntityDataList> parameters = makeRecord<KyBaseRasterImageEntityDataList>();
  OdDbObjectId definitionId;
};

TEST_F(RasterTracker, FollowsTheCursorStepByStepInItsOwnViewOnly) {
  KyBaseRasterImageEntityTracker tracker(definitionId, onLevel(0, 0), {4, 0, 0}, {0, 2, 0}, parameters.get(),
                                         &document().viewsManager());
  EXPECT_EQ(tracker.image().brightness(), 100);
  EXPECT_EQ(tracker.image().contrast(), 20);
  EXPECT_EQ(tracker.image().fade(), 100);
  EXPECT_EQ(tracker.state(), kRasterImageLocation);

  tracker.setValue(onLevel(3, 2, 7));
  EXPECT_TRUE(isNear(tracker.locationPoint(), onLevel(3, 2), 1e-12)) << "on the working plane";
  // While the start of the reference line is asked, both of its ends follow the cursor. It has no
  // length yet, so the scale stays at 1 instead of being divided by zero.
  tracker.setState(kRasterImageRefLineStart);
  tracker.setValue(onLevel(4, 4));
  EXPECT_EQ(tracker.p0(), tracker.p1());
  EXPECT_EQ(tracker.scaleFactor(), 1.0);
  EXPECT_FALSE(tracker.isRasterImageFullyDefined());
  tracker.setState(kRasterImageRefLineEnd);
  tracker.setValue(onLevel(6, 4));
  EXPECT_TRUE(isNear(tracker.p1(), onLevel(6, 4), 1e-12));
  EXPECT_FALSE(tracker.isRasterImageFullyDefined()) << "no real length yet";
  // The tracker reads the record anew at each query, so a length filled in after its creation
  // counts at once. The line drawn from (4, 4) to (6, 4) is 2 long and stands for 5, which gives 5
  // / 2 = 2.5.
  parameters->data.refLineLength = 5.0;
  EXPECT_TRUE(tracker.isRasterImageFullyDefined());
  EXPECT_DOUBLE_EQ(tracker.scaleFactor(), 2.5);

  document().viewsManager().SetActiveView(windows->view(ViewType::View3D));
  tracker.setValue(onLevel(9, 9));
  EXPECT_TRUE(isNear(tracker.p1(), onLevel(6, 4), 1e-12)) << "another view moves nothing";
}

// A drawing of 10 by 10, shown at twice its width and half its height.
class BlockRefTracker : public ObjectCommandTest {
 protected:
  BlockRefTracker() {
    const auto block = OdDbBlockTableRecord::createObject();
    block->setName(u"[plan]");
    database().getBlockTableId().openAs<OdDbBlockTable>(OdDb::kForWrite)->add(block);
    const auto line = OdDbLine::createObject();
    line->setStartPoint({0, 0, 0});
    line->setEndPoint({10, 10, 0});
    block->appendOdDbEntity(line);
    // The id is taken after the block has joined the block table, since a block outside the
    // database has none.
    blockId = block->objectId();
    parameters->data.scaleX = 2.0;
    parameters->data.scaleY = 0.5;
  }

  // Each tracker gets a fresh reference, so no position carries over from the previous anchor. The
  // scale is not set here; it reaches the tracker through the parameters.
  KyBaseBlockRefEntityPtr preview() const {
    const KyBaseBlockRefEntityPtr reference = KyBaseBlockRefEntity::createObject();
    reference->setDatabaseDefaults(&database());
    reference->setBlockTableRecord(blockId);
    return reference;
  }
  // The blue outline, as drawn.
  static std::vector<OdGePoint3d> outlineOf(const OdGiRecording& drawn) {
    for (const auto& primitive : drawn.primitives) {
      const auto* line = primitive.as<drawkit::recorded::Polyline>();
      // A closed rectangle is recorded as five points, the first repeated at the end; the colour
      // tells it from other polylines.
      if (line && line->points.size() == 5 && primitive.traits.trueColor() == OdCmEntityColor(0, 0, 255)) {
        return line->points;
      }
    }
    // An empty result makes the caller's size assertion stop the test before it indexes the
    // points.
    return {};
  }

  OdDbObjectId blockId;
  KyRecordPtr<KyBaseBlockRefEntityDataList> parameters = makeRecord<KyBaseBlockRefEntityDataList>();
  // Matches the diagonal line in the block, before scaling.
  const OdGeExtents3d extents{{0, 0, 0}, {10, 10, 0}};
};

TEST_F(BlockRefTracker, PutsItsAnchorOnTheCursorAndShowsTheScaledSize) {
  for (const KyBackgroundAnchor anchor : {KyBackgroundAnchor::Center, KyBackgroundAnchor::LowerLeft}) {
    parameters->data.anchor = anchor;
    KyBaseBlockRefEntityTracker tracker(preview(), parameters.get(), extents, &document().viewsManager(), levelView(),
                                        {});
    tracker.setValue(onLevel(3, 4, 2));
    // The scaled drawing is 10 * 2 = 20 wide and 10 * 0.5 = 5 high. Centred on (3, 4), its lower
    // left corner is at (3 - 10, 4 - 2.5) = (-7, 1.5); with the lower left anchor it is the
    // cursor's own point. The cursor's height of 2 is dropped in both cases.
    const OdGePoint3d corner = anchor == KyBackgroundAnchor::Center ? onLevel(-7, 1.5) : onLevel(3, 4);
    EXPECT_TRUE(isNear(tracker.blockReference()->position(), corner, 1e-12)) << static_cast<int>(anchor);

    const OdGiRecording drawn = odgiRecord(tracker.drawable());
    const std::vector<OdGePoint3d> outline = outlineOf(drawn);
    ASSERT_EQ(outline.size(), 5u);
    const OdGeVector3d width(20, 0, 0);
    const OdGeVector3d height(0, 5, 0);
    const OdGePoint3d expected[] = {corner, corner + width, corner + width + height, corner + height, corner};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(isNear(outline[i], expected[i], 1e-9)) << i;
    std::vector<std::string> texts;
    for (const auto& text : drawn.all<drawkit::recorded::Text>()) texts.push_back(base::ToUtf8String(text.text));
    // The size labels are matched by their beginning, which leaves decimals or a unit after the
    // number open.
    EXPECT_THAT(texts, testing::Contains(testing::StartsWith("20")));
    EXPECT_THAT(texts, testing::Contains(testing::StartsWith("5")));

    document().viewsManager().SetActiveView(windows->view(ViewType::View3D));
    tracker.setValue(onLevel(9, 9));
    EXPECT_TRUE(isNear(tracker.blockReference()->position(), corner, 1e-12)) << "another view moves nothing";
    // The next round's tracker belongs to the level view and would ignore its cursor if the 3D
    // view stayed active.
    document().viewsManager().SetActiveView(levelView());
  }
}

}  // namespace
}  // namespace support
