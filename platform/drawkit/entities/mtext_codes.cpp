/*
 * Turns the contents of multi-line text into paragraphs of formatted spans. Special characters are
 * decoded first, then a parser reads the result one character at a time and keeps a current
 * format. Codes change that format, braces save and restore it, and plain characters join the last
 * span until a code calls for a new one. Malformed codes are never an error: they are ignored,
 * kept as text or read as far as they go.
 */
#include "platform/drawkit/entities/mtext_codes.h"

#include <base/numbers.h>
#include <base/text.h>
#include <drawkit/geometry/angle.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace drawkit {
namespace {

constexpr char16_t kNoBreakSpace = u'\u00A0';
constexpr double kLargestColorIndex = 255.0;

/// The character of a "\U+XXXX" at the start of the text.
std::optional<char16_t> unicodeEscape(std::u16string_view text) {
  if (text.size() < 7 || !text.starts_with(u"\\U+")) return std::nullopt;
  const std::string digits = base::ToUtf8String(text.substr(3, 4));
  std::uint16_t code = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, 16);
  // All four digits must be read: "\U+00B0" gives the degree sign, while "\U+00G0" stops at the G
  // and stays as text.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return static_cast<char16_t>(code);
}

/// What "%%" and this letter stand for. The switches for under- and overlining stand for nothing.
std::optional<std::u16string_view> percentCode(char16_t letter) {
  switch (letter) {
    case u'd':
    case u'D': return u"\u00B0";
    case u'p':
    case u'P': return u"\u00B1";
    case u'c':
    case u'C': return u"\u00D8";
    case u'%': return u"%";
    case u'u':
    case u'U':
    case u'o':
    // An empty result removes the code from the text, whereas no result leaves it there as
    // written.
    case u'O': return u"";
    default: return std::nullopt;
  }
}

/// "2.5" replaces the value and "0.5x" multiplies it.
void applySize(double& value, std::u16string_view argument) {
  // A height of 2.5 becomes 1.25 with "0.5x" and 0.5 with "0.5". Zero, negative or unreadable
  // sizes leave it alone.
  const bool relative = argument.ends_with(u'x') || argument.ends_with(u'X');
  if (relative) argument.remove_suffix(1);
  const std::optional<double> number = base::parseNumber(argument);
  if (number && *number > 0.0) value = relative ? value * *number : *number;
}

class MTextParser {
 public:
  MTextParser(std::u16string_view contents, SpanFormat initial) : rest_(contents), format_(std::move(initial)) {}

  std::vector<Paragraph> parse() && {
    while (!rest_.empty()) readCharacter(take());
    return std::move(paragraphs_);
  }

 private:
  char16_t take() {
    const char16_t next = rest_.front();
    rest_.remove_prefix(1);
    return next;
  }

  // Takes the text up to the next semicolon and drops the semicolon: "2.5;abc" gives "2.5" and
  // leaves "abc". Without a semicolon the argument is all the rest, and the minimum keeps the
  // removal within bounds.
  std::u16string_view takeArgument() {
    afterCode_ = true;
    const std::u16string_view argument = rest_.substr(0, rest_.find(u';'));
    rest_.remove_prefix(std::min(argument.size() + 1, rest_.size()));
    return argument;
  }

  void readCharacter(char16_t character) {
    if (character == u'\\') {
      // A lone backslash at the very end is dropped.
      if (!rest_.empty()) readCode(take());
    } else if (character == u'{') {
      // Saves a copy for the matching brace. The format itself doesn't change here, so the current
      // span can go on.
      outerFormats_.push_back(format_);
    } else if (character == u'}') {
      closeGroup();
    } else if (character == u'\n') {
      paragraphs_.emplace_back();
    } else if (character != u'\r') {
      append(character == u'\t' ? u' ' : character);
    }
  }

  void readCode(char16_t code) {
    switch (code) {
      case u'P':
      case u'N':
      // The format carries over into the new paragraph, which needs no flag to start a span
      // because it has none yet.
      case u'X': paragraphs_.emplace_back(); break;
      case u'~': append(kNoBreakSpace); break;
      case u'L':
      case u'l':
        format_.underlined = code == u'L';
        afterCode_ = true;
        break;
      case u'O':
      case u'o':
        format_.overlined = code == u'O';
        afterCode_ = true;
        break;
      case u'K':
      case u'k': break;
      case u'H': applySize(format_.style.height, takeArgument()); break;
      case u'W': applySize(format_.style.widthFactor, takeArgument()); break;
      case u'Q': format_.style.oblique = toRadians(base::parseNumber(takeArgument()).value_or(0.0)); break;
      case u'C': readColor(takeArgument()); break;
      case u'f':
      case u'F': readFont(takeArgument()); break;
      case u'S': readStack(takeArgument()); break;
      case u'A':
      case u'T':
      case u'c':
      // These have no effect, but their arguments must be taken or they would show up as text.
      case u'p': takeArgument(); break;
      case u'\\':
      case u'{':
      case u'}': append(code); break;
      default: append(u'\\'); append(code);
    }
  }

  void closeGroup() {
    // A closing brace without an opening one is ignored.
    if (outerFormats_.empty()) return;
    format_ = std::move(outerFormats_.back());
    outerFormats_.pop_back();
    afterCode_ = true;
  }

  void readColor(std::u16string_view argument) {
    const double index = base::parseNumber(argument).value_or(0.0);
    // Reset first, so that 0, 256 or an unreadable index returns to the color of the entity.
    format_.color.reset();
    if (index >= 1.0 && index <= kLargestColorIndex) format_.color = OdCmColor::fromIndex(static_cast<int>(index));
  }

  /// "Arial|b1|i0|c0|p34"
  void readFont(std::u16string_view argument) {
    const auto has = [&](std::u16string_view option) { return argument.find(option) != std::u16string_view::npos; };
    // Replaces the whole font: without "|b1" or "|i1" the new one is not bold or not italic,
    // whatever came before.
    format_.style.font = {std::u16string(argument.substr(0, argument.find(u'|'))), has(u"|b1"), has(u"|i1")};
  }

  /// "upper^lower" without a bar, "upper/lower" and "upper#lower" with one.
  void readStack(std::u16string_view argument) {
    const std::size_t divider = argument.find_first_of(u"^/#");
    if (divider == std::u16string_view::npos) {
      for (const char16_t character : argument) append(character);
      return;
    }
    const auto kind = argument[divider] == u'^' ? TextSpan::Kind::kStack : TextSpan::Kind::kFraction;
    // "1/2" gives the upper text "1" and the lower text "2". Taking the argument has already set
    // `afterCode_`, so the text that follows opens its own span instead of running into the upper
    // text.
    paragraphs_.back().push_back({kind, format_, std::u16string(base::trim(argument.substr(0, divider))),
                                  std::u16string(base::trim(argument.substr(divider + 1)))});
  }

  void append(char16_t character) {
    Paragraph& spans = paragraphs_.back();
    // Reads the flag and clears it in one step, so several codes in a row lead to one new span,
    // not to empty ones in between.
    if (std::exchange(afterCode_, false) || spans.empty()) spans.push_back({TextSpan::Kind::kPlain, format_, {}, {}});
    spans.back().text += character;
  }

  std::u16string_view rest_;
  SpanFormat format_;
  bool afterCode_ = false;  ///< The next character starts a new span.
  std::vector<SpanFormat> outerFormats_;
  // Starts with one empty paragraph and only ever grows, so back() is valid throughout the
  // parsing.
  std::vector<Paragraph> paragraphs_{1};
};

}  // namespace

std::vector<Paragraph> parseMText(std::u16string_view contents, const SpanFormat& initial) {
  // The parser only holds a view, so the decoded text needs a name to outlive it.
  const std::u16string decoded = decodeSpecialCharacters(contents);
  return MTextParser(decoded, initial).parse();
}

std::u16string decodeSpecialCharacters(std::u16string_view text) {
  std::u16string decoded;
  decoded.reserve(text.size());
  while (!text.empty()) {
    std::size_t used = 1;
    if (text.starts_with(u"\\\\")) {
      // Copied as a pair, so the parser still sees an escaped backslash and a "U+0041" after it is
      // not decoded.
      decoded += u"\\\\";
      used = 2;
    } else if (const auto character = unicodeEscape(text)) {
      decoded += *character;
      // What has been decoded isn't scanned again: "%%%%d" gives "%%d", not a degree sign.
      used = 7;
    } else if (const auto symbol = text.size() > 2 && text.starts_with(u"%%") ? percentCode(text[2]) : std::nullopt) {
      decoded += *symbol;
      used = 3;
    } else {
      decoded += text.front();
    }
    text.remove_prefix(used);
  }
  return decoded;
}

}  // namespace drawkit
