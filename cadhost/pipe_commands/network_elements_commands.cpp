/*
 * Stores a drawn chain in model space, and divides one in two when drawing goes on as a separate
 * element. Both methods expect a chain that ends with a trailing point, which is cut off before
 * storing. The split stores the first part through addPipeChainToModel() and starts the
 * continuation from its end.
 */
#include <cadhost/document/document.h>
#include <cadhost/network/network_manager.h>
#include <cadhost/pipe_commands/network_elements_commands.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <drawkit/database/block_table.h>

#include "cadhost/pipe_commands/chain_building.h"

using namespace cadhost::pipes;

KyBaseNetworkElementsCommands::~KyBaseNetworkElementsCommands() = default;

bool KyBaseNetworkElementsCommands::addPipeChainToModel(KyBaseNetworkManager& /*manager*/, KyBasePipeChainEntity* chain,
                                                        bool markUndo) {
  const std::size_t n = chain->nr_points();
  // Two points are the start and the trailing one: there is no finished segment to store.
  if (n < 3) return false;
  // The last fixed point ends the chain, so it takes the frame of the segment that arrives there.
  KyLevelRelativeAxis2Placement3D last = chain->getPointAt(n - 2);
  last.setRelativePlacement(chain->getPointAt(n - 3).relativePlacement().movedTo(last.relativeLocation()));
  chain->updatePointAt(n - 2, last);
  chain->removePointAt(n - 1);
  if (markUndo) MarkUndoRecord();
  KyDbDatabase* db = database();
  const OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = modelSpace->appendOdDbEntity(chain);
  document()->viewsManager().UpdateAllViews();
  return !id.isNull();
}

KyBasePipeChainEntityPtr KyBaseNetworkElementsCommands::finalizeCurrPipeChainAndMakeNewOne(
    KyBaseNetworkManager& manager, KyBasePipeChainEntity* chain, const OdGePoint3d& point) {
  const KyViewsManager& views = document()->viewsManager();
  const OdGePoint3d onPlane = projectOnWorkingPlane(point, views);

  chain->removePointAt(chain->nr_points() - 1);
  moveEndPointAndExtend(manager, chain, chain->getPointAt(chain->nr_points() - 1).absoluteLocation(), true);
  addPipeChainToModel(manager, chain, false);

  // addPipeChainToModel() has cut off the trailing point, so the last point is now the end where
  // the second part begins.
  const KyLevelRelativeAxis2Placement3D start =
      makeStartPlacement(chain->getPointAt(chain->nr_points() - 1).absoluteLocation(), database(), views);
  if (!start.isValid()) return {};
  KyBasePipeChainEntityPtr continuation = makeStartedChain(manager, parameters(), start);
  if (!continuation) return {};
  const OdGePoint3d first = continuation->getPointAt(0).absoluteLocation();
  // The second part goes first to the point's foot on the working plane, then to the point itself.
  // A foot within 1 cm of the start is left out, which avoids a tiny segment.
  if (onPlane != OdGePoint3d::kInvalid && onPlane.distanceTo(first) > KyThresholds::Cm) {
    moveEndPointAndExtend(manager, continuation.get(), onPlane, false);
  }
  moveEndPointAndExtend(manager, continuation.get(), point, true);
  return continuation;
}
