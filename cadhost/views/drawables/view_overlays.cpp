/*
 * Draws three aids for working in a view: a grid with axes on the UCS plane, a cross-shaped
 * cursor, and the outline and name of the current level. Grid and cursor both start from
 * ucsPlaneViewOf, which gathers the plane, its transforms and the visible part of it for the
 * viewport being drawn. View data is read anew at each draw, so one drawable can serve viewports
 * with different planes and cameras.
 */
#include <cadhost/document/document.h>
#include <cadhost/views/view.h>
#include <cadhost/views/view_overlays.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/helpers/utilities.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <drawkit/database/block_table.h>
#include <drawkit/graphics/abstract_view.h>
#include <drawkit/modeler/contour.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// The UCS plane of the viewport being drawn, and the part of it that the view shows.
struct UcsPlaneView {
  OdGePlane plane;
  OdGeMatrix3d toPlane;
  OdGeMatrix3d toWorld;
  OdGeVector3d viewDirection;
  OdGeExtents3d visible;  // In plane coordinates; invalid when no corner of the view meets the plane.
  OdDbAbstractViewportData::Grid grid;
  // When null, the view direction comes from the viewport and the adaptive grid spacing is
  // skipped.
  const OdGsView* gsView = nullptr;
};

// Gives nothing when the viewport object cannot be opened, and the callers then draw nothing.
std::optional<UcsPlaneView> ucsPlaneViewOf(const OdGiViewportDraw& draw) {
  const OdDbObjectPtr viewport = OdDbObjectId(draw.viewportObjectId()).openObject();
  if (!viewport) return std::nullopt;
  const OdDbAbstractViewportDataPtr protocol(viewport.get());
  UcsPlaneView result;
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  protocol->getUcs(viewport, origin, xAxis, yAxis);
  result.plane = OdGePlane(origin, xAxis, yAxis);
  result.toPlane = OdGeMatrix3d::worldToPlane(result.plane);
  result.toWorld = OdGeMatrix3d::planeToWorld(result.plane);
  result.grid = protocol->grid(viewport);
  result.gsView = protocol->gsView(viewport);
  const OdGiViewport& port = draw.viewport();
  result.viewDirection =
      result.gsView ? (result.gsView->position() - result.gsView->target()).normal() : port.viewDirection();

  const OdGiViewport::Corners corners = port.corners();
  const std::array<OdGePoint3d, 4> eyeCorners = {OdGePoint3d(corners.lowerLeft.x, corners.lowerLeft.y, 0.0),
                                                 OdGePoint3d(corners.upperRight.x, corners.lowerLeft.y, 0.0),
                                                 OdGePoint3d(corners.upperRight.x, corners.upperRight.y, 0.0),
                                                 OdGePoint3d(corners.lowerLeft.x, corners.upperRight.y, 0.0)};
  const OdGeMatrix3d eyeToWorld = port.eyeToWorld();
  for (const OdGePoint3d& corner : eyeCorners) {
    OdGePoint3d onPlane;
    // Each corner of the view is carried along the view direction onto the plane; seen edge-on,
    // the plane is missed and the box stays invalid. The box follows the UCS axes, so in a turned
    // view it covers more than the screen shows.
    if (result.plane.project(eyeToWorld * corner, result.viewDirection, onPlane)) {
      result.visible.addPoint(result.toPlane * onPlane);
    }
  }
  return result;
}

struct GridColors {
  OdCmEntityColor major;
  OdCmEntityColor minor;
};

constexpr GridColors kPlainGrid{{80, 90, 120}, {40, 45, 60}};
constexpr GridColors kOrthogonalGrid{{160, 10, 120}, {80, 5, 60}};

// X is red, Y green and Z blue. The lengths are in world units, so a caller wanting pixels
// multiplies by the pixel size.
void drawAxes(OdGiViewportDraw& draw, const UcsPlaneView& view, double xLength, double yLength, double zLength) {
  OdGiGeometry& geometry = draw.geometry();
  const OdGePoint3d& origin = view.plane.origin();
  draw.traits().setTrueColor({255, 0, 0});
  geometry.line(origin, origin + view.plane.xAxis() * xLength);
  draw.traits().setTrueColor({0, 255, 0});
  geometry.line(origin, origin + view.plane.yAxis() * yLength);
  draw.traits().setTrueColor({0, 0, 255});
  geometry.line(origin, origin + view.plane.normal() * zLength);
}

bool isMajorLine(double coordinate, double period) {
  // A major count of 0 gives a period of 0, and then no line is major.
  if (period <= 0.0) return false;
  const double remainder = std::fabs(std::fmod(coordinate, period));
  // Stepping adds up rounding, so a multiple may fall just short: 49.999999 with a period of 50
  // leaves 49.999999, which the second test accepts.
  return remainder < 1e-5 || std::fabs(remainder - period) < 1e-5;
}

// Too many lines is no grid: past this the lines would be under a pixel apart.
constexpr double kMaxLinesPerAxis = 5000.0;

}  // namespace

OdSmartPtr<KyGrid> KyGrid::createObject() { return drawkit::create<KyGrid>(); }

void KyGrid::ShowOrthogonal(bool orthogonal) {
  // Selects the colours only; spacing and extent do not depend on it.
  orthogonal_ = orthogonal;
  invalidateGsModel();
}

void KyGrid::subViewportDraw(OdGiViewportDraw* draw) const {
  std::optional<UcsPlaneView> view = ucsPlaneViewOf(*draw);
  if (!view || !view->grid.enabled) return;
  const KySubEntityTraitsSaver saver(draw);
  draw->traits().setSelectionFlags(1);

  // Cosine of the angle between view direction and plane normal: 1 face-on, 0 edge-on. At 0.3 or
  // less, about 73 degrees off and beyond, the minor lines go; at 0.15, about 81 degrees, only the
  // axes remain.
  const double c = std::fabs(view->viewDirection.dotProduct(view->plane.normal()));
  const OdGeVector2d pixel = GetPixelSize(draw->viewport());
  double sx = view->grid.increments.x;
  double sy = view->grid.increments.y;
  // A spacing that is not above 0 could never be stepped through.
  if (!view->visible.isValidExtents() || c <= 0.15 || !(sx > 0.0) || !(sy > 0.0)) {
    drawAxes(*draw, *view, 10.0 * pixel.x, 10.0 * pixel.y, 50.0 * pixel.x);
    return;
  }
  if (view->grid.adaptive && view->gsView) {
    const OdGeMatrix3d toDevice = view->gsView->worldToDeviceMatrix();
    // Length on the device of one cell's diagonal. If a spacing of 1 measures 0.5, two steps bring
    // it to 12.5 and the spacing to 25; both directions grow together, so the cell keeps its
    // shape.
    const auto onScreen = [&] { return (toDevice * OdGeVector3d(sx, sy, 0.0)).length(); };
    // The finite checks end the loop when the length stays at 0 however large the spacing gets.
    while (onScreen() < 10.0 && std::isfinite(sx) && std::isfinite(sy)) {
      sx *= 5.0;
      sy *= 5.0;
    }
  }
  const OdGeExtents3d& area = view->visible;
  // Rounding outwards to whole multiples makes the lines pass through the UCS origin and cover the
  // visible area: 3.2 to 17 with a spacing of 5 becomes 0 to 20.
  const double x0 = std::floor(area.minPoint().x / sx) * sx, x1 = std::ceil(area.maxPoint().x / sx) * sx;
  const double y0 = std::floor(area.minPoint().y / sy) * sy, y1 = std::ceil(area.maxPoint().y / sy) * sy;
  // True when either range spans zero, so that at least one of the two axes can be in view.
  const bool originInView = (y0 < 0.0 && 0.0 < y1) || (x0 < 0.0 && 0.0 < x1);
  const GridColors& colors = orthogonal_ ? kOrthogonalGrid : kPlainGrid;
  const int major = view->grid.major;
  OdGiGeometry& geometry = draw->geometry();
  const auto planeLine = [&](double ax, double ay, double bx, double by, bool isMajor) {
    draw->traits().setTrueColor(isMajor ? colors.major : colors.minor);
    geometry.line(view->toWorld * OdGePoint3d(ax, ay, 0.0), view->toWorld * OdGePoint3d(bx, by, 0.0));
  };
  // Beyond the limit the lines are left out, but the axes below are still drawn.
  if ((x1 - x0) / sx <= kMaxLinesPerAxis && (y1 - y0) / sy <= kMaxLinesPerAxis) {
    for (double x = x0; x <= x1; x += sx) {
      const bool isMajor = isMajorLine(x, major * sx);
      if (!isMajor && c <= 0.3) continue;
      // The line lying on the Y axis stops two pixels before the origin, which leaves the positive
      // half to the green axis line. The loop over y does the same for X.
      const double end = (std::fabs(x) <= 2.0 * pixel.x && y0 < 0.0 && 0.0 < y1) ? -2.0 * pixel.y : y1;
      planeLine(x, y0, x, end, isMajor);
    }
    for (double y = y0; y <= y1; y += sy) {
      const bool isMajor = isMajorLine(y, major * sy);
      if (!isMajor && c <= 0.3) continue;
      const double end = (std::fabs(y) <= 2.0 * pixel.y && x0 < 0.0 && 0.0 < x1) ? -2.0 * pixel.x : x1;
      planeLine(x0, y, end, y, isMajor);
    }
  }
  if (originInView) drawAxes(*draw, *view, std::fabs(x1), std::fabs(y1), 50.0 * pixel.x);
}

OdSmartPtr<KyMouseCursor> KyMouseCursor::createObject() { return drawkit::create<KyMouseCursor>(); }

void KyMouseCursor::setValue(const OdGePoint3d& point) {
  point_ = point;
  invalidateGsModel();
}

void KyMouseCursor::subViewportDraw(OdGiViewportDraw* draw) const {
  if (!isVisible()) return;
  const std::optional<UcsPlaneView> view = ucsPlaneViewOf(*draw);
  if (!view) return;
  const KySubEntityTraitsSaver saver(draw);
  OdGiTraits& traits = draw->traits();
  traits.setColorIndex(7);
  traits.setFillType(OdGiFillType::kAlways);
  if (draw->regenType() == OdGiRegenType::kStandardDisplay) traits.setDrawFlags(traits.drawFlags() | 0x10);

  const OdGeVector2d pixel = GetPixelSize(draw->viewport());
  // The arms are 20 pixels long, and k is half a pixel, so they are one pixel thick.
  const double W = 20.0 * pixel.x, H = 20.0 * pixel.y, k = std::min(pixel.x, pixel.y) / 2.0;
  // The height w above the plane is kept, so the cursor lies parallel to the UCS plane at the
  // point's own height rather than being dropped onto it.
  const OdGePoint3d p = view->toPlane * point_;
  const double u = p.x, v = p.y, w = p.z;
  const auto world = [&](double x, double y) { return view->toWorld * OdGePoint3d(x, y, w); };
  // Twelve corners of a plus sign in one closed outline, clockwise from the left side of the upper
  // arm.
  draw->geometry().polygon({world(u - k, v + k), world(u - k, v + k + H), world(u + k, v + k + H), world(u + k, v + k),
                            world(u + k + W, v + k), world(u + k + W, v - k), world(u + k, v - k),
                            world(u + k, v - k - H), world(u - k, v - k - H), world(u - k, v - k),
                            world(u - k - W, v - k), world(u - k - W, v + k)});
  // The cross needs no visible area; the guide lines do, because they run to its edges.
  if (!view->visible.isValidExtents()) return;
  // Set after the cross, so the line type affects just the guide lines.
  if (!lineTypeId_.isNull()) traits.setLineType(lineTypeId_.stub());
  const OdGeExtents3d& area = view->visible;
  OdGiGeometry& geometry = draw->geometry();
  // The guide lines keep clear of the cross: at one unit per pixel an arm ends 20.5 from the point
  // and the line begins at 24.6.
  geometry.line(world(u, area.minPoint().y), world(u, v - 1.2 * (k + H)));
  geometry.line(world(u, v + 1.2 * (k + H)), world(u, area.maxPoint().y));
  geometry.line(world(area.minPoint().x, v), world(u - 1.2 * (k + W), v));
  geometry.line(world(u + 1.2 * (k + W), v), world(area.maxPoint().x, v));
}

OdSmartPtr<KyCurrentLevelFootPrint> KyCurrentLevelFootPrint::createObject(const KyView* view) {
  return drawkit::create<KyCurrentLevelFootPrint>(view);
}

void KyCurrentLevelFootPrint::subViewportDraw(OdGiViewportDraw* draw) const {
  if (!isVisible() || !view_) return;
  KyDbDatabase* database = view_->Document()->Database();
  if (!database) return;
  const OdDbObjectId levelId = database->kyGetCurrentLevelId();
  const auto level = levelId.openAs<KyBaseLevelObject>();
  if (!level) return;
  const OdDbObjectId viewportId(draw->viewportObjectId());
  // The elevation depends on the viewport, so it is computed at each draw and not kept.
  const double elevation = KyViewportHelpers::computeViewportDependentLevelElevation(viewportId, levelId);

  const OdDbObjectPtr modelSpace = database->getModelSpaceId().openObject();
  const OdDbBlockTableRecordPtr block(modelSpace.get());
  OdGeExtents3d extents;
  OdGePoint2d corner(0.0, 0.0);
  // An empty model space, or one without valid extents, gets this rectangle at the origin.
  double width = 10.0, height = 15.0;
  if (block && block->getGeomExtents(extents) == OdResult::kOk && extents.isValidExtents()) {
    extents.expandBy(1.0);
    corner = {extents.minPoint().x, extents.minPoint().y};
    // A small model still gets a readable outline: widened extents of 6 by 32 give 10 by 32. The
    // extra size goes to the right and upwards, as the corner stays at the minimum point.
    width = std::max(extents.diagonal().x, 10.0);
    height = std::max(extents.diagonal().y, 15.0);
  }
  const FacetModeler::Contour2D contour = FacetModeler::Contour2D::polygon(
      {corner, {corner.x + width, corner.y}, {corner.x + width, corner.y + height}, {corner.x, corner.y + height}});
  const OdGePoint3d origin(0.0, 0.0, elevation);
  {
    // The inner scope ends the red colour before the level name is drawn.
    const KySubEntityTraitsSaver saver(draw);
    draw->traits().setTrueColor({255, 0, 0});
    KyUtilities::DrawPolylineOf(draw->geometry(), contour, origin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  }
  const OdGiViewport& port = draw->viewport();
  const OdGeVector2d pixels = port.pixelsPerUnit(port.cameraLocation(), true);
  const double larger = std::max(pixels.x, pixels.y);
  // Without a pixel density no text height can be worked out, so the name is left out and the
  // outline stays.
  if (!(larger > 0.0)) return;
  const OdGePoint3d position(corner.x, corner.y, elevation);
  OdGeVector3d normal = OdGeVector3d::kZAxis, direction = OdGeVector3d::kXAxis;
  // Outside a 3D view the name faces the camera, and up cross normal gives the screen's right: Y
  // cross Z is X. In a 3D view it lies flat at the level's elevation.
  if (KyViewportHelpers::getViewportViewType(viewportId) != ViewType::View3D) {
    normal = port.viewDirection();
    direction = port.cameraUpVector().crossProduct(normal).normal();
  }
  // Twelve pixels high: at 40 pixels per unit the height is 0.3.
  draw->geometry().text(position, normal, direction, level->name(), OdGiTextStyle{.height = 12.0 / larger});
}
