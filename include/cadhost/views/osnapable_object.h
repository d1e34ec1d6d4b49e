#pragma once

#include <base/export.h>
#include <drawkit/database/types.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/graphics/traits.h>
#include <drawkit/runtime/array.h>
#include <drawkit/runtime/result.h>

/// A second base for a tracker or a transient drawable that has snap points of its own.
class DUCT_API KyOsnapableObject {
 public:
  virtual ~KyOsnapableObject();

  /// Appends the world points of one mode.
  virtual OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                                  const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                  OdArray<OdGePoint3d>& points) const = 0;
  /// The mode that is asked for even when the settings have it off.
  virtual OdDb::OsnapMode getCustomSnapMode() const { return OdDb::kOsModeEnd; }
};

/// A second base for an object that has points to align with. Nothing tracks along them yet.
class DUCT_API KyOTrackableObject {
 public:
  virtual ~KyOTrackableObject();

  virtual OdResult getTrackingPoints(OdArray<OdGePoint3d>& points) const = 0;
};
