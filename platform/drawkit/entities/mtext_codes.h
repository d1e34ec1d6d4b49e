#pragma once

#include <drawkit/graphics/color.h>
#include <drawkit/graphics/text.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drawkit {

/// The look of a stretch of multi-line text, as its inline codes leave it.
struct SpanFormat {
  OdGiTextStyle style;
  std::optional<OdCmColor> color = {};  ///< None: that of the entity.
  bool underlined = false;
  bool overlined = false;
};

/// A stretch of one format: plain text, or two texts stacked on each other.
struct TextSpan {
  enum class Kind { kPlain, kStack, kFraction };

  Kind kind = Kind::kPlain;
  SpanFormat format;
  std::u16string text;   ///< The upper text of a stack.
  std::u16string lower;  ///< Stacks only.
};

using Paragraph = std::vector<TextSpan>;

/// Splits multi-line text into paragraphs of spans. Any input is accepted: a code that is unknown stays as
/// text, and there is always at least one paragraph.
std::vector<Paragraph> parseMText(std::u16string_view contents, const SpanFormat& initial);

/// Replaces the codes that single-line texts share with multi-line ones: %%d, %%p, %%c, %%% and \U+XXXX.
std::u16string decodeSpecialCharacters(std::u16string_view text);

}  // namespace drawkit
