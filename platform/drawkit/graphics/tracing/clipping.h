#pragma once

#include <drawkit/geometry/extents.h>
#include <drawkit/graphics/draw_context.h>

#include <optional>
#include <span>
#include <vector>

// Clipping against half-spaces with unit normals. It serves world coordinates and pixels alike.
namespace drawkit::graphics {

using Planes = std::span<const OdGiClipPlane>;

/// The closed loops of one plane face, in one buffer that can be reused without allocating.
class Loops {
 public:
  void clear() {
    points_.clear();
    ends_.clear();
  }
  void add(const OdGePoint3d& point) { points_.push_back(point); }
  /// Closes the points added since the last loop. Fewer than three are dropped.
  void closeLoop();

  bool empty() const { return ends_.empty(); }
  std::size_t size() const { return ends_.size(); }
  std::span<const OdGePoint3d> operator[](std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return {points_.data() + begin, ends_[index] - begin};
  }
  std::span<OdGePoint3d> points() { return points_; }
  std::span<const OdGePoint3d> points() const { return points_; }
  OdGeExtents3d bounds() const;

  template <class Visit>
  void forEachEdge(Visit visit) const {
    std::size_t begin = 0;
    for (const std::size_t end : ends_) {
      for (std::size_t from = end - 1, to = begin; to < end; from = to++) visit(points_[from], points_[to]);
      begin = end;
    }
  }

 private:
  std::vector<OdGePoint3d> points_;
  std::vector<std::size_t> ends_;
};

/// A part of a segment, whose ends are 0 and 1.
struct Interval {
  double from = 0.0;
  double to = 1.0;
};

inline OdGePoint3d between(const OdGePoint3d& a, const OdGePoint3d& b, double share) {
  return share == 1.0 ? b : a + (b - a) * share;
}

enum class Side { kInside, kCut, kOutside };
Side sideOf(const OdGeExtents3d& box, const OdGiClipPlane& plane);
bool isClippedAway(const OdGeExtents3d& box, Planes planes);

std::optional<Interval> clipSegment(const OdGePoint3d& a, const OdGePoint3d& b, Planes planes);

/// Keeps the area inside the planes. A concave loop may come back with edges that enclose nothing, so the result is
/// for filling and not for outlining.
void clipLoops(Loops& loops, Planes planes);

/// The ends, in pairs, of the segments along which a plane cuts a face.
std::vector<OdGePoint3d> cutThrough(const Loops& face, const OdGeVector3d& faceNormal, const OdGiClipPlane& plane);

}  // namespace drawkit::graphics
