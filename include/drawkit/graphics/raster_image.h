#pragma once

#include <base/export.h>
#include <drawkit/graphics/color.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class OdGiRasterImage;
using OdGiRasterImagePtr = std::shared_ptr<const OdGiRasterImage>;

/// An immutable picture. Pixels are 0xAARRGGBB with premultiplied alpha, in rows from the top.
class DUCT_API OdGiRasterImage {
 public:
  /// Pixels per metre; 0 when the file does not say.
  struct Resolution {
    double x;
    double y;
  };

  /// Throws OdError unless there are width × height pixels, and at least one.
  OdGiRasterImage(int width, int height, std::vector<std::uint32_t> pixels, Resolution resolution = {0.0, 0.0});

  /// Reads a PNG or JPEG file, told apart by content. Throws an OdError that says why it cannot.
  static OdGiRasterImagePtr load(std::u16string_view path);

  /// Throws OdError on failure, and leaves an older file whole.
  void writePng(std::u16string_view path) const;

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  Resolution defaultResolution() const { return resolution_; }
  std::span<const std::uint32_t> pixels() const { return pixels_; }

  /// The colour at a column and a row from the top. Throws OdError outside the picture.
  OdRgb colorAt(int x, int y) const;

  /// The picture at half the size, rounded up, for drawing it small. Made once; for the interface thread only.
  const OdGiRasterImage& halved() const;

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  Resolution resolution_;
  mutable OdGiRasterImagePtr halved_;
};

/// How a picture is shown. Each figure runs from 0 to 100, and the defaults change nothing.
struct OdGiImageAdjustment {
  double brightness = 50.0;
  double contrast = 50.0;
  double fade = 0.0;
};
