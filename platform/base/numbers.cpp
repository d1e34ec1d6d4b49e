#include <base/numbers.h>

#include <base/text.h>

#include <charconv>
#include <cmath>

namespace base {
namespace {

struct Scan {
  double value = 0.0;
  bool finite = true;
  bool whole = false;
};

Scan scan(std::u16string_view text) {
  const std::string bytes = ToUtf8String(trim(text));
  const char* first = bytes.data();
  const char* last = first + bytes.size();
  if (bytes.starts_with('+') && !bytes.starts_with("+-")) ++first;

  Scan result;
  const auto [end, error] = std::from_chars(first, last, result.value);
  result.finite = error != std::errc::result_out_of_range && std::isfinite(result.value);
  result.whole = error == std::errc() && end == last;
  return result;
}

}  // namespace

std::optional<double> parseNumber(std::u16string_view text) {
  const Scan number = scan(text);
  return number.finite && number.whole ? std::optional(number.value) : std::nullopt;
}

std::optional<double> parseLeadingNumber(std::u16string_view text) {
  const Scan number = scan(text);
  return number.finite ? std::optional(number.value) : std::nullopt;
}

}  // namespace base
