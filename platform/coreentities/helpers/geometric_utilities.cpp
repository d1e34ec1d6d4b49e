/*
 * Offers small vector and contour helpers, of which the search for a point inside a profile is the
 * largest. That search turns the profile into straight edges, lays horizontal scan lines between
 * the vertex heights, pairs up the crossings on each line and keeps the middle of a stretch with
 * the most clearance. The edges of all contours go into one list, so holes need no separate
 * treatment.
 */
#include <coreentities/helpers/geometric_utilities.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using FacetModeler::Contour2D;
using Edges = std::vector<OdGeLineSeg2d>;

Edges closedEdgesOf(const FacetModeler::Profile2D& profile) {
  Edges edges;
  // Works on a copy, as closing and faceting would otherwise alter the caller's profile. Arcs
  // become short straight edges, which the later steps rely on.
  for (Contour2D contour : profile) {
    contour.setClosed();
    contour = contour.faceted();
    for (std::size_t index = 0; index < contour.numEdges(); ++index) edges.push_back(contour.edge(index));
  }
  return edges;
}

/// Heights between those of the vertices: a line at one of them crosses edges only.
std::vector<double> scanHeightsOf(const Edges& edges) {
  std::vector<double> heights;
  // Start points are enough: in a closed contour each vertex starts an edge.
  for (const OdGeLineSeg2d& edge : edges) heights.push_back(edge.startPoint().y);
  std::ranges::sort(heights);

  std::vector<double> between;
  for (std::size_t index = 1; index < heights.size(); ++index) {
    // Heights 0, 0, 5, 10 give 2.5 and 7.5; equal neighbours leave no gap to scan.
    if (heights[index] > heights[index - 1]) between.push_back((heights[index - 1] + heights[index]) / 2);
  }
  return between;
}

std::vector<double> crossingsAt(const Edges& edges, double y) {
  std::vector<double> crossings;
  for (const OdGeLineSeg2d& edge : edges) {
    const OdGePoint2d& from = edge.startPoint();
    const OdGePoint2d& to = edge.endPoint();
    // True just for an edge with its ends on different sides of y, so a horizontal edge never
    // leads to a division by zero. From (0, 0) to (4, 10), y = 5 is crossed at x = 2.
    if ((from.y < y) != (to.y < y)) crossings.push_back(from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y));
  }
  std::ranges::sort(crossings);
  return crossings;
}

double clearanceOf(const Edges& edges, const OdGePoint2d& point) {
  double clearance = std::numeric_limits<double>::max();
  for (const OdGeLineSeg2d& edge : edges) clearance = std::min(clearance, edge.distanceTo(point));
  return clearance;
}

}  // namespace

OdGeVector3d KyGeometricUtilities::ProjectVectorOnPlane(const OdGeVector3d& vector, const OdGeVector3d& normal,
                                                        const OdGeTol& tol) {
  // A zero normal defines no plane, so the vector comes back unchanged.
  return normal.isZeroLength(tol) ? vector : vector.orthoProject(normal);
}

OdGePoint3d KyGeometricUtilities::ToXYZ(const OdGePoint2d& point, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                        const OdGeVector3d& yAxis) {
  return origin + xAxis * point.x + yAxis * point.y;
}

void KyGeometricUtilities::ReverseContour(Contour2D& contour) { contour.reverse(); }

bool KyGeometricUtilities::GetPointInsideClosedContour(const Contour2D& contour, OdGePoint2d& point) {
  return GetPointInsideClosedHoledProfile(FacetModeler::Profile2D(contour), point);
}

bool KyGeometricUtilities::GetPointInsideClosedHoledProfile(const FacetModeler::Profile2D& profile,
                                                            OdGePoint2d& point) {
  // Of the middles of all the stretches that the scan lines spend inside, the one farthest from any wall.
  const Edges edges = closedEdgesOf(profile);
  const double least = FacetModeler::FMGeGbl::gTol.equalPoint();
  // Starting at the tolerance rejects slivers. If no candidate beats it, `point` stays as it was
  // and the result is false.
  double best = least;
  for (const double y : scanHeightsOf(edges)) {
    const std::vector<double> crossings = crossingsAt(edges, y);
    // Crossings alternate between entering and leaving. An outline from 0 to 10 with a hole from 4
    // to 6 gives 0, 4, 6, 10, so the candidates are 2 and 8 and the hole is skipped.
    for (std::size_t exit = 1; exit < crossings.size(); exit += 2) {
      const OdGePoint2d candidate((crossings[exit - 1] + crossings[exit]) / 2, y);
      if (const double clearance = clearanceOf(edges, candidate); clearance > best) {
        best = clearance;
        point = candidate;
      }
    }
  }
  return best > least;
}

bool KyGeometricUtilities::OverlapSegSeg(const OdGeLineSeg3d& first, const OdGeLineSeg3d& second, const OdGeTol& tol) {
  const OdGeLine3d line = first.line();
  if (!line.isOn(second.startPoint(), tol) || !line.isOn(second.endPoint(), tol)) return false;
  const double start = (second.startPoint() - first.startPoint()).dotProduct(first.direction());
  const double end = (second.endPoint() - first.startPoint()).dotProduct(first.direction());
  // Clips the second segment to the first, whichever way it runs. With the first from 0 to 10 and
  // the second from 14 to 6, the overlap is 10 - 6 = 4. Segments that merely touch end to end give
  // 0 and do not count.
  return std::min(std::max(start, end), first.length()) - std::max(std::min(start, end), 0.0) > tol.equalPoint();
}
