#pragma once

#include <drawkit/geometry/point.h>
#include <drawkit/modeler/body.h>

#include <vector>

namespace coreentities {

using Ring = std::vector<OdGePoint3d>;

/// The closed shell over a row of rings, which have equally many points and run counter-clockwise about the way from
/// the first ring to the last. Points may coincide, within a ring or with their match in the ring before: that is how a
/// corner fans out into an arc and how an elbow gets a sharp throat.
///
/// `surfaces` has a number above 0 for each side of a ring. Sides with the same number form one smooth surface.
FacetModeler::Body makeTube(const std::vector<Ring>& rings, const std::vector<int>& surfaces);

}  // namespace coreentities
