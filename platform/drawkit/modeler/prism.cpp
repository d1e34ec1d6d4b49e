/*
 * Converts bodies to upright prisms and back, so that Booleans can work on flat profiles.
 * `Prism::of` turns the vertices by `toLocal`, checks that they lie on two levels joined by
 * upright edges, and keeps the top faces as profiles, with the corners whose edges are smooth.
 * `Prism::toBody` goes the other way, raising walls with `addWalls` and closing them with two caps
 * per face. Its result stays in the turned frame.
 */
#include "platform/drawkit/modeler/prism.h"

#include <drawkit/modeler/body_builder.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/drawkit/modeler/edges.h"

namespace FacetModeler {
namespace {

constexpr double kTolerance = FMGeGbl::gTol.equalPoint();

/// The vertex indices of one contour, as the two caps run through them.
struct Rims {
  std::vector<std::int32_t> bottom;
  std::vector<std::int32_t> top;
};

Rims addWalls(BodyBuilder& builder, const Contour2D& contour, const Prism& prism) {
  Rims rims;
  std::vector<bool> smooth;
  for (const OdGePoint2d& corner : contour.vertices()) {
    rims.bottom.push_back(builder.addVertex({corner, prism.bottom}));
    rims.top.push_back(builder.addVertex({corner, prism.top}));
    smooth.push_back(std::ranges::find(prism.smoothCorners, corner) != prism.smoothCorners.end());
  }
  for (std::size_t i = 0; i < contour.numVerts(); ++i) {
    const std::size_t next = (i + 1) % contour.numVerts();
    // A flag belongs to the edge that starts at its corner: bottom[next] starts the edge going up
    // and top[i] the one going down, while the two level edges stay sharp. `Prism::of` reads the
    // flags the same way.
    const Body::Corner wall[] = {
        {rims.bottom[i], false}, {rims.bottom[next], smooth[next]}, {rims.top[next], false}, {rims.top[i], smooth[i]}};
    builder.addFace(wall);
  }
  // Each wall runs its bottom edge forwards, so the bottom cap has to run it backwards to face
  // down. The top cap keeps the contour's order.
  std::ranges::reverse(rims.bottom);
  return rims;
}

}  // namespace

Profile2D faceProfile(const Body& body, std::size_t face, const OdGeMatrix3d& toLocal) {
  Profile2D profile;
  for (std::size_t index = 0; index < body.loopCount(face); ++index) {
    std::vector<OdGePoint2d> points;
    for (const Body::Corner& corner : body.loop(face, index)) {
      points.push_back((toLocal * body.vertices()[corner.vertex]).convert2d());
    }
    profile.append(Contour2D::polygon(std::move(points)));
  }
  return profile;
}

std::optional<Prism> Prism::of(const Body& body, const OdGeMatrix3d& toLocal) {
  std::vector<OdGePoint3d> points;
  OdGeExtents3d box;
  for (const OdGePoint3d& vertex : body.vertices()) box.addPoint(points.emplace_back(toLocal * vertex));

  Prism prism;
  prism.bottom = box.minPoint().z;
  prism.top = box.maxPoint().z;
  const auto isAtTop = [&](const OdGePoint3d& point) { return point.z >= prism.top - kTolerance; };
  // With levels 0 and 3, a vertex at 1.5 lies on neither, so the body is no prism.
  for (const OdGePoint3d& point : points) {
    if (!isAtTop(point) && point.z > prism.bottom + kTolerance) return std::nullopt;
  }

  // With all vertices on two levels, it is a prism when every edge between the levels is upright.
  bool upright = true;
  for (std::size_t face = 0; face < body.faceCount(); ++face) {
    bool isLid = true;
    forEachEdge(body, face, [&](const Body::Corner& from, const Body::Corner& to) {
      const OdGePoint3d& start = points[from.vertex];
      const OdGePoint3d& end = points[to.vertex];
      isLid = isLid && isAtTop(start);
      // Just the runs from top to bottom count. Two faces that share an upright edge run it in
      // opposite directions, so its corner is noted once.
      if (!isAtTop(start) || isAtTop(end)) return;
      upright = upright && start.convert2d().isEqualTo(end.convert2d(), FMGeGbl::gTol);
      if (from.smooth) prism.smoothCorners.push_back(start.convert2d());
    });
    if (isLid) prism.faces.push_back(faceProfile(body, face, toLocal));
  }
  return upright ? std::optional(std::move(prism)) : std::nullopt;
}

Body Prism::toBody() const {
  if (!(top - bottom > kTolerance)) return {};
  BodyBuilder builder;
  for (const Profile2D& face : faces) {
    std::vector<Rims> rims;
    for (const Contour2D& contour : face) rims.push_back(addWalls(builder, contour, *this));
    for (const auto cap : {&Rims::bottom, &Rims::top}) {
      // The outline must come first in the profile: the holes that follow are added to the cap
      // just made from it.
      builder.addFace(rims[0].*cap);
      for (std::size_t hole = 1; hole < rims.size(); ++hole) builder.addHole(rims[hole].*cap);
    }
  }
  return builder.build();
}

}  // namespace FacetModeler
