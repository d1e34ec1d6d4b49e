// TODO(kit-entities): delete this file, and list utilities.cpp and ducts/dxf_export.cpp, once the text and mesh link.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <base/text.h>
#include <coreentities/helpers/geometric_utilities.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/helpers/utilities.h>
#include <coreentities/modules/coreentities_module.h>
#include <drawkit/entities/mtext.h>

#include <algorithm>

namespace {

using FacetModeler::Contour2D;

// In heights of a capital.
constexpr double kLinePitch = 1.6;
constexpr double kLabelMargin = 0.5;

// Reads the vertices of a faceted copy, so curved edges arrive as straight runs, and maps each 2D
// vertex into space with the origin and the two axes.
std::vector<OdGePoint3d> pointsOf(const Contour2D& contour, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                  const OdGeVector3d& yAxis) {
  // A named local keeps the faceted contour alive while the loop reads its vertices.
  const Contour2D faceted = contour.faceted();
  std::vector<OdGePoint3d> points;
  for (const OdGePoint2d& vertex : faceted.vertices()) {
    points.push_back(KyGeometricUtilities::ToXYZ(vertex, origin, xAxis, yAxis));
  }
  return points;
}

// Changes the traits for what is drawn next, so the caller sets up a KySubEntityTraitsSaver first.
void fillWithAlpha(OdGiTraits& traits, std::uint8_t alpha) {
  traits.setFillType(OdGiFillType::kAlways);
  traits.setTransparency(OdCmTransparency::fromAlpha(alpha));
}

}  // namespace

// The buffer must have room for base::kTextCapacity characters, as that is the limit given to the
// copy. A null buffer is skipped.
void KyUtilities::MapString(std::u16string_view text, char16_t* buffer) {
  if (buffer) base::copyText(buffer, base::kTextCapacity, text);
}

void KyUtilities::DrawPolylineOf(OdGiGeometry& geometry, const Contour2D& contour, const OdGePoint3d& origin,
                                 const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) {
  std::vector<OdGePoint3d> points = pointsOf(contour, origin, xAxis, yAxis);
  if (points.empty()) return;
  // The start is repeated to draw the closing side: a square with four vertices is sent as five
  // points.
  if (contour.isClosed()) points.push_back(points.front());
  geometry.polyline(points);
}

void KyUtilities::DrawShellOf(OdGiGeometry& geometry, const Contour2D& contour, const OdGePoint3d& origin,
                              const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, OdGiEdgeVisibility edges) {
  DrawShellOf(geometry, FacetModeler::Profile2D(contour), origin, xAxis, yAxis, edges);
}

// The first contour becomes the face and the later ones its holes, in one shell with a shared
// vertex list. An outline of 4 points and a hole of 3 use the indices 0 to 3 and 4 to 6.
void KyUtilities::DrawShellOf(OdGiGeometry& geometry, const FacetModeler::Profile2D& profile, const OdGePoint3d& origin,
                              const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, OdGiEdgeVisibility edges) {
  OdGiShell shell;
  for (const Contour2D& contour : profile) {
    // The face list is empty until the outline has been added, so this holds for the first contour
    // alone.
    const bool isOutline = shell.faceList.empty();
    const std::vector<OdGePoint3d> points = pointsOf(contour, origin, xAxis, yAxis);
    if (points.size() < 3) {
      // Without an outline the holes have nothing to lie in, so the whole profile is dropped. A
      // hole that is too small is just left out.
      if (isOutline) return;
      continue;
    }
    std::vector<std::int32_t> corners;
    for (const OdGePoint3d& point : points) {
      // The index is taken before the push, so it is the place the point is about to get.
      corners.push_back(static_cast<std::int32_t>(shell.vertices.size()));
      shell.vertices.push_back(point);
    }
    isOutline ? shell.addFace(corners) : shell.addHole(corners);
  }
  // A closed loop has as many edges as corners, so the vertex count is also the edge count.
  shell.edgeVisibility.assign(shell.vertices.size(), edges);
  if (!shell.vertices.empty()) geometry.shell(shell);
}

void KyUtilities::DrawLabel(OdGiViewportDraw* draw, const std::vector<OdString>& lines, const OdGePoint3d& position,
                            const KyLabelStyle& style) {}

// Draws the line as a filled strip that lies across the view direction, so that its width shows.
void KyUtilities::DrawScaleRefLine(OdGiViewportDraw* draw, const OdGePoint3d& from, const OdGePoint3d& to, double width,
                                   bool withTicks, std::uint8_t alpha) {
  constexpr double kTickLengthInWidths = 8.0;
  const OdGeVector3d across = draw->viewport().viewDirection().crossProduct(to - from);
  // The cross product vanishes when the ends coincide or the line runs along the view direction,
  // and then there is no direction for the width.
  if (across.isZeroLength()) return;
  const OdGeVector3d side = across.normal() * (width / 2);
  if (withTicks) {
    for (const OdGePoint3d& end : {from, to}) {
      // The side vector is half a width long, so a tick is 8 widths from end to end: for width 2
      // it reaches 8 units to either side.
      draw->geometry().line(end - side * kTickLengthInWidths, end + side * kTickLengthInWidths);
    }
  }
  // Starts after the ticks, so they keep the caller's traits and the fill applies to the strip.
  const KySubEntityTraitsSaver saver(draw);
  fillWithAlpha(draw->traits(), alpha);
  draw->geometry().polygon({from - side, to - side, to + side, from + side});
}

KyDxfExportResult coreentitiesModule::kyExportEntityToDxf(const OdDbEntity*, OdDbDatabase*, KyObjectIdMap&, double,
                                                          double) const {
  return KyDxfExportResult::NotHandled;
}
