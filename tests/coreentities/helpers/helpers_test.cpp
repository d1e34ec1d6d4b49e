/*
 * Tests the geometry helpers on plain shapes, and the drawing and visibility helpers on a drawing.
 * The geometry tests call static functions directly and favour degenerate input. The label tests
 * paint through a throwaway drawable whose output is recorded, then measure the recorded
 * primitives. The last test follows an entity that is hidden for the length of a scope, edited
 * there and then undone.
 */
#include <coreentities/helpers/geometric_utilities.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/helpers/triangle.h>
#include <coreentities/helpers/utilities.h>
#include <drawkit/graphics/recording.h>

#include <functional>

#include "tests/coreentities/support/duct_drawing.h"

namespace {

using FacetModeler::Contour2D;
using FacetModeler::Profile2D;

TEST(GeometricUtilities, FindsAPointInsideAwkwardShapes) {
  // The points are listed counterclockwise and then reversed, so the winding is clockwise. The
  // middle of the bounding box, (3, 3), lies in the gap of the U, just as the middle of the ring
  // lies in its hole; a centre point would therefore be wrong for both.
  Contour2D clockwiseU = Contour2D::polygon({{0, 0}, {6, 0}, {6, 6}, {5, 6}, {5, 1}, {1, 1}, {1, 6}, {0, 6}});
  KyGeometricUtilities::ReverseContour(clockwiseU);
  const Profile2D ring{Contour2D::rectangle({0, 0}, {10, 10}), Contour2D::rectangle({1, 1}, {9, 9})};
  for (const Profile2D& profile : {Profile2D(clockwiseU), ring, Profile2D(Contour2D::circle({3, 3}, 1))}) {
    OdGePoint2d point;
    // Starts as true so that the check passes only if `contains` clears it: a point on the border
    // is not good enough.
    bool onBorder = true;
    ASSERT_TRUE(KyGeometricUtilities::GetPointInsideClosedHoledProfile(profile, point));
    EXPECT_TRUE(profile.contains(point, &onBorder) && !onBorder);
  }

  OdGePoint2d point;
  EXPECT_FALSE(KyGeometricUtilities::GetPointInsideClosedHoledProfile({}, point));
  // Three points on one line enclose no area, so there is no inside to find.
  EXPECT_FALSE(KyGeometricUtilities::GetPointInsideClosedContour(Contour2D::polygon({{0, 0}, {1, 1}, {2, 2}}), point));
}

TEST(GeometricUtilities, SegmentsOverlapOnlyOverAStretch) {
  const OdGeLineSeg3d base(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  // Checks on the way that swapping the two segments does not change the answer.
  const auto overlaps = [&](const OdGePoint3d& from, const OdGePoint3d& to) {
    EXPECT_EQ(KyGeometricUtilities::OverlapSegSeg(base, {from, to}),
              KyGeometricUtilities::OverlapSegSeg({from, to}, base));
    return KyGeometricUtilities::OverlapSegSeg(base, {from, to});
  };
  // Runs against the direction of `base` and shares the stretch from x = 3 to x = 4.
  EXPECT_TRUE(overlaps({6, 0, 0}, {3, 0, 0}));
  EXPECT_TRUE(overlaps({-1, 0, 0}, {9, 0, 0}));
  // Touches `base` only at its end (4, 0, 0), and a single point is not a stretch.
  EXPECT_FALSE(overlaps({4, 0, 0}, {9, 0, 0}));
  EXPECT_FALSE(overlaps({1, 0.1, 0}, {2, 0.1, 0}));
  EXPECT_FALSE(overlaps({1, 0, 0}, {1, 0, 0}));
  EXPECT_FALSE(overlaps(OdGePoint3d::kInvalid, OdGePoint3d::kInvalid));
}

TEST(Triangle, IsHitFromEitherSideAndOnItsEdges) {
  const Triangle3d triangle{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
  // The result counts in lengths of the direction vector: from z = 4 with a step of 2 the plane is
  // reached after 2.0 steps, though the distance is 4.
  EXPECT_EQ(TriangleUtilities::intersectRay(triangle, {0.5, 0.2, 4}, {0, 0, -2}), 2.0);
  // (1, 1) lies exactly on the slanted edge x + y = 2 and still counts as a hit, here from below.
  EXPECT_EQ(TriangleUtilities::intersectRay(triangle, {1, 1, -3}, {0, 0, 1}), 3.0);
  EXPECT_FALSE(TriangleUtilities::intersectRay(triangle, {1.1, 1, 3}, {0, 0, -1}));
  EXPECT_FALSE(TriangleUtilities::intersectRay(triangle, {-0.1, 1, 3}, {0, 0, -1}));
  // The triangle lies behind the start of this ray. The next ray runs within the plane of the
  // triangle and also misses.
  EXPECT_FALSE(TriangleUtilities::intersectRay(triangle, {0.5, 0.5, 3}, {0, 0, 1}));
  EXPECT_FALSE(TriangleUtilities::intersectRay(triangle, {-1, 0.5, 0}, {1, 0, 0}));
}

class Helpers : public support::DuctDrawing {
 protected:
  using Painter = std::function<void(OdGiViewportDraw*)>;

  // Wraps the painter in a drawable on the stack and returns what it drew. It also checks that the
  // painter leaves the traits of the draw context as it found them, so each helper painted this
  // way must restore the colours and other traits it changes.
  static OdGiRecording record(const Painter& paint) {
    struct Drawable : OdGiDrawable {
      Painter paint;
      void subViewportDraw(OdGiViewportDraw* draw) const override {
        const OdGiTraits before = draw->traits();
        paint(draw);
        EXPECT_EQ(draw->traits(), before);
      }
    };
    OdStaticRxObject<Drawable> drawable;
    drawable.paint = paint;
    return odgiRecord(drawable);
  }
};

TEST_F(Helpers, ALabelKeepsAReadableSizeOnItsPlate) {
  const OdGiRecording drawn = record([](OdGiViewportDraw* draw) {
    KyUtilities::DrawLabel(draw, {u"Area 12.5", u"Length 3"}, {1, 1, 0}, {.height = 50.0});
  });
  const auto texts = drawn.all<drawkit::recorded::Text>();
  ASSERT_EQ(texts.size(), 2u);
  // The recorded height is in drawing units, so the projection scale turns it into a size on
  // screen. That size is 20, although a height of 50 was asked for.
  EXPECT_NEAR(texts[0].height() * OdGiRecordingSetup().projection.scale(), 20.0, 1e-9);
  EXPECT_GT(texts[0].position.y, texts[1].position.y);
  // The plate must be the first primitive, since the bounds of everything drawn are compared with
  // it.
  for (const auto& primitive : drawn.primitives) EXPECT_TRUE(drawn.primitives[0].bounds.contains(primitive.bounds));
}

TEST_F(Helpers, ACircleLabelEnclosesItsFormattedText) {
  const OdGiRecording drawn = record([](OdGiViewportDraw* draw) {
    KyUtilities::DrawCircleTextLabel(draw, u"F\\H0.5x;\\S ^L1;", {1, 2, 3}, makeColor(255, 0, 0), {0, 1, 0}, {0, 0, 1},
                                     0.2);
  });
  const drawkit::recorded::Arc circle = drawn.all<drawkit::recorded::Arc>().at(0);
  const auto texts = drawn.all<drawkit::recorded::Text>();
  // The format codes break the string into separate runs of text. Each run has its own box, and
  // its corners must lie strictly inside the circle.
  ASSERT_GE(texts.size(), 2u);
  for (const auto& text : texts) {
    for (const OdGePoint3d& corner : text.box) EXPECT_LT(corner.distanceTo(circle.center), circle.radius());
  }
}

TEST_F(Helpers, UndoingAnEditOfAHiddenEntityLeavesItVisible) {
  const OdDbObjectId id = addRoom(Profile2D(Contour2D::rectangle({0, 0}, {4, 3})), ground);
  {
    // The entity is already hidden when the undo record starts, so its state at that moment is the
    // invisible one. The saver makes it visible again at the end of the scope, and the undo that
    // follows must take back the room key without bringing the invisible state back.
    const KyVisibilitySaver hidden(id, OdDb::kInvisible);
    EXPECT_EQ(read<OdDbEntity>(id)->visibility(), OdDb::kInvisible);
    db->startUndoRecord();
    writable<KyBaseRoomEntity>(id)->setAppRoomKey(kOffice);
  }
  db->undo();
  EXPECT_EQ(read<KyBaseRoomEntity>(id)->appRoomKey(), kUnassignedRoomKey);
  EXPECT_EQ(read<OdDbEntity>(id)->visibility(), OdDb::kVisible);
}

}  // namespace
