#pragma once

#include <drawkit/graphics/recording.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/drawkit/graphics/resources/cairo_handles.h"
#include "platform/drawkit/graphics/tracing/clipping.h"

namespace drawkit::graphics {

/// A rectangle of whole pixels, `right` and `bottom` excluded.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool empty() const { return left >= right || top >= bottom; }
  int area() const { return empty() ? 0 : (right - left) * (bottom - top); }
  bool operator==(const PixelRect&) const = default;
};

struct Ink {
  OdRgb color = 0;
  std::uint8_t alpha = 255;

  bool operator==(const Ink&) const = default;
};

/// Pixels to paint on, with a depth for each. Points are those of OdGsProjection::toPixels, and must have been clipped
/// to bounds().
///
/// Cairo fills areas, strokes wide lines, resamples pictures and composes layers. Hairlines and the faces of solids
/// are rasterised here: a duct network has too many of them for Cairo, which also knows nothing of depth.
class Canvas {
 public:
  enum class FillRule { kEvenOdd, kNonZero };

  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  std::span<const std::uint32_t> pixels() const { return pixels_; }
  /// The canvas, with a margin wider than any line.
  Planes bounds() const { return bounds_; }

  /// Keeps all painting, clearing included, inside `rect`, or lets it reach the whole canvas again. A pixel inside
  /// comes out as it would if the whole canvas were painted with the same calls.
  void limitTo(std::optional<PixelRect> rect);
  /// The rectangle that painting is kept in, with the margin of bounds(): what lies outside cannot paint in it.
  Planes reach() const { return limit_ ? Planes(reach_) : bounds(); }

  void clear(Ink ink);
  /// From now on, nothing that has been painted hides anything.
  void forgetDepth() { hasDepth_ = false; }
  bool isHidden(const OdGePoint3d& point) const;

  /// Adds the unhidden part of a segment to the stroke. However often its segments overlap, a stroke covers a pixel
  /// once. It ends when another ink or width is used, and must be ended before anything else is painted.
  void line(const OdGePoint3d& from, const OdGePoint3d& to, Ink ink, int width);
  void endStroke();

  /// Paints a plane face where nothing nearer is. An opaque one then hides what lies behind it.
  void surface(const Loops& face, Ink ink);

  /// These ignore depth.
  void fill(const Loops& area, Ink ink, FillRule rule);
  /// Shows within `area` a picture whose origin and sides are in pixels.
  void image(const Loops& area, const recorded::Image& picture, std::uint8_t alpha);
  void frame(OdRgb color, int thickness);
  void overlay(const Canvas& layer);
  /// Takes over the pixels of a canvas of the same size.
  void copy(const Canvas& other);

 private:
  void hairline(OdGePoint3d from, OdGePoint3d to);
  void cover(int x, int y, double coverage);
  void wideLine(const OdGePoint3d& from, const OdGePoint3d& to);
  void setInk(Ink ink);

  int width_;
  int height_;
  std::vector<OdGiClipPlane> bounds_;
  std::optional<PixelRect> limit_;
  /// The rectangle that pixels are written in: the limit, or the whole canvas.
  PixelRect open_;
  std::vector<OdGiClipPlane> reach_;
  std::vector<std::uint32_t> pixels_;
  CairoPtr<cairo_surface_t> surface_;
  CairoPtr<cairo_t> cairo_;

  std::vector<double> depth_;
  bool hasDepth_ = false;

  Ink strokeInk_;
  int strokeWidth_ = 0;  ///< 0 between strokes.
  /// For each pixel, the number of the last stroke that touched it, and in the low byte how much of it that covers.
  std::vector<std::uint32_t> coverage_;
  std::uint32_t strokeNumber_ = 1;
  std::vector<double> crossings_;
};

/// Makes the loops Cairo's current path.
void addToPath(cairo_t* cairo, const Loops& loops);

}  // namespace drawkit::graphics
