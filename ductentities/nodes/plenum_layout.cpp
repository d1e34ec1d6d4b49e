/*
 * Computes where a plenum's outlets sit and how large they are, from its three sides and the usage
 * of its six faces. frameOf gives each face its directions, areaOf gives the field left for
 * outlets, and outletPlacements combines the two. Everything is relative to the plenum's centre,
 * and nothing is cached, so results follow the current values of the box.
 */
#include "ductentities/nodes/plenum_layout.h"

#include <coreentities/common/thresholds.h>
#include <ductentities/nodes/plenum_entity.h>

#include <algorithm>

namespace ductentities {
namespace {

constexpr OdGeVector3d kA = KyHVACRSysNetworkPlenumEntity::DEFAULT_AXIS;
constexpr OdGeVector3d kR = KyHVACRSysNetworkPlenumEntity::DEFAULT_REF_DIRECTION;
// Completes the right-handed frame: side2 runs along kA, side1 along kR and depth along kC.
const OdGeVector3d kC = kA.crossProduct(kR);

}  // namespace

double PlenumBox::connectorDepth() const {
  return std::min({side1, side2, depth}) * KyHVACRSysNetworkPlenumEntity::DEFAULT_OUTLETDEPTH_FACTOR;
}

// The axis of each frame points from the face into the plenum, so its negative is the outward
// normal.
PlenumBox::FaceFrame PlenumBox::frameOf(std::size_t face, const PlenumBox& box) {
  auto frame = [](const OdGeVector3d& axis, const OdGeVector3d& reference, double halfDistance) {
    return FaceFrame{axis, reference, axis.crossProduct(reference).normal(), halfDistance};
  };
  switch (static_cast<PlenumFace>(face)) {
    case PlenumFace::Top: return frame(-kA, -kC, box.side2 / 2);
    case PlenumFace::Bottom: return frame(kA, kC, box.side2 / 2);
    case PlenumFace::Lateral1: return frame(kC, -kR, box.depth / 2);
    case PlenumFace::Lateral2: return frame(-kR, -kC, box.side1 / 2);
    case PlenumFace::Lateral3: return frame(-kC, kR, box.depth / 2);
    case PlenumFace::Lateral4: return frame(kR, kC, box.side1 / 2);
  }
  return frame(kA, kR, 0.0);
}

std::optional<PlenumBox::FaceArea> PlenumBox::areaOf(std::size_t face) const {
  if (!hasSize() || face >= kPlenumFaceCount) return std::nullopt;
  // Each used neighbouring face takes half a connector depth off the field, and the offset is the
  // difference between opposite neighbours. With a connector depth of 40 and only Lateral1 used,
  // Top's first dimension is depth - 20 and its offset 20; with Lateral3 used as well, they are
  // depth - 40 and 0. The signs differ between faces because their reference directions do.
  const double e = connectorDepth() / 2;
  std::array<double, kPlenumFaceCount> c{};
  for (std::size_t k = 0; k < kPlenumFaceCount; ++k) c[k] = isUsed(k) ? e : 0.0;
  const auto [c0, c1, c2, c3, c4, c5] = c;
  switch (static_cast<PlenumFace>(face)) {
    case PlenumFace::Top: return FaceArea{depth - c2 - c4, side1 - c5 - c3, side2 / 2, c2 - c4, c5 - c3};
    case PlenumFace::Bottom: return FaceArea{depth - c2 - c4, side1 - c5 - c3, side2 / 2, c4 - c2, c5 - c3};
    case PlenumFace::Lateral1: return FaceArea{side1 - c5 - c3, side2 - c0 - c1, depth / 2, c5 - c3, c0 - c1};
    case PlenumFace::Lateral3: return FaceArea{side1 - c5 - c3, side2 - c0 - c1, depth / 2, c3 - c5, c0 - c1};
    case PlenumFace::Lateral2: return FaceArea{depth - c2 - c4, side2 - c0 - c1, side1 / 2, c2 - c4, c0 - c1};
    case PlenumFace::Lateral4: return FaceArea{depth - c2 - c4, side2 - c0 - c1, side1 / 2, c4 - c2, c0 - c1};
  }
  return std::nullopt;
}

PlenumBox::Placements PlenumBox::outletPlacements() const {
  Placements placements;
  if (!hasSize()) return placements;
  for (std::size_t k = 0; k < kPlenumFaceCount; ++k) {
    const FaceFrame frame = frameOf(k, *this);
    // areaOf has a value here, since hasSize was checked above and k stays within the face count.
    const FaceArea area = *areaOf(k);
    const OdGePoint3d centre = area.centre(frame);
    switch (faces[k].usage) {
      case PlenumFaceUsage::Common:
        placements[k].emplace_back(centre, frame.axis, frame.reference, frame.cross, true,
                                   KyThresholds::zero_MicronTol);
        break;
      case PlenumFaceUsage::Branches: {
        const std::size_t n = faces[k].count;
        // Splits the face into n equal cells with an outlet in the middle of each: a length of 600
        // and three branches give a step of 100 and positions 200, 0 and -200. The lower limit of
        // one avoids dividing by zero when the count is zero.
        const double step = area.dim1 / (2.0 * static_cast<double>(std::max<std::size_t>(n, 1)));
        for (std::size_t i = 0; i < n; ++i) {
          const double along = area.dim1 / 2 - static_cast<double>(2 * i + 1) * step;
          placements[k].emplace_back(centre + frame.reference * along, -frame.axis, -frame.reference, frame.cross, true,
                                     KyThresholds::zero_MicronTol);
        }
        break;
      }
      case PlenumFaceUsage::Unused: break;
    }
  }
  return placements;
}

PlenumBox::Radii PlenumBox::radii() const {
  // A recess is taken off at both ends whichever faces are used.
  const double m = connectorDepth();
  const double a = side1 - 2 * m;
  const double b = side2 - 2 * m;
  const double c = depth - 2 * m;
  double f = KyThresholds::Cm;
  std::size_t branches = 1;
  for (std::size_t k = 0; k < kPlenumFaceCount; ++k) {
    switch (faces[k].usage) {
      case PlenumFaceUsage::Common:
        f = 0.5 * (k < 2 ? std::min(a, c) : (k == 2 || k == 4) ? std::min(a, b) : std::min(b, c));
        break;
      case PlenumFaceUsage::Branches: branches = std::max<std::size_t>(branches, faces[k].count); break;
      case PlenumFaceUsage::Unused: break;
    }
  }
  const double g = std::min({a, b, c}) / (2.0 * static_cast<double>(branches));
  // Either way the common radius is twice the branch radius. With inner sides of 400, f is 200:
  // four branches on a face give g = 50 and radii 100 and 50, while a single branch gives g = 200,
  // so f limits them to 200 and 100.
  if (g > f / 2) return {f, f / 2};
  return {std::min(2 * g, f), g};
}

}  // namespace ductentities
