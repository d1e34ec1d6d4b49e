#pragma once

#include <base/export.h>
#include <drawkit/geometry/extents.h>
#include <drawkit/geometry/point.h>
#include <drawkit/modeler/precision.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class OdGeCurve3d;
struct OdGiShell;

namespace FacetModeler {

class Profile2D;

enum class BooleanOperation { kUnion = 0, kIntersection = 1, kDifference = 2 };

/// A solid, as a value: one or more closed shells of flat faces. The shells may touch or overlap. The default body is
/// null: it has no faces. BodyBuilder makes one from faces.
class DUCT_API Body {
 public:
  /// A colour has red in its low byte, then green and blue. A face with this one is drawn in its entity's colour.
  static constexpr std::uint32_t kNoColor = 0;

  struct Corner {
    std::int32_t vertex = 0;
    /// The edge that leaves this corner is only a seam between two facets of one surface.
    bool smooth = false;

    bool operator==(const Corner&) const = default;
  };
  using Loop = std::span<const Corner>;

  /// The solid that the profile, lying at z = 0, sweeps along `sweep`. Null when the profile is not a valid region or
  /// the sweep has no height.
  static Body extrusion(const Profile2D& profile, const OdGeVector3d& sweep, const Deviation& deviation = {});
  /// Null when the radius is not positive.
  static Body sphere(const OdGePoint3d& centre, double radius, const Deviation& deviation = {});

  /// There is no general Boolean, only these cases. An empty result is null; any other case throws OdError.
  /// - Union: any bodies. Their shells are kept side by side, so `volume` counts an overlap twice.
  /// - Intersection: an upright prism with a convex body, such as a sphere. Equal overlaps have exactly equal volumes.
  /// - Difference: two prisms along one direction. The result has the colour of `a`.
  static Body boolOper(BooleanOperation operation, const Body& a, const Body& b);

  bool isNull() const { return faces_.empty(); }
  /// The consistency check: every edge has a face on each side, and the faces enclose a volume and look outward.
  bool isClosed() const;
  double volume() const;
  OdGeExtents3d extents() const;
  /// Where a ray, line or segment passes through the surface, in order along it.
  std::vector<OdGePoint3d> intersectWith(const OdGeCurve3d& curve) const;

  const std::vector<OdGePoint3d>& vertices() const { return vertices_; }
  std::size_t faceCount() const { return faces_.size(); }
  /// Loop 0 is the face's outline, counter-clockwise from outside. The others are holes, clockwise.
  std::size_t loopCount(std::size_t face) const { return faces_[face].loopCount; }
  Loop loop(std::size_t face, std::size_t index = 0) const {
    const LoopRange& range = loops_[faces_[face].firstLoop + index];
    return {corners_.data() + range.firstCorner, range.cornerCount};
  }
  /// Outward, of unit length.
  OdGeVector3d faceNormal(std::size_t face) const { return areaVector(face).normal(OdGeTol(0)); }
  std::uint32_t faceColor(std::size_t face) const { return faces_[face].color; }
  /// The body as graphics and mesh entities take it, with smooth edges as silhouette edges. It has face colours when
  /// every face has one.
  OdGiShell toShell() const;

  /// Colours every face. Black needs a top byte, as in 0xFF000000, to differ from kNoColor.
  void setColor(std::uint32_t color);
  /// Makes real edges of the seams for which `isEdge(from vertex, to vertex)` holds. It must hold both ways round.
  void sharpenSeams(const std::function<bool(std::int32_t, std::int32_t)>& isEdge);
  /// Any affine matrix. After a mirror the faces still look outward.
  void transform(const OdGeMatrix3d& matrix);
  /// The union, in place. Every face keeps its colour.
  void append(const Body& other);

  /// Exact, and sensitive to the order of vertices and faces.
  bool operator==(const Body&) const = default;

 private:
  friend class BodyBuilder;

  struct LoopRange {
    std::uint32_t firstCorner = 0;
    std::uint32_t cornerCount = 0;

    bool operator==(const LoopRange&) const = default;
  };
  struct Face {
    std::uint32_t firstLoop = 0;
    std::uint32_t loopCount = 0;
    std::uint32_t color = kNoColor;

    bool operator==(const Face&) const = default;
  };

  static Body intersection(const Body& a, const Body& b);

  /// Along the outward normal, as long as the face is large.
  OdGeVector3d areaVector(std::size_t face) const;
  void turnInsideOut();

  std::vector<OdGePoint3d> vertices_;
  std::vector<Corner> corners_;
  std::vector<LoopRange> loops_;
  std::vector<Face> faces_;
  /// When not 0, the volume is rounded to a multiple of it, so that rounding noise cannot break a tie.
  double volumeStep_ = 0;
};

}  // namespace FacetModeler
