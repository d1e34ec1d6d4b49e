#pragma once

#include <base/export.h>

#include <array>
#include <cstdint>

/// A packed colour, 0x00BBGGRR. The top byte is ignored when drawing.
using OdRgb = std::uint32_t;

constexpr OdRgb odRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<OdRgb>(red | green << 8 | blue << 16);
}
constexpr std::uint8_t odRed(OdRgb rgb) { return static_cast<std::uint8_t>(rgb); }
constexpr std::uint8_t odGreen(OdRgb rgb) { return static_cast<std::uint8_t>(rgb >> 8); }
constexpr std::uint8_t odBlue(OdRgb rgb) { return static_cast<std::uint8_t>(rgb >> 16); }

using OdPalette = std::array<OdRgb, 256>;

/// The standard palette for a background: entry 0 is the background, entry 7 the black or white that shows on it.
DUCT_API OdPalette odcmAcadPalette(OdRgb background);

/// A colour as objects store it: by layer (the default), by block, a palette index or a true colour.
class OdCmEntityColor {
 public:
  enum class Method : std::uint8_t { kByLayer, kByBlock, kByIndex, kTrueColor };

  /// Palette indices that have a name. The first and the last stand for "by block" and "by layer".
  enum Index : int {
    kIndexByBlock = 0,
    kRed = 1,
    kYellow = 2,
    kGreen = 3,
    kCyan = 4,
    kBlue = 5,
    kMagenta = 6,
    kForeground = 7,
    kIndexByLayer = 256
  };

  constexpr OdCmEntityColor() = default;
  constexpr OdCmEntityColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
      : OdCmEntityColor(Method::kTrueColor, odRgb(red, green, blue)) {}

  static constexpr OdCmEntityColor byLayer() { return {}; }
  static constexpr OdCmEntityColor byBlock() { return {Method::kByBlock, 0}; }
  static constexpr OdCmEntityColor fromRgb(OdRgb rgb) { return {Method::kTrueColor, rgb}; }

  /// 0 is "by block"; anything else outside 1 to 255 is "by layer".
  static constexpr OdCmEntityColor fromIndex(int index) {
    if (index == kIndexByBlock) return byBlock();
    if (index < 0 || index >= kIndexByLayer) return byLayer();
    return {Method::kByIndex, static_cast<std::uint32_t>(index)};
  }

  /// The inverse of packed(), for filing. An unknown method reads as "by layer".
  static constexpr OdCmEntityColor fromPacked(std::uint32_t bits) {
    switch (static_cast<Method>(bits >> 24)) {
      case Method::kByBlock: return byBlock();
      case Method::kByIndex: return fromIndex(static_cast<int>(bits & 0xFF));
      case Method::kTrueColor: return fromRgb(bits);
      default: return byLayer();
    }
  }
  constexpr std::uint32_t packed() const { return bits_; }

  constexpr Method method() const { return static_cast<Method>(bits_ >> 24); }
  constexpr bool isByLayer() const { return method() == Method::kByLayer; }
  constexpr bool isByBlock() const { return method() == Method::kByBlock; }
  constexpr bool isByIndex() const { return method() == Method::kByIndex; }
  constexpr bool isTrueColor() const { return method() == Method::kTrueColor; }

  /// The palette index; kIndexByLayer, kIndexByBlock, and kForeground for a true colour.
  constexpr int colorIndex() const {
    if (isByLayer()) return kIndexByLayer;
    return isTrueColor() ? kForeground : static_cast<int>(bits_ & 0xFF);
  }

  /// What the colour looks like with a palette. "By layer" and "by block" give the foreground.
  constexpr OdRgb rgb(const OdPalette& palette) const {
    if (isTrueColor()) return bits_ & kValueMask;
    return palette[isByIndex() ? bits_ & 0xFF : std::uint32_t{kForeground}];
  }

  /// The same, with the standard palette for a black background.
  DUCT_API OdRgb rgb() const;
  std::uint8_t red() const { return odRed(rgb()); }
  std::uint8_t green() const { return odGreen(rgb()); }
  std::uint8_t blue() const { return odBlue(rgb()); }

  constexpr void setColorIndex(int index) { *this = fromIndex(index); }

  constexpr bool operator==(const OdCmEntityColor&) const = default;

 private:
  static constexpr std::uint32_t kValueMask = 0x00FFFFFF;

  constexpr OdCmEntityColor(Method method, std::uint32_t value)
      : bits_(static_cast<std::uint32_t>(method) << 24 | (value & kValueMask)) {}

  std::uint32_t bits_ = 0;
};

/// The kit has no colour books, so a database colour holds nothing that a drawn colour lacks.
using OdCmColor = OdCmEntityColor;

/// How much shows through: by layer (the default), by block, or an alpha from 0 (clear) to 255 (opaque).
class OdCmTransparency {
 public:
  static constexpr std::uint8_t kOpaque = 255;

  constexpr OdCmTransparency() = default;

  static constexpr OdCmTransparency byLayer() { return {}; }
  static constexpr OdCmTransparency byBlock() { return fromPacked(kByBlock << 24); }
  static constexpr OdCmTransparency fromAlpha(std::uint8_t alpha) { return fromPacked(kByAlpha << 24 | alpha); }

  /// The method is the top byte and the alpha the low one: 0x0200004B is alpha 75.
  static constexpr OdCmTransparency fromPacked(std::uint32_t bits) {
    OdCmTransparency transparency;
    transparency.bits_ = bits;
    return transparency;
  }
  constexpr std::uint32_t packed() const { return bits_; }

  constexpr bool isByAlpha() const { return bits_ >> 24 == kByAlpha; }
  constexpr bool isByBlock() const { return bits_ >> 24 == kByBlock; }
  constexpr bool isByLayer() const { return !isByAlpha() && !isByBlock(); }

  /// Opaque unless by alpha.
  constexpr std::uint8_t alpha() const { return isByAlpha() ? static_cast<std::uint8_t>(bits_) : kOpaque; }

  constexpr bool operator==(const OdCmTransparency&) const = default;

 private:
  static constexpr std::uint32_t kByBlock = 1;
  static constexpr std::uint32_t kByAlpha = 2;

  std::uint32_t bits_ = 0;
};

namespace OdDb {

/// A line's width in hundredths of a millimetre. Any value that is not negative is allowed.
enum LineWeight : std::int32_t {
  kLineWeightDefault = -3,
  kLineWeightByBlock = -2,
  kLineWeightByLayer = -1,
  kLineWeightThinnest = 0,
  kLineWeight025 = 25,
  kLineWeight030 = 30,
  kLineWeight050 = 50,
  kLineWeight100 = 100,
  kLineWeightWidest = 211
};

}  // namespace OdDb
