#pragma once

#include <base/export.h>

#include <string>
#include <string_view>

struct OdGiFont {
  /// A family name. One that is not installed gives the system's sans-serif font.
  std::u16string typeface = u"Verdana";
  bool bold = false;
  bool italic = false;

  auto operator<=>(const OdGiFont&) const = default;
};

struct OdGiTextStyle {
  double height = 1.0;  ///< Of a capital letter, in drawing units.
  double widthFactor = 1.0;
  double oblique = 0.0;  ///< The slant to the right, in radians.
  OdGiFont font = {};
};

/// The size of one line of text, in drawing units, from the start of its baseline.
struct OdGiTextMetrics {
  double advance = 0.0;  ///< To where the next character would start; trailing blanks count.
  double ascent = 0.0;   ///< The font's reach above the baseline, whatever the text.
  double descent = 0.0;  ///< The font's reach below the baseline, not negative.

  /// The box around the ink, slant included. All zero for blank text.
  double left = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  double top = 0.0;
};

/// Measures one line exactly as OdGiGeometry::text draws it. Formatting codes are not interpreted. Thread-safe.
DUCT_API OdGiTextMetrics odgiMeasureText(std::u16string_view text, const OdGiTextStyle& style);
