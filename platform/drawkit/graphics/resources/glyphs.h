#pragma once

#include <drawkit/graphics/text.h>

#include <string_view>
#include <vector>

namespace drawkit::graphics {

/// A character's shape, in units of a capital's height, with y up. Contours are filled by the non-zero rule.
struct Glyph {
  struct Point {
    double x;
    double y;
  };
  using Outline = std::vector<std::vector<Point>>;

  Outline fine;
  Outline coarse;  ///< Good enough for text of a few dozen pixels.
  double advance = 0.0;
};

/// One glyph for each character. They live as long as the process. Thread-safe.
std::vector<const Glyph*> glyphsOf(std::u16string_view text, const OdGiFont& font);

}  // namespace drawkit::graphics
