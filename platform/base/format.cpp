#include <base/format.h>

#include <base/text.h>

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace base {
namespace {

// A pattern from outside must not be able to ask for gigabytes of padding.
constexpr int kMaxFieldWidth = 512;

struct Conversion {
  std::string flags;
  int width = 0;
  std::optional<int> precision;
  char16_t type = 0;
  std::size_t length = 0;  // In the pattern, with the percent sign.
};

bool isOneOf(char16_t c, std::u16string_view set) { return set.find(c) != set.npos; }

Conversion parseConversion(std::u16string_view text) {
  Conversion result;
  std::size_t at = 1;
  const auto nextIsOneOf = [&](std::u16string_view set) { return at < text.size() && isOneOf(text[at], set); };
  const auto readCount = [&] {
    int count = 0;
    while (nextIsOneOf(u"0123456789")) count = std::min(count * 10 + (text[at++] - u'0'), kMaxFieldWidth);
    return count;
  };

  while (nextIsOneOf(u"-+ #0")) result.flags += static_cast<char>(text[at++]);
  result.width = readCount();
  if (nextIsOneOf(u".")) {
    ++at;
    result.precision = readCount();
  }
  while (nextIsOneOf(u"hlLzjt")) ++at;
  if (nextIsOneOf(u"diuxXfFeEgGcs%")) result.type = text[at++];
  result.length = at;
  return result;
}

template <class Number>
std::u16string printNumber(const Conversion& conversion, std::string_view modifier, Number number) {
  std::string pattern = "%" + conversion.flags;
  if (conversion.width > 0) pattern += std::to_string(conversion.width);
  if (conversion.precision) pattern.append(".").append(std::to_string(*conversion.precision));
  pattern.append(modifier).push_back(static_cast<char>(conversion.type));
  return ToWideString(fmt::sprintf(pattern, number));
}

std::u16string padded(const Conversion& conversion, std::u16string_view text) {
  std::u16string result(text);
  if (std::ssize(result) < conversion.width) {
    const bool leftAligned = conversion.flags.find('-') != std::string::npos;
    result.insert(leftAligned ? result.size() : 0, conversion.width - result.size(), u' ');
  }
  return result;
}

std::optional<std::u16string> print(const Conversion& conversion, std::u16string_view text) {
  if (conversion.type != u's') return std::nullopt;
  return padded(conversion, conversion.precision ? text.substr(0, *conversion.precision) : text);
}

std::optional<std::u16string> print(const Conversion& conversion, double number) {
  if (!isOneOf(conversion.type, u"fFeEgG")) return std::nullopt;
  return std::isnan(number) ? padded(conversion, u"nan") : printNumber(conversion, "", number);
}

template <std::integral Integer>
std::optional<std::u16string> print(Conversion conversion, Integer number) {
  if (conversion.type == u'c') return padded(conversion, std::u16string(1, static_cast<char16_t>(number)));
  if (!isOneOf(conversion.type, u"diuxX")) return print(conversion, static_cast<double>(number));
  if (isOneOf(conversion.type, u"diu")) conversion.type = std::is_signed_v<Integer> ? u'd' : u'u';
  return printNumber(conversion, "ll", number);
}

}  // namespace

std::u16string formatArguments(std::u16string_view pattern, std::initializer_list<FormatArgument> arguments) {
  std::u16string result;
  const FormatArgument* argument = arguments.begin();
  for (std::size_t percent; (percent = pattern.find(u'%')) != pattern.npos;) {
    result += pattern.substr(0, percent);
    pattern.remove_prefix(percent);

    const Conversion conversion = parseConversion(pattern);
    std::optional<std::u16string> text;
    if (conversion.type == u'%') {
      text = u"%";
    } else if (conversion.type != 0 && argument != arguments.end()) {
      text = std::visit([&](auto value) { return print(conversion, value); }, argument++->value);
    }
    result += text ? *text : pattern.substr(0, conversion.length);
    pattern.remove_prefix(conversion.length);
  }
  return result += pattern;
}

}  // namespace base
