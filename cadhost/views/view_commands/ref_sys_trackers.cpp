/*
 * Draws temporary previews while a command asks for points, and works out the coordinate axes that
 * those points define. Both trackers hold the geometry and a step; setValue moves whatever the
 * current step leaves open and invalidates the preview, whose subViewportDraw reads the tracker's
 * fields through a pointer. The calling command runs initialize first, then setOrigin once the
 * origin is picked, which moves the step on. The three-point tracker rebuilds its axes by cross
 * products, while the other slides a point along Z and shows the distance as a dimension. Sizes
 * given in pixels are turned into drawing units for each viewport.
 */
#include "cadhost/views/view_commands/ref_sys_trackers.h"

#include <coreentities/helpers/scope_guards.h>
#include <drawkit/database/database.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/entities/dimensions.h>
#include <drawkit/geometry/line.h>
#include <drawkit/graphics/abstract_view.h>
#include <drawkit/graphics/view.h>

#include <algorithm>
#include <array>

#include "cadhost/views/view_commands/view_of_viewport.h"

namespace {

constexpr OdRgb kGuideColor = odRgb(255, 255, 0);
// Multiplied by the size of a pixel when drawn: at 0.1 units per pixel an axis runs from 2.5 units
// behind the origin to 5 units ahead.
constexpr double kAxisBehind = 25.0;  // Pixels.
constexpr double kAxisAhead = 50.0;
constexpr double kSquareHalfSide = 5.0;
constexpr double kDimensionTextPixels = 10.0;
constexpr double kDimensionOffsetPixels = 20.0;

// A null view id matches every viewport; otherwise just the viewport with the same stub draws.
bool shownIn(const OdDbObjectId& viewId, const OdGiViewportDraw& draw) {
  return viewId.isNull() || viewId.stub() == draw.viewportObjectId();
}

// The smaller of the two sizes of a pixel.
double pixelOf(const OdGiViewport& viewport) {
  const OdGeVector2d size = KyDrawableBase::GetPixelSize(viewport);
  return std::min(size.x, size.y);
}

// The axis must have unit length, since the scale s alone sets how long the line becomes.
void drawAxis(OdGiViewportDraw& draw, const OdGePoint3d& origin, const OdGeVector3d& axis, OdRgb color, double s) {
  draw.traits().setTrueColor(OdCmEntityColor::fromRgb(color));
  draw.geometry().line(origin - axis * (kAxisBehind * s), origin + axis * (kAxisAhead * s));
}

void drawSquare(OdGiViewportDraw& draw, const OdGePoint3d& origin, const OdGeVector3d& x, const OdGeVector3d& y,
                double s) {
  draw.traits().setTrueColor(OdCmEntityColor::fromRgb(odRgb(255, 255, 255)));
  const OdGeVector3d dx = x * (kSquareHalfSide * s);
  const OdGeVector3d dy = y * (kSquareHalfSide * s);
  const OdGePoint3d first = origin - dx - dy;
  // The first corner is repeated to close the outline.
  draw.geometry().polyline({first, first + dx * 2, first + dx * 2 + dy * 2, first + dy * 2, first});
}

// The line type and colour stay set afterwards, so whatever is drawn next has to set its own. A
// null line type leaves the current one in force.
void drawGuide(OdGiViewportDraw& draw, const OdDbObjectId& lineType, const OdGePoint3d& from, const OdGePoint3d& to) {
  if (!lineType.isNull()) draw.traits().setLineType(lineType.stub());
  draw.traits().setTrueColor(OdCmEntityColor::fromRgb(kGuideColor));
  if (!(to - from).isZeroLength()) draw.geometry().line(from, to);
}

void useContinuousLineType(OdGiViewportDraw& draw, const OdDbDatabase* database) {
  if (database) draw.traits().setLineType(database->getLinetypeContinuousId().stub());
}

}  // namespace

// Three points

void RefSysThreePntsTracker::initialize(const OdDbObjectId& viewId, const OdGePoint3d& origin,
                                        const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                        const OdDbObjectId& guideLineType) {
  viewId_ = viewId;
  origin_ = origin;
  xAxis_ = xAxis.normal();
  yAxis_ = yAxis.normal();
  // The step is left alone here; a new tracker begins at kOrigin.
  zAxis_ = xAxis_.crossProduct(yAxis_).normal();
  currentPoint_ = origin;
  guideLineType_ = guideLineType;
}

void RefSysThreePntsTracker::setOrigin(const OdGePoint3d& origin) {
  origin_ = origin;
  currentPoint_ = origin;
  step_ = kXAxis;
}

// Z is kept where possible and Y is turned to fit. With Z (0,0,1) and a point 5 units along world
// Y from the origin, X becomes (0,1,0) and Y becomes (-1,0,0).
bool RefSysThreePntsTracker::updateXAxis(const OdGePoint3d& point, bool advance) {
  const OdGeVector3d direction = point - origin_;
  if (direction.isZeroLength()) return false;
  xAxis_ = direction.normal();
  // With X along Z the product of the two would be zero, so Y is kept instead and Z is rebuilt
  // from it.
  if (zAxis_.isParallelTo(xAxis_)) {
    if (yAxis_.isParallelTo(xAxis_)) return false;
    zAxis_ = yAxis_.crossProduct(xAxis_).normal();
  } else {
    yAxis_ = zAxis_.crossProduct(xAxis_).normal();
  }
  // The preview passes false, so that moving the cursor never ends the step; an accepted pick
  // passes true.
  if (advance) step_ = kYAxis;
  return true;
}

bool RefSysThreePntsTracker::updateYAxis(const OdGePoint3d& point) {
  const OdGeVector3d direction = point - origin_;
  if (direction.isZeroLength()) return false;
  const OdGeVector3d towards = direction.normal();
  // A point on the X line gives no side for Y, so the axes from the X step stand and the answer
  // still counts.
  if (towards.isParallelTo(xAxis_)) return true;
  // Z comes first because it fixes the side on which Y lies. With X (1,0,0), an offset of (3,4,0)
  // gives Z (0,0,1) and Y (0,1,0); an offset of (3,-4,0) gives Z (0,0,-1) and Y (0,-1,0).
  zAxis_ = xAxis_.crossProduct(towards).normal();
  yAxis_ = zAxis_.crossProduct(xAxis_).normal();
  return true;
}

void RefSysThreePntsTracker::setValue(const OdGePoint3d& point) {
  switch (step_) {
    case kOrigin: origin_ = point; break;
    case kXAxis:
      currentPoint_ = point;
      updateXAxis(point, false);
      break;
    case kYAxis:
      currentPoint_ = point;
      updateYAxis(point);
      break;
  }
  preview_.invalidateGsModel();
}

void RefSysThreePntsTracker::RefSysThreePntsUI::subViewportDraw(OdGiViewportDraw* draw) const {
  if (!shownIn(tracker_->viewId_, *draw)) return;
  const double s = pixelOf(draw->viewport());
  const KySubEntityTraitsSaver saved(draw);
  const OdGePoint3d& origin = tracker_->origin_;
  if (tracker_->step_ > kOrigin) drawGuide(*draw, tracker_->guideLineType_, origin, tracker_->currentPoint_);

  // The guide may have left its own line type set, and the axes would take it over.
  useContinuousLineType(*draw, database_);
  const std::array axes{std::pair{tracker_->xAxis_, odRgb(255, 0, 0)}, std::pair{tracker_->yAxis_, odRgb(0, 255, 0)},
                        std::pair{tracker_->zAxis_, odRgb(0, 0, 255)}};
  for (const auto& [axis, color] : axes) {
    if (axis.length() > 0.0) drawAxis(*draw, origin, axis, color, s);
  }
  if (tracker_->xAxis_.length() > 0.0 && tracker_->yAxis_.length() > 0.0)
    drawSquare(*draw, origin, tracker_->xAxis_, tracker_->yAxis_, s);
}

// Along Z

RefSysNormalTracker::RefSysNormalTracker(OdDbDatabase* database, const OdDbObjectId& dimensionStyleId)
    : preview_(this, database, dimensionStyleId) {}

void RefSysNormalTracker::initialize(const OdDbObjectId& viewId, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                     const OdGeVector3d& yAxis, const OdDbObjectId& guideLineType) {
  viewId_ = viewId;
  origin_ = origin;
  xAxis_ = xAxis.normal();
  // Y serves just to find Z; the tracker later works in the plane of X and Z.
  zAxis_ = xAxis.crossProduct(yAxis).normal();
  currentPoint_ = origin;
  guideLineType_ = guideLineType;
}

void RefSysNormalTracker::setOrigin(const OdGePoint3d& origin) {
  origin_ = origin;
  currentPoint_ = origin;
  step_ = kOnZAxis;
}

// The point is carried along the line of sight onto the X-Z plane, and only its height there is
// kept. With the origin at zero, a hit at (3,0,7) gives (0,0,7). The command takes a result on the
// origin as no answer and asks again.
OdGePoint3d RefSysNormalTracker::projectOnZAxis(const OdGePoint3d& point) const {
  const OdDbObjectPtr viewport = viewId_.openObject();
  const OdGsView* view = kyGsViewOf(viewport.get());
  if (!view) return origin_;
  const OdGePlane plane(origin_, xAxis_, zAxis_);
  const OdGeVector3d lineOfSight = (view->position() - view->target()).normal();
  OdGePoint3d onPlane;
  if (!plane.project(point, lineOfSight, onPlane)) return origin_;
  const OdGeVector3d inPlane = OdGeMatrix3d::worldToPlane(plane) * (onPlane - origin_);
  return origin_ + zAxis_ * inPlane.y;
}

void RefSysNormalTracker::setValue(const OdGePoint3d& point) {
  switch (step_) {
    // Both points move together, so the distance stays zero until the origin is settled.
    case kOrigin: origin_ = currentPoint_ = point; break;
    case kOnZAxis: currentPoint_ = projectOnZAxis(point); break;
  }
  preview_.invalidateGsModel();
}

RefSysNormalTracker::RefSysNormalUI::RefSysNormalUI(const RefSysNormalTracker* tracker, OdDbDatabase* database,
                                                    const OdDbObjectId& dimensionStyleId)
    : tracker_(tracker), database_(database), dimension_(OdDbAlignedDimension::createObject()) {
  dimension_->setDatabaseDefaults(database);
  const OdDbObjectId style = dimensionStyleId.isNull() ? database->getDimStyleStandardId() : dimensionStyleId;
  dimension_->setDimensionStyle(style);
  dimension_->setDimstyleData(style);
}

// Defined here because the header only forward-declares the dimension class that the smart pointer
// releases.
RefSysNormalTracker::RefSysNormalUI::~RefSysNormalUI() = default;

void RefSysNormalTracker::RefSysNormalUI::subViewportDraw(OdGiViewportDraw* draw) const {
  if (!shownIn(tracker_->viewId_, *draw)) return;
  const OdDbObjectPtr viewport = OdDbObjectId(draw->viewportObjectId()).openObject();
  if (!viewport) return;
  OdGePoint3d ucsOrigin;
  OdGeVector3d x;
  OdGeVector3d y;
  // The axes drawn are those of the viewport's own coordinate system, not the ones stored in the
  // tracker.
  OdDbAbstractViewportDataPtr(viewport)->getUcs(viewport, ucsOrigin, x, y);
  const OdGeVector3d z = x.crossProduct(y).normal();
  const OdGiViewport& shown = draw->viewport();
  const double s = pixelOf(shown);
  const KySubEntityTraitsSaver saved(draw);

  const auto axisCross = [&](const OdGePoint3d& at) {
    useContinuousLineType(*draw, database_);
    drawAxis(*draw, at, x, odRgb(255, 0, 0), s);
    drawAxis(*draw, at, y, odRgb(0, 255, 0), s);
    drawAxis(*draw, at, z, odRgb(0, 0, 255), s);
    drawSquare(*draw, at, x, y, s);
  };
  const OdGePoint3d& origin = tracker_->origin_;
  if (tracker_->step_ == kOrigin) {
    axisCross(origin);
    return;
  }

  // Where the plane is seen edge-on, the distance along it cannot be shown.
  const OdGePlane upright(ucsOrigin, y);
  const OdGiViewport::Corners corners = shown.corners();
  const std::array eyeCorners{OdGePoint3d(corners.lowerLeft.x, corners.lowerLeft.y, 0),
                              OdGePoint3d(corners.upperRight.x, corners.lowerLeft.y, 0),
                              OdGePoint3d(corners.upperRight.x, corners.upperRight.y, 0),
                              OdGePoint3d(corners.lowerLeft.x, corners.upperRight.y, 0)};
  // Each corner of the viewport is projected along the view direction onto the plane through the
  // UCS origin with normal y. If none can be, only the square at the origin is drawn.
  const bool seen = std::ranges::any_of(eyeCorners, [&](const OdGePoint3d& corner) {
    OdGePoint3d hit;
    return upright.project(shown.eyeToWorld() * corner, shown.viewDirection(), hit);
  });
  if (!seen) {
    drawSquare(*draw, origin, x, y, s);
    return;
  }

  const OdGePoint3d& current = tracker_->currentPoint_;
  drawGuide(*draw, tracker_->guideLineType_, origin, current);
  const OdGeVector3d distance = current - origin;
  // A zero distance has no direction from which to derive the sideways offset.
  if (!distance.isZeroLength() && dimension_) {
    const double pixels = shown.pixelsPerUnit(shown.cameraLocation()).x;
    dimension_->setDimtxt(kDimensionTextPixels / pixels);
    // The offset is perpendicular to both the distance and y, so the dimension line lies beside
    // the guide. From the origin at zero to (0,0,8), at 2 pixels per unit, the text is 5 units
    // high and the middle point is (-10,0,4).
    const OdGeVector3d aside = distance.crossProduct(y).normal();
    const OdGePoint3d middle = origin + distance / 2.0 + aside * (kDimensionOffsetPixels / pixels);
    dimension_->setNormal(y);
    dimension_->setXLine1Point(origin);
    dimension_->setXLine2Point(current);
    dimension_->setDimLinePoint(middle);
    dimension_->setTextPosition(middle);
    dimension_->useSetTextPosition();
    // The dimension is drawn from its block, which must be rebuilt after the points and text have
    // changed.
    dimension_->recomputeDimBlock();
    draw->geometry().draw(dimension_.get());
  }
  // This also brings back the continuous line type, which the square at the origin then uses.
  axisCross(current);
  drawSquare(*draw, origin, x, y, s);
}
