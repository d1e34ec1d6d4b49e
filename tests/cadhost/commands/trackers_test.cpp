// The previews that the command context draws while a point is asked.

#include <drawkit/graphics/recording.h>
#include <drawkit/graphics/view.h>

#include "tests/cadhost/commands/command_fixture.h"
#include "tests/support/screen.h"

namespace support {
namespace {

using drawkit::recorded::Polygon;
using drawkit::recorded::Polyline;

// The trackers come from the current command context and are recorded as drawables, so the tests
// can compare the primitives themselves.
class TrackersTest : public CommandTest {
 protected:
  // The cast is to a reference, so a context of another type throws std::bad_cast here.
  ExDbCommandContext& context() const { return dynamic_cast<ExDbCommandContext&>(*controller().cmdCtx()); }
  static OdGiRecording drawn(const OdEdPointTrackerPtr& tracker) {
    return odgiRecord(dynamic_cast<const OdGiDrawable&>(*tracker.get()));
  }
};

TEST_F(TrackersTest, ARubberBandHasDashesOfTwentyPixelsThatEndAtTheCursor) {
  // The recording's plan has 80 pixels a unit: dashes of 0.25 with gaps of 0.125.
  const OdEdPointDefTrackerPtr band = context().createRubberBand({0.0, 0.0, 0.0});
  // One dash and gap take 0.375, so the dashes start at 0, 0.375 and 0.75, and the third ends at
  // 1.0, right under the cursor.
  band->setValue({1.0, 0.0, 0.0});
  const std::vector<Polyline> dashes = drawn(band).all<Polyline>();
  ASSERT_EQ(dashes.size(), 3u);
  EXPECT_NEAR(dashes[0].points.back().x, 0.25, 1e-9);
  EXPECT_NEAR(dashes[1].points.front().x, 0.375, 1e-9);
  EXPECT_NEAR(dashes[2].points.back().x, 1.0, 1e-9);

  band->setValue({0.0, 0.0, 0.0});
  EXPECT_EQ(drawn(band).all<Polyline>().size(), 1u) << "a band of no length is one degenerate line";
}

TEST_F(TrackersTest, AFrameIsSquareToTheScreenAndASelectionFrameShowsItsKind) {
  const OdEdPointDefTrackerPtr plain = context().createRectFrame({0.0, 0.0, 0.0});
  plain->setValue({2.0, 1.0, 0.0});
  const OdGiRecording frame = drawn(plain);
  ASSERT_EQ(frame.primitives.size(), 1u);
  EXPECT_EQ(frame.primitives[0].traits.fillType(), OdGiFillType::kNever);
  ASSERT_NE(frame.primitives[0].as<Polygon>(), nullptr);
  EXPECT_EQ(frame.primitives[0].as<Polygon>()->points.size(), 4u);
  // The second corner already has the cursor's height, so the outline leaves the first corner
  // along Y.
  EXPECT_NEAR(frame.primitives[0].as<Polygon>()->points[1].y, 1.0, 1e-9);

  Screen screen(*document().Database());
  const auto selectionFrame = [&](const OdGePoint3d& cursor) {
    // The tracker has to be made while this scope lives, since the scope is what turns a plain
    // frame into a selection frame. It ends with the lambda, and the last check of the test sees
    // that its entry in the context is gone.
    const KyEnhRectFrameScope scope(context());
    const OdEdPointDefTrackerPtr tracker = context().createRectFrame({0.0, 0.0, 0.0});
    tracker->addDrawables(&screen.view());
    tracker->setValue(cursor);
    const OdGiRecording recording = drawn(tracker);
    // The view is taken off again before the tracker goes. The traits are returned by value, so
    // they outlive the recording.
    tracker->removeDrawables(&screen.view());
    return recording.primitives.at(0).traits;
  };
  // The side on which the cursor lies decides the kind: x = 2 is right of the first corner and
  // gives colour 5, x = -2 is left of it and gives colour 3.
  const OdGiTraits window = selectionFrame({2.0, 1.0, 0.0});
  EXPECT_EQ(window.colorIndex(), 5);
  EXPECT_EQ(window.fillType(), OdGiFillType::kAlways);
  EXPECT_EQ(window.transparency().packed(), 0x0200007Fu);
  EXPECT_EQ(selectionFrame({-2.0, 1.0, 0.0}).colorIndex(), 3);
  EXPECT_EQ(context().arbitraryData(ExDbCommandContext::kEnhRectFrameKey), nullptr);
}

}  // namespace
}  // namespace support
