/*
 * Sketches splines and helices as curves of sampled points, and transforms and files the data
 * behind them. A spline holds checked NURBS data, given directly or interpolated from fit points.
 * A helix holds an axis, a start point, a top radius, a height and a number of turns, and works
 * out its points at each sketch.
 */
#include <drawkit/database/filer.h>
#include <drawkit/entities/sketch.h>
#include <drawkit/entities/splines.h>

#include "platform/drawkit/entities/axes_image.h"
#include "platform/drawkit/entities/nurbs.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr std::int16_t kVersion = 1;
constexpr double kChordsPerTurn = 48.0;
// Reached at 500 turns; beyond that the chords grow longer instead of more numerous.
constexpr double kMostHelixChords = 24'000.0;

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbSpline);

OdResult OdDbSpline::setNurbsData(int degree, OdArray<OdGePoint3d> controlPoints, OdArray<double> knots,
                                  OdArray<double> weights) {
  // Checked before anything is stored, so refused data leaves the spline as it was.
  if (!drawkit::Nurbs{degree, controlPoints, knots, weights}.isValid()) return OdResult::kInvalidInput;
  setField(degree_, degree);
  controlPoints_ = std::move(controlPoints);
  knots_ = std::move(knots);
  weights_ = std::move(weights);
  return OdResult::kOk;
}

OdResult OdDbSpline::setFitPoints(const OdArray<OdGePoint3d>& points) {
  drawkit::CubicSpline spline = drawkit::interpolate(points);
  return setNurbsData(3, std::move(spline.controlPoints), std::move(spline.knots));
}

std::vector<OdGePoint3d> OdDbSpline::samplePoints() const {
  const drawkit::Nurbs curve{degree_, controlPoints_, knots_, weights_};
  // Filing does not check the data, so it is tested again here; an invalid spline sketches
  // nothing.
  return curve.isValid() ? curve.sample() : std::vector<OdGePoint3d>();
}

void OdDbSpline::sketch(drawkit::Sketch& sketch) const {
  if (const auto points = samplePoints(); !points.empty()) sketch.curve(points);
}

OdResult OdDbSpline::subTransformBy(const OdGeMatrix3d& matrix) {
  // Moving the control points moves the whole curve the same way, so knots and weights stay as
  // they are.
  for (OdGePoint3d& point : controlPoints_) point.transformBy(matrix);
  return OdResult::kOk;
}

OdResult OdDbSpline::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, degree_, controlPoints_, knots_, weights_);
}

void OdDbSpline::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, degree_, controlPoints_, knots_, weights_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbHelix);

void OdDbHelix::sketch(drawkit::Sketch& sketch) const {
  // An infinite or undefined number of turns could not be converted to a count of chords.
  if (!std::isfinite(turns_)) return;
  // The part of the start point across the axis gives both the first direction and the bottom
  // radius. A start on the axis has no direction, so one is picked across the axis.
  const OdGeVector3d toStart = (start_ - axisPoint_).orthoProject(axis_);
  const OdGeVector3d xAxis = toStart.isZeroLength() ? axis_.perpVector() : toStart.normal();
  const OdGeVector3d yAxis = axis_.crossProduct(xAxis);
  // 2.5 turns give 120 chords of 7.5 degrees, and a helix without turns still gets one.
  const int chords = static_cast<int>(std::clamp(std::ceil(std::abs(turns_) * kChordsPerTurn), 1.0, kMostHelixChords));

  std::vector<OdGePoint3d> points;
  for (int i = 0; i <= chords; ++i) {
    const double share = static_cast<double>(i) / chords;
    const double angle = kTwoPi * turns_ * share;
    // From a bottom radius of 10 to a top radius of 4, the radius halfway up is 7.
    const double radius = std::lerp(toStart.length(), topRadius_, share);
    const OdGeVector3d outward = xAxis * std::cos(angle) + yAxis * std::sin(angle);
    points.push_back(axisPoint_ + outward * radius + axis_ * (height_ * share));
  }
  sketch.curve(points);
}

OdResult OdDbHelix::subTransformBy(const OdGeMatrix3d& matrix) {
  const auto image = drawkit::AxesImage::under(matrix, axis_.perpVector(), axis_);
  const OdGeVector3d rise = matrix * axis_ * height_;
  // One top radius and one axis cannot describe a squashed or slanted helix, so the rise must stay
  // along the new normal. A flat helix has no rise to test.
  if (!image || !image->keepsShapes() || !(rise.isZeroLength() || rise.isParallelTo(image->normal))) {
    return OdResult::kNotApplicable;
  }
  axisPoint_.transformBy(matrix);
  start_.transformBy(matrix);
  axis_ = image->normal;
  // The height comes out negative when the rise runs against the new axis.
  height_ = rise.dotProduct(axis_);
  topRadius_ *= image->xScale;
  return OdResult::kOk;
}

OdResult OdDbHelix::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, axisPoint_, axis_, start_, topRadius_,
                           height_, turns_);
}

void OdDbHelix::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, axisPoint_, axis_, start_, topRadius_, height_, turns_);
}
