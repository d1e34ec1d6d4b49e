#pragma once

// The context actions that the create-pipe-chains command adds to its menu, and how they follow the drawing.

#include <drawkit/database/object_id.h>

class KyBaseCmdCtxAction;
class KyBasePipeChainEntity;
class KyCmdCtxActionsManager;
class KyDbDatabase;
class KyDocument;
class KyVerticalTrackingManager;

namespace cadhost::pipes {

/// The keyword of the go-to-level action of a level.
OdString goToLevelKeyword(const OdDbObjectId& levelId);

/// Adds the pipe group, all of its actions hidden, as the last group of the menu.
void buildPipeActions(KyCmdCtxActionsManager& actions, const KyDbDatabase& database);
/// While the first point is asked.
void hidePipeActions(KyCmdCtxActionsManager& actions);
/// While next points are asked: what fits the active view and the chain.
void updatePipeActions(KyCmdCtxActionsManager& actions, KyDocument& document,
                       const KyVerticalTrackingManager& verticalTracking, const KyBasePipeChainEntity& chain);

}  // namespace cadhost::pipes
