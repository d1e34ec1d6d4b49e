// How a chain diffuser looks: a grid in a frame for each slot, or in a schematic drawing a symbol beside the duct.
#include <coreentities/database/database.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <coreentities/helpers/utilities.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <drawkit/modeler/profile.h>
#include <ductentities/ducts/chain_diffuser_entity.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ductentities/common/drawing.h"

namespace {

using FacetModeler::Body;
using FacetModeler::Contour2D;
using FacetModeler::Profile2D;

// Of the outer size of a grid, its opening.
constexpr double kOpeningFactor = 0.85;
// The opening is cut into twice as many strips as there are bars, so that bars and gaps have equal
// width.
constexpr int kBars = 5;
// Of the depth of a grid, that of its bars.
constexpr double kBarDepthFactor = 1.0 / 32;
// Of the symbol size: the centre mark, the grid marks' offset, and the angle that fits them into a circle.
constexpr double kCentreMarkFactor = 0.0625;
constexpr double kGridMarkOffsetFactor = 0.16;
constexpr double kGridMarkAngle = 0.16 * std::numbers::pi;
// Of the duct's size across, the slot numbers' height, and how far off the face those seen edge-on stand.
constexpr double kLabelHeightFactor = 0.375;
// Applied to the label's height, not to the duct: 1.125 x 0.375 puts a label about 0.42 of the
// duct's size away from the outlet.
constexpr double kLabelLiftFactor = 1.125;
constexpr std::uint8_t kLabelDiscAlpha = 75;

// The extrusion starts at z = 0, so it is moved back by half its depth to lie centred on the
// grid's plane, as the frame does.
Body prismAlongZ(const Contour2D& outline, double depth) {
  Body bar = Body::extrusion(Profile2D(outline), {0, 0, depth});
  bar.transform(OdGeMatrix3d::translation({0, 0, -depth / 2}));
  return bar;
}

// The frame is a cylinder with a narrower one cut out of it; the bars are then appended as
// separate prisms across the opening.
Body circularGrid(double diameter, double depth, bool withBars) {
  const OdGeLineSeg3d axis(OdGePoint3d(0, 0, -depth / 2), OdGePoint3d(0, 0, depth / 2));
  Body grid = Body::boolOper(FacetModeler::BooleanOperation::kDifference,
                             KyNetElementDrawer::computeCylinderBody(axis, diameter / 2),
                             KyNetElementDrawer::computeCylinderBody(axis, kOpeningFactor * diameter / 2));
  if (!withBars) return grid;
  const double e = kOpeningFactor * diameter / 2;
  // The width of one strip. For a diameter of 0.4 the opening's radius e is 0.17 and g is 0.034.
  // The first bar runs from -0.153 to -0.119 and the last from 0.119 to 0.153, which leaves half a
  // strip free at either rim.
  const double g = 2 * e / (2 * kBars);
  // Half the opening's height at x, so that the bar's corners lie on the rim. The max keeps
  // rounding near the rim from giving the root a negative number.
  const auto halfChord = [e](double x) { return e * std::sqrt(std::max(0.0, 1 - (x / e) * (x / e))); };
  for (int i = 1; i < 2 * kBars; i += 2) {
    const double h = i * g - e - g / 2;
    Contour2D bar = Contour2D::polygon(
        {{h, -halfChord(h)}, {h, halfChord(h)}, {h + g, halfChord(h + g)}, {h + g, -halfChord(h + g)}});
    // The corners above run clockwise, so the outline is turned round before it is extruded.
    if (!bar.isCCW()) bar.reverse();
    grid.append(prismAlongZ(bar, depth * kBarDepthFactor));
  }
  return grid;
}

// Built like the round grid, but with bars as plain rectangles that reach over the whole opening
// across.
Body rectangularGrid(double along, double across, double depth, bool withBars) {
  const OdGeLineSeg3d axis(OdGePoint3d(0, 0, -depth / 2), OdGePoint3d(0, 0, depth / 2));
  Body grid = Body::boolOper(
      FacetModeler::BooleanOperation::kDifference,
      KyNetElementDrawer::computeRectangularParallelepipedBody(axis, along, across, OdGeVector3d::kXAxis),
      KyNetElementDrawer::computeRectangularParallelepipedBody(axis, kOpeningFactor * along, kOpeningFactor * across,
                                                               OdGeVector3d::kXAxis));
  if (!withBars) return grid;
  const double a = kOpeningFactor * along;
  const double b = kOpeningFactor * across;
  // For a length of 0.4 the opening is 0.34 and a strip is 0.034. Bars take the even strips: the
  // first starts at the edge, -0.17, and the last ends at 0.136 with one gap after it.
  const double w = a / (2 * kBars);
  for (int i = 0; i < 2 * kBars; i += 2) {
    const double left = i * w - a / 2;
    grid.append(prismAlongZ(Contour2D::rectangle({left, -b / 2}, {left + w, b / 2}), depth * kBarDepthFactor));
  }
  return grid;
}

/// Where a grid of that position looks out of the duct; zero for none.
OdGeVector3d outwardOf(DiffuserGridPosition position, const Axis2Placement3D& placement) {
  switch (position) {
    case DiffuserGridPosition::Top: return placement.axis();
    case DiffuserGridPosition::Left: return placement.crossDirection();
    case DiffuserGridPosition::Bottom: return -placement.axis();
    case DiffuserGridPosition::Right: return -placement.crossDirection();
    default: return {};
  }
}

}  // namespace

// Gives each enabled slot's grid about the origin, in the slot's own frame; kyGetBodyOCS moves it
// into place. Other slots keep an empty body. Each grid has its own fallback, so one with
// senseless sizes becomes a sphere without spoiling the rest.
std::array<Body, kChainDiffuserSlotCount> KyHVACRSysAirDuctChainDiffuserEntity::computeDiffuserShapes() const {
  assertReadEnabled();
  // A preview, while the diffuser is placed, goes without bars.
  const bool withBars = isPersistent();
  std::array<Body, kChainDiffuserSlotCount> shapes;
  for (std::uint64_t slot : enabledSlots()) {
    const Slot& grid = slots_[slot];
    shapes[slot] = ductentities::bodyOrSphere(*this, [&] {
      switch (grid.shape) {
        case DiffuserGridShape::Circular: return circularGrid(grid.firstDimension, grid.depth, withBars);
        case DiffuserGridShape::Rectangular:
          return rectangularGrid(diffuserDimensionAlongPipe(slot), diffuserDimensionAcrossPipe(slot), grid.depth,
                                 withBars);
        // An empty body is not sound, so a shape without a case also ends up as the sphere.
        default: return Body();
      }
    });
  }
  return shapes;
}

Body KyHVACRSysAirDuctChainDiffuserEntity::kyGetBodyOCS() const {
  std::array<Body, kChainDiffuserSlotCount> shapes = computeDiffuserShapes();
  Body body;
  for (std::uint64_t slot : enabledSlots()) {
    shapes[slot].transform(diffuserMatrixTransform(slot));
    body.append(shapes[slot]);
  }
  return body;
}

OdResult KyHVACRSysAirDuctChainDiffuserEntity::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&,
                                                                 const OdGePoint3d&, const OdGeMatrix3d&,
                                                                 OdArray<OdGePoint3d>& snapPoints) const {
  assertReadEnabled();
  // A diffuser that is still being placed offers no points.
  if (!isPersistent()) return OdResult::kInvalidInput;
  // The other modes succeed but add nothing; this one adds the air outlet of each enabled slot.
  if (mode == OdDb::kOsModeEnd) {
    for (std::uint64_t slot : enabledSlots()) snapPoints.append(diffuserAirOutletLocation(slot));
  }
  return OdResult::kOk;
}

// A cube about the location, which lies on the duct's axis: a grid on a sloping duct or one at 45 degrees in plan
// still lies within it.
OdResult KyHVACRSysAirDuctChainDiffuserEntity::subGetGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  // The largest grid size decides: grids of 0.4 x 0.2 and 0.6 x 0.3 give a cube of 0.6, reaching
  // 0.3 from the location each way. Without enabled slots the minimum remains.
  double side = ductentities::kMinExtentsSide;
  for (std::uint64_t slot : enabledSlots())
    side = std::max({side, diffuserDimensionAlongPipe(slot), diffuserDimensionAcrossPipe(slot)});
  return ductentities::addCube(extents, location(), side);
}

void KyHVACRSysAirDuctChainDiffuserEntity::subViewportDraw(OdGiViewportDraw* draw) const {
  assertReadEnabled();
  {
    // The inner block ends this scope before the search spheres and the base class draw, so that
    // neither works under these traits.
    const ductentities::EntityTraitsScope traits(*this, draw);
    if (ductentities::isSchematic(*this)) {
      schematicShapeDrawing(draw, kyDatabase()->schematicDrawingSymbolNodeDimension4DiffuserJunctionPipeChainGuest());
    } else {
      bodyShapeDrawing(draw);
    }
  }
  for (std::uint64_t slot : enabledSlots())
    ductentities::drawSearchSphere(*this, draw, diffuserAirOutletLocation(slot));
  KyBasePipeChainGuestEntity::subViewportDraw(draw);
}

void KyHVACRSysAirDuctChainDiffuserEntity::bodyShapeDrawing(OdGiViewportDraw* draw) const {
  ductentities::drawWorldBody(*this, draw);
  const std::vector<std::uint64_t> enabled = enabledSlots();
  // With a single grid there is nothing to tell apart, so numbers appear from two slots on, and
  // only while the diffuser is selected.
  if (!selected() || enabled.size() < 2) return;
  for (std::uint64_t slot : enabled) drawSlotNumber(draw, slot);
}

void KyHVACRSysAirDuctChainDiffuserEntity::drawSlotNumber(OdGiViewportDraw* draw, std::uint64_t slot) const {
  const Axis2Placement3D frame = placement();
  const OdGeVector3d outward = outwardOf(slots_[slot].position, frame);
  // A slot without a position has no face to label.
  if (outward.isZeroLength()) return;
  // The smaller side of a rectangular duct sets the label's size, so that it suits the narrow
  // faces as well.
  const double across = hostPipeShape() == PipeSectionShape::Circular
                            ? hostPipeFirstDimension()
                            : std::min(hostPipeFirstDimension(), hostPipeSecondDimension());
  const double height = kLabelHeightFactor * across;
  // Slots count from 0 in the code and from 1 on the screen.
  const OdString text = OdString::format(u"%d", static_cast<int>(slot + 1));
  const OdGePoint3d outlet = diffuserAirOutletLocation(slot);
  const OdGeVector3d toViewer = draw->viewport().viewDirection();
  const OdGeVector3d up = draw->viewport().cameraUpVector();
  const KyColor color = kyEntityCOLORREF();

  // A positive product means that the face looks towards the viewer. Of the other faces, one
  // turned squarely away gets no label.
  if (outward.dotProduct(toViewer) > 0) {
    // Two labels in the face, one on either side of the grid, upright as far as the face allows.
    OdGeVector3d xDirection = frame.refDirection();
    OdGeVector3d yDirection = outward.crossProduct(xDirection);
    // Both directions flip together, which turns the text by half a circle; flipping one alone
    // would mirror it.
    if (yDirection.dotProduct(up) < 0) {
      xDirection = -xDirection;
      yDirection = -yDirection;
    }
    // Half the grid plus half the duct. A grid 0.4 long on a duct of 0.3 gives 0.35, so the
    // label's centre lies 0.15 beyond the grid's edge.
    const double offset = (diffuserDimensionAlongPipe(slot) + across) / 2;
    for (const double side : {-1.0, 1.0}) {
      // The tiny step outward keeps the label from lying exactly in the face.
      const OdGePoint3d centre = outlet + frame.refDirection() * (side * offset) + outward * KyThresholds::Micron;
      KyUtilities::DrawCircleTextLabel(draw, text, centre, color, xDirection, yDirection, height, kLabelDiscAlpha);
    }
  } else if (!outward.isCodirectionalTo(toViewer, KyThresholds::zero_DmTol) &&
             !outward.isCodirectionalTo(-toViewer, KyThresholds::zero_DmTol)) {
    // A face seen edge-on gets one label beside it, in the plane of the screen.
    const OdGePoint3d centre = outlet + outward * (kLabelLiftFactor * height);
    KyUtilities::DrawCircleTextLabel(draw, text, centre, color, up.crossProduct(toViewer), up, height, kLabelDiscAlpha);
  }
}

// Draws, for each enabled slot, a circle or square of the symbol size about the grid's centre, a
// small centre mark with two ticks, and a line to the duct. The grid's real dimensions play no
// part here. The marks on the duct itself follow in gridDrawing.
void KyHVACRSysAirDuctChainDiffuserEntity::schematicShapeDrawing(OdGiViewportDraw* draw, double symbolSize) const {
  const OdDbObjectId viewportId(draw->viewportObjectId());
  const OdGeMatrix3d toView = computeTransformMatrix(viewportId);
  const double mark = kCentreMarkFactor * symbolSize;
  for (std::uint64_t slot : enabledSlots()) {
    // The slot's transform applies first, then the one for this viewport, so the symbol follows
    // any shift of its level.
    const OdGeMatrix3d toWorld = toView * diffuserMatrixTransform(slot);
    const OdGePoint3d centre = toWorld * OdGePoint3d::kOrigin;
    // Made unit length because the symbol's sizes are multiplied onto these directions below.
    const OdGeVector3d x = (toWorld * DEFAULT_REF_DIRECTION).normal();
    const OdGeVector3d normal = (toWorld * DEFAULT_AXIS).normal();
    const OdGeVector3d y = normal.crossProduct(x);
    const double half = symbolSize / 2;
    switch (slots_[slot].shape) {
      case DiffuserGridShape::Circular: draw->geometry().circle(centre, half, normal); break;
      case DiffuserGridShape::Rectangular:
        draw->geometry().polygon({centre - x * half - y * half, centre + x * half - y * half,
                                  centre + x * half + y * half, centre - x * half + y * half});
        break;
      default: break;
    }
    draw->geometry().line(centre, centre + x * mark);
    draw->geometry().line(centre, centre + y * mark);
    draw->geometry().circle(centre, mark, normal);
    // Shifted for the viewport like the symbol, so that both ends of the connecting line belong to
    // the same view.
    const OdGePoint3d onAxis =
        KyViewportHelpers::computeViewportDependentLocation(viewportId, positionOnPipeChainAxis());
    // A symbol that sits on the axis needs no connecting line.
    if (centre.distanceTo(onAxis) > KyThresholds::Cm) draw->geometry().line(centre, onAxis);
  }
  gridDrawing(draw, symbolSize);
}

// Marks each grid on the duct's face with two pairs of crossing lines. The face's centre lies half
// the duct's width or height from the location, and the lines run along the duct and across that
// face.
void KyHVACRSysAirDuctChainDiffuserEntity::gridDrawing(OdGiViewportDraw* draw, double symbolSize) const {
  const Axis2Placement3D frame = placement();
  const OdGeVector3d r = frame.refDirection();
  const OdGeVector3d c = frame.crossDirection();
  const OdGeVector3d n = r.crossProduct(c);
  const double width = hostPipeFirstDimension();
  // A round duct has one size, its diameter, which serves as height too.
  const double height = hostPipeShape() == PipeSectionShape::Circular ? width : hostPipeSecondDimension();
  const OdGePoint3d q =
      KyViewportHelpers::computeViewportDependentLocation(OdDbObjectId(draw->viewportObjectId()), location());
  const double offset = kGridMarkOffsetFactor * symbolSize;
  for (std::uint64_t slot : enabledSlots()) {
    OdGePoint3d centre;
    OdGeVector3d side;
    switch (slots_[slot].position) {
      case DiffuserGridPosition::Top: centre = q + n * (height / 2), side = c; break;
      case DiffuserGridPosition::Left: centre = q + c * (width / 2), side = n; break;
      case DiffuserGridPosition::Bottom: centre = q - n * (height / 2), side = c; break;
      case DiffuserGridPosition::Right: centre = q - c * (width / 2), side = -n; break;
      // Goes on to the next slot, as without a position there is no face to mark.
      default: continue;
    }
    // For a round grid the lines are shortened to stay inside the circle. With a symbol size of 1
    // they reach 0.5 x cos(28.8°), about 0.438; being 0.16 off centre, their ends lie about 0.466
    // from it, within the radius of 0.5.
    const double half =
        symbolSize / 2 * (slots_[slot].shape == DiffuserGridShape::Circular ? std::cos(kGridMarkAngle) : 1.0);
    // One pass on either side of the centre, each drawing one line of both pairs.
    for (const double sign : {-1.0, 1.0}) {
      const OdGePoint3d alongSide = centre + side * (sign * offset);
      draw->geometry().line(alongSide - r * half, alongSide + r * half);
      const OdGePoint3d alongRef = centre + r * (sign * offset);
      draw->geometry().line(alongRef - side * half, alongRef + side * half);
    }
  }
}
