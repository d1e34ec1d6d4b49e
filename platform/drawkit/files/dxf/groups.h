#pragma once

#include <drawkit/geometry/point.h>
#include <drawkit/runtime/array.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/drawkit/files/dxf/codes.h"

namespace drawkit::dxf {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

/// Two lines of a file: a code and a value. The value points into the file's bytes.
struct Group {
  int code = 0;
  std::string_view value;
};

/// The file up to its end mark, without comments. Throws OdError(kDamagedFile) when a code is no number or the end
/// mark is missing.
std::vector<Group> parseGroups(std::string_view bytes);

/// A run of groups: a record, or a part of one. Lists are found by splitting at a code that each element starts with,
/// so the counts that a file states are never trusted.
///
/// A getter reads the first group with its code. It throws OdError(kInvalidInput) when that holds no finite number.
class Groups {
 public:
  Groups() = default;
  explicit Groups(std::span<const Group> groups) : groups_(groups) {}

  auto begin() const { return groups_.begin(); }
  auto end() const { return groups_.end(); }

  /// The value of the first group, trimmed: of a record, its type.
  std::string_view head() const;
  bool has(int code) const { return indexOf(code) < groups_.size(); }
  /// In the file's encoding; empty when it is absent.
  std::string_view raw(int code) const;
  /// The same without blanks around it.
  std::string_view word(int code) const;
  double real(int code, double fallback = 0) const;
  /// In radians, from the file's degrees.
  double angle(int code, double fallback = 0) const;
  int integer(int code, int fallback = 0) const;
  bool hasFlag(int flag, int code = kFlags) const { return (integer(code) & flag) != 0; }
  OdGePoint2d point2d(int code = kPoint) const { return {real(code), real(code + 10)}; }
  OdGePoint3d point(int code = kPoint, double fallbackZ = 0) const {
    return {point2d(code), real(code + 20, fallbackZ)};
  }
  OdGeVector3d vector(int code) const { return point(code).asVector(); }
  /// The unit normal of the entity's plane; +Z when it is absent or zero.
  OdGeVector3d normal() const;

  /// From every group with the code.
  OdArray<double> reals(int code) const;
  OdArray<OdGePoint3d> points(int code) const;

  /// Up to the first group with the code, or all.
  Groups before(int code) const { return Groups(groups_.first(indexOf(code))); }
  /// From the first group with the code on, or none.
  Groups from(int code) const { return Groups(groups_.subspan(indexOf(code))); }
  /// One run from each group with the code up to the next.
  std::vector<Groups> split(int code) const;
  /// Of those runs, the first that starts with this value, or none.
  Groups part(int code, std::string_view value) const;

 private:
  std::size_t indexOf(int code) const;

  std::span<const Group> groups_;
};

}  // namespace drawkit::dxf
