/*
 * Turns text into glyph outlines traced by Cairo, and measures text from them. shape splits the
 * text into characters and looks each up in a Font, which traces it on first use. Fonts and glyphs
 * stay in process-wide maps whose entries neither move nor get erased, so the pointers handed out
 * remain valid after the lock is released. Outlines are stored in units of a capital's height, and
 * odgiMeasureText scales them to the style.
 */
#include "platform/drawkit/graphics/resources/glyphs.h"

#include <base/text.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/drawkit/graphics/resources/cairo_handles.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace drawkit::graphics {
namespace {

// Outlines are taken at a large size, so that Cairo's fixed-point paths lose nothing that shows.
constexpr double kFontSize = 1024.0;
constexpr double kFineTolerance = 0.4;
// Tolerances are in units of the tracing size. With capitals 717 units high, 12 is about 0.017 of
// their height, or half a pixel for capitals of 30 pixels.
constexpr double kCoarseTolerance = 12.0;
constexpr char16_t kReplacementCharacter = u'\uFFFD';

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// Cairo refuses a whole text for one unit that is not a character.
std::u16string takeCharacter(std::u16string_view& text) {
  // The text must not be empty. A surrogate pair is taken as one character, and at least one unit
  // is removed each time, so the caller's loop ends.
  const bool pair = text.size() > 1 && isHighSurrogate(text[0]) && isLowSurrogate(text[1]);
  std::u16string character(text.substr(0, pair ? 2 : 1));
  text.remove_prefix(character.size());
  // Control characters, line breaks among them, become spaces.
  if (character[0] < u' ') return u" ";
  if (!pair && (isHighSurrogate(character[0]) || isLowSurrogate(character[0]))) return {kReplacementCharacter};
  return character;
}

class Font {
 public:
  explicit Font(const OdGiFont& font) : font_(font) {
    const CairoPtr<cairo_t> cairo = open();
    cairo_text_extents_t capital{};
    cairo_text_extents(cairo.get(), "H", &capital);
    // A font that gives no height for "H" keeps the default of 0.7 of the font size, which also
    // avoids dividing by zero.
    if (capital.height > 0.0) capitalHeight_ = capital.height;
    cairo_font_extents_t extents{};
    cairo_font_extents(cairo.get(), &extents);
    ascent_ = extents.ascent / capitalHeight_;
    descent_ = std::abs(extents.descent) / capitalHeight_;
  }

  double ascent() const { return ascent_; }
  double descent() const { return descent_; }

  const Glyph& glyph(const std::u16string& character) {
    auto found = glyphs_.find(character);
    // References to the elements of an unordered_map survive rehashing, so glyphs given out
    // earlier stay valid.
    if (found == glyphs_.end()) found = glyphs_.emplace(character, trace(base::ToUtf8String(character))).first;
    return found->second;
  }

 private:
  // A context is made for each use because an error, once it has one, stays with it.
  CairoPtr<cairo_t> open() const {
    // Nothing is painted here; Cairo just needs a surface for a context. The context keeps its own
    // reference, so the surface may be released on return.
    const CairoPtr<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    CairoPtr<cairo_t> cairo(cairo_create(surface.get()));
    const CairoPtr<cairo_font_options_t> options(cairo_font_options_create());
    // Hinting would fit outlines and advances to the pixel grid at the tracing size, which is
    // wrong once they are scaled.
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cairo.get(), options.get());
    cairo_select_font_face(cairo.get(), base::ToUtf8String(font_.typeface).c_str(),
                           font_.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font_.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo.get(), kFontSize);
    return cairo;
  }

  Glyph trace(const std::string& character) const {
    const CairoPtr<cairo_t> cairo = open();
    cairo_text_extents_t extents{};
    cairo_text_extents(cairo.get(), character.c_str(), &extents);
    cairo_text_path(cairo.get(), character.c_str());
    // Copying leaves the path in the context, so both outlines come from one tracing.
    return {flatten(cairo.get(), kFineTolerance), flatten(cairo.get(), kCoarseTolerance),
            extents.x_advance / capitalHeight_};
  }

  Glyph::Outline flatten(cairo_t* cairo, double tolerance) const {
    cairo_set_tolerance(cairo, tolerance);
    const CairoPtr<cairo_path_t> path(cairo_copy_path_flat(cairo));
    Glyph::Outline outline;
    // An element's length counts its header and its points together.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
      const cairo_path_data_type_t type = path->data[i].header.type;
      // Contours are closed implicitly, so the closing element adds no point.
      if (type == CAIRO_PATH_CLOSE_PATH) continue;
      if (type == CAIRO_PATH_MOVE_TO) outline.emplace_back();
      const auto& point = path->data[i + 1].point;
      // Cairo's y runs down and the glyph's runs up.
      outline.back().push_back({point.x / capitalHeight_, -point.y / capitalHeight_});
    }
    // Fewer than three points enclose nothing. This also removes the lone point of a move with no
    // line after it.
    std::erase_if(outline, [](const auto& contour) { return contour.size() < 3; });
    return outline;
  }

  OdGiFont font_;
  double capitalHeight_ = 0.7 * kFontSize;
  double ascent_ = 0.0;
  double descent_ = 0.0;
  std::unordered_map<std::u16string, Glyph> glyphs_;
};

struct ShapedText {
  std::vector<const Glyph*> glyphs;
  double ascent = 0.0;
  double descent = 0.0;
};

ShapedText shape(std::u16string_view text, const OdGiFont& wanted) {
  // Guards the map and the glyph caches inside its fonts, which grow as text is shaped.
  static std::mutex mutex;
  static std::map<OdGiFont, Font> fonts;
  const std::lock_guard lock(mutex);
#ifdef __SANITIZE_ADDRESS__
  // Fontconfig holds on to its patterns by offsets, which the leak checker takes for lost memory.
  const __lsan::ScopedDisabler fontsAreKept;
#endif
  Font& font = fonts.try_emplace(wanted, wanted).first->second;
  ShapedText shaped{{}, font.ascent(), font.descent()};
  while (!text.empty()) shaped.glyphs.push_back(&font.glyph(takeCharacter(text)));
  return shaped;
}

}  // namespace

std::vector<const Glyph*> glyphsOf(std::u16string_view text, const OdGiFont& font) { return shape(text, font).glyphs; }

}  // namespace drawkit::graphics

OdGiTextMetrics odgiMeasureText(std::u16string_view text, const OdGiTextStyle& style) {
  const auto shaped = drawkit::graphics::shape(text, style.font);
  const double width = style.height * style.widthFactor;
  const double slant = style.height * std::tan(style.oblique);

  constexpr double kFar = std::numeric_limits<double>::infinity();
  // The limits start inside out, so that the first point sets all four.
  OdGiTextMetrics metrics{0.0, shaped.ascent * style.height, shaped.descent * style.height, kFar, -kFar, kFar, -kFar};
  for (const auto* glyph : shaped.glyphs) {
    for (const auto& contour : glyph->coarse) {
      for (const auto& point : contour) {
        // With height 10, width factor 0.8 and a slant of 2, the point (0.5, 1) lies at 4 + 2 = 6
        // past the advance so far.
        const double x = metrics.advance + point.x * width + point.y * slant;
        metrics.left = std::min(metrics.left, x);
        metrics.right = std::max(metrics.right, x);
        metrics.bottom = std::min(metrics.bottom, point.y * style.height);
        metrics.top = std::max(metrics.top, point.y * style.height);
      }
    }
    metrics.advance += glyph->advance * width;
  }
  // Text without outlines, such as spaces, leaves the limits inside out. They become zero, while
  // the advance is kept.
  if (metrics.left > metrics.right) metrics.left = metrics.right = metrics.bottom = metrics.top = 0.0;
  return metrics;
}
