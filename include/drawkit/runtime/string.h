#pragma once

#include <base/export.h>
#include <base/format.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

/// UTF-16 text, ordered by code unit. It is a std::u16string (find, rfind, compare, +, c_str, size, empty, ...) that
/// also takes a null pointer as the empty text and has the operations below.
class DUCT_API OdString : public std::u16string {
 public:
  static const OdString kEmpty;

  OdString() = default;
  OdString(const char16_t* text) : std::u16string(text ? text : u"") {}
  OdString(const char16_t* text, std::size_t length) : std::u16string(text, length) {}
  OdString(std::u16string text) : std::u16string(std::move(text)) {}
  OdString(std::u16string_view text) : std::u16string(text) {}

  /// From narrow text, such as an exception's what().
  static OdString fromUtf8(std::string_view text);
  std::string toUtf8() const;

  /// A safe printf: see base::format.
  template <class... Args>
  [[nodiscard]] static OdString format(std::u16string_view pattern, const Args&... args) {
    return base::format(pattern, args...);
  }

  bool isEmpty() const { return empty(); }

  /// Unlike substr, gives the empty text when `first` lies past the end.
  [[nodiscard]] OdString mid(std::size_t first, std::size_t count = npos) const;
  [[nodiscard]] OdString trimmed() const;
  [[nodiscard]] OdString toUpper() const;
  [[nodiscard]] OdString toLower() const;

  /// Negative, zero or positive, like compare.
  int compareIgnoreCase(std::u16string_view other) const;

  /// The number the text starts with, or 0, like atof; the decimal mark is always a point.
  double toDouble() const;
};

inline const OdString OdString::kEmpty{};

template <>
struct std::hash<OdString> : std::hash<std::u16string_view> {};
