/*
 * Builds bodies by sweeping a profile and by facetting a sphere. An extrusion turns its contours
 * into polygons, notes which corners come from smooth curves, and leaves the solid to Prism,
 * upright at first and slanted afterwards. The sphere goes straight to BodyBuilder, with its faces
 * on one common surface so that the edges between them are marked smooth.
 */
#include <drawkit/geometry/angle.h>
#include <drawkit/modeler/body.h>
#include <drawkit/modeler/body_builder.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/drawkit/modeler/prism.h"

namespace FacetModeler {
namespace {

Contour2D withoutRepeatedVertices(const Contour2D& polygon) {
  std::vector<OdGePoint2d> points;
  for (std::size_t i = 0; i < polygon.numEdges(); ++i) {
    // A vertex stays if the edge leaving it is long enough, so of several coinciding vertices the
    // last one survives.
    if (polygon.edge(i).length() > FMGeGbl::gTol.equalPoint()) points.push_back(polygon.vertex(i));
  }
  return Contour2D::polygon(std::move(points));
}

/// Adds the corners of `facets` that are none in `contour`: those within an arc, and those where an arc goes on
/// without a kink.
void addSmoothCorners(const Contour2D& contour, const Contour2D& facets, std::vector<OdGePoint2d>& smooth) {
  constexpr OdGeTol kNoKink(1e-6);
  std::vector<OdGePoint2d> sharp;
  for (std::size_t in = 0; in < contour.numEdges(); ++in) {
    const std::size_t out = (in + 1) % contour.numEdges();
    // The tangent at the end of an arc is its chord turned by half the sweep, and at the start by
    // as much the other way. Bulge 1 turns by 90 degrees; a straight edge is not turned.
    const OdGeVector2d arriving = contour.edge(in).direction().rotateBy(2 * std::atan(contour.bulge(in)));
    const OdGeVector2d leaving = contour.edge(out).direction().rotateBy(-2 * std::atan(contour.bulge(out)));
    const bool straight = contour.edgeKind(in) == EdgeKind::kLine && contour.edgeKind(out) == EdgeKind::kLine;
    if (straight || !arriving.isEqualTo(leaving, kNoKink)) sharp.push_back(contour.vertex(out));
  }
  for (const OdGePoint2d& corner : facets.vertices()) {
    // faceted() copies the contour's vertices unchanged, so sharp corners can be recognised by
    // their coordinates.
    if (std::ranges::find(sharp, corner) == sharp.end()) smooth.push_back(corner);
  }
}

}  // namespace

Body Body::extrusion(const Profile2D& profile, const OdGeVector3d& sweep, const Deviation& deviation) {
  Prism prism;
  // An endless sweep or a profile that yields no faces gives a null body.
  if (!std::isfinite(sweep.lengthSqrd()) || !profile.getFaces(prism.faces)) return {};
  for (Profile2D& face : prism.faces) {
    for (Contour2D& contour : face) {
      Contour2D facets = withoutRepeatedVertices(contour.faceted(deviation));
      // This needs the arcs of the original contour, so it must run before the next line replaces
      // them.
      addSmoothCorners(contour, facets, prism.smoothCorners);
      contour = std::move(facets);
    }
  }
  // A downward sweep of -5 gives a prism from -5 to 0, so bottom never exceeds top.
  prism.bottom = std::min(sweep.z, 0.0);
  prism.top = std::max(sweep.z, 0.0);
  Body body = prism.toBody();
  if (sweep.x != 0 || sweep.y != 0) {
    // Shears the upright prism and leaves the profile at height 0 in place. For a sweep of (2, 0,
    // 4) the new z axis is (0.5, 0, 1), which moves the top at height 4 sideways by 2.
    body.transform(OdGeMatrix3d::coordSystem({}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, sweep / sweep.z));
  }
  return body;
}

Body Body::sphere(const OdGePoint3d& centre, double radius, const Deviation& deviation) {
  // Written as a negation so that NaN is refused too.
  if (!(radius > 0) || !std::isfinite(radius)) return {};
  constexpr int kSkin = 1;
  const int meridians = std::max(deviation.facetsPerCircle, 4);
  // Rings exclude the poles. Eight meridians give 3 rings, at latitudes -45, 0 and 45 degrees; the
  // minimum of four gives just the equator.
  const int rings = meridians / 2 - 1;

  BodyBuilder builder;
  for (int ring = 0; ring < rings; ++ring) {
    const double latitude = kPi * (ring + 1) / (rings + 1) - kHalfPi;
    for (int meridian = 0; meridian < meridians; ++meridian) {
      const OdGeVector2d outward = OdGeVector2d::fromAngle(kTwoPi * meridian / meridians);
      builder.addVertex(centre + OdGeVector3d(outward * std::cos(latitude), std::sin(latitude)) * radius);
    }
  }
  const std::int32_t southPole = builder.addVertex(centre - OdGeVector3d::kZAxis * radius);
  const std::int32_t northPole = builder.addVertex(centre + OdGeVector3d::kZAxis * radius);

  // Relies on the ring vertices having been added first, ring by ring. The remainder joins the
  // last meridian to the first.
  const auto at = [meridians](int ring, int meridian) { return ring * meridians + meridian % meridians; };
  for (int west = 0; west < meridians; ++west) {
    const int east = west + 1;
    builder.addFace({southPole, at(0, east), at(0, west)}, kSkin);
    for (int ring = 0; ring + 1 < rings; ++ring) {
      builder.addFace({at(ring, west), at(ring, east), at(ring + 1, east), at(ring + 1, west)}, kSkin);
    }
    builder.addFace({at(rings - 1, west), at(rings - 1, east), northPole}, kSkin);
  }
  return builder.build();
}

}  // namespace FacetModeler
