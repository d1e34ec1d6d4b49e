#pragma once

// How the create-pipe-chains command keeps the views' working planes at the height of the chain being drawn, and
// puts them back when the chain ends.

#include <drawkit/geometry/point.h>

#include <functional>

class KyConstraintsPipeChainTrackManager;
class KyDocument;
class KyView;
class KyViewsManager;
struct KyUcs;

namespace cadhost::pipes {

using PointCallback = std::function<void(const OdGePoint3d&)>;
/// The form of the point filter of the pipe-chain tracker.
using PointFilter = std::function<OdGePoint3d(const OdGePoint3d&, const KyViewsManager&,
                                              const KyConstraintsPipeChainTrackManager&, const PointCallback&)>;

/// Remembers the view's working plane, to be put back by `restoreSavedUcs`; a later save of the view overwrites it.
void saveViewUcs(const KyView& view, const KyUcs& ucs);
/// Puts the saved planes back into the views that still exist, and forgets them all.
void restoreSavedUcs(const KyViewsManager& views);
/// Forgets the saved planes.
void clearSavedUcs();

/// A point on an element that the constraints hooked, and within the active viewport's volume, is kept and handed to
/// `onHooked`; any other point goes onto the active view's working plane. Invalid when it cannot be projected.
OdGePoint3d adjustPointToWorkingPlane(const OdGePoint3d& point, const KyViewsManager& views,
                                      const KyConstraintsPipeChainTrackManager& constraints,
                                      const PointCallback& onHooked);
/// Lifts the active view's working plane to a hooked first point, saving the plane it had.
PointCallback followPointWithUcs(const KyViewsManager& views);

/// Keeps the current level's working-plane offset in step with the levels view.
void updateLevelUcsOffset(KyDocument& document);

}  // namespace cadhost::pipes
