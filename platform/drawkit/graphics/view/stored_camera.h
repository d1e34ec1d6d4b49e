#pragma once

#include <drawkit/database/viewport_table.h>
#include <drawkit/graphics/camera.h>

// A record keeps the point that a pan leaves fixed, an offset from it and a direction; a view keeps two points.
namespace drawkit::graphics {

/// Figures that a damaged file has left unusable get their defaults.
OdGsCamera toViewCamera(const OdDbViewCamera& stored);
OdDbViewCamera toStoredCamera(const OdGsCamera& camera, const OdGeVector2d& offset);

}  // namespace drawkit::graphics
