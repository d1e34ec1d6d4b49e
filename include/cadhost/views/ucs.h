#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/geometry/plane.h>

/// A user coordinate system: the working plane of a viewport. The default is the world's.
struct DUCT_API KyUcs {
  OdGePoint3d origin;
  OdGeVector3d xAxis = OdGeVector3d::kXAxis;
  OdGeVector3d yAxis = OdGeVector3d::kYAxis;

  /// The world's for an id that names no viewport record.
  static KyUcs of(const OdDbObjectId& viewportId);

  OdGePlane plane() const { return {origin, xAxis, yAxis}; }
  OdGeVector3d normal() const { return xAxis.crossProduct(yAxis).normal(); }

  bool isEqualTo(const KyUcs& other) const {
    return origin.isEqualTo(other.origin) && xAxis.isEqualTo(other.xAxis) && yAxis.isEqualTo(other.yAxis);
  }
};
