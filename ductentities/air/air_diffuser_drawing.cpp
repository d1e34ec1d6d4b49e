/*
 * Builds the solid of an air diffuser and draws it in a viewport. The solid is made in the
 * diffuser's own frame by buildBody(), and the elevation and drawing code then place their copy of
 * it. A viewport shows either a flat schematic symbol or the solid, with a marker for the link on
 * top, and ends with the base class's own drawing. A face that cannot be built is replaced by a
 * sphere, so bad dimensions still leave something to see.
 */
#include <coreentities/database/database.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <drawkit/modeler/contour.h>
#include <drawkit/modeler/profile.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/catalogue/diffuser_catalogue.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ductentities/common/drawing.h"
#include "ductentities/nodes/node_drawing.h"

using FacetModeler::Body;
using FacetModeler::Contour2D;
using FacetModeler::Profile2D;

namespace {

constexpr double kCollarThickness = KyThresholds::Cm;
/// Of the face, what its rim leaves open.
constexpr double kOpeningFactor = 0.85;
// Counts slats and gaps together: every second position is filled, so 20 give 10 slats. Keep it
// even, as the circular face halves it in integer arithmetic.
constexpr int kSlatPositions = 20;
// Like the next factor, a share of the face's height: slats run from 0.9 to 0.93125 of it and so
// stay inside the face.
constexpr double kSlatThicknessFactor = 0.03125;
constexpr double kSlatHeightFactor = 0.9;
constexpr double kMarkerFactor = 0.0625;

/// A box or cylinder of its base shape from `bottom` up along +Z.
Body prism(DiffuserGridShape shape, double first, double second, double bottom, double height) {
  // For a circle `first` is the diameter. `second` counts for a rectangle alone; any other shape
  // becomes a square of side `first`.
  const OdGeLineSeg3d axis(OdGePoint3d(0, 0, bottom), OdGePoint3d(0, 0, bottom + height));
  switch (shape) {
    case DiffuserGridShape::Circular: return KyNetElementDrawer::computeCylinderBody(axis, first / 2);
    case DiffuserGridShape::Rectangular:
      return KyNetElementDrawer::computeRectangularParallelepipedBody(axis, first, second, OdGeVector3d::kXAxis);
    default: return KyNetElementDrawer::computeRectangularParallelepipedBody(axis, first, first, OdGeVector3d::kXAxis);
  }
}

/// The slats across X in the opening of the face, at 0.9 of its height.
Body slats(DiffuserGridShape shape, double first, double second, double bottom, double height) {
  std::vector<Contour2D> strips;
  if (shape == DiffuserGridShape::Circular) {
    const double r = kOpeningFactor * first / 2;
    const double w = r / (kSlatPositions / 2);
    // Half the chord at x, which puts the corners of each strip on the circle. Clamping keeps a
    // rounding error at the edge from giving the root of a negative number.
    auto rim = [r](double x) { return std::sqrt(std::max(0.0, r * r - x * x)); };
    for (int i = 1; i < kSlatPositions; i += 2) {
      // Strips are centred on odd positions. A face of 400 has r = 170 and w = 17, so they run
      // from -161.5 to -144.5 at first and from 144.5 to 161.5 at last.
      const double x0 = i * w - r - w / 2;
      const double x1 = x0 + w;
      strips.push_back(Contour2D::polygon({{x0, -rim(x0)}, {x1, -rim(x1)}, {x1, rim(x1)}, {x0, rim(x0)}}));
    }
  } else {
    const double a = kOpeningFactor * first;
    const double b = kOpeningFactor * (shape == DiffuserGridShape::Rectangular ? second : first);
    const double w = a / kSlatPositions;
    for (int i = 0; i < kSlatPositions; i += 2) {
      // Even positions start flush with the rim: for 400, a = 340 and w = 17, so the first strip
      // covers -170 to -153 and the last 136 to 153.
      const double x0 = i * w - a / 2;
      strips.push_back(Contour2D::rectangle({x0, -b / 2}, {x0 + w, b / 2}));
    }
  }
  Body all;
  for (Contour2D& strip : strips) {
    Body slat = Body::extrusion(Profile2D(std::move(strip)), OdGeVector3d::kZAxis * (height * kSlatThicknessFactor));
    // A failed extrusion ends the loop, but the slats made so far are kept.
    if (slat.isNull()) break;
    slat.transform(OdGeMatrix3d::translation(OdGeVector3d::kZAxis * (bottom + kSlatHeightFactor * height)));
    all.append(slat);
  }
  return all;
}

}  // namespace

/// In the diffuser's frame, with the air flowing out along +Z: the collar of its product, then the face.
FacetModeler::Body KyHVACRSysAirDiffuserEntity::buildBody(bool withSlats) const {
  const KyColor color = ductentities::opaque(kyEntityCOLORREF());
  Body collar;
  if (const KyHVACRAirDiffuserAppObj* product = appComponent()) {
    const double first = product->kyOutletFirstDimension();
    const double second =
        product->kyOutletShape() == DiffuserGridShape::Rectangular ? product->kyOutletSecondDimension() : first;
    if (first > 0 && second > 0) collar = prism(product->kyOutletShape(), first, second, 0.0, kCollarThickness);
  }
  // The face stands on the collar and both share depth_. Without a collar the face gets the full
  // depth; with one, a depth no greater than the collar leaves h at zero or below, and the sphere
  // takes over.
  const double bottom = collar.isNull() ? 0.0 : kCollarThickness;
  const double h = depth_ - bottom;

  Body face;
  try {
    const bool rectangular = shape_ == DiffuserGridShape::Rectangular;
    if (first_ > 0 && h > 0 && (!rectangular || second_ > 0)) {
      const Body outer = prism(shape_, first_, second_, bottom, h);
      // Same height as the outer prism, so the cut goes right through and leaves a rim: a width of
      // 400 gives an opening of 340 and walls of 30.
      const Body opening = prism(shape_, kOpeningFactor * first_, kOpeningFactor * second_, bottom, h);
      if (!outer.isNull() && !opening.isNull()) {
        face = Body::boolOper(FacetModeler::BooleanOperation::kDifference, outer, opening);
        face.setColor(color);
      }
      if (withSlats && !face.isNull()) {
        Body bars = slats(shape_, first_, second_, bottom, h);
        bars.setColor(ductentities::halved(color));
        face.append(bars);
      }
    }
  } catch (const OdError&) {
    // Drops the whole face, even if the error came while adding slats, so that the sphere below
    // replaces it.
    face = Body();
  }
  if (!ductentities::isSound(face)) {
    face = KyNetElementDrawer::computeSphereBody(OdGePoint3d(0, 0, bottom), KyNetElementDrawer::DEFAULT_RADIUS);
    face.setColor(color);
  }
  // Added after the soundness check, so a product's collar remains even when the face has become a
  // sphere.
  if (!collar.isNull()) {
    collar.setColor(color);
    face.append(collar);
  }
  return face;
}

FacetModeler::Body KyHVACRSysAirDiffuserEntity::kyGetBodyOCS() const {
  assertReadEnabled();
  return buildBody(true);
}

double KyHVACRSysAirDiffuserEntity::computeEntityRelElevation() const {
  assertReadEnabled();
  // Slats lie within the rim and the height of the face, so leaving them out saves work without
  // moving the highest or lowest point.
  Body body = buildBody(false);
  // Placed before measuring, so a tilted diffuser gives its extremes in world Z: 3 and 5 make a
  // middle of 4.
  body.transform(placement().OCStoWCS());
  if (body.vertices().empty()) return 0.0;
  const auto [lowest, highest] = std::ranges::minmax(body.vertices(), {}, &OdGePoint3d::z);
  switch (referenceElevation_) {
    case DiffuserReferenceElevation::Top: return highest.z;
    case DiffuserReferenceElevation::Middle: return (highest.z + lowest.z) / 2;
    case DiffuserReferenceElevation::Bottom: return lowest.z;
    default: return 0.0;
  }
}

// Drawing.

namespace {

// The plane of the symbol in the diffuser's frame; its normal is the axis.
const OdGeVector3d kSymbolU = KyHVACRSysAirDiffuserEntity::DEFAULT_REF_DIRECTION;
const OdGeVector3d kSymbolV =
    KyHVACRSysAirDiffuserEntity::DEFAULT_AXIS.crossProduct(KyHVACRSysAirDiffuserEntity::DEFAULT_REF_DIRECTION).normal();
const OdGeVector3d kSymbolNormal = KyHVACRSysAirDiffuserEntity::DEFAULT_AXIS;

}  // namespace

void KyHVACRSysAirDiffuserEntity::subViewportDraw(OdGiViewportDraw* draw) const {
  {
    // The enclosing block ends this scope before the search sphere and the base class draw.
    const ductentities::EntityTraitsScope traits(*this, draw);
    if (ductentities::isSchematic(*this)) {
      const double size = kyDatabase()->schematicDrawingSymbolNodeDimension4DiffuserJunctionPipeChainGuest();
      drawSchematicSymbol(draw, size);
      drawLinkMarker(draw, size * kMarkerFactor);
    } else if (drawBody(draw)) {
      // Reached when a sound body was drawn; otherwise there is no marker either.
      drawLinkMarker(draw, kMarkerFactor * largestDimension());
    }
  }
  ductentities::drawSearchSphere(*this, draw, diffuserAirLocationLocation());
  KyBaseNetworkLeafNodeEntity::subViewportDraw(draw);
}

void KyHVACRSysAirDiffuserEntity::drawSchematicSymbol(OdGiViewportDraw* draw, double size) const {
  const OdGeMatrix3d toView = computeTransformMatrix(draw->viewportObjectId());
  const OdGiTransformScope inView(draw->geometry(), toView);
  const double half = size / 2;
  const OdGePoint3d o = OdGePoint3d::kOrigin;
  const bool circular = shape_ == DiffuserGridShape::Circular;
  if (circular) {
    draw->geometry().circle(o, half, kSymbolNormal);
  } else {
    const OdGeVector3d u = kSymbolU * half;
    const OdGeVector3d v = kSymbolV * half;
    draw->geometry().polyline({o - u - v, o + u - v, o + u + v, o - u + v, o - u - v});
  }
  const KyColor dark = ductentities::halved(kyEntityCOLORREF());
  draw->traits().setTrueColor({redOf(dark), greenOf(dark), blueOf(dark)});
  for (int i = 1; i < kSlatPositions; i += 2) {
    // For size 400 the lines stand at -180, -140 and so on to 180. In a circle the outermost reach
    // about 87 to either side, in a square the full 200.
    const double x = size / kSlatPositions * i - half;
    const double reach = circular ? std::sqrt(std::max(0.0, half * half - x * x)) : half;
    draw->geometry().line(o + kSymbolU * x - kSymbolV * reach, o + kSymbolU * x + kSymbolV * reach);
  }
  // Puts back the entity's colour after the darker slat lines, for whatever is drawn next.
  const KyColor color = kyEntityCOLORREF();
  draw->traits().setTrueColor({redOf(color), greenOf(color), blueOf(color)});
}

/// A preview shows the plain body.
bool KyHVACRSysAirDiffuserEntity::drawBody(OdGiViewportDraw* draw) const {
  Body body = buildBody(isPersistent());
  if (!ductentities::isSound(body)) return false;
  body.transform(computeTransformMatrix(draw->viewportObjectId()));
  KyNetElementDrawer::drawBody(draw, body);
  return true;
}

/// Red until a chain is linked.
void KyHVACRSysAirDiffuserEntity::drawLinkMarker(OdGiViewportDraw* draw, double size) const {
  const KyColor ink = linkedPipeChainId().isNull() ? ductentities::kUnlinkedColor : kyEntityCOLORREF();
  const KySubEntityTraitsSaver saved(draw);
  draw->traits().setTrueColor({redOf(ink), greenOf(ink), blueOf(ink)});
  const OdGiTransformScope inView(draw->geometry(), computeTransformMatrix(draw->viewportObjectId()));
  // Moved along the axis so that the marker does not share a plane with the symbol, which is drawn
  // through the origin.
  ductentities::drawLinkMarker(draw, OdGePoint3d::kOrigin + kSymbolNormal * KyThresholds::Mm, size, kSymbolU, kSymbolV,
                               kSymbolNormal);
}

/// Its diagonal is how far the diffuser reaches for a room.
OdResult KyHVACRSysAirDiffuserEntity::subGetGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  return ductentities::addCube(extents, location(), largestDimension());
}
