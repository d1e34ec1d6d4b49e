#pragma once

#include <drawkit/geometry/tolerance.h>

namespace FacetModeler {

struct FMGeGbl {
  /// Features smaller than this do not exist for the modeler.
  static constexpr OdGeTol gTol{1e-8, 1e-8};
};

/// How closely flat facets follow a curve.
struct Deviation {
  /// A multiple of 4 keeps a circle's extents exact and a sphere symmetric.
  int facetsPerCircle = 32;
};

}  // namespace FacetModeler
