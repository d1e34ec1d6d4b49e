#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/geometry/point.h>

#include <span>

/// How objects were, or are to be, found on the screen.
enum class OdDbSelectionMode {
  kPoint = 0,  ///< Within a few pixels of one point.
  kBox = 1,    ///< A window when the second corner is to the right of the first on the screen, else a crossing.
  kWindow = 2,
  kCrossing = 3,  ///< However small the box is on the screen, it reaches a pixel to each side of its centre.
  kFence = 4,
  kWindowPolygon = 5,
  kCrossingPolygon = 6
};

/// The model-space entities that a shape of world points selects, as they are drawn in the view linked to the
/// viewport record; those on locked layers too. They come in drawing order. Empty when there is no such view, or there
/// are too few points for the mode.
DUCT_API OdDbObjectIdArray odgsPick(OdDbObjectId viewportId, std::span<const OdGePoint3d> points,
                                    OdDbSelectionMode mode);
