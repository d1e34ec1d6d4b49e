#pragma once

#include <drawkit/geometry/point.h>
#include <drawkit/graphics/color.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/drawkit/files/dxf/codes.h"

namespace drawkit::dxf {

/// The number by which the records of a file refer to one another.
using Handle = std::uint64_t;

/// Writes groups as text. Calls can be chained.
class GroupWriter {
 public:
  explicit GroupWriter(int precision) : precision_(precision) {}

  /// A value that needs no escapes, such as a keyword of the format.
  GroupWriter& word(int code, std::string_view value);
  GroupWriter& subclass(std::string_view name) { return word(kSubclass, name); }
  /// Any text, as UTF-8 with its control characters escaped.
  GroupWriter& text(int code, std::u16string_view value);
  /// A text of any length: pieces under `pieceCode`, and the last under `code`.
  GroupWriter& longText(int code, int pieceCode, std::u16string_view value);
  GroupWriter& integer(int code, std::int64_t value);
  GroupWriter& handle(int code, Handle value);
  /// Throws OdError for a number that is not finite.
  GroupWriter& real(int code, double value);
  /// From radians, in degrees.
  GroupWriter& angle(int code, double radians);
  GroupWriter& point(int code, const OdGePoint2d& value) { return real(code, value.x).real(code + 10, value.y); }
  GroupWriter& point(int code, const OdGePoint3d& value) {
    return point(code, value.convert2d()).real(code + 20, value.z);
  }
  GroupWriter& vector(int code, const OdGeVector3d& value) { return point(code, OdGePoint3d::kOrigin + value); }
  /// Nothing for +Z, which is the default.
  GroupWriter& normal(const OdGeVector3d& value);
  /// A true colour comes with the nearest index, for programs that know no other. `off` makes the index negative.
  GroupWriter& color(OdCmColor value, bool off = false);
  /// The nearest of the weights that the format allows.
  GroupWriter& lineWeight(OdDb::LineWeight value);

  GroupWriter& beginSection(std::string_view name) { return word(kType, "SECTION").word(kName, name); }
  GroupWriter& endSection() { return word(kType, "ENDSEC"); }

  const std::string& bytes() const { return bytes_; }

 private:
  int precision_;
  std::string bytes_;
};

}  // namespace drawkit::dxf
