#pragma once

#include <drawkit/graphics/shell.h>

#include <cstdint>
#include <vector>

namespace drawkit::dxf {

/// A face as a polyface mesh can hold it: a triangle or a convex quadrilateral.
struct Polyface {
  struct Corner {
    std::int32_t vertex = 0;
    /// Of the edge that leaves the corner.
    bool visible = false;
  };

  std::vector<Corner> corners;
  /// "By block" is the mesh's own colour.
  OdCmColor color;
};

/// Covers the shell's faces with such faces, over the same vertices. The cuts and the silhouette edges are hidden.
std::vector<Polyface> polyfacesOf(const OdGiShell& shell);

}  // namespace drawkit::dxf
