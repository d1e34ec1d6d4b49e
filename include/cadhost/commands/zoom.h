#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/geometry/extents.h>

class OdDbDatabase;
class OdDbObject;
class OdDbUserIO;
class OdGsView;

// A factor above 1 enlarges, and one that is not above 0 changes nothing. `x` and `y` are pixels.

// These move the camera of a view and leave its viewport record alone. They do nothing for a null view.

DUCT_API void dollyViewByPixels(OdGsView* view, int x, int y);
/// What the pixel shows stays where it is.
DUCT_API void zoomViewAtPoint(OdGsView* view, int x, int y, double factor);
/// Does nothing for a window without width or height.
DUCT_API void zoomViewToWindow(const OdGePoint3d& corner, const OdGePoint3d& oppositeCorner, OdGsView* view);
/// Shows all that the view draws or, when that is nothing, some room to start a drawing in.
DUCT_API void zoomViewToExtents(OdGsView* view, const OdDbObject* viewport);

// These also store the camera in the viewport record. They do nothing when no view shows the viewport.

DUCT_API void zoomActiveViewportAtPoint(OdDbDatabase* database, int x, int y, double factor);
/// Asks for the corners. Any other answer leaves the view as it is, and is not passed on.
DUCT_API void zoomWindowByTwoPoints(const OdDbObjectId& viewportId, OdDbUserIO* userIO);
DUCT_API void zoomViewportToExtents(const OdDbObjectId& viewportId, const OdGePoint3d& min, const OdGePoint3d& max);
DUCT_API void zoomViewportToExtents(const OdDbObjectId& viewportId, const OdGeExtents3d& box);
