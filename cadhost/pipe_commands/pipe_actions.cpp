/*
 * Builds the pipe group of the command's context menu, then shows or hides its entries to suit the
 * chain and the view. buildPipeActions() must come first: hiding and updating look the group up by
 * its id and do nothing if it is missing. Level entries are tied to goToLevelKeyword(), whose text
 * identifies a level both in the menu and in the answer. The level submenu is offered in a 3D view
 * with a horizontal plane, and leaves out the level that the chain's last point is on.
 */
#include "cadhost/pipe_commands/pipe_actions.h"

#include <base/format.h>
#include <cadhost/commands/context_actions.h>
#include <cadhost/commands/objects_command.h>
#include <cadhost/document/document.h>
#include <cadhost/pipe_commands/network_elements_commands.h>
#include <cadhost/views/ucs.h>
#include <cadhost/views/vertical_tracking_manager.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/levels/level_helpers.h>
#include <coreentities/levels/level_object.h>

#include <cstdint>

namespace cadhost::pipes {
namespace {

using Commands = KyBaseNetworkElementsCommands;
constexpr KyZAMModuleType kModule = KyZAMModuleType::BaseLogic;
// Levels are numbered upwards from the id after their group's, so they need a free run of ids
// behind GO_TO_LEVEL_PIPE_GROUPID.
constexpr std::uint16_t kFirstLevelActionId = Commands::GO_TO_LEVEL_PIPE_GROUPID + 1;
constexpr std::uint8_t kOrderWithoutZoomGroup = 3;

KyBaseCmdCtxAction hiddenAction(std::uint16_t id, const OdString& keyword, const OdString& text, std::uint8_t order) {
  return {kModule, id, keyword, text, false, order, true, true};
}

KyBaseCmdCtxAction* pipeGroup(KyCmdCtxActionsManager& actions) {
  return actions.rootAction().GetAction(kModule, Commands::PIPE_ACTION_GROUPID);
}

void setVisible(KyBaseCmdCtxAction& group, std::uint16_t id, bool visible) {
  if (KyBaseCmdCtxAction* action = group.GetAction(kModule, id)) action->setVisible(visible);
}

/// Whether the chain is drawn in a plan-like 3D view over several levels, from a point on one of them.
bool canGoToLevel(const KyBaseCmdCtxAction& group, KyDocument& document, const KyVerticalTrackingManager& tracking,
                  const KyBasePipeChainEntity& chain, OdDbObjectId& trailingLevelId) {
  if (group.SubActions().size() <= 1 || tracking.IsVerticalTrackingOn()) return false;
  const KyView* view = document.viewsManager().ActiveKyView();
  if (!view || view->ViewType() != ViewType::View3D) return false;
  KyUcs ucs;
  view->GetUCS(ucs.origin, ucs.xAxis, ucs.yAxis);
  // Parallel also admits a plane whose normal points down, along -z.
  if (!ucs.normal().isParallelTo(OdGeVector3d::kZAxis)) return false;
  const KyDbDatabase* database = document.Database();
  if (!document.kyGetLogicDocumentById(kModule) || !database || database->kyGetSortedLevelIds(true).size() <= 1) {
    return false;
  }
  // Guards the nr_points() - 1 index. trailingLevelId is filled in after the last early return, so
  // it is to be read when the result is true.
  if (chain.nr_points() == 0) return false;
  OdGePoint3d relative;
  KyLevelHelpers::computeLevelAndRelativePointOf(database, chain.getPointAt(chain.nr_points() - 1).absoluteLocation(),
                                                 trailingLevelId, relative);
  return !trailingLevelId.isNull();
}

}  // namespace

OdString goToLevelKeyword(const OdDbObjectId& levelId) {
  // Handles beyond 32 bits give their low half, the same when the menu is built and when its answer is matched.
  const auto handle = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::uint64_t{levelId.getHandle()}));
  // A handle of 0x10000002A is cut to 0x2A, so the keyword ends in 42; 0xFFFFFFFF comes out as -1.
  return OdString(base::format(u"%s%d", Commands::GOTOLEVEL_KEYWORD, handle));
}

void buildPipeActions(KyCmdCtxActionsManager& actions, const KyDbDatabase& database) {
  KyBaseCmdCtxAction& root = actions.rootAction();
  const KyBaseCmdCtxAction* zoom = root.GetAction(kModule, KyObjectsCommand::ZOOM_ACTION_GROUPID);
  // The group is placed right after the zoom group: a zoom order of 4 gives 5.
  const std::uint8_t order = zoom ? static_cast<std::uint8_t>(zoom->order() + 1) : kOrderWithoutZoomGroup;

  KyBaseCmdCtxAction group =
      KyBaseCmdCtxAction::makeGroupAction(kModule, Commands::PIPE_ACTION_GROUPID, true, order, true);
  group.AddAction(
      hiddenAction(KyObjectsCommand::VERTICAL_TRACKING_ACTION_ID, KyObjectsCommand::VERTICAL_TRACKING_KEYWORD, {}, 1));
  group.AddAction(hiddenAction(Commands::DEL_LASTSEGMENT_PIPE_ACTION_ID, Commands::DEL_LASTSEGMENT_PIPE_KEYWORD,
                               u"strCmdCreatePipeChain_DelLastSegment", 2));
  group.AddAction(hiddenAction(Commands::ENDCHAIN_PIPE_ACTION_ID, Commands::ENDCHAIN_PIPE_KEYWORD,
                               u"strCmdCreatePipeChain_EndChain", 3));
  KyBaseCmdCtxAction levels =
      hiddenAction(Commands::GO_TO_LEVEL_PIPE_GROUPID, {}, u"strCmdCreatePipeChain_GoToNextLevel", 4);
  std::uint16_t id = kFirstLevelActionId;
  std::uint8_t levelOrder = 1;
  for (const OdDbObjectId& levelId : database.kyGetSortedLevelIds(true)) {
    const OdSmartPtr<KyBaseLevelObject> level = levelId.openAs<KyBaseLevelObject>();
    // A level that cannot be opened uses up no id and no order, so the numbering has no gaps.
    if (!level) continue;
    levels.AddAction(hiddenAction(id++, goToLevelKeyword(levelId), level->name(), levelOrder++));
  }
  // Added once its levels are complete, because the move leaves nothing here to add to; the same
  // holds for the group below.
  group.AddAction(std::move(levels));
  root.AddAction(std::move(group));
}

// These actions work on a chain, so the first-point prompt, which has none, hides them.
void hidePipeActions(KyCmdCtxActionsManager& actions) {
  KyBaseCmdCtxAction* group = pipeGroup(actions);
  if (!group) return;
  for (const std::uint16_t id :
       {KyObjectsCommand::VERTICAL_TRACKING_ACTION_ID, Commands::DEL_LASTSEGMENT_PIPE_ACTION_ID,
        Commands::ENDCHAIN_PIPE_ACTION_ID, Commands::GO_TO_LEVEL_PIPE_GROUPID}) {
    setVisible(*group, id, false);
  }
}

void updatePipeActions(KyCmdCtxActionsManager& actions, KyDocument& document,
                       const KyVerticalTrackingManager& verticalTracking, const KyBasePipeChainEntity& chain) {
  KyBaseCmdCtxAction* group = pipeGroup(actions);
  if (!group) return;
  const KyView* view = document.viewsManager().ActiveKyView();
  // Without an active view the level type is assumed, which keeps the tracking entry visible.
  const ViewType type = view ? view->ViewType() : ViewType::Level;

  if (KyBaseCmdCtxAction* tracking = group->GetAction(kModule, KyObjectsCommand::VERTICAL_TRACKING_ACTION_ID)) {
    // The text names the mode that the action leads to, not the current one.
    tracking->setTextKeyword(verticalTracking.IsVerticalTrackingOn() ? u"strCmdCreatePipeChain_ToggleHorizontalTracking"
                                                                     : u"strCmdCreatePipeChain_ToggleVerticalTracking");
    tracking->setVisible(type == ViewType::Level || type == ViewType::View3D);
  }
  // Three points are the start, one more fixed point and the trailing one, hence one segment to
  // take back or to finish. deleteLastSegment() and addPipeChainToModel() draw the line at three
  // as well.
  const bool hasFixedSegment = chain.nr_points() > 2;
  setVisible(*group, Commands::DEL_LASTSEGMENT_PIPE_ACTION_ID, hasFixedSegment);
  setVisible(*group, Commands::ENDCHAIN_PIPE_ACTION_ID, hasFixedSegment);

  KyBaseCmdCtxAction* levels = group->GetAction(kModule, Commands::GO_TO_LEVEL_PIPE_GROUPID);
  if (!levels) return;
  OdDbObjectId trailingLevelId;
  const bool offered = canGoToLevel(*levels, document, verticalTracking, chain, trailingLevelId);
  levels->setVisible(offered);
  if (!offered) return;
  const OdString here = goToLevelKeyword(trailingLevelId);
  // Keywords are compared because they are what ties an action to its level. Going to the level
  // that the point is already on is not offered.
  for (KyBaseCmdCtxAction& level : levels->SubActions()) level.setVisible(level.cmdKeyword() != here);
}

}  // namespace cadhost::pipes
