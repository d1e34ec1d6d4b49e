/*
 * Cuts DXF text into code and value pairs and looks values up by code. GroupScanner walks the
 * lines, parseGroups gathers its groups up to the end mark, and Groups answers queries on a
 * stretch of them. Nothing is copied: values point into the file's bytes and a Groups into the
 * group array, so both must outlive it. Values are converted only when a getter asks, so a
 * malformed number goes unnoticed until then.
 */
#include "platform/drawkit/files/dxf/groups.h"

#include <drawkit/geometry/angle.h>
#include <drawkit/runtime/error.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/drawkit/files/dxf/dxf.h"

namespace drawkit::dxf {
namespace {

constexpr std::string_view kBinaryMark = " Binary DXF\r\n\x1A";

std::string_view trimmed(std::string_view text) {
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The whole text must be a number: "12abc" and an empty line give nothing. Blanks and a leading
// plus are removed first because std::from_chars accepts neither.
template <class Number>
std::optional<Number> parse(std::string_view text) {
  text = trimmed(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  Number number{};
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && stop == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

double toReal(std::string_view text) {
  const std::optional<double> number = parse<double>(text);
  // std::from_chars also accepts "inf" and "nan", hence the second test.
  if (!number || !std::isfinite(*number)) {
    throw OdError(OdResult::kInvalidInput,
                  OdString::format(u"The DXF file has \"%s\" in place of a number.", OdString::fromUtf8(text)));
  }
  return *number;
}

// The mark may stand anywhere within the first 22 bytes, so the word before it does not matter.
bool isBinary(std::string_view bytes) {
  constexpr std::size_t kSignatureSize = 22;
  return bytes.substr(0, kSignatureSize).find(kBinaryMark) != std::string_view::npos;
}

class GroupScanner {
 public:
  explicit GroupScanner(std::string_view bytes) : rest_(bytes) {
    // Left in place, the mark would keep the first line from parsing as a code.
    if (rest_.starts_with(kUtf8Mark)) rest_.remove_prefix(kUtf8Mark.size());
    // Only a file without any line feed ends its lines with a bare return.
    if (rest_.find('\n') == std::string_view::npos) lineEnd_ = '\r';
  }

  /// Nothing at the end, or at a line that is no code.
  std::optional<Group> next() {
    // At the end nextLine() gives an empty line, which parses as no number and so stops the loop
    // too.
    while (const std::optional<int> code = parse<int>(nextLine())) {
      // Taken before the comment test, so that a skipped comment uses up both its lines and the
      // next line read is a code again.
      const std::string_view value = nextLine();
      if (*code != kComment) return Group{*code, value};
    }
    return std::nullopt;
  }
  bool atEnd() const { return rest_.empty(); }
  int lineNumber() const { return lineNumber_; }

 private:
  std::string_view nextLine() {
    std::string_view line = rest_.substr(0, rest_.find(lineEnd_));
    // A last line without a line end has nothing after it to skip: with 3 bytes left, 4 is cut to
    // 3, since remove_prefix must not go past the end.
    rest_.remove_prefix(std::min(line.size() + 1, rest_.size()));
    while (line.ends_with('\r')) line.remove_suffix(1);
    ++lineNumber_;
    return line;
  }

  std::string_view rest_;
  char lineEnd_ = '\n';
  int lineNumber_ = 0;
};

}  // namespace

bool isDxf(std::string_view bytes) {
  const std::optional<Group> first = GroupScanner(bytes).next();
  return isBinary(bytes) || (first && first->code == kType && trimmed(first->value) == "SECTION");
}

std::vector<Group> parseGroups(std::string_view bytes) {
  if (isBinary(bytes)) {
    throw OdError(OdResult::kUnsupportedFormat, u"Binary DXF cannot be read. Save the drawing as text DXF.");
  }
  GroupScanner scanner(bytes);
  std::vector<Group> groups;
  while (const std::optional<Group> group = scanner.next()) {
    // The end mark itself is not stored, and whatever follows it is ignored.
    if (group->code == kType && trimmed(group->value) == "EOF") return groups;
    groups.push_back(*group);
  }
  // The scan stopped before the end mark. Either the bytes ran out, or the line just read is no
  // code, and then lineNumber() is that line, counted from 1.
  if (scanner.atEnd()) throw OdError(OdResult::kDamagedFile, u"The DXF file is incomplete: its end is missing.");
  throw OdError(OdResult::kDamagedFile, OdString::format(u"The DXF file is damaged at line %d.", scanner.lineNumber()));
}

// Gives the number of groups when the code is absent. has(), raw(), before(), from() and split()
// rely on this: before() then yields all groups and from() none.
std::size_t Groups::indexOf(int code) const {
  const Group* const first = groups_.data();
  const Group* const last = first + groups_.size();
  const Group* group = first;
  while (group != last && group->code != code) ++group;
  return static_cast<std::size_t>(group - first);
}

std::string_view Groups::head() const { return groups_.empty() ? std::string_view() : trimmed(groups_[0].value); }

std::string_view Groups::raw(int code) const {
  const std::size_t index = indexOf(code);
  return index < groups_.size() ? groups_[index].value : std::string_view();
}

std::string_view Groups::word(int code) const { return trimmed(raw(code)); }

double Groups::real(int code, double fallback) const {
  const std::string_view text = word(code);
  // A value of blanks counts as absent and gives the fallback, not an error.
  return text.empty() ? fallback : toReal(text);
}

// The fallback is already in radians and must not be converted.
double Groups::angle(int code, double fallback) const { return has(code) ? toRadians(real(code)) : fallback; }

int Groups::integer(int code, int fallback) const {
  // Some programs write integers with a decimal point, and 32-bit values without a sign.
  constexpr double kLimit = 0xFFFFFFFF;
  // Fractions are cut off, so "3.7" gives 3. Going through 64 bits lets an unsigned value wrap:
  // 4294967295 becomes -1. The clamp comes first because converting a double outside the integer's
  // range is undefined.
  return static_cast<int>(static_cast<std::int64_t>(std::clamp(real(code, fallback), -kLimit, kLimit)));
}

OdGeVector3d Groups::normal() const {
  // With z falling back to 1, an absent normal reads as +Z; the zero test below handles a file
  // that states 0, 0, 0.
  const OdGeVector3d given = point(kNormal, 1).asVector();
  return given.isZeroLength() ? OdGeVector3d::kZAxis : given.normal();
}

OdArray<double> Groups::reals(int code) const {
  OdArray<double> values;
  for (const Group& group : groups_) {
    if (group.code == code) values.push_back(toReal(group.value));
  }
  return values;
}

OdArray<OdGePoint3d> Groups::points(int code) const {
  OdArray<OdGePoint3d> values;
  // Each run ends before the next x, so a point that lacks its y gets 0 and not the y of its
  // successor.
  for (const Groups& run : split(code)) values.push_back(run.point(code));
  return values;
}

std::vector<Groups> Groups::split(int code) const {
  std::vector<Groups> runs;
  for (std::span<const Group> rest = from(code).groups_; !rest.empty();) {
    // The run's own first group has the code, so the search starts one later and 1 is added back.
    // For codes 10, 20, 10, 20 the index is 1 and the length 2. The last run takes everything
    // left, and groups before the first match belong to no run.
    const std::size_t length = 1 + Groups(rest.subspan(1)).indexOf(code);
    runs.emplace_back(rest.first(length));
    rest = rest.subspan(length);
  }
  return runs;
}

Groups Groups::part(int code, std::string_view value) const {
  for (const Groups& run : split(code)) {
    if (run.head() == value) return run;
  }
  return {};
}

}  // namespace drawkit::dxf
