/*
 * Checks, loads, saves and halves raster images. load and writePng pass file contents through the
 * codecs and turn system errors into OdError with the path, while errors from the codecs pass
 * through unchanged. The constructor rejects a buffer that does not match the size, which is what
 * lets halved index the pixels without checks.
 */
#include <base/files.h>
#include <drawkit/graphics/raster_image.h>
#include <drawkit/graphics/raster_services.h>
#include <drawkit/runtime/error.h>

#include <algorithm>
#include <system_error>

#include "platform/drawkit/graphics/resources/image_codecs.h"

namespace {

const drawkit::BuiltInModule<OdRxRasterServices> kRasterServices{u"RxRasterServices"};

std::uint32_t averageOf(std::initializer_list<std::uint32_t> fourPixels) {
  // Two channels at a time, with room between them for the sum.
  constexpr std::uint32_t kEveryOther = 0x00FF00FF;
  // The 2 in each half rounds to nearest: 10, 11, 11 and 11 make 43, and 45 >> 2 is 11 instead of
  // 10. The largest sum, 1022, stays well inside its 16 bits.
  std::uint32_t even = 0x00020002;
  std::uint32_t odd = 0x00020002;
  for (const std::uint32_t pixel : fourPixels) {
    even += pixel & kEveryOther;
    odd += pixel >> 8 & kEveryOther;
  }
  // The mask also removes the bits that the shift moves from the upper channel into the lower one.
  return (even >> 2 & kEveryOther) | (odd >> 2 & kEveryOther) << 8;
}

}  // namespace

OdGiRasterImage::OdGiRasterImage(int width, int height, std::vector<std::uint32_t> pixels, Resolution resolution)
    : width_(width), height_(height), pixels_(std::move(pixels)), resolution_(resolution) {
  if (width < 1 || height < 1 || pixels_.size() != static_cast<std::size_t>(width) * height) {
    throw OdError(OdResult::kInvalidInput);
  }
}

OdGiRasterImagePtr OdGiRasterImage::load(std::u16string_view path) {
  try {
    return drawkit::graphics::decodeImage(base::readFile(base::toPath(path)));
  } catch (const std::system_error&) {
    throw OdError(OdResult::kCannotOpenFile, OdString(u"Cannot open the image " + std::u16string(path)));
  }
}

void OdGiRasterImage::writePng(std::u16string_view path) const {
  try {
    base::writeFileAtomically(base::toPath(path), drawkit::graphics::encodePng(*this));
  } catch (const std::system_error&) {
    throw OdError(OdResult::kCannotWriteFile, OdString(u"Cannot write the image " + std::u16string(path)));
  }
}

OdRgb OdGiRasterImage::colorAt(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) throw OdError(OdResult::kInvalidIndex);
  const std::uint32_t pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
  // Alpha is dropped and the channels are returned as stored, so a half transparent pixel from a
  // decoder reads darker than its colour.
  return odRgb(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

const OdGiRasterImage& OdGiRasterImage::halved() const {
  // Made on the first call and then kept, so the reference is good for as long as this image keeps
  // it. One pixel halves to one pixel again, so a caller stepping down must stop by size.
  if (halved_) return *halved_;
  // Rounded up, so that the last column or row of an odd side is not lost: 5 becomes 3.
  const int width = (width_ + 1) / 2;
  const int height = (height_ + 1) / 2;
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height_; y += 2) {
    const std::uint32_t* upper = &pixels_[static_cast<std::size_t>(y) * width_];
    // Beyond an odd edge the last row, and below the last column, is used twice, so the sum always
    // has four pixels.
    const std::uint32_t* lower = y + 1 < height_ ? upper + width_ : upper;
    for (int x = 0; x < width_; x += 2) {
      const int next = std::min(x + 1, width_ - 1);
      pixels.push_back(averageOf({upper[x], upper[next], lower[x], lower[next]}));
    }
  }
  halved_ = std::make_shared<OdGiRasterImage>(width, height, std::move(pixels));
  return *halved_;
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdRxRasterServices);

OdGiRasterImagePtr OdRxRasterServices::loadRasterImage(std::u16string_view path) const {
  try {
    return OdGiRasterImage::load(path);
  } catch (const OdError&) {
    // Callers of the service get a null pointer for a file that cannot be opened or decoded, where
    // load itself throws.
    return nullptr;
  }
}
