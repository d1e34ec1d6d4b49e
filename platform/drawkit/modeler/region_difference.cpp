/*
 * Subtracts one set of faces from another with Boost.Geometry, after two shortcuts that need no
 * overlay. Faces go in through `toRegion` and come back through `toContour`, and `isSliver`
 * filters the outcome. The polygon type is counter-clockwise with clockwise holes, which matches
 * Prism::faces, so no contour has to be turned on the way.
 */
#include <algorithm>
#include <utility>

// Boost 1.74 includes some of its own deprecated headers, and says so at every build.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>

#include "platform/drawkit/modeler/prism.h"

namespace FacetModeler {
namespace {

namespace bg = boost::geometry;

using Point = bg::model::d2::point_xy<double>;
using Polygon = bg::model::polygon<Point, /*ClockWise=*/false, /*Closed=*/true>;
using Ring = Polygon::ring_type;
using Region = bg::model::multi_polygon<Polygon>;

// Closed rings repeat their first point at the end, so a square's 4 vertices become 5 points;
// `toContour` drops the repeat. The contour must not be empty.
Ring toRing(const Contour2D& contour) {
  Ring ring;
  for (const OdGePoint2d& vertex : contour.vertices()) ring.emplace_back(vertex.x, vertex.y);
  ring.push_back(ring.front());
  return ring;
}

Region toRegion(const std::vector<Profile2D>& faces) {
  Region region;
  for (const Profile2D& face : faces) {
    Polygon& polygon = region.emplace_back();
    polygon.outer() = toRing(face[0]);
    for (std::size_t hole = 1; hole < face.size(); ++hole) polygon.inners().push_back(toRing(face[hole]));
  }
  return region;
}

Contour2D toContour(const Ring& ring) {
  std::vector<OdGePoint2d> points;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) points.emplace_back(ring[i].x(), ring[i].y());
  return Contour2D::polygon(std::move(points));
}

// A strip of width w and length L has area w * L and perimeter of about 2 * L, so it is a sliver
// up to a width of about twice the tolerance. The absolute value is needed for holes, whose
// clockwise rings have negative area.
template <class Shape>
bool isSliver(const Shape& shape) {
  return std::abs(bg::area(shape)) <= FMGeGbl::gTol.equalPoint() * bg::perimeter(shape);
}

bool isOneOutline(const std::vector<Profile2D>& faces) { return faces.size() == 1 && faces[0].size() == 1; }

}  // namespace

std::vector<Profile2D> regionDifference(const std::vector<Profile2D>& from, const std::vector<Profile2D>& cut) {
  // The two commonest cases need no overlay: an unchanged room, and the opening of a frame.
  if (from == cut) return {};
  if (isOneOutline(from) && isOneOutline(cut) && cut[0][0].isInsideContour(from[0][0])) {
    Contour2D hole = cut[0][0];
    // The outline of `cut` is counter-clockwise, but as a hole it must run clockwise.
    hole.reverse();
    return {Profile2D{from[0][0], hole}};
  }

  Region rest;
  bg::difference(toRegion(from), toRegion(cut), rest);
  std::vector<Profile2D> faces;
  for (const Polygon& polygon : rest) {
    if (isSliver(polygon)) continue;
    Profile2D& face = faces.emplace_back(toContour(polygon.outer()));
    for (const Ring& hole : polygon.inners()) {
      // Without its sliver holes, the face simply runs across them.
      if (!isSliver(hole)) face.append(toContour(hole));
    }
  }
  return faces;
}

}  // namespace FacetModeler
