/*
 * Draws lines as strokes, which may consist of many segments but tint a pixel once. Lines one
 * pixel wide go straight into the pixels through hairline() and cover(), with a stroke number for
 * each pixel to tell what the present stroke has already painted. Wider ones gather in Cairo's
 * path and appear only when endStroke() strokes it. Both kinds leave out what the depth buffer
 * hides.
 */
#include <algorithm>
#include <cmath>

#include "platform/drawkit/graphics/paint/canvas.h"
#include "platform/drawkit/graphics/paint/pixels.h"

namespace drawkit::graphics {
namespace {

// Stroke numbers have 24 bits, since the low byte of a coverage entry holds the alpha.
constexpr std::uint32_t kStrokeNumbers = 1 << 24;
constexpr double kRoundingNoise = 1e-6;

// Moves a level or upright line onto the pixel grid, so that it comes out sharp.
void alignToPixels(OdGePoint3d& from, OdGePoint3d& to, int width) {
  // Odd widths are centred on a pixel, even ones on the border between two. At 7.3 a line of width
  // 1 moves to 7.5 and one of width 2 to 7.0. The noise term makes 6.9999999 count as 7, so equal
  // lines don't land a pixel apart.
  const double offset = width % 2 == 0 ? 0.0 : 0.5;
  for (const int axis : {0, 1}) {
    if (std::abs(to[axis] - from[axis]) < kRoundingNoise) {
      from[axis] = to[axis] = std::floor(from[axis] + 0.5 - offset + kRoundingNoise) + offset;
    }
  }
}

}  // namespace

void Canvas::line(const OdGePoint3d& from, const OdGePoint3d& to, Ink ink, int width) {
  // Between strokes the width is 0, and endStroke() then does nothing but set it to 0 again.
  if (width != strokeWidth_ || ink != strokeInk_) endStroke();
  strokeInk_ = ink;
  strokeWidth_ = width;
  OdGePoint3d start = from;
  OdGePoint3d end = to;
  alignToPixels(start, end, width);
  if (width == 1) {
    hairline(start, end);
  } else {
    wideLine(start, end);
  }
}

void Canvas::endStroke() {
  if (strokeWidth_ > 1) {
    setInk(strokeInk_);
    cairo_set_line_width(cairo_.get(), strokeWidth_);
    // Stroking the whole path at once is what keeps overlapping segments from adding up; it also
    // empties the path for the next stroke.
    cairo_stroke(cairo_.get());
  } else if (strokeWidth_ == 1 && ++strokeNumber_ == kStrokeNumbers) {
    // Before numbers start over, the old entries must go, or they would pass for parts of a new
    // stroke. Numbering restarts at 1 because 0 marks untouched pixels.
    std::ranges::fill(coverage_, 0);
    strokeNumber_ = 1;
  }
  strokeWidth_ = 0;
}

// Steps along the longer axis, and at each step shares the line out among the pixels across it.
void Canvas::hairline(OdGePoint3d from, OdGePoint3d to) {
  const bool steep = std::abs(to.y - from.y) > std::abs(to.x - from.x);
  if (steep) {
    std::swap(from.x, from.y);
    std::swap(to.x, to.y);
  }
  if (from.x > to.x) std::swap(from, to);
  const double run = to.x - from.x;
  const double slope = run > 1e-9 ? (to.y - from.y) / run : 0.0;
  const double depthSlope = run > 1e-9 ? (to.z - from.z) / run : 0.0;
  // Half the line's extent across the step, plus half a pixel. It is 1.0 for a level line, so one
  // centred on a pixel fills just that pixel, and 1.21 at 45 degrees, so the three pixels tried
  // below are enough.
  const double reach = 0.5 + 0.5 * std::sqrt(1.0 + slope * slope);

  // A step paints only in its own column (or row), so those outside the open rectangle are skipped.
  const int firstOpen = steep ? open_.top : open_.left;
  const int endOpen = steep ? open_.bottom : open_.right;
  const int firstStep = std::max(static_cast<int>(std::floor(from.x)), firstOpen);
  const int endStep = static_cast<int>(std::min(std::floor(to.x) + 1.0, static_cast<double>(endOpen)));
  for (int step = firstStep; step < endStep; ++step) {
    // The centre of the first or last pixel may lie beyond the segment's end; clamping keeps
    // position and depth from being extrapolated.
    const double travelled = std::clamp(step + 0.5 - from.x, 0.0, run);
    const double across = from.y + slope * travelled;
    if (hasDepth_) {
      const double along = from.x + travelled;
      const double depth = from.z + depthSlope * travelled;
      if (isHidden(steep ? OdGePoint3d(across, along, depth) : OdGePoint3d(along, across, depth))) continue;
    }
    const int nearest = static_cast<int>(std::floor(across));
    for (int pixel = nearest - 1; pixel <= nearest + 1; ++pixel) {
      const double coverage = reach - std::abs(pixel + 0.5 - across);
      if (coverage > 0.0) cover(steep ? pixel : step, steep ? step : pixel, coverage);
    }
  }
}

void Canvas::cover(int x, int y, double coverage) {
  // hairline() limits its steps to the open rectangle, but not the pixels across them.
  if (x < open_.left || x >= open_.right || y < open_.top || y >= open_.bottom) return;
  const std::size_t index = static_cast<std::size_t>(y) * width_ + x;
  std::uint32_t& covered = coverage_[index];
  const std::uint32_t before = covered >> 8 == strokeNumber_ ? covered & 0xFF : 0;
  const auto after = static_cast<std::uint32_t>(coverage < 1.0 ? coverage * strokeInk_.alpha : strokeInk_.alpha);
  // The strongest coverage wins. Past this point `before` is below 255, so the division below has
  // a divisor. Going from 100 to 200 blends with 100 * 255 / 155 = 164, which brings the total to
  // about 200.
  if (after <= before) return;
  covered = strokeNumber_ << 8 | after;
  // Adds just what turns the earlier alpha into the new one.
  pixels_[index] = blend(pixels_[index], opaquePixel(strokeInk_.color), (after - before) * 255 / (255 - before));
}

void Canvas::wideLine(const OdGePoint3d& from, const OdGePoint3d& to) {
  const auto addPiece = [&](double startShare, double endShare) {
    const OdGePoint3d start = between(from, to, startShare);
    const OdGePoint3d end = between(from, to, endShare);
    cairo_move_to(cairo_.get(), start.x, start.y);
    cairo_line_to(cairo_.get(), end.x, end.y);
  };
  if (!hasDepth_) return addPiece(0.0, 1.0);

  const int steps = 1 + static_cast<int>(std::hypot(to.x - from.x, to.y - from.y));
  int firstSeen = 0;
  // Tests pieces of at most a pixel at their middle and joins visible neighbours. The extra round
  // at `steps` adds the last run: of 10 pieces with number 4 hidden, 0 to 0.4 is added at step 4
  // and 0.5 to 1 at step 10.
  for (int step = 0; step <= steps; ++step) {
    if (step < steps && !isHidden(between(from, to, (step + 0.5) / steps))) continue;
    if (firstSeen < step) addPiece(static_cast<double>(firstSeen) / steps, static_cast<double>(step) / steps);
    firstSeen = step + 1;
  }
}

}  // namespace drawkit::graphics
