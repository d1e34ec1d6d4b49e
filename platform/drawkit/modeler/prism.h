#pragma once

#include <drawkit/geometry/matrix.h>
#include <drawkit/modeler/body.h>
#include <drawkit/modeler/profile.h>

#include <optional>
#include <vector>

namespace FacetModeler {

/// An upright prism, the form in which the Booleans work.
struct Prism {
  /// Polygons: each an outline, counter-clockwise, followed by its holes, clockwise.
  std::vector<Profile2D> faces;
  /// The corners whose upright edge is smooth.
  std::vector<OdGePoint2d> smoothCorners;
  double bottom = 0;
  double top = 0;

  /// The body as a prism, if it stands upright once `toLocal`, a rotation, is applied.
  static std::optional<Prism> of(const Body& body, const OdGeMatrix3d& toLocal);

  /// Null when it has no height.
  Body toBody() const;
};

/// A face's loops as a profile, after `toLocal` and without z.
Profile2D faceProfile(const Body& body, std::size_t face, const OdGeMatrix3d& toLocal);

/// What is left of the faces `from` without the faces `cut`, in the form of Prism::faces. Slivers thinner than the
/// modeler's tolerance are dropped.
std::vector<Profile2D> regionDifference(const std::vector<Profile2D>& from, const std::vector<Profile2D>& cut);

}  // namespace FacetModeler
