#include <drawkit/geometry/line.h>
#include <drawkit/modeler/body.h>
#include <drawkit/runtime/error.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/drawkit/modeler/convex_solid.h"
#include "platform/drawkit/modeler/prism.h"

namespace FacetModeler {
namespace {

constexpr double kTolerance = FMGeGbl::gTol.equalPoint();

/// The directions along which the body might be a prism, the likeliest first. Walls are plain quadrilaterals, so
/// any other face is a cap, unless the body is a box.
std::vector<OdGeVector3d> possibleAxes(const Body& body) {
  constexpr std::size_t kFacesOfBox = 6;
  std::vector<OdGeVector3d> axes{OdGeVector3d::kZAxis};
  for (std::size_t face = 0; face < body.faceCount(); ++face) {
    const bool mayBeCap = body.loop(face).size() != 4 || body.loopCount(face) > 1 || body.faceCount() == kFacesOfBox;
    if (mayBeCap && axes.size() <= kFacesOfBox) axes.push_back(body.faceNormal(face));
  }
  return axes;
}

Body prismDifference(const Prism& a, const Prism& b) {
  const double low = std::clamp(b.bottom, a.bottom, a.top);
  const double high = std::clamp(b.top, a.bottom, a.top);
  Prism beside{regionDifference(a.faces, b.faces), a.smoothCorners, low, high};
  beside.smoothCorners.insert(beside.smoothCorners.end(), b.smoothCorners.begin(), b.smoothCorners.end());

  Body rest = beside.toBody();
  rest.append(Prism{a.faces, a.smoothCorners, a.bottom, low}.toBody());
  rest.append(Prism{a.faces, a.smoothCorners, high, a.top}.toBody());
  return rest;
}

Body difference(const Body& a, const Body& b) {
  if (a.isNull() || b.isNull()) return a;
  for (const OdGeVector3d& axis : possibleAxes(a)) {
    const OdGeMatrix3d toLocal = OdGeMatrix3d::worldToPlane(axis);
    const std::optional<Prism> from = Prism::of(a, toLocal);
    const std::optional<Prism> cut = from ? Prism::of(b, toLocal) : std::nullopt;
    if (!cut) continue;
    Body rest = prismDifference(*from, *cut);
    rest.transform(OdGeMatrix3d::planeToWorld(axis));
    rest.setColor(a.faceColor(0));
    return rest;
  }
  throw OdError(OdResult::kNotImplemented, u"The modeler subtracts only prisms along one direction.");
}

/// The part of a region between two values of x and two of its edges, which both run from left to right.
struct Trapezoid {
  double left;
  double right;
  OdGeLineSeg2d lower;
  OdGeLineSeg2d upper;
};

double heightAt(const OdGeLineSeg2d& edge, double x) {
  const OdGeVector2d span = edge.endPoint() - edge.startPoint();
  return edge.startPoint().y + (x - edge.startPoint().x) / span.x * span.y;
}

/// Cuts what lies between `minX` and `maxX` of a face into convex pieces.
std::vector<Trapezoid> trapezoidsOf(const Profile2D& face, double minX, double maxX) {
  std::vector<double> cuts{minX, maxX};
  std::vector<OdGeLineSeg2d> edges;
  for (const Contour2D& contour : face) {
    for (std::size_t i = 0; i < contour.numEdges(); ++i) {
      const OdGePoint2d start = contour.edge(i).startPoint();
      const OdGePoint2d end = contour.edge(i).endPoint();
      edges.push_back(start.x < end.x ? OdGeLineSeg2d(start, end) : OdGeLineSeg2d(end, start));
      if (start.x > minX && start.x < maxX) cuts.push_back(start.x);
    }
  }
  std::ranges::sort(cuts);

  std::vector<Trapezoid> pieces;
  for (std::size_t i = 1; i < cuts.size(); ++i) {
    if (cuts[i] - cuts[i - 1] <= kTolerance) continue;
    const double middle = (cuts[i - 1] + cuts[i]) / 2;
    std::vector<OdGeLineSeg2d> crossed;
    for (const OdGeLineSeg2d& edge : edges) {
      if (edge.startPoint().x < middle && edge.endPoint().x > middle) crossed.push_back(edge);
    }
    std::ranges::sort(crossed, {}, [middle](const OdGeLineSeg2d& edge) { return heightAt(edge, middle); });
    for (std::size_t upper = 1; upper < crossed.size(); upper += 2) {
      pieces.push_back({cuts[i - 1], cuts[i], crossed[upper - 1], crossed[upper]});
    }
  }
  return pieces;
}

/// One shell for each convex piece of the prism that the convex body reaches.
Body overlapOf(const Prism& prism, const Body& convex) {
  ConvexSolid slice(convex);
  slice.cut({0, 0, prism.top}, OdGeVector3d::kZAxis);
  slice.cut({0, 0, prism.bottom}, -OdGeVector3d::kZAxis);

  const OdGeExtents3d reach = convex.extents();
  Body overlap;
  for (const Profile2D& face : prism.faces) {
    for (const Trapezoid& piece : trapezoidsOf(face, reach.minPoint().x, reach.maxPoint().x)) {
      ConvexSolid part = slice;
      part.cut({piece.lower.startPoint(), 0}, {-piece.lower.direction().perpVector(), 0});
      part.cut({piece.upper.startPoint(), 0}, {piece.upper.direction().perpVector(), 0});
      part.cut({piece.left, 0, 0}, -OdGeVector3d::kXAxis);
      part.cut({piece.right, 0, 0}, OdGeVector3d::kXAxis);
      overlap.append(part.toBody());
    }
  }
  return overlap;
}

}  // namespace

Body Body::intersection(const Body& a, const Body& b) {
  // Far above rounding noise, and far below any overlap that matters. A power of two puts halves and quarters, where
  // ties are common, in the middle of a step.
  constexpr double kStepsInWhole = 1 << 24;

  if (!a.extents().intersects(b.extents())) return {};
  for (const auto& [upright, convex] : {std::pair{&a, &b}, {&b, &a}}) {
    const std::optional<Prism> prism = Prism::of(*upright, OdGeMatrix3d::kIdentity);
    if (!prism || !ConvexSolid::isConvex(*convex)) continue;
    Body overlap = overlapOf(*prism, *convex);
    overlap.setColor(a.faceColor(0));
    overlap.volumeStep_ = convex->volume() / kStepsInWhole;
    return overlap.volume() > 0 ? overlap : Body();
  }
  throw OdError(OdResult::kNotImplemented, u"The modeler intersects only an upright prism with a convex body.");
}

Body Body::boolOper(BooleanOperation operation, const Body& a, const Body& b) {
  if (operation == BooleanOperation::kIntersection) return intersection(a, b);
  if (operation == BooleanOperation::kDifference) return difference(a, b);
  Body both = a;
  both.append(b);
  return both;
}

}  // namespace FacetModeler
