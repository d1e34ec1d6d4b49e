#pragma once

// The steps by which the create-pipe-chains command changes the chain that is being drawn. Such a chain is its fixed
// vertices followed by one trailing point that follows the cursor; the last fixed point is the second-last point.
// None of them writes the drawing, and a refused step gives false or null, having shown its message.

#include <cadhost/api/host_types.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/placement/level_relative_placement.h>
#include <drawkit/geometry/tolerance.h>

#include <cstddef>
#include <cstdint>

class KyBaseNetworkManager;
class KyDbDatabase;
class KyViewsManager;
struct KyItemDataList;

namespace cadhost::pipes {

/// The component of the base objects' catalogue, or null.
OdSharedPtr<KyBasePipeAppObj> pipeComponentOf(const KyDbDatabase* database, std::int64_t key);

/// Resolves both keys with the base module and shows them, caption "strCommandExecute_Caption", as a warning.
DialogResult showWarning(const OdString& textKey, MessageBoxButtons buttons = MessageBoxButtons::Ok);

/// The three axes that a point takes, when they are given.
struct PointAxes {
  OdGeVector3d axis = OdGeVector3d::kInvalid;
  OdGeVector3d reference = OdGeVector3d::kInvalid;
  OdGeVector3d cross = OdGeVector3d::kInvalid;

  bool isFrame() const;
};

/// Whether the point may become the next vertex. With `askSplit` a turn that the chain cannot make asks whether to
/// end the chain there and go on with a new one; `split` tells the answer.
bool validateNextPoint(const KyDbDatabase* database, const KyBaseNetworkManager& manager,
                       const KyBasePipeChainEntity* chain, const OdGePoint3d& point, const PointAxes* axes,
                       bool askSplit, bool& split, const OdGeTol& tol);
/// Fixes the trailing point there and appends a new one.
bool acceptNextPoint(KyBaseNetworkManager& manager, KyBasePipeChainEntity* chain, const OdGePoint3d& point,
                     const PointAxes* axes);
/// Puts the trailing point back a millimetre ahead of the last fixed point, after a refusal.
void resetChainTail(KyBasePipeChainEntity* chain, const KyDbDatabase* database, const KyViewsManager& views);

/// The point on its level, in the frame of the active view's working plane; invalid without one.
KyLevelRelativeAxis2Placement3D makeStartPlacement(const OdGePoint3d& point, const KyDbDatabase* database,
                                                   const KyViewsManager& views);
/// The frame of the hooked chain at the point: of the end within a millimetre without a segment, else of the
/// segment's start. False when the element is no chain or no end is near.
bool placementFromHookedChain(const OdDbObjectId& elementId, std::size_t segment, const OdGePoint3d& point,
                              const KyDbDatabase* database, KyLevelRelativeAxis2Placement3D& placement);
/// A new chain of the record's kind with the start and a trailing point. Null for an invalid start.
KyBasePipeChainEntityPtr makeStartedChain(const KyBaseNetworkManager& manager, const KyItemDataList* record,
                                          const KyLevelRelativeAxis2Placement3D& start);
/// Moves the last point there and, with `append`, adds a trailing point behind it.
bool moveEndPointAndExtend(KyBaseNetworkManager& manager, KyBasePipeChainEntity* chain, const OdGePoint3d& point,
                           bool append);
/// Adds a trailing point 2 cm along the frame of the last point.
void appendTrailingPoint(KyBasePipeChainEntity* chain);

/// The projection on the active view's working plane; invalid without a view or when it cannot be projected.
OdGePoint3d projectOnWorkingPlane(const OdGePoint3d& point, const KyViewsManager& views);

}  // namespace cadhost::pipes
