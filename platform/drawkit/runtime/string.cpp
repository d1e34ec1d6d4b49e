/*
 * Adds text conversions and forgiving lookups to the string.
 */
#include <base/numbers.h>
#include <base/text.h>
#include <drawkit/runtime/string.h>

OdString OdString::fromUtf8(std::string_view text) { return base::ToWideString(text); }

std::string OdString::toUtf8() const { return base::ToUtf8String(*this); }

// `substr` would throw for a start beyond the end; this returns an empty string.
OdString OdString::mid(std::size_t first, std::size_t count) const {
  if (first >= size()) return {};
  return substr(first, count);
}

OdString OdString::trimmed() const { return base::trim(*this); }

OdString OdString::toUpper() const { return base::toUpper(*this); }

OdString OdString::toLower() const { return base::toLower(*this); }

int OdString::compareIgnoreCase(std::u16string_view other) const { return toUpper().compare(base::toUpper(other)); }

// Text without a leading number gives 0, the same as "0".
double OdString::toDouble() const { return base::parseLeadingNumber(*this).value_or(0.0); }
