#pragma once

// Wide text is UTF-16 throughout. It becomes UTF-8 only at a file or the terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// The capacity, terminator included, of every text field in a record and of every error buffer a host passes.
inline constexpr std::size_t kTextCapacity = 256;

// Whether every surrogate is one of a pair.
bool isValidUtf16(std::u16string_view text);

// Both stop at the first NUL, replace what is malformed by U+FFFD and never fail.
std::string ToUtf8String(std::u16string_view text);
std::u16string ToWideString(std::string_view utf8);

// Copies as much as fits without splitting a surrogate pair, and terminates it. A null buffer is left alone.
void copyText(char16_t* buffer, std::size_t capacity, std::u16string_view text);

// The same for a field of a record. The rest of the field is zeroed, so equal texts give equal bytes.
template <std::size_t N>
void copyText(char16_t (&field)[N], std::u16string_view text) {
  copyText(field, N, text);
  for (std::size_t i = std::char_traits<char16_t>::length(field); i < N; ++i) field[i] = 0;
}

// The text in a buffer that may lack its terminator: at most capacity - 1 units. Empty for null.
std::u16string_view textOf(const char16_t* buffer, std::size_t capacity);

template <std::size_t N>
std::u16string_view textOf(const char16_t (&field)[N]) {
  return textOf(field, N);
}

// Case is folded for ASCII and Latin-1, whatever the locale.
std::u16string toUpper(std::u16string_view text);
std::u16string toLower(std::u16string_view text);
bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b);

// Without leading and trailing blanks, tabs and line breaks.
std::u16string_view trim(std::u16string_view text);

}  // namespace base
