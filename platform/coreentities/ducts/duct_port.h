#pragma once

#include <coreentities/ducts/pipe_section.h>
#include <drawkit/geometry/extents.h>
#include <drawkit/geometry/line.h>

namespace coreentities {

/// A duct's section, placed in space: where a straight piece or a fitting begins or ends.
struct DuctPort {
  OdGePoint3d center;
  /// Two unit vectors, square to each other: along the duct and along its first dimension.
  OdGeVector3d direction;
  OdGeVector3d reference;
  KyPipeSection section;

  /// At the start of an axis. The reference is squared up, or replaced when it runs along the axis.
  static DuctPort atStartOf(const OdGeLineSeg3d& axis, const OdGeVector3d& reference, const KyPipeSection& section);

  OdGeVector3d cross() const { return direction.crossProduct(reference); }
  DuctPort advancedBy(double distance) const { return {center + direction * distance, direction, reference, section}; }
  DuctPort reversed() const { return {center, -direction, reference, section}; }
  /// How far the section reaches from its centre along a unit vector.
  double reachAlong(const OdGeVector3d& unit) const;
  OdGeExtents3d extents() const;
};

/// A box or a cylinder.
struct StraightDuct {
  DuctPort start;
  double length = 0.0;

  static StraightDuct along(const OdGeLineSeg3d& axis, const OdGeVector3d& reference, const KyPipeSection& section) {
    return {DuctPort::atStartOf(axis, reference, section), axis.length()};
  }

  DuctPort end() const { return start.advancedBy(length); }
  OdGeLineSeg3d axis() const { return {start.center, end().center}; }
  OdGeExtents3d extents() const { return start.extents().addExt(end().extents()); }
  bool contains(const OdGePoint3d& point, double margin) const;
  /// Whether the two run into each other; touching is not enough. Exact for boxes and for the sides of cylinders. Where
  /// the rim of a cylinder passes close by an edge or another rim, it may answer true for a near miss.
  bool collidesWith(const StraightDuct& other) const;
};

}  // namespace coreentities
