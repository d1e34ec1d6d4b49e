/*
 * Reads numbers, angles and colours from text, writes colours back, and converts points between
 * world and user coordinates. All number parsing passes through one helper that throws
 * kInvalidInput for text that is no number. The user coordinate system is fetched from the
 * database for each conversion, so a change to it takes effect at once.
 */
#include <drawkit/editor/units_formatter.h>

#include <base/numbers.h>
#include <base/text.h>
#include <drawkit/database/database.h>
#include <drawkit/geometry/angle.h>

#include <array>
#include <cmath>

namespace {

// By palette index.
constexpr std::array<std::u16string_view, 8> kColorNames = {u"ByBlock", u"red",  u"yellow",  u"green",
                                                            u"cyan",    u"blue", u"magenta", u"white"};
constexpr std::u16string_view kByLayer = u"ByLayer";

double toReal(const OdString& text) {
  const std::optional<double> number = base::parseNumber(text);
  if (!number) throw OdError(OdResult::kInvalidInput);
  return *number;
}

OdCmColor toTrueColor(const OdString& text) {
  const std::size_t first = text.find(u',');
  const std::size_t last = text.rfind(u',');
  // Equal positions mean one comma or none. With more than two, as in "1,2,3,4", the middle part
  // is "2,3", which toInt refuses.
  if (first == last) throw OdError(OdResult::kInvalidInput);
  const auto channel = [](const OdString& digits) {
    return static_cast<std::uint8_t>(OdUnitsFormatterTool::toInt(digits, 0, 255));
  };
  return {channel(text.mid(0, first)), channel(text.mid(first + 1, last - first - 1)), channel(text.mid(last + 1))};
}

struct Ucs {
  explicit Ucs(const OdDbDatabase& database) {
    database.getUcs(origin, x, y);
    z = x.crossProduct(y);
  }

  OdGePoint3d origin;
  OdGeVector3d x, y, z;
};

}  // namespace

int OdUnitsFormatterTool::toInt(const OdString& text, int min, int max) {
  // Turns down forms such as "5.0" and "1e2" even where they parse as numbers.
  const bool onlyDigits = base::trim(text).find_first_not_of(u"+-0123456789") == text.npos;
  const double number = toReal(text);
  // The range has to be checked before the cast, because converting a double that does not fit an
  // int is undefined.
  if (!onlyDigits || number < min || number > max) throw OdError(OdResult::kInvalidInput);
  return static_cast<int>(number);
}

double OdDbUnitsFormatter::unformatLinear(const OdString& text) const { return toReal(text); }

double OdDbUnitsFormatter::unformatAngle(const OdString& text) const {
  // Degrees near the largest double have no finite measure in radians.
  const double radians = toRadians(toReal(text));
  if (!std::isfinite(radians)) throw OdError(OdResult::kInvalidInput);
  return radians;
}

OdCmColor OdDbUnitsFormatter::unformatColor(const OdString& text) const {
  const std::u16string_view name = base::trim(text);
  if (base::equalsIgnoreCase(name, kByLayer)) return OdCmColor::byLayer();
  // The position in the table is the palette index, so "Red" gives 1, just as the text "1" does
  // further down.
  for (int index = 0; index < std::ssize(kColorNames); ++index) {
    if (base::equalsIgnoreCase(name, kColorNames[index])) return OdCmColor::fromIndex(index);
  }
  if (name.find(u',') != name.npos) return toTrueColor(text);
  return OdCmColor::fromIndex(OdUnitsFormatterTool::toInt(text, 0, OdCmColor::kIndexByLayer));
}

OdString OdDbUnitsFormatter::formatColor(const OdCmColor& color) const {
  if (color.isByLayer()) return kByLayer;
  if (color.isTrueColor()) return OdString::format(u"%d,%d,%d", color.red(), color.green(), color.blue());
  const int index = color.colorIndex();
  // Index 1 is written as "red" and index 8 as "8"; unformatColor reads both back to the same
  // index.
  return index < std::ssize(kColorNames) ? OdString(kColorNames[index]) : OdString::format(u"%d", index);
}

OdGePoint3d OdDbUnitsFormatter::fromUCS(const OdGePoint3d& point) const {
  const Ucs ucs(database_);
  return ucs.origin + ucs.x * point.x + ucs.y * point.y + ucs.z * point.z;
}

OdGePoint3d OdDbUnitsFormatter::toUCS(const OdGePoint3d& point) const {
  const Ucs ucs(database_);
  const OdGeVector3d offset = point - ucs.origin;
  // Dot products undo fromUCS only while the axes are perpendicular unit vectors. With origin (10,
  // 0, 0), X along (0, 1, 0) and Y along (-1, 0, 0), the world point (10, 5, 0) becomes (5, 0, 0).
  return {offset.dotProduct(ucs.x), offset.dotProduct(ucs.y), offset.dotProduct(ucs.z)};
}
