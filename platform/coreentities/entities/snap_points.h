#pragma once

#include <drawkit/database/types.h>
#include <drawkit/geometry/line.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/runtime/array.h>

#include <vector>

namespace coreentities {

/// Whether the mode is one that finds the location of a node.
constexpr bool snapsToNodes(OdDb::OsnapMode mode) { return mode == OdDb::kOsModeEnd || mode == OdDb::kOsModeNode; }

/// Appends the ends, the middles, the feet of the last point, or the point nearest to the pick as the view shows it.
void addSnapPointsOf(const std::vector<OdGeLineSeg3d>& segments, OdDb::OsnapMode mode, const OdGePoint3d& pickPoint,
                     const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye, OdArray<OdGePoint3d>& points);

}  // namespace coreentities
