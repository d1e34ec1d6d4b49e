/*
 * Runs the object snap of OdBaseSnapManager against small drawings shown in plan, without an
 * editor or a document. A test adds entities, then passes a cursor point to snap(), which
 * overwrites it with the snapped point and returns the mode found. The manager keeps its last find
 * and the centres it has met between calls, so tests either reset it or rely on that memory.
 * Cursor offsets are written in pixels, to compare them with the aperture.
 */
#include <cadhost/views/osnap_manager.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/entity.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/entities/block_reference.h>
#include <drawkit/entities/conics.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/mtext.h>
#include <drawkit/entities/polylines.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "tests/support/drawing.h"
#include "tests/support/geometry.h"
#include "tests/support/screen.h"

namespace {

// A mode is a bit position, while snapModes() is a mask, so a single mode has to be shifted before
// it is handed over.
constexpr std::uint16_t bit(OdDb::OsnapMode mode) { return static_cast<std::uint16_t>(1u << mode); }

// Snaps with the modes that a test sets, an aperture of 10 pixels, and every entity.
class TestSnapManager : public OdStaticRxObject<OdBaseSnapManager> {
 public:
  std::uint16_t snapModes() const override { return modes; }
  std::uint16_t getAperture() const override { return 10; }
  bool checkEntity(const OdGiDrawable*) const override { return true; }

  // Starts at 0, so nothing is looked for until a test names its modes.
  std::uint16_t modes = 0;
};

// A tracker with a point of its own at (5, 5).
class SnappableTracker : public OdStaticRxObject<OdEdPointTracker>, public KyOsnapableObject {
 public:
  void setValue(const OdGePoint3d&) override {}
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&, const OdGeMatrix3d&,
                          OdArray<OdGePoint3d>& points) const override {
    // The point is offered for kOsModeNear alone. A request for another mode succeeds with no
    // points added.
    if (mode == OdDb::kOsModeNear) points.append({5, 5, 0});
    return OdResult::kOk;
  }
  OdDb::OsnapMode getCustomSnapMode() const override { return OdDb::kOsModeNear; }
};

// A plan at 80 pixels a unit around the origin.
class ObjectSnap : public testing::Test {
 protected:
  ObjectSnap() {
    screen.showPlan({}, 16.0);
    manager.reset();
  }

  OdDbObjectId add(OdDbEntity* entity) const { return support::appendToModelSpace(*database, entity); }
  OdDbObjectId addLine(const OdGePoint3d& start, const OdGePoint3d& end) const {
    auto line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    return add(line);
  }
  OdDbObjectId addCircle(const OdGePoint3d& center, double radius) const {
    auto circle = OdDbCircle::createObject();
    circle->setCenter(center);
    circle->setRadius(radius);
    return add(circle);
  }

  // The mode found, and the point in place.
  int snap(OdGePoint3d& point, std::uint16_t modes, const OdGePoint3d* lastPoint = nullptr) {
    // The modes go in first because the manager reads them through snapModes(). The bool result of
    // snap() is dropped here, so a test about redrawing calls the manager itself.
    manager.modes = modes;
    manager.snap(&screen.view(), point, lastPoint);
    return manager.mode();
  }

  // The order matters: the kit creates the database and the screen is built on it, so they are
  // constructed from top to bottom and destroyed in reverse.
  support::Kit kit;
  OdDbDatabasePtr database = kit.createDatabase();
  support::Screen screen{*database};
  TestSnapManager manager;
};

// One pixel in drawing units, at the 80 pixels a unit of the plan.
constexpr double kPixel = 1.0 / 80.0;

TEST_F(ObjectSnap, EachModeFindsItsPoint) {
  addLine({0, 0, 0}, {4, 0, 0});
  addCircle({0, 3, 0}, 1);
  addCircle({-3, 3, 0}, 0.1);  // Small enough for the aperture to reach it from its centre.
  const auto text = OdDbMText::createObject();
  text->setLocation({3, 3, 0});
  text->setContents(u"Riser");
  text->setTextHeight(0.3);
  add(text);
  const auto node = OdDbPoint::createObject();
  node->setPosition({-3, -2, 0});
  add(node);
  const auto bowTie = OdDbPolyline::createObject();
  // The first and third sides cross halfway, at (-6, -3.5), which gives the intersection case a
  // crossing within a single entity.
  bowTie->setVertices({{{-7, -4}}, {{-5, -3}}, {{-5, -4}}, {{-7, -3}}});
  bowTie->setClosed(true);
  add(bowTie);
  // The foot of the perpendicular from (2, -2) to the line along y = 0 is (2, 0), the point
  // expected for kOsModePerp.
  const OdGePoint3d base(2, -2, 0);

  struct Case {
    OdDb::OsnapMode mode;
    OdGePoint3d cursor;
    OdGePoint3d expected;
    const OdGePoint3d* lastPoint;
  };
  // The cursors lie a few pixels off, within the aperture of 10: the first is 3 and 2 pixels away,
  // about 3.6 in all. In the centre case the circle's radius of 0.1 is 8 pixels, so a cursor 2
  // pixels right of the centre is 6 from the rim and reaches the circle.
  const Case cases[] = {
      {OdDb::kOsModeEnd, {4 - 3 * kPixel, 2 * kPixel, 0}, {4, 0, 0}, nullptr},
      {OdDb::kOsModeMid, {2 + 4 * kPixel, -kPixel, 0}, {2, 0, 0}, nullptr},
      {OdDb::kOsModeCen, {-3 + 2 * kPixel, 3, 0}, {-3, 3, 0}, nullptr},
      {OdDb::kOsModeNode, {-3 + 2 * kPixel, -2, 0}, {-3, -2, 0}, nullptr},
      {OdDb::kOsModeQuad, {3 * kPixel, 4 + kPixel, 0}, {0, 4, 0}, nullptr},
      {OdDb::kOsModeIntersec, {-6 + 2 * kPixel, -3.5 + kPixel, 0}, {-6, -3.5, 0}, nullptr},
      {OdDb::kOsModeIns, {3 + 2 * kPixel, 3 - 3 * kPixel, 0}, {3, 3, 0}, nullptr},
      {OdDb::kOsModePerp, {2 + 5 * kPixel, 3 * kPixel, 0}, {2, 0, 0}, &base},
      {OdDb::kOsModeNear, {3, 4 * kPixel, 0}, {3, 0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Forgets the find of the case before, which could otherwise influence this one.
    manager.reset();
    // snap() writes its answer into the point, so it gets a copy of the table's cursor.
    OdGePoint3d point = c.cursor;
    EXPECT_EQ(snap(point, bit(c.mode), c.lastPoint), c.mode);
    EXPECT_TRUE(isNear(point, c.expected, 1e-6));
  }
}

TEST_F(ObjectSnap, PicturesOfTheMarkers) {
  addLine({-4, 0, 0}, {4, 0, 0});
  addCircle({0, 3, 0}, 1);
  // The manager draws its own marker, so it has to be in the view before the pictures are taken.
  ASSERT_TRUE(screen.view().add(&manager, nullptr));
  const OdGePoint3d base(2, -2, 0);
  // The tangent cursor is the touching point itself. From (3, 3) the centre (0, 3) is 3 away, so
  // with radius 1 the point lies 1/3 to the right and sqrt(1 - 1/9) = sqrt(8)/3 up.
  const struct {
    OdDb::OsnapMode mode;
    OdGePoint3d cursor;
    const char* name;
  } shots[] = {{OdDb::kOsModeEnd, {4, 0, 0}, "end"},
               {OdDb::kOsModeMid, {0, 0, 0}, "mid"},
               {OdDb::kOsModeCen, {0, 3, 0}, "center"},
               {OdDb::kOsModeQuad, {1, 3, 0}, "quadrant"},
               {OdDb::kOsModePerp, {2, 0, 0}, "perpendicular"},
               {OdDb::kOsModeTan, {1 / 3.0, 3 + std::sqrt(8.0) / 3, 0}, "tangent"},
               {OdDb::kOsModeNear, {-2, 0, 0}, "nearest"}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.name);
    // The centre is found on the rim first, and then at its cross.
    OdGePoint3d rim(0, 2, 0);
    snap(rim, bit(OdDb::kOsModeCen));
    // Two pixels each way is about 2.8 in all, well within the aperture, yet enough to show that
    // the point is moved.
    OdGePoint3d point = shot.cursor + OdGeVector3d(2 * kPixel, 2 * kPixel, 0);
    const OdGePoint3d tangentBase(3, 3, 0);  // A third of the way out from the centre to it, the tangent touches.
    // This moves the point to the snapped place, and the colours below are read 5 pixels beneath
    // and 5 pixels left of that. One yellow hit is enough, because the marker's shape depends on
    // the mode; centre and tangent are exempt from the colour check.
    EXPECT_EQ(snap(point, bit(shot.mode), shot.mode == OdDb::kOsModeTan ? &tangentBase : &base), shot.mode);
    // The marker is yellow.
    EXPECT_EQ(screen.colorAt(point + OdGeVector3d(0, -5 * kPixel, 0)) == odRgb(255, 255, 0) ||
                  screen.colorAt(point + OdGeVector3d(-5 * kPixel, 0, 0)) == odRgb(255, 255, 0) ||
                  shot.mode == OdDb::kOsModeCen || shot.mode == OdDb::kOsModeTan,
              true);
    screen.savePicture(std::string("osnap_") + shot.name);
  }
}

TEST_F(ObjectSnap, TangentNeedsABasePoint) {
  addCircle({0, 0, 0}, 1);
  const OdGePoint3d base(2, 0, 0);
  // The tangent from (2, 0) touches the circle at (0.5, ±0.866).
  const OdGePoint3d tangent(0.5, std::sqrt(0.75), 0);
  OdGePoint3d point = tangent + OdGeVector3d(3 * kPixel, 0, 0);
  // A miss leaves the point where it was, so the same cursor can be used again with a base point
  // on the next line.
  EXPECT_EQ(snap(point, bit(OdDb::kOsModeTan)), OdBaseSnapManager::kNoSnap) << "no base point";
  EXPECT_EQ(snap(point, bit(OdDb::kOsModeTan), &base), OdDb::kOsModeTan);
  EXPECT_TRUE(isNear(point, tangent, 1e-6));
}

TEST_F(ObjectSnap, TheNearestCandidateWinsAndTheApertureIsStrict) {
  addLine({0, 0, 0}, {1, 0, 0});
  // The gap of 7 pixels puts both ends inside the aperture at once, so distance has to decide
  // between them and not the order in which the lines were added.
  addLine({1 + 7 * kPixel, 0, 0}, {3, 0, 0});
  OdGePoint3d point(1 + 4 * kPixel, 0, 0);  // 4 pixels from one end, 3 from the other.
  EXPECT_EQ(snap(point, bit(OdDb::kOsModeEnd)), OdDb::kOsModeEnd);
  EXPECT_TRUE(isNear(point, OdGePoint3d(1 + 7 * kPixel, 0, 0)));

  manager.reset();
  OdGePoint3d far(-10 * kPixel, 0, 0);  // Exactly the aperture away.
  // A distance equal to the aperture is a miss: a candidate has to be nearer than 10 pixels.
  EXPECT_EQ(snap(far, bit(OdDb::kOsModeEnd)), OdBaseSnapManager::kNoSnap);
  EXPECT_TRUE(isNear(far, OdGePoint3d(-10 * kPixel, 0, 0)));
}

TEST_F(ObjectSnap, APointInsideAMovedAndScaledBlockIsFoundWhereItIsShown) {
  const auto block = OdDbBlockTableRecord::createObject();
  block->setName(u"Background");
  // The record joins the block table before the reference is made, because the reference takes its
  // object id.
  database->getBlockTableId().openAs<OdDbBlockTable>(OdDb::kForWrite)->add(block);
  auto line = OdDbLine::createObject();
  line->setStartPoint({0, 0, 0});
  line->setEndPoint({2, 0, 0});
  block->appendOdDbEntity(line);
  auto reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(block->objectId());
  reference->setPosition({1, 1, 0});
  // Scaling comes before the move: the line's end at x = 2 is shown at 1 + 2 * 2 = 5, and its
  // start at 1.
  reference->setScaleFactors(OdGeScale3d(2.0));
  add(reference);

  // Shown from (1, 1) to (5, 1).
  OdGePoint3d point(3.5, 1 + 3 * kPixel, 0);
  EXPECT_EQ(snap(point, bit(OdDb::kOsModeNear)), OdDb::kOsModeNear);
  EXPECT_TRUE(isNear(point, OdGePoint3d(3.5, 1, 0), 1e-6));

  manager.reset();
  OdGePoint3d end(5 - 2 * kPixel, 1, 0);
  EXPECT_EQ(snap(end, bit(OdDb::kOsModeEnd)), OdDb::kOsModeEnd);
  EXPECT_TRUE(isNear(end, OdGePoint3d(5, 1, 0), 1e-6));
}

TEST_F(ObjectSnap, TheCrossOfACentreFoundOnTheRimCanBeSnappedTo) {
  addCircle({0, 0, 0}, 1);
  ASSERT_TRUE(screen.view().add(&manager, nullptr));
  // The cursor is 2 pixels inside the rim but 78 from the centre. The call reports no snap, yet
  // the manager remembers the centre.
  OdGePoint3d onRim(1 - 2 * kPixel, 0, 0);
  EXPECT_EQ(snap(onRim, bit(OdDb::kOsModeCen)), OdBaseSnapManager::kNoSnap) << "the centre is out of reach";

  OdGePoint3d nearCenter(3 * kPixel, -2 * kPixel, 0);
  // There is no reset before this call. The cursor is now far from the rim, so the centre is
  // within reach only because the first call found it.
  EXPECT_EQ(snap(nearCenter, bit(OdDb::kOsModeCen)), OdDb::kOsModeCen);
  EXPECT_TRUE(isNear(nearCenter, OdGePoint3d::kOrigin));
}

TEST_F(ObjectSnap, ATrackerOffersItsOwnPointsWithItsOwnMode) {
  SnappableTracker tracker;
  manager.setTracker(&tracker);
  OdGePoint3d point(5 + 2 * kPixel, 5, 0);
  // End points are asked for, but the tracker's getCustomSnapMode() decides both what it is asked
  // for and the mode reported.
  EXPECT_EQ(snap(point, bit(OdDb::kOsModeEnd)), OdDb::kOsModeNear);
  EXPECT_TRUE(isNear(point, OdGePoint3d(5, 5, 0)));
}

TEST_F(ObjectSnap, ThePointStaysWhileTheCursorDoesNotLeaveIt) {
  addLine({0, 0, 0}, {4, 0, 0});
  OdGePoint3d first(4 - 3 * kPixel, 0, 0);
  // Leaves the manager holding the end point as its current find, which the next call starts from.
  snap(first, bit(OdDb::kOsModeEnd));
  OdGePoint3d nearer(4 - 2 * kPixel, 0, 0);
  // The result of snap() tells whether the marker changed. The cursor moved by a pixel but the
  // find is the same, so it is false, while the point is still set to the end.
  EXPECT_FALSE(manager.snap(&screen.view(), nearer, nullptr)) << "nothing to redraw";
  EXPECT_TRUE(isNear(nearer, OdGePoint3d(4, 0, 0)));

  // Thirty pixels from the end is beyond the aperture, so the find is dropped and the cursor comes
  // back unchanged.
  OdGePoint3d away(4 - 30 * kPixel, 0, 0);
  EXPECT_TRUE(manager.snap(&screen.view(), away, nullptr)) << "the marker goes";
  EXPECT_EQ(manager.mode(), OdBaseSnapManager::kNoSnap);
  EXPECT_TRUE(isNear(away, OdGePoint3d(4 - 30 * kPixel, 0, 0)));
}

}  // namespace
