#pragma once

#include <drawkit/geometry/point.h>

class KyView;
class KyViewsManager;

namespace cadhost {

/// The point moved square onto the working plane of the view, or as it is when the view shows no plane.
OdGePoint3d onPlacementPlane(const KyView& view, const OdGePoint3d& point);

/// Whether the view is still the active one; a placement goes on only there.
bool isActivePlacementView(const KyViewsManager& views, const KyView* view);

}  // namespace cadhost
