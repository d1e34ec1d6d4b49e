#include <base/text.h>

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <iterator>

namespace base {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kCaseDistance = u'a' - u'A';

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

char16_t upper(char16_t c) {
  const bool isLower = (c >= u'a' && c <= u'z') || (c >= u'à' && c <= u'þ' && c != u'÷');
  return isLower ? c - kCaseDistance : c;
}

char16_t lower(char16_t c) {
  const bool isUpper = (c >= u'A' && c <= u'Z') || (c >= u'À' && c <= u'Þ' && c != u'×');
  return isUpper ? c + kCaseDistance : c;
}

std::u16string mapped(std::u16string_view text, char16_t (*map)(char16_t)) {
  std::u16string result(text);
  std::ranges::transform(result, result.begin(), map);
  return result;
}

}  // namespace

bool isValidUtf16(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isLowSurrogate(text[i])) return false;
    if (isHighSurrogate(text[i]) && !(i + 1 < text.size() && isLowSurrogate(text[++i]))) return false;
  }
  return true;
}

std::string ToUtf8String(std::u16string_view text) {
  text = text.substr(0, text.find(u'\0'));
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t point = text[i];
    if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      point = 0x10000 + ((point - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
      point = kReplacement;
    }
    utf8::unchecked::append(point, std::back_inserter(result));
  }
  return result;
}

std::u16string ToWideString(std::string_view utf8) {
  utf8 = utf8.substr(0, utf8.find('\0'));
  std::u16string result;
  result.reserve(utf8.size());
  for (auto next = utf8.begin();;) {
    const auto bad = utf8::find_invalid(next, utf8.end());
    utf8::unchecked::utf8to16(next, bad, std::back_inserter(result));
    if (bad == utf8.end()) return result;
    result += kReplacement;
    next = std::find_if(bad + 1, utf8.end(), [](char byte) { return (byte & 0xC0) != 0x80; });
  }
}

void copyText(char16_t* buffer, std::size_t capacity, std::u16string_view text) {
  if (!buffer || capacity == 0) return;
  std::size_t length = std::min(text.size(), capacity - 1);
  if (length > 0 && length < text.size() && isHighSurrogate(text[length - 1])) --length;
  std::char_traits<char16_t>::move(buffer, text.data(), length);
  buffer[length] = 0;
}

std::u16string_view textOf(const char16_t* buffer, std::size_t capacity) {
  if (!buffer || capacity == 0) return {};
  std::size_t length = std::find(buffer, buffer + capacity - 1, u'\0') - buffer;
  if (length > 0 && buffer[length] != 0 && isHighSurrogate(buffer[length - 1])) --length;
  return {buffer, length};
}

std::u16string toUpper(std::u16string_view text) { return mapped(text, upper); }
std::u16string toLower(std::u16string_view text) { return mapped(text, lower); }

bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, {}, upper, upper);
}

std::u16string_view trim(std::u16string_view text) {
  constexpr std::u16string_view kBlanks = u" \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace base
