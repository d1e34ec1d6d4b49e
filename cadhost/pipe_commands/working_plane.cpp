/*
 * Moves the views' working planes to the height of picked points and remembers the planes they
 * replace. The callback from `followPointWithUcs` saves a view's plane before shifting it;
 * `restoreSavedUcs` later puts the saved planes back and empties the table. That table is one
 * static map shared by all callers. The remaining functions place points on the active plane and
 * copy the levels view's height to the current level.
 */
#include "cadhost/pipe_commands/working_plane.h"

#include <cadhost/document/document.h>
#include <cadhost/pipe_commands/constraints_track_manager.h>
#include <cadhost/views/ucs.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/viewports/viewport_helpers.h>

#include <cmath>
#include <unordered_map>

namespace cadhost::pipes {
namespace {

// By viewport, as the views come and go with the host's windows.
std::unordered_map<OdDbObjectId, KyUcs>& savedUcs() {
  static std::unordered_map<OdDbObjectId, KyUcs> table;
  return table;
}

KyUcs ucsOf(const KyView& view) {
  KyUcs ucs;
  view.GetUCS(ucs.origin, ucs.xAxis, ucs.yAxis);
  return ucs;
}

// Compares within a tolerance, so rounding alone does not cause a plane to be set again.
bool sameUcs(const KyUcs& first, const KyUcs& second) {
  return first.origin.isEqualTo(second.origin, KyThresholds::zero_Tol) &&
         first.xAxis.isEqualTo(second.xAxis, KyThresholds::zero_Tol) &&
         first.yAxis.isEqualTo(second.yAxis, KyThresholds::zero_Tol);
}

}  // namespace

void saveViewUcs(const KyView& view, const KyUcs& ucs) { savedUcs()[view.viewportId()] = ucs; }

void restoreSavedUcs(const KyViewsManager& views) {
  for (const auto& [viewportId, saved] : savedUcs()) {
    // Looked up anew by viewport id, since the view may have been closed after its plane was
    // saved.
    KyView* view = views.GetKyView(viewportId);
    if (view && !sameUcs(ucsOf(*view), saved)) view->SetUCS(saved);
  }
  clearSavedUcs();
}

void clearSavedUcs() { savedUcs().clear(); }

OdGePoint3d adjustPointToWorkingPlane(const OdGePoint3d& point, const KyViewsManager& views,
                                      const KyConstraintsPipeChainTrackManager& constraints,
                                      const PointCallback& onHooked) {
  const KyView* view = views.ActiveKyView();
  // Without an active view there is no plane to use, so the point is returned unchanged.
  if (!view) return point;
  if (constraints.hookedElement() && KyViewportHelpers::isPointInViewportVolume(view->viewportId(), point)) {
    if (onHooked) onHooked(point);
    return point;
  }
  OdGePoint3d projected;
  return ucsOf(*view).plane().project(point, projected) ? projected : OdGePoint3d::kInvalid;
}

// The callback holds `views` by reference, so the views manager must outlive it.
PointCallback followPointWithUcs(const KyViewsManager& views) {
  return [&views](const OdGePoint3d& point) {
    KyView* view = views.ActiveKyView();
    if (!view) return;
    const KyUcs ucs = ucsOf(*view);
    switch (view->ViewType()) {
      case ViewType::Level:
        if (std::abs(ucs.origin.z - point.z) > KyThresholds::Mm) {
          saveViewUcs(*view, ucs);
          // Only the height changes: an origin of (10, 20, 0) and a point at z = 3000 give (10,
          // 20, 3000).
          view->SetUCS({ucs.origin.x, ucs.origin.y, point.z}, ucs.xAxis, ucs.yAxis);
        }
        return;
      case ViewType::Section:
      case ViewType::View3D: {
        OdGePoint3d projected;
        if (ucs.plane().project(point, projected) && projected.distanceTo(point) > KyThresholds::Mm) {
          saveViewUcs(*view, ucs);
          // Here the origin moves to the point itself and the axes stay, so the new plane is
          // parallel to the old one.
          view->SetUCS(point, ucs.xAxis, ucs.yAxis);
        }
        return;
      }
    }
  };
}

void updateLevelUcsOffset(KyDocument& document) {
  const KyView* levelsView = document.viewsManager().LevelsView();
  KyDbDatabase* database = document.Database();
  if (!levelsView || !database) return;
  const OdDbObjectId levelId = database->kyGetCurrentLevelId();
  const OdSmartPtr<KyBaseLevelObject> level = levelId.openAs<KyBaseLevelObject>();
  if (!level) return;
  // A plane at 3200 on a level at 3000 gives an offset of 200.
  const double offset = ucsOf(*levelsView).origin.z - level->elevation();
  // The level is opened for writing only when the offset has really changed, so repeated calls do
  // not modify the drawing.
  if (std::abs(level->ucsOriginZOffset() - offset) <= KyThresholds::Micron) return;
  level->upgradeOpen();
  level->setUCSOriginZOffset(offset);
}

}  // namespace cadhost::pipes
