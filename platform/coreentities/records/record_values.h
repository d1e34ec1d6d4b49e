#pragma once

#include <base/text.h>
#include <drawkit/runtime/error.h>
#include <drawkit/runtime/string.h>

#include <cmath>

// Checks for the numbers in a record from the host. `what` names the field in the error's text.

inline double finiteValue(double value, const char16_t* what) {
  if (!std::isfinite(value)) throw OdError(OdResult::kInvalidInput, OdString::format(u"The %s is not a number", what));
  return value;
}

inline double nonNegativeValue(double value, const char16_t* what) {
  if (finiteValue(value, what) < 0.0) {
    throw OdError(OdResult::kInvalidInput, OdString::format(u"The %s is negative", what));
  }
  return value;
}

/// For a size that must be positive. A new record is all zero, so 0 stands for "not given".
inline double sizeOr(double current, double value, const char16_t* what) {
  return nonNegativeValue(value, what) > 0.0 ? value : current;
}
