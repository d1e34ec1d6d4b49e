#pragma once

#include <drawkit/graphics/raster_image.h>

#include <string>
#include <string_view>

namespace drawkit::graphics {

/// Throws OdError for bytes that are not a whole PNG or JPEG picture of a size that can be held.
OdGiRasterImagePtr decodeImage(std::string_view bytes);

std::string encodePng(const OdGiRasterImage& image);

}  // namespace drawkit::graphics
