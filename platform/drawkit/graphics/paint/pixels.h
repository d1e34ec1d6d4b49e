#pragma once

#include <drawkit/graphics/color.h>

#include <cstdint>

// Arithmetic on premultiplied 0xAARRGGBB pixels.
namespace drawkit::graphics {

inline std::uint32_t opaquePixel(OdRgb color) {
  return 0xFF000000u | odRed(color) << 16 | odGreen(color) << 8 | odBlue(color);
}

/// `over` laid on `under` with an alpha from 0 to 255. Two channels are worked on at a time.
inline std::uint32_t blend(std::uint32_t under, std::uint32_t over, std::uint32_t alpha) {
  constexpr std::uint32_t kEveryOther = 0x00FF00FF;
  const std::uint32_t weight = alpha + (alpha >> 7);
  const std::uint32_t even = (over & kEveryOther) * weight + (under & kEveryOther) * (256 - weight);
  const std::uint32_t odd = (over >> 8 & kEveryOther) * weight + (under >> 8 & kEveryOther) * (256 - weight);
  return (even >> 8 & kEveryOther) | (odd & ~kEveryOther);
}

}  // namespace drawkit::graphics
