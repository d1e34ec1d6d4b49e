/*
 * Projects points onto a view's working plane and checks which view is active, keeping no state of
 * its own.
 */
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <drawkit/geometry/plane.h>

#include "cadhost/object_commands/placement_plane.h"

namespace cadhost {

OdGePoint3d onPlacementPlane(const KyView& view, const OdGePoint3d& point) {
  if (!view.gsView()) return point;
  OdGePoint3d origin;
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  view.GetUCS(origin, xAxis, yAxis);
  OdGePoint3d projected;
  // A failed projection gives back the original point, so callers get no sign of it.
  return OdGePlane(origin, xAxis, yAxis).project(point, projected) ? projected : point;
}

bool isActivePlacementView(const KyViewsManager& views, const KyView* view) {
  return view && views.ActiveKyView() == view;
}

}  // namespace cadhost
