/*
 * Draws temporary dimensions over a view: a linear one between two points and an angular one
 * around a center. Each drawable keeps one dimension entity and lays it out again in
 * subViewportDraw for the viewport at hand, so that text height and offsets stay constant in
 * pixels. The setters store points and invalidate the graphics model without touching the entity.
 * The point getters read the entity, so they give a new value only after a draw that got past its
 * early returns.
 */
#include <base/format.h>
#include <cadhost/views/dimension_previews.h>
#include <coreentities/helpers/scope_guards.h>
#include <drawkit/database/database.h>
#include <drawkit/entities/dimensions.h>
#include <drawkit/geometry/plane.h>

#include <algorithm>
#include <string>

#include "cadhost/views/dimension_layout.h"

namespace {

template <class Dimension>
OdSmartPtr<Dimension> styledDimension(const OdDbObjectId& dimStyleId) {
  OdSmartPtr<Dimension> dimension = Dimension::createObject();
  // Defaults go in first, so that the style and its data, set after them, are not overwritten.
  if (OdDbDatabase* database = dimStyleId.database()) dimension->setDatabaseDefaults(database);
  if (!dimStyleId.isNull()) {
    dimension->setDimensionStyle(dimStyleId);
    dimension->setDimstyleData(dimStyleId);
  }
  return dimension;
}

}  // namespace

namespace cadhost {

// The pattern is built at run time: with dimdec 2, dimlfac 1000 and a length of 1.5 it is "%.2f",
// and the text is "1500.00" followed by dimpost.
OdString dimensionLengthText(double length, const OdDbDimVariables& variables) {
  // A negative dimdec would put a minus sign into the pattern after the point; the clamp turns -1
  // into 0.
  const int decimals = std::clamp<int>(variables.dimdec, 0, 16);
  const std::u16string pattern = u"%." + base::format(u"%d", decimals) + u"f";
  return OdString(base::format(pattern, length * variables.dimlfac) + variables.dimpost);
}

// World length of one pixel. The denser of the two directions counts, so 50 and 40 pixels per unit
// give 1 / 50 = 0.02; with no positive density 0.001 stands in and nothing is divided by zero.
double pixelSizeAt(const OdGiViewport& viewport, const OdGePoint3d& point) {
  const OdGeVector2d pixels = viewport.pixelsPerUnit(point, true);
  const double larger = std::max(pixels.x, pixels.y);
  return larger > 0.0 ? 1.0 / larger : 0.001;
}

// Turns the dimension's plane towards the camera. The elevation is the distance along n from the
// world origin to the plane through the camera target: with n along Z and the target at z = 5 it
// is 5.
void faceViewer(OdDbDimension& dimension, const OdGiViewport& viewport, double pixelSize) {
  const OdGeVector3d n = viewport.viewDirection();
  const OdGePlane targetPlane(viewport.cameraTarget(), n);
  OdGePoint3d projected;
  const double elevation =
      targetPlane.project(OdGePoint3d::kOrigin, n, projected) ? (projected - OdGePoint3d::kOrigin).dotProduct(n) : 0.0;
  dimension.setNormal(n);
  dimension.setElevation(elevation);
  dimension.setDimtxt(kDimensionTextPixels * pixelSize);
  dimension.setDimtad(0);
}

void layOutAlignedDimension(OdDbAlignedDimension& dimension, const OdGePoint3d& start, const OdGePoint3d& end,
                            const OdGiViewport& viewport, double pixelSize) {
  faceViewer(dimension, viewport, pixelSize);
  const OdGeVector3d d = end - start;
  const OdGePoint3d middle = start + d / 2.0;
  // Perpendicular to both the measured line and the view direction, so the offset shows on the
  // screen. Along X, seen from +Z, it is -Y. Its length is the sine of the angle between the two,
  // so both offsets shrink as the line turns towards the viewer.
  const OdGeVector3d side = d.normal().crossProduct(viewport.viewDirection());
  dimension.setXLine1Point(start);
  dimension.setXLine2Point(end);
  dimension.setDimLinePoint(middle + side * (kDimensionLinePixels * pixelSize));
  dimension.useSetTextPosition();
  dimension.setTextPosition(middle + side * (kDimensionTextPixels * pixelSize));
}

}  // namespace cadhost

// Aligned

KyAlignedDimensionDrawable::KyAlignedDimensionDrawable(const OdDbObjectId& dimStyleId)
    : KyDrawableBase(OdGsModel::kOverDrawing), dimension_(styledDimension<OdDbAlignedDimension>(dimStyleId)) {}

KyAlignedDimensionDrawable::~KyAlignedDimensionDrawable() = default;

OdSmartPtr<KyAlignedDimensionDrawable> KyAlignedDimensionDrawable::createObject(const OdDbObjectId& dimStyleId) {
  return drawkit::create<KyAlignedDimensionDrawable>(dimStyleId);
}

void KyAlignedDimensionDrawable::setStartPoint(const OdGePoint3d& point, bool both) {
  start_ = point;
  // With both points equal nothing is drawn until setEndPoint moves the end away.
  if (both) end_ = point;
  invalidateGsModel();
}

void KyAlignedDimensionDrawable::setEndPoint(const OdGePoint3d& point) {
  end_ = point;
  invalidateGsModel();
}

OdGePoint3d KyAlignedDimensionDrawable::startPoint() const { return dimension_->xLine1Point(); }
OdGePoint3d KyAlignedDimensionDrawable::endPoint() const { return dimension_->xLine2Point(); }

void KyAlignedDimensionDrawable::subViewportDraw(OdGiViewportDraw* draw) const {
  // A zero length has no direction to offset the dimension line from, so the entity keeps its last
  // layout.
  if ((end_ - start_).isZeroLength()) return;
  const OdGiViewport& viewport = draw->viewport();
  cadhost::layOutAlignedDimension(*dimension_, start_, end_, viewport,
                                  cadhost::pixelSizeAt(viewport, viewport.cameraLocation()));
  // Layout and text must be set before recomputeDimBlock, since the block it builds is what gets
  // drawn.
  dimension_->setDimensionText(cadhost::dimensionLengthText(start_.distanceTo(end_), dimension_->variables()));
  dimension_->recomputeDimBlock();
  draw->geometry().draw(dimension_.get());
}

// Angular

Ky3PointAngularDimensionDrawable::Ky3PointAngularDimensionDrawable(const OdDbObjectId& dimStyleId,
                                                                   const OdDbObjectId& lineTypeId, OdRgb color)
    : KyDrawableBase(OdGsModel::kOverDrawing),
      dimension_(styledDimension<OdDb3PointAngularDimension>(dimStyleId)),
      lineTypeId_(lineTypeId),
      color_(color) {}

Ky3PointAngularDimensionDrawable::~Ky3PointAngularDimensionDrawable() = default;

OdSmartPtr<Ky3PointAngularDimensionDrawable> Ky3PointAngularDimensionDrawable::createObject(
    const OdDbObjectId& dimStyleId, const OdDbObjectId& lineTypeId, OdRgb color) {
  return drawkit::create<Ky3PointAngularDimensionDrawable>(dimStyleId, lineTypeId, color);
}

void Ky3PointAngularDimensionDrawable::initialize(const OdGePoint3d& center, const OdGeVector3d& axis,
                                                  const OdGeVector3d& firstDirection, bool reset) {
  center_ = center;
  axis_ = axis;
  // A zero direction is stored as it is and later makes subViewportDraw return at once.
  firstDirection_ = firstDirection.isZeroLength() ? firstDirection : firstDirection.normal();
  // Starts the second leg on top of the first, one unit long, so the angle opens from zero.
  // Without reset the earlier end point stays where it was, even if the center moves.
  if (reset) secondEnd_ = center_ + firstDirection_;
  invalidateGsModel();
}

void Ky3PointAngularDimensionDrawable::initialize(const OdGePoint3d& center, const OdGeVector3d& axis,
                                                  const OdGePoint3d& firstPoint, bool reset) {
  // The first point gives a direction only; the drawn length of both legs comes from the second
  // point.
  initialize(center, axis, firstPoint - center, reset);
}

void Ky3PointAngularDimensionDrawable::setSecondDefLineEndPoint(const OdGePoint3d& point) {
  secondEnd_ = point;
  invalidateGsModel();
}

OdGePoint3d Ky3PointAngularDimensionDrawable::centerPoint() const { return dimension_->centerPoint(); }
OdGePoint3d Ky3PointAngularDimensionDrawable::firstDefLineEndPoint() const { return dimension_->xLine1Point(); }
OdGePoint3d Ky3PointAngularDimensionDrawable::secondDefLineEndPoint() const { return dimension_->xLine2Point(); }
OdGePoint3d Ky3PointAngularDimensionDrawable::arcPoint() const { return dimension_->arcPoint(); }

void Ky3PointAngularDimensionDrawable::subViewportDraw(OdGiViewportDraw* draw) const {
  const OdGePoint3d& c = center_;
  OdGeVector3d u1 = firstDirection_, v = secondEnd_ - c;
  if (u1.isZeroLength() || v.isZeroLength()) return;
  const double r = v.length();
  u1 = u1.normal();
  v = v.normal();
  // The first leg is cut to the length of the second. With the center at the origin, first
  // direction X and second end (0, 5, 0), p1 is (5, 0, 0) and the arc point below about (3.54,
  // 3.54, 0).
  const OdGePoint3d p1 = c + u1 * r, p2 = secondEnd_;
  const OdGeVector3d b = u1 + v;
  // Opposite unit vectors cancel out, so at 180 degrees there is no bisector to place the arc on.
  if (b.isZeroLength()) return;

  const KySubEntityTraitsSaver saver(draw);
  if (!lineTypeId_.isNull()) draw->traits().setLineType(lineTypeId_.stub());
  draw->traits().setTrueColor({odRed(color_), odGreen(color_), odBlue(color_)});
  draw->geometry().line(c, p1);
  draw->geometry().line(c, p2);
  const OdGePoint3d a = c + b.normal() * r;
  // The legs are drawn by now; the dimension itself needs three distinct points.
  if (p1.isEqualTo(p2) || a.isEqualTo(p1) || a.isEqualTo(p2)) return;

  const double p = cadhost::pixelSizeAt(draw->viewport(), draw->viewport().cameraLocation());
  dimension_->setCenterPoint(c);
  dimension_->setXLine1Point(p1);
  dimension_->setXLine2Point(p2);
  dimension_->setArcPoint(a);
  dimension_->setDimtxt(cadhost::kDimensionTextPixels * p);
  dimension_->setDimtad(0);
  dimension_->useSetTextPosition();
  // One text height outside the arc, on the bisector.
  dimension_->setTextPosition(a + b.normal() * (cadhost::kDimensionTextPixels * p));
  dimension_->setNormal(axis_);
  dimension_->setElevation(c.z);
  dimension_->recomputeDimBlock();
  draw->geometry().draw(dimension_.get());
}
