#pragma once

#include <limits>
#include <optional>
#include <string_view>

namespace base {

inline constexpr double kNotSet = std::numeric_limits<double>::quiet_NaN();

// Typed numbers have a decimal point in every locale. Blanks around them and a plus sign are allowed; infinity,
// NaN and numbers beyond a double's range are not.

// The whole text must be the number.
std::optional<double> parseNumber(std::u16string_view text);

// The number that the text begins with, or 0 when it begins with none. Empty only for one that is not finite.
std::optional<double> parseLeadingNumber(std::u16string_view text);

}  // namespace base
