/*
 * Treats a set of closed contours as a region by the even-odd rule: a contour inside an even
 * number of others is an outline, one inside an odd number is a hole. `depthOf` counts that
 * nesting, and `area` and `getFaces` build on it, so the order and direction of the contours don't
 * matter to them. The nesting is meaningful only if contours don't cross, which `isValidRegion`
 * checks.
 */
#include <drawkit/modeler/profile.h>

namespace FacetModeler {
namespace {

// One vertex is enough to test, because contours that don't cross lie wholly inside or wholly
// outside each other.
bool encloses(const Contour2D& outer, const Contour2D& inner) {
  return &outer != &inner && !inner.isEmpty() && outer.area() > inner.area() && outer.contains(inner.vertex(0));
}

/// How many of the profile's contours lie around this one.
std::size_t depthOf(const Contour2D& contour, const Profile2D& profile) {
  std::size_t depth = 0;
  for (const Contour2D& other : profile) depth += encloses(other, contour);
  return depth;
}

// Comparing area with length rejects thin strips: at a tolerance of 0.01, a 10 by 0.01 strip has
// area 0.1, below 0.01 * 20.02, and fails.
bool boundsAnArea(const Contour2D& contour, const OdGeTol& tol) {
  return contour.numVerts() >= 3 && contour.isClosed() && contour.area() > tol.equalPoint() * contour.length() &&
         !contour.isSelfIntersecting(tol);
}

Contour2D oriented(Contour2D contour, Orientation orientation) {
  contour.setOrientation(orientation);
  return contour;
}

}  // namespace

bool Profile2D::erase(std::size_t index) {
  if (index >= size()) return false;
  contours_.erase(contours_.begin() + index);
  return true;
}

double Profile2D::area() const {
  double total = 0;
  // Nested squares of area 100, 36 and 4 have depths 0, 1 and 2, which gives 100 - 36 + 4 = 68.
  for (const Contour2D& contour : contours_) total += depthOf(contour, *this) % 2 ? -contour.area() : contour.area();
  return total;
}

bool Profile2D::contains(const OdGePoint2d& point, bool* onBoundary, const OdGeTol& tol) const {
  bool inside = false;
  bool border = false;
  for (const Contour2D& contour : contours_) {
    // Each contour around the point flips the answer, so a point within two nested contours is in
    // the hole. A point on a border counts as contained, whatever the flips so far.
    inside ^= contour.contains(point, &border, tol);
    if (border) break;
  }
  if (onBoundary) *onBoundary = border;
  return inside || border;
}

bool Profile2D::isValidRegion(const OdGeTol& tol) const {
  for (std::size_t i = 0; i < size(); ++i) {
    if (!boundsAnArea(contours_[i], tol)) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (contours_[i].intersects(contours_[j], tol)) return false;
    }
  }
  return !empty();
}

bool Profile2D::getFaces(std::vector<Profile2D>& faces, const OdGeTol& tol) const {
  faces.clear();
  if (!isValidRegion(tol)) return false;
  std::vector<std::size_t> depths;
  for (const Contour2D& contour : contours_) depths.push_back(depthOf(contour, *this));
  for (std::size_t outline = 0; outline < size(); ++outline) {
    if (depths[outline] % 2) continue;
    Profile2D& face = faces.emplace_back(oriented(contours_[outline], Orientation::kCounterClockwise));
    for (std::size_t hole = 0; hole < size(); ++hole) {
      // Only holes directly inside the outline belong to it; an island within a hole has an even
      // depth and becomes a face of its own.
      if (depths[hole] == depths[outline] + 1 && encloses(contours_[outline], contours_[hole])) {
        face.append(oriented(contours_[hole], Orientation::kClockwise));
      }
    }
  }
  return true;
}

}  // namespace FacetModeler
