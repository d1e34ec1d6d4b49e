/*
 * Places a raster picture on the canvas by way of a temporary patch. image() makes a transparent
 * patch as large as the area's bounding box, and resample() paints the picture over it from a copy
 * of suitable resolution. adjustTones() then edits the patch's memory directly, so Cairo is
 * flushed before that and told of the change after it. Last, the patch is composed onto the
 * canvas, clipped to the area.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/drawkit/graphics/paint/canvas.h"

namespace drawkit::graphics {
namespace {

// Cairo addresses a source in 16-bit coordinates.
constexpr int kLongestSource = 32767;
// Pixels enlarged beyond this are shown as squares, since the user is then tracing them.
constexpr double kLargestSmoothedPixel = 4.0;

// The smallest halving that still has a pixel for each one on the screen.
const OdGiRasterImage& resolutionFor(const recorded::Image& picture) {
  const OdGiRasterImage* source = picture.image.get();
  // A 4000 by 3000 picture shown at 900 by 675 is halved twice, to 1000 by 750, since a further
  // halving would fall short of the screen. The test for longest > 1 ends the loop for a picture
  // whose sides have no length on the screen.
  const auto isTooFine = [&] {
    const int longest = std::max(source->pixelWidth(), source->pixelHeight());
    return longest > kLongestSource || (longest > 1 && source->pixelWidth() >= 2.0 * picture.u.convert2d().length() &&
                                        source->pixelHeight() >= 2.0 * picture.v.convert2d().length());
  };
  while (isTooFine()) source = &source->halved();
  return *source;
}

// Paints the picture all over a patch whose corner is at `corner` on the canvas.
void resample(const recorded::Image& picture, const OdGePoint2d& corner, cairo_surface_t* patch) {
  const OdGiRasterImage& source = resolutionFor(picture);
  const OdGeVector3d column = picture.u / source.pixelWidth();
  // Rows run against v, because the first row of the source lies along the top edge, at origin +
  // v.
  const OdGeVector3d row = -picture.v / source.pixelHeight();
  const OdGePoint3d topLeft = picture.origin + picture.v;
  cairo_matrix_t toSource{column.x, column.y, row.x, row.y, topLeft.x - corner.x, topLeft.y - corner.y};
  // Cairo wants the matrix from patch to source, hence the inversion. It fails for a picture seen
  // edge on, and the patch then stays transparent.
  if (cairo_matrix_invert(&toSource) != CAIRO_STATUS_SUCCESS) return;

  const auto surface = surfaceOver(source.pixels().data(), source.pixelWidth(), source.pixelHeight());
  const CairoPtr<cairo_t> cairo(cairo_create(patch));
  cairo_set_source_surface(cairo.get(), surface.get(), 0.0, 0.0);
  cairo_pattern_t* pattern = cairo_get_source(cairo.get());
  cairo_pattern_set_matrix(pattern, &toSource);
  // Repeating the border pixels keeps smoothing from mixing transparency into the picture's edge.
  // The surplus around it is cut off by the clip in image().
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  const bool enlarged = column.convert2d().length() > kLargestSmoothedPixel;
  cairo_pattern_set_filter(pattern, enlarged ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  cairo_paint(cairo.get());
  cairo_surface_flush(patch);
}

// A figure from 0 to 100 as a share of 1; `neutral` when it is not a number.
double shareOf(double percent, double neutral) {
  return std::isnan(percent) ? neutral : std::clamp(percent / 100.0, 0.0, 1.0);
}

// A figure of 50 is neutral for both. Brightness 75 gives a lift of 0.5, which moves a tone
// halfway to white, and 25 moves it halfway to black. Contrast 75 gives a gain of 3 around mid
// grey; the floor of 0.01 holds the gain at 100 for contrast 100.
void adjustTones(std::span<std::uint32_t> pixels, const OdGiImageAdjustment& adjustment) {
  const double lift = 2.0 * shareOf(adjustment.brightness, 0.5) - 1.0;
  const double contrast = shareOf(adjustment.contrast, 0.5);
  if (lift == 0.0 && contrast == 0.5) return;

  const double gain = contrast / std::max(1.0 - contrast, 0.01);
  std::array<std::uint32_t, 256> tones{};
  for (std::size_t tone = 0; tone < tones.size(); ++tone) {
    const double value = std::clamp(0.5 + (tone / 255.0 - 0.5) * gain, 0.0, 1.0);
    tones[tone] = std::lround(255.0 * (value + lift * (lift > 0.0 ? 1.0 - value : value)));
  }
  for (std::uint32_t& pixel : pixels) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0) continue;
    // Tones apply to plain colour, so the alpha is divided out and multiplied in again. With alpha
    // 128 and brightness 75, a channel of 64 becomes 127, then 191, and is stored as 95. The min
    // keeps a channel that exceeds its alpha inside the table.
    const auto adjusted = [&](int shift) {
      return tones[std::min((pixel >> shift & 0xFF) * 255 / alpha, 255u)] * alpha / 255 << shift;
    };
    pixel = alpha << 24 | adjusted(16) | adjusted(8) | adjusted(0);
  }
}

}  // namespace

void Canvas::image(const Loops& area, const recorded::Image& picture, std::uint8_t alpha) {
  if (area.empty()) return;
  const OdGeExtents3d box = area.bounds();
  const OdGePoint2d corner(std::floor(box.minPoint().x), std::floor(box.minPoint().y));
  // From 10.4 to 20.2 the corner is 10 and the width 11, which covers pixels 10 to 20.
  const int patchWidth = static_cast<int>(box.maxPoint().x - corner.x) + 1;
  const int patchHeight = static_cast<int>(box.maxPoint().y - corner.y) + 1;
  std::vector<std::uint32_t> patchPixels(static_cast<std::size_t>(patchWidth) * patchHeight);
  const auto patch = surfaceOver(patchPixels.data(), patchWidth, patchHeight);
  resample(picture, corner, patch.get());
  adjustTones(patchPixels, picture.adjustment);
  cairo_surface_mark_dirty(patch.get());

  cairo_save(cairo_.get());
  addToPath(cairo_.get(), area);
  cairo_clip(cairo_.get());
  cairo_set_source_surface(cairo_.get(), patch.get(), corner.x, corner.y);
  cairo_paint_with_alpha(cairo_.get(), alpha / 255.0 * (1.0 - shareOf(picture.adjustment.fade, 0.0)));
  // Drops the clip, and also the source, which refers to pixels that go away when this method
  // returns.
  cairo_restore(cairo_.get());
}

}  // namespace drawkit::graphics
