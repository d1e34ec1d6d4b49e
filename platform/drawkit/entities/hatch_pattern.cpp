/*
 * Cuts families of parallel pattern lines against rings and sorts rings into faces with holes.
 * Both rest on addCrossings, which finds where a horizontal meets a ring: pairs of crossings bound
 * the strokes, and an odd count to the right of a point means it is inside. The families append to
 * one shared list of strokes, so the limit on strokes applies to the pattern as a whole, and one
 * family over a limit discards the entire result.
 */
#include "platform/drawkit/entities/hatch_pattern.h"

#include <drawkit/geometry/extents.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace drawkit {
namespace {

// A hatch in the wrong units easily asks for millions of strokes, which would stall every paint.
constexpr double kMostLines = 5'000.0;
constexpr double kMostStrokes = 50'000.0;

/// Calls `visit` with the ends of every edge of a ring, the closing one included.
template <class Visit>
void forEachEdge(const Ring& ring, Visit visit) {
  for (std::size_t i = 0; i < ring.size(); ++i) visit(ring[i], ring[(i + 1) % ring.size()]);
}

/// Where the ring crosses the horizontal at y. A vertex on it counts as below, so crossings come in pairs.
void addCrossings(const Ring& ring, double y, std::vector<double>& crossings) {
  forEachEdge(ring, [&](const OdGePoint2d& a, const OdGePoint2d& b) {
    // An edge counts when exactly one of its ends is above y. This skips horizontal edges, which
    // would divide by zero below. The triangle (0,0), (4,0), (2,2) has crossings at 4 and 0 for y
    // = 0, and none for y = 2.
    if ((a.y > y) == (b.y > y)) return;
    const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    if (std::isfinite(x)) crossings.push_back(x);
  });
}

bool encloses(const Ring& ring, const OdGePoint2d& point) {
  std::vector<double> crossings;
  addCrossings(ring, point.y, crossings);
  return std::ranges::count_if(crossings, [&](double x) { return x > point.x; }) % 2 == 1;
}

/// Rings may touch, so one vertex does not tell: the majority of a few does.
bool encloses(const Ring& outer, const Ring& inner) {
  const std::size_t count = inner.size();
  const auto inside = [&](std::size_t i) { return encloses(outer, inner[i]) ? 1 : 0; };
  // Samples three vertices spread round the ring, such as 0, 3 and 6 of 9, and needs two of them
  // inside.
  return count > 0 && inside(0) + inside(count / 3) + inside(2 * count / 3) >= 2;
}

/// One family of parallel lines, worked out in a frame in which they are horizontal and the first starts at the origin.
class LineFamily {
 public:
  LineFamily(const OdDbHatch::PatternLine& line, std::vector<Stroke>& strokes)
      : line_(line), cosine_(std::cos(line.angle)), sine_(std::sin(line.angle)), strokes_(strokes) {
    // Gaps are negative and count by their size: a dash of 0.5 and a gap of -0.25 repeat every
    // 0.75.
    for (const double dash : line.dashes) period_ += std::abs(dash);
  }

  /// False when there are too many strokes.
  bool fill(std::span<const Ring> rings) {
    // Rotating the offset gives the distance between lines as step.y and the shift of the dashes
    // from one line to the next as step.x.
    const OdGePoint2d step = toFrame(line_.base + line_.offset);
    std::vector<Ring> turned(rings.begin(), rings.end());
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (Ring& ring : turned) {
      for (OdGePoint2d& point : ring) {
        point = toFrame(point);
        lowest = std::min(lowest, point.y / step.y);
        highest = std::max(highest, point.y / step.y);
      }
    }
    const double lineCount = std::floor(highest) - std::ceil(lowest) + 1.0;
    // Written so that NaN and infinity fail as well, which is what a distance of zero produces. It
    // also keeps the conversion to int below in range.
    if (!(lineCount >= 0.0 && lineCount <= kMostLines)) return false;

    std::vector<double> crossings;
    for (int i = 0; i < static_cast<int>(lineCount); ++i) {
      const double number = std::ceil(lowest) + i;
      const OdGePoint2d origin(number * step.x, number * step.y);
      crossings.clear();
      // Crossings of all the rings are sorted together, so holes fall between pairs: 0, 2, 3, 5
      // gives strokes from 0 to 2 and from 3 to 5.
      for (const Ring& ring : turned) addCrossings(ring, origin.y, crossings);
      std::ranges::sort(crossings);
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        if (!addDashes(origin, crossings[k], crossings[k + 1])) return false;
      }
    }
    return true;
  }

 private:
  OdGePoint2d toFrame(const OdGePoint2d& point) const {
    const OdGeVector2d offset = point - line_.base;
    return {offset.x * cosine_ + offset.y * sine_, offset.y * cosine_ - offset.x * sine_};
  }

  OdGePoint2d fromFrame(double x, double y) const {
    return line_.base + OdGeVector2d(x * cosine_ - y * sine_, x * sine_ + y * cosine_);
  }

  bool addDashes(const OdGePoint2d& origin, double from, double to) {
    const bool solid = !(period_ > 0.0);
    // One period is added because the first starts at or before the stretch. From 1 to 4 with a
    // period of 0.75 and an origin at 0, dashes start at 0.75, and 5 periods reach 4.5.
    const double periods = solid ? 0.0 : std::ceil((to - from) / period_) + 1.0;
    // Counts gaps and clipped dashes too, so it may exceed what is drawn. The test comes before
    // periods is converted to int.
    const double expected = static_cast<double>(strokes_.size()) + periods * static_cast<double>(line_.dashes.size());
    if (!(expected <= kMostStrokes)) return false;
    if (solid) {
      strokes_.push_back({fromFrame(from, origin.y), fromFrame(to, origin.y)});
      return true;
    }

    double x = origin.x + std::floor((from - origin.x) / period_) * period_;
    for (int i = 0; i < static_cast<int>(periods); ++i) {
      for (const double dash : line_.dashes) {
        const double start = std::max(x, from);
        x += std::abs(dash);
        const double end = std::min(x, to);
        // For a dot, start and end agree only if x lies within the stretch; it becomes a stroke of
        // no length.
        const bool shows = dash == 0.0 ? start == end : dash > 0.0 && start < end;
        if (shows) strokes_.push_back({fromFrame(start, origin.y), fromFrame(end, origin.y)});
      }
    }
    return true;
  }

  const OdDbHatch::PatternLine& line_;
  double cosine_;
  double sine_;
  double period_ = 0.0;
  std::vector<Stroke>& strokes_;
};

}  // namespace

std::optional<std::vector<Stroke>> patternStrokes(std::span<const Ring> rings,
                                                  std::span<const OdDbHatch::PatternLine> pattern) {
  std::vector<Stroke> strokes;
  for (const OdDbHatch::PatternLine& line : pattern) {
    if (!LineFamily(line, strokes).fill(rings)) return std::nullopt;
  }
  return strokes;
}

std::vector<std::vector<std::size_t>> nestRings(std::span<const Ring> rings) {
  std::vector<OdGeExtents3d> boxes(rings.size());
  for (std::size_t ring = 0; ring < rings.size(); ++ring) {
    for (const OdGePoint2d& point : rings[ring]) boxes[ring].addPoint({point, 0.0});
  }

  std::vector<std::vector<std::size_t>> around(rings.size());
  for (std::size_t inner = 0; inner < rings.size(); ++inner) {
    for (std::size_t outer = 0; outer < rings.size(); ++outer) {
      // Comparing boxes spares the vertex tests for rings that lie apart.
      if (outer == inner || !boxes[outer].intersects(boxes[inner])) continue;
      if (encloses(rings[outer], rings[inner])) around[inner].push_back(outer);
    }
  }

  std::vector<std::vector<std::size_t>> faces(rings.size());
  for (std::size_t ring = 0; ring < rings.size(); ++ring) {
    // The depth is the number of rings around this one. Even depths start a face and odd ones are
    // holes in the ring one level up: for A around B around C, the faces are A with B, and C
    // alone.
    const std::size_t depth = around[ring].size();
    const auto isParent = [&](std::size_t outer) { return around[outer].size() + 1 == depth; };
    const auto parent = std::ranges::find_if(around[ring], isParent);
    // An odd ring without a parent one level up, as overlapping rings may produce, becomes a face
    // of its own.
    if (depth % 2 == 1 && parent != around[ring].end()) {
      faces[*parent].push_back(ring);
    } else {
      // Holes with a lower index may already be in the list, so the outer ring is put in front of
      // them.
      faces[ring].insert(faces[ring].begin(), ring);
    }
  }
  std::erase_if(faces, [](const auto& face) { return face.empty(); });
  return faces;
}

}  // namespace drawkit
