/*
 * Paints into one pixel array from two sides: Cairo draws fills, frames and overlays, while
 * surface() writes flat faces itself and keeps a depth for each pixel. Those depths let isHidden()
 * tell whether a point of a line lies behind a face. limitTo() confines both sides, Cairo by its
 * clip and surface() by the open rectangle. clear() starts a picture afresh, depths included.
 */
#include "platform/drawkit/graphics/paint/canvas.h"

#include <drawkit/runtime/error.h>

#include <algorithm>
#include <cmath>

#include "platform/drawkit/graphics/paint/pixels.h"

namespace drawkit::graphics {
namespace {

// The clip planes lie this many pixels outside the open area, so that the ends they cut fall out
// of sight.
constexpr double kMargin = 16.0;
// Depth grows towards the viewer, so any face beats this value.
constexpr double kFarthest = -HUGE_VAL;
// Depths are in pixels. Of two faces in one plane the later wins, and a line wins over the face that it lies in.
constexpr double kFaceBias = 0.01;
constexpr double kLineBias = 1.0;

// The first pixel whose centre is not before the coordinate, kept within `from` to `to`.
int firstPixelFrom(double coordinate, int from, int to) {
  // Pixel 2 has its centre at 2.5: the coordinate 2.5 still gives 2, and 2.6 gives 3.
  return std::clamp(static_cast<int>(std::ceil(coordinate - 0.5)), from, to);
}

// The normals point inwards, and depth is not limited.
std::vector<OdGiClipPlane> planesAround(double left, double top, double right, double bottom) {
  return {{{left - kMargin, 0.0, 0.0}, OdGeVector3d::kXAxis},
          {{right + kMargin, 0.0, 0.0}, -OdGeVector3d::kXAxis},
          {{0.0, top - kMargin, 0.0}, OdGeVector3d::kYAxis},
          {{0.0, bottom + kMargin, 0.0}, -OdGeVector3d::kYAxis}};
}

OdGeVector3d areaNormalOf(std::span<const OdGePoint3d> loop) {
  OdGeVector3d normal;
  // Sums the triangles of a fan around the first point. Triangles that turn the other way
  // subtract, so a concave loop works too, and fewer than three points give zero.
  for (std::size_t i = 2; i < loop.size(); ++i) normal += (loop[i - 1] - loop[0]).crossProduct(loop[i] - loop[0]);
  return normal;
}

}  // namespace

void addToPath(cairo_t* cairo, const Loops& loops) {
  for (std::size_t index = 0; index < loops.size(); ++index) {
    // Without this, a line would join the start of the loop before to this one.
    cairo_new_sub_path(cairo);
    for (const OdGePoint3d& point : loops[index]) cairo_line_to(cairo, point.x, point.y);
    cairo_close_path(cairo);
  }
}

// The surface works directly on the memory of pixels_, which must therefore not be reallocated
// while the surface exists.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      bounds_(planesAround(0.0, 0.0, width, height)),
      open_{0, 0, width, height},
      pixels_(static_cast<std::size_t>(width) * height),
      surface_(surfaceOver(pixels_.data(), width, height)),
      cairo_(cairo_create(surface_.get())),
      coverage_(pixels_.size()) {
  cairo_set_line_cap(cairo_.get(), CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo_.get(), CAIRO_LINE_JOIN_ROUND);
}

void Canvas::limitTo(std::optional<PixelRect> rect) {
  if (rect) {
    rect->left = std::clamp(rect->left, 0, width_);
    // The lower bound is the side just clamped, so a rectangle wholly outside becomes empty
    // instead of reversed: 150 to 200 on a width of 100 ends as 100 to 100.
    rect->right = std::clamp(rect->right, rect->left, width_);
    rect->top = std::clamp(rect->top, 0, height_);
    rect->bottom = std::clamp(rect->bottom, rect->top, height_);
  }
  limit_ = rect;
  open_ = rect.value_or(PixelRect{0, 0, width_, height_});
  reach_ = planesAround(open_.left, open_.top, open_.right, open_.bottom);
  // Cairo can only shrink a clip, so the old one has to go before a new one is set.
  cairo_reset_clip(cairo_.get());
  if (rect) {
    cairo_rectangle(cairo_.get(), open_.left, open_.top, open_.right - open_.left, open_.bottom - open_.top);
    cairo_clip(cairo_.get());
  }
}

void Canvas::clear(Ink ink) {
  setInk(ink);
  // This operator replaces pixels, so that a transparent ink erases them, where the usual one
  // would leave them unchanged. It is set back because the other methods count on blending.
  cairo_set_operator(cairo_.get(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(cairo_.get());
  cairo_set_operator(cairo_.get(), CAIRO_OPERATOR_OVER);
  // Otherwise Cairo would take a transparent canvas to be still empty after pixels were written here.
  cairo_surface_mark_dirty(surface_.get());
  forgetDepth();
}

// A face is sampled at pixel centres, which a line on it misses. On a steep face that makes a large difference in
// depth, so the point is compared with the farthest of the pixels around it.
bool Canvas::isHidden(const OdGePoint3d& point) const {
  // Before the first face, or off the canvas, nothing can hide the point; the negated test sends
  // NaN the same way.
  if (!hasDepth_ || !(point.x >= 0.0 && point.x < width_ && point.y >= 0.0 && point.y < height_)) return false;
  const int x = static_cast<int>(point.x);
  const int y = static_cast<int>(point.y);
  const double* depth = depth_.data() + static_cast<std::ptrdiff_t>(y) * width_ + x;
  // Against a depth of 10 all around, a point at 9.5 has the limit 10.5 and shows, while one at 8
  // has the limit 9 and is hidden.
  const double limit = point.z + kLineBias;
  return depth[0] > limit && (x == 0 || depth[-1] > limit) && (x == width_ - 1 || depth[1] > limit) &&
         (y == 0 || depth[-width_] > limit) && (y == height_ - 1 || depth[width_] > limit);
}

void Canvas::surface(const Loops& face, Ink ink) {
  if (face.empty()) return;
  const OdGeVector3d normal = areaNormalOf(face[0]);
  // A face seen edge-on, or one without area, covers no pixel centres and would make the slopes
  // below divide by almost zero.
  if (std::abs(normal.z) < 1e-9) return;
  // The depths are set up at the first face, so a picture of lines alone does without them.
  if (!hasDepth_) depth_.assign(pixels_.size(), kFarthest);
  hasDepth_ = true;

  const OdGePoint3d& anchor = face[0][0];
  // Follows from the plane equation: with the normal (1,0,1) the depth falls by 1 for each pixel
  // to the right.
  const double slopeX = -normal.x / normal.z;
  const double slopeY = -normal.y / normal.z;
  const std::uint32_t color = opaquePixel(ink.color);
  const bool opaque = ink.alpha == OdCmTransparency::kOpaque;

  const auto paintSpan = [&](int y, double left, double right) {
    std::uint32_t* pixels = pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
    double* depths = depth_.data() + static_cast<std::ptrdiff_t>(y) * width_;
    // The depth at the centre of pixel 0 in this row, from which the loop steps by slopeX.
    const double rowDepth = anchor.z + (y + 0.5 - anchor.y) * slopeY + (0.5 - anchor.x) * slopeX;
    for (int x = firstPixelFrom(left, open_.left, open_.right), end = firstPixelFrom(right, open_.left, open_.right);
         x < end; ++x) {
      const double depth = rowDepth + x * slopeX;
      if (depth + kFaceBias < depths[x]) continue;
      pixels[x] = opaque ? color : blend(pixels[x], color, ink.alpha);
      // A translucent face leaves the depth as it was, so a face behind it that is painted later
      // still appears.
      if (opaque) depths[x] = depth;
    }
  };

  const OdGeExtents3d box = face.bounds();
  const int endRow = firstPixelFrom(box.maxPoint().y, open_.top, open_.bottom);
  for (int y = firstPixelFrom(box.minPoint().y, open_.top, open_.bottom); y < endRow; ++y) {
    const double middle = y + 0.5;
    crossings_.clear();
    face.forEachEdge([&](const OdGePoint3d& a, const OdGePoint3d& b) {
      // An end exactly on the middle counts as above it. A corner there is thus not counted twice
      // when the outline passes through, level edges drop out before the division, and a closed
      // loop gives an even number of crossings.
      if ((a.y <= middle) == (b.y <= middle)) return;
      // Always from the upper end, so that two faces agree on their common edge and leave no gap.
      const OdGePoint3d& upper = a.y < b.y ? a : b;
      const OdGePoint3d& lower = a.y < b.y ? b : a;
      crossings_.push_back(upper.x + (lower.x - upper.x) * (middle - upper.y) / (lower.y - upper.y));
    });
    std::sort(crossings_.begin(), crossings_.end());
    // Crossings at 2, 5, 7 and 9 paint 2 to 5 and 7 to 9, which leaves holes open.
    for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2) paintSpan(y, crossings_[i], crossings_[i + 1]);
  }
}

void Canvas::fill(const Loops& area, Ink ink, FillRule rule) {
  addToPath(cairo_.get(), area);
  setInk(ink);
  cairo_set_fill_rule(cairo_.get(), rule == FillRule::kEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  // Filling also empties the path, so the next shape starts from nothing.
  cairo_fill(cairo_.get());
}

void Canvas::frame(OdRgb color, int thickness) {
  setInk({color});
  cairo_rectangle(cairo_.get(), 0, 0, width_, thickness);
  cairo_rectangle(cairo_.get(), 0, height_ - thickness, width_, thickness);
  cairo_rectangle(cairo_.get(), 0, 0, thickness, height_);
  cairo_rectangle(cairo_.get(), width_ - thickness, 0, thickness, height_);
  // The four bars overlap in the corners, which the even-odd rule would leave unpainted.
  cairo_set_fill_rule(cairo_.get(), CAIRO_FILL_RULE_WINDING);
  cairo_fill(cairo_.get());
}

void Canvas::overlay(const Canvas& layer) {
  cairo_set_source_surface(cairo_.get(), layer.surface_.get(), 0.0, 0.0);
  cairo_paint(cairo_.get());
  // Setting another source makes Cairo let go of the layer's surface.
  setInk({});
}

void Canvas::copy(const Canvas& other) {
  // The pixels are copied as one block, which fits only if both sizes agree. Depths are not
  // copied.
  if (other.width_ != width_ || other.height_ != height_) throw OdError(OdResult::kInvalidInput);
  // Pending drawing must reach the memory before it is read or overwritten directly, and Cairo
  // must be told afterwards that the pixels changed.
  cairo_surface_flush(other.surface_.get());
  cairo_surface_flush(surface_.get());
  std::ranges::copy(other.pixels_, pixels_.begin());
  cairo_surface_mark_dirty(surface_.get());
}

void Canvas::setInk(Ink ink) {
  cairo_set_source_rgba(cairo_.get(), odRed(ink.color) / 255.0, odGreen(ink.color) / 255.0, odBlue(ink.color) / 255.0,
                        ink.alpha / 255.0);
}

}  // namespace drawkit::graphics
