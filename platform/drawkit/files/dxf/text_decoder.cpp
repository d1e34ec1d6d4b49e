#include "platform/drawkit/files/dxf/text_decoder.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace drawkit::dxf {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string charsetOf(std::string_view codePage) {
  const std::string name = OdString::fromUtf8(codePage).toUpper().toUtf8();
  for (const std::string_view prefix : {"ANSI_", "DOS"}) {
    if (name.starts_with(prefix)) return "CP" + name.substr(prefix.size());
  }
  return name.starts_with("ISO8859") || name == "BIG5" || name == "GB2312" || name == "UTF-8" ? name : "CP1252";
}

/// The four hexadecimal digits that the text starts with.
std::optional<char16_t> hexUnit(std::u16string_view text) {
  const std::string digits = OdString(text.substr(0, 4)).toUtf8();
  unsigned value = 0;
  const char* stop = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
  return stop - digits.data() == 4 ? std::optional(static_cast<char16_t>(value)) : std::nullopt;
}

/// The character of an escape like \M+18A43, whose first digit picks an Asian code page.
std::optional<OdString> multibyteCharacter(std::u16string_view digits) {
  constexpr std::string_view kCodePages[] = {"ANSI_932", "ANSI_950", "ANSI_949", "ANSI_1361", "ANSI_936"};
  if (digits.empty() || digits[0] < u'1' || digits[0] > u'5') return std::nullopt;
  const std::optional<char16_t> pair = hexUnit(digits.substr(1));
  if (!pair) return std::nullopt;
  const char bytes[] = {static_cast<char>(*pair >> 8), static_cast<char>(*pair)};
  return TextDecoder(kCodePages[digits[0] - u'1']).decode({bytes, 2});
}

/// Appends what the start of `text` stands for, and answers how many units that took.
std::size_t appendUnescaped(std::u16string_view text, OdString& out) {
  if (text.starts_with(u"^ ")) {
    out += u'^';
    return 2;
  }
  // Other letters stay as they are: some programs leave the caret of a stacked text unescaped.
  if (text.starts_with(u"^I") || text.starts_with(u"^J") || text.starts_with(u"^M")) {
    out += static_cast<char16_t>(text[1] - u'@');
    return 2;
  }
  if (text.starts_with(u"\\\\")) {
    out += text.substr(0, 2);
    return 2;
  }
  if (text.starts_with(u"\\U+")) {
    // An escaped brace or backslash is there to keep it from acting as a code, so ASCII is left to the text entities.
    if (const auto unit = hexUnit(text.substr(3)); unit && *unit > 0x7F) {
      out += *unit;
      return 7;
    }
  }
  if (text.starts_with(u"\\M+")) {
    if (const auto character = multibyteCharacter(text.substr(3))) {
      out += *character;
      return 8;
    }
  }
  out += text[0];
  return 1;
}

}  // namespace

TextDecoder::TextDecoder(std::string_view codePage) {
  for (const std::string& charset : {charsetOf(codePage), charsetOf({})}) {
    const iconv_t converter = iconv_open("UTF-8", charset.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) continue;
    converter_.reset(converter);
    return;
  }
}

OdString TextDecoder::convert(std::string_view bytes) const {
  const bool ascii = std::ranges::all_of(bytes, [](unsigned char c) { return c < 0x80; });
  if (ascii || !converter_) return OdString::fromUtf8(bytes);

  std::string utf8(bytes.size() * 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  char* out = utf8.data();
  std::size_t inLeft = bytes.size();
  std::size_t outLeft = utf8.size();
  while (iconv(converter_.get(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) &&
         outLeft >= kReplacement.size()) {
    out = std::ranges::copy(kReplacement, out).out;
    outLeft -= kReplacement.size();
    ++in;
    --inLeft;
  }
  // Some code pages hold the last letter back, in case an accent follows.
  iconv(converter_.get(), nullptr, nullptr, &out, &outLeft);
  return OdString::fromUtf8({utf8.data(), out});
}

OdString TextDecoder::decode(std::string_view bytes) const {
  const OdString text = convert(bytes);
  if (text.find_first_of(u"^\\") == OdString::npos) return text;
  OdString plain;
  for (std::u16string_view rest = text; !rest.empty();) rest.remove_prefix(appendUnescaped(rest, plain));
  return plain;
}

}  // namespace drawkit::dxf
