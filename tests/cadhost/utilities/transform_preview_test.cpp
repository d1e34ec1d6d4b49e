// The live preview of the transform tools, seen in the level view while the tool waits for a point.

#include <base/format.h>
#include <base/text.h>
#include <cadhost/utilities/entities_transform_tracker.h>
#include <coreentities/common/thresholds.h>
#include <drawkit/entities/dimensions.h>
#include <drawkit/entities/lines.h>
#include <drawkit/graphics/recording.h>
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "tests/cadhost/utilities/utilities_fixture.h"
#include "tests/support/geometry.h"
#include "tests/support/paths.h"

namespace support {
namespace {

using testing::HasSubstr;

// Works on a unit square of four selected lines at the level's elevation. The checks are queued as
// an answer and run inside execute(); after them the answers run out, so the tool is cancelled and
// the drawing must be unchanged.
class TransformPreview : public UtilitiesTest {
 protected:
  TransformPreview() : z(levelElevation()) {
    // The order matters to the tests: square[0] starts at (1, 1) and square[1] at (2, 1), and the
    // tracker's previews are read by the same indices.
    square = {addLine({1, 1, z}, {2, 1, z}), addLine({2, 1, z}, {2, 2, z}), addLine({2, 2, z}, {1, 2, z}),
              addLine({1, 2, z}, {1, 1, z})};
    select(square);
  }

  // Runs `look` on the tool's tracker while it waits.
  void whileWaiting(const std::function<void(const EntitiesTransformTracker&)>& look) {
    // Takes a copy of `look`, since it runs only once execute() reaches this answer, when the
    // caller's temporary function is gone.
    answers->then([this, look] {
      const auto* tracker = dynamic_cast<const EntitiesTransformTracker*>(editor().currentTracker());
      // Leaves just this callback, before the null tracker would be dereferenced.
      ASSERT_NE(tracker, nullptr);
      look(*tracker);
    });
  }
  OdGiRecording drawn(const EntitiesTransformTracker& tracker) const {
    OdGiRecordingSetup setup;
    setup.viewportId = levelView()->viewportId().stub();
    return odgiRecord(tracker.drawable(), setup);
  }
  // Joins all recorded pieces of text, so a label is found even if it is drawn in parts.
  static std::string textOf(const OdGiRecording& recording) {
    std::u16string text;
    for (const auto& piece : recording.all<drawkit::recorded::Text>()) text += piece.text;
    return base::ToUtf8String(text);
  }
  // Where the preview of a line starts.
  static OdGePoint3d previewStart(const EntitiesTransformTracker& tracker, std::size_t index) {
    // A preview without a clone yet gives a null line, and so the invalid point instead of a
    // crash.
    const auto* line = dynamic_cast<const OdDbLine*>(tracker.previews().at(index)->cloned());
    return line ? line->startPoint() : OdGePoint3d::kInvalid;
  }

  double z;
  OdDbObjectIdArray square;
};

TEST_F(TransformPreview, AMoveShowsTheMovedEntitiesAndTheDistanceAndIsSavedAsAPicture) {
  answers->type(u"MoveEntities").type(u"1,1");
  whileWaiting([&](const EntitiesTransformTracker& tracker) {
    EXPECT_NEAR(tracker.secondPoint().distanceTo({1, 1, z}), KyThresholds::Mm, 1e-12) << "a millimetre along X";
    ASSERT_EQ(tracker.previews().size(), 4u);
    EXPECT_EQ(tracker.previews()[0]->cloned(), nullptr) << "nothing to show before the cursor moves";
    // The square's first corner is also the base point, so its preview lands on the cursor itself.
    // The distance is the root of 3² + 2.5² = 15.25, about 3.905. The position is compared within
    // 0.01, one pixel, because moveTo() rounds to whole pixels.
    moveTo({-2, -1.5, z});
    EXPECT_TRUE(isNear(previewStart(tracker, 0), OdGePoint3d(-2, -1.5, z), 0.01));
    EXPECT_TRUE(isNear(startOf(square[0]), OdGePoint3d(1, 1, z), 1e-12)) << "the drawing is untouched";
    EXPECT_THAT(textOf(drawn(tracker)), HasSubstr("3.91")) << "the distance, 3.905 m";
    windows->savePicture(levelView(), picturePath("transform_preview_move"));
  });
  answers->execute(u"Utilities");
  EXPECT_TRUE(isNear(startOf(square[0]), OdGePoint3d(1, 1, z), 1e-12)) << "the answers ran out: a cancel";
  EXPECT_EQ(editor().currentTracker(), nullptr);
}

TEST_F(TransformPreview, ARotationShowsASignedAngleAndItsTwoGuides) {
  answers->type(u"RotateEntities").type(u"1,1").type(u"2,1");
  whileWaiting([&](const EntitiesTransformTracker& tracker) {
    EXPECT_EQ(tracker.step(), 1);
    const double thirty = std::numbers::pi / 6;
    // Puts the cursor 2 units from the centre (1, 1), 30 degrees clockwise from the reference ray
    // towards (2, 1), at about (2.73, 0).
    moveTo({1 + 2 * std::cos(thirty), 1 - 2 * std::sin(thirty), z});
    const double angle = tracker.RotationAngle();
    // The tracker keeps the angle between 0 and a full turn, so 30 degrees clockwise reads as 330;
    // the label shows it as -30.
    EXPECT_NEAR(angle, 2 * std::numbers::pi - thirty, 0.01);
    const OdGiRecording recording = drawn(tracker);
    const double clockwise = (angle - 2 * std::numbers::pi) * 180 / std::numbers::pi;
    EXPECT_THAT(textOf(recording), HasSubstr(base::ToUtf8String(base::format(u"%0.2f\u00B0", clockwise))));
    // The check above is built from the tracker's own angle; this one ties the label to the angle
    // the cursor was given.
    EXPECT_THAT(textOf(recording), HasSubstr("-30.0"));
    windows->savePicture(levelView(), picturePath("transform_preview_rotate"));
    // The second line starts one unit from the centre, so its preview starts at about (1.87, 0.5).
    EXPECT_TRUE(isNear(previewStart(tracker, 1), OdGePoint3d(1 + std::cos(thirty), 1 - std::sin(thirty), z), 0.01));

    // The angle point back on the reference ray: the previews keep their last turn.
    moveTo({3, 1, z});
    EXPECT_TRUE(isNear(previewStart(tracker, 1), OdGePoint3d(1 + std::cos(thirty), 1 - std::sin(thirty), z), 0.01));
  });
  answers->execute(u"Utilities");
  EXPECT_TRUE(isNear(startOf(square[1]), OdGePoint3d(2, 1, z), 1e-12));
}

TEST_F(TransformPreview, GuidesAreDashedAtAnyZoomAndShortOnesSolid) {
  const auto dashesOf = [&](const OdGePoint3d& from, const OdGePoint3d& to, double pixelsPerUnit) {
    OdGiRecordingSetup setup;
    // Sizes the field so that one drawing unit covers `pixelsPerUnit` pixels of a 1280 by 800
    // view.
    setup.projection =
        OdGsProjection({.fieldWidth = 1280 / pixelsPerUnit, .fieldHeight = 800 / pixelsPerUnit}, 1280, 800);
    const KyPreviewDrawable guide(
        [&](OdGiViewportDraw* draw) { EntitiesTransformTracker::DrawDashedLine(draw, from, to); });
    return odgiRecord(guide, setup).all<drawkit::recorded::Polyline>();
  };
  for (const double scale : {10.0, 100.0}) {
    const auto dashes = dashesOf({0, 0, 0}, {1, 0, 0}, scale);
    // Dashes are 20 pixels and gaps 10, whatever the zoom. At 10 pixels a unit a dash would be 2
    // units long, so the unit line is one solid piece. At 100 the period is 0.3, which gives 4
    // dashes, from 0, 0.3, 0.6 and 0.9, the last cut off at 1.
    const double dash = 20 / scale;
    const double gap = 10 / scale;
    ASSERT_EQ(dashes.size(), static_cast<std::size_t>(std::ceil(1 / (dash + gap)))) << scale;
    EXPECT_NEAR(dashes[0].points.back().x - dashes[0].points.front().x, std::min(dash, 1.0), 1e-9);
    if (dashes.size() > 1) {
      EXPECT_NEAR(dashes[1].points.front().x, dash + gap, 1e-9);
    }
    EXPECT_LE(dashes.back().points.back().x, 1.0 + 1e-12) << "the last dash ends at the point";
  }
  EXPECT_EQ(dashesOf({0, 0, 0}, {0.1, 0, 0}, 100.0).size(), 1u) << "shorter than a dash: one solid segment";
  EXPECT_TRUE(dashesOf({0, 0, 0}, {0, 0, 0}, 100.0).empty());
}

}  // namespace
}  // namespace support
