/*
 * Turns values into DXF groups, each a code line and a value line, and appends them to one buffer
 * in the order of the calls. All output ends in word(), which writes its value unchanged, so
 * anything that could hold control characters has to go through escaped() first. Numbers are
 * formatted to text on the way. A call that throws leaves the earlier groups in the buffer.
 */
#include "platform/drawkit/files/dxf/group_writer.h"

#include <base/text.h>
#include <drawkit/geometry/angle.h>
#include <drawkit/runtime/error.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace drawkit::dxf {
namespace {

// A caret becomes "^ ", and tab, line feed and return become "^I", "^J" and "^M" (9 + 64 is 'I');
// other control characters are dropped. A raw line feed would end the value early and make its
// remainder read as a code. The unsigned comparison keeps the bytes of multi-byte characters,
// which can be negative as char.
std::string escaped(std::u16string_view text) {
  std::string bytes;
  for (const char c : base::ToUtf8String(text)) {
    if (c == '^') {
      bytes += "^ ";
    } else if (c == '\t' || c == '\n' || c == '\r') {
      bytes += {'^', static_cast<char>(c + '@')};
    } else if (static_cast<unsigned char>(c) >= ' ') {
      bytes += c;
    }
  }
  return bytes;
}

// In UTF-8, every byte of a character after its first has the form 10xxxxxx.
bool continuesCharacter(char byte) { return (byte & 0xC0) == 0x80; }

int nearestIndex(OdRgb rgb) {
  static const OdPalette kPalette = odcmAcadPalette(odRgb(0, 0, 0));
  // The foreground is black or white, whichever shows.
  if (rgb == odRgb(0, 0, 0)) return OdCmColor::kForeground;
  // The sum of the differences per channel. On a tie, min_element keeps the lowest index; the
  // search starts at entry 1, so 0 is never the answer.
  const auto distance = [rgb](OdRgb entry) {
    return std::abs(odRed(entry) - odRed(rgb)) + std::abs(odGreen(entry) - odGreen(rgb)) +
           std::abs(odBlue(entry) - odBlue(rgb));
  };
  return static_cast<int>(std::ranges::min_element(kPalette.begin() + 1, kPalette.end(), {}, distance) -
                          kPalette.begin());
}

}  // namespace

GroupWriter& GroupWriter::word(int code, std::string_view value) {
  fmt::format_to(std::back_inserter(bytes_), "{:3}\r\n{}\r\n", code, value);
  return *this;
}

GroupWriter& GroupWriter::text(int code, std::u16string_view value) { return word(code, escaped(value)); }

GroupWriter& GroupWriter::longText(int code, int pieceCode, std::u16string_view value) {
  constexpr std::size_t kPieceSize = 250;
  const std::string bytes = escaped(value);
  std::string_view rest = bytes;
  // A text of exactly 250 bytes still goes out whole under `code`, and an empty one gives a single
  // empty group. Within the loop rest[250] therefore exists.
  while (rest.size() > kPieceSize) {
    // The cut moves back while it would split a character or part a caret from the character it
    // escapes. With "^J" at bytes 249 and 250, the piece ends after 249 bytes and the next starts
    // with the caret.
    std::size_t size = kPieceSize;
    while (continuesCharacter(rest[size]) || rest[size - 1] == '^') --size;
    word(pieceCode, rest.substr(0, size));
    rest.remove_prefix(size);
  }
  return word(code, rest);
}

GroupWriter& GroupWriter::integer(int code, std::int64_t value) { return word(code, fmt::to_string(value)); }

GroupWriter& GroupWriter::handle(int code, Handle value) { return word(code, fmt::format("{:X}", value)); }

GroupWriter& GroupWriter::real(int code, double value) {
  constexpr int kExactPrecision = 16;
  if (!std::isfinite(value)) {
    throw OdError(OdResult::kInvalidInput, u"The drawing holds a number that is not finite, which DXF cannot store.");
  }
  // fmt::to_string gives the shortest text that reads back as the same double. Below 16 the digits
  // are significant ones, not decimals: with precision 3, 1234.5 becomes "1.23e+03". A precision
  // under 1 counts as 1.
  return word(code, precision_ >= kExactPrecision ? fmt::to_string(value)
                                                  : fmt::format("{:.{}g}", value, std::max(precision_, 1)));
}

GroupWriter& GroupWriter::angle(int code, double radians) { return real(code, toDegrees(radians)); }

GroupWriter& GroupWriter::normal(const OdGeVector3d& value) {
  return value == OdGeVector3d::kZAxis ? *this : vector(kNormal, value);
}

GroupWriter& GroupWriter::color(OdCmColor value, bool off) {
  const int index = value.isTrueColor() ? nearestIndex(value.rgb()) : value.colorIndex();
  integer(kColorIndex, off ? -index : index);
  // Packed as 0xRRGGBB: red 255, green 128, blue 0 gives 16744448.
  return value.isTrueColor() ? integer(kTrueColor, value.red() << 16 | value.green() << 8 | value.blue()) : *this;
}

GroupWriter& GroupWriter::lineWeight(OdDb::LineWeight value) {
  constexpr std::int64_t kWeights[] = {-3, -2, -1, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                                       50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  const auto distance = [value](std::int64_t weight) { return std::abs(weight - value); };
  // A tie goes to the weight listed first: 7 lies as near to 5 as to 9 and becomes 5.
  return integer(kLineWeight, *std::ranges::min_element(kWeights, {}, distance));
}

}  // namespace drawkit::dxf
