#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace base {

// One argument of format(): an integer, an enumerator, a real, or anything that converts to a UTF-16 view.
struct FormatArgument {
  template <std::signed_integral T>
  FormatArgument(T number) : value(std::int64_t{number}) {}
  template <std::unsigned_integral T>
  FormatArgument(T number) : value(std::uint64_t{number}) {}
  template <class T>
    requires std::is_enum_v<T>
  FormatArgument(T code) : FormatArgument(static_cast<std::underlying_type_t<T>>(code)) {}
  FormatArgument(double number) : value(number) {}
  FormatArgument(const char16_t* text) : value(text ? std::u16string_view(text) : std::u16string_view()) {}
  template <class T>
    requires(std::is_class_v<T> && std::convertible_to<const T&, std::u16string_view>)
  FormatArgument(const T& text) : value(std::in_place_type<std::u16string_view>, text.operator std::u16string_view()) {}
  FormatArgument(std::u16string_view text) : value(text) {}

  std::variant<std::int64_t, std::uint64_t, double, std::u16string_view> value;
};

std::u16string formatArguments(std::u16string_view pattern, std::initializer_list<FormatArgument> arguments);

// printf for UTF-16 that is safe with a pattern from a host, a translation or a drawing.
//
// It knows %d %i %u %x %X %f %e %g %c %s and %%, with flags, width and precision; length modifiers are ignored, so
// %ls is %s. A conversion that is unknown, has no argument or one of the wrong kind is copied to the result as it
// stands. The decimal mark is always ".", and NaN is always "nan".
template <class... Arguments>
std::u16string format(std::u16string_view pattern, const Arguments&... arguments) {
  return formatArguments(pattern, {FormatArgument(arguments)...});
}

}  // namespace base
