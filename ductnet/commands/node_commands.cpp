// Placing start nodes, terminal diffusers, blockages, fans and plenums: each picked point is checked against the
// network rules and the element lands where its preview showed it, hooked to a chain near the point when one takes it.

#include <cadhost/document/document.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <drawkit/database/block_table.h>
#include <drawkit/editor/input_errors.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductnet/command_types.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/network_manager.h>

#include <numbers>

#include "ductnet/commands/command_messages.h"
#include "ductnet/commands/component_keys.h"
#include "ductnet/commands/element_descriptions.h"
#include "ductnet/commands/objects_commands.h"
#include "ductnet/commands/placement_trackers.h"
#include "ductnet/network/element_placement.h"

using ductnet::defaultPlacementAt;
using ductnet::describeNewElement;
using ductnet::endsCommand;
using ductnet::localized;
using ductnet::warn;

namespace {

constexpr OdEd::Options kLocationInput = 0;
constexpr OdEd::Options kOrientationInput = 0x4480;

/// A typed angle in degrees: what does not parse counts as 0.
double typedRadians(const OdString& text) { return text.toDouble() * std::numbers::pi / 180.0; }

}  // namespace

// Shared start of the placement commands that need no dialog. The order matters: missing diffuser
// components are filled in before the host is notified, so that it is shown the completed record.
void KyHVACRSysObjectsCommands::setUpPlacementRecords(std::uint16_t commandType) {
  ClearSelection();
  useDefaultParameters(commandType);
  ductnet::chooseMissingDiffuserComponents(parameters(), database());
  NotifyParameters();
  useDefaultOptions(commandType);
  NotifyOptions();
}

// Last step of every placement here. The level comes from a point given separately from the
// placement, because a caller may want the level of the picked point and not that of the element's
// origin. The undo mark is set before the model space is opened for writing, so the new element
// falls after it and can be undone on its own.
void KyHVACRSysObjectsCommands::appendElement(KyBaseEntity* element, const Axis2Placement3D& placement,
                                              const OdGePoint3d& levelPoint) {
  element->setOwnedLevelId(networkManager().ComputeOwnedLevelIdOf(levelPoint));
  element->setPlacement(placement);
  MarkUndoRecord();
  const OdDbBlockTableRecordPtr modelSpace = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  modelSpace->appendOdDbEntity(element);
  document()->viewsManager().UpdateAllViews();
}

// Lets the user turn an element that already stands at its free placement. It returns with either
// the turned placement or the initial one and reports neither case, so the caller appends the
// element both ways: Esc here declines the turn, not the element.
template <class Tracker>
void KyHVACRSysObjectsCommands::orientElement(Tracker& tracker, KyBaseEntity* element, const OdGeVector3d& defaultCross,
                                              const char16_t* promptKey) {
  // The turn is about the cross direction, so it is only asked while the working plane is normal to it.
  const KyView* view = document()->viewsManager().ActiveKyView();
  // With no active view there is no working plane to turn in, and the element keeps its default
  // direction.
  if (!view) return;
  OdGePoint3d origin;
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  view->GetUCS(origin, xAxis, yAxis);
  const OdGeVector3d normal = xAxis.crossProduct(yAxis);
  // The comparison is signed. For a cross direction of (0, 0, 1), plane axes (1, 0, 0) and (0, 1,
  // 0) pass. Swapping them gives (0, 0, -1), and the turn is not asked although the plane is the
  // same.
  if (normal.isZeroLength() || !normal.normal().isEqualTo(defaultCross)) return;

  // A copy, so angles are counted from the same initial axis and Esc can restore it, whatever
  // happens to the element's placement while the cursor moves.
  const Axis2Placement3D start = element->placement();
  const OdGePoint3d& location = start.location();
  const OdGeVector3d& cross = start.crossDirection();
  tracker.startOrientation();
  OdGePoint3d picked = location;
  for (;;) {
    // Set again in every round, so that each new prompt starts from the element's location.
    userIO()->setLastPoint(location);
    try {
      picked = getPointWithReadParams(localized(promptKey), kOrientationInput, nullptr, {}, &tracker,
                                      [&] { refreshPreview(element, tracker); });
    } catch (const OdEdOtherInput& text) {
      double angle = typedRadians(text.string());
      // The typed angle runs from 0 to 180 degrees, both included, and its side comes from the
      // cursor. So -30 or 190 is not accepted and the prompt is repeated. Text that is no number
      // counts as 0 and passes this test.
      if (angle < 0.0 || angle > std::numbers::pi) continue;
      // An angle of 0 needs no side: the picked point is left as it was, and the direction is
      // worked out from that below.
      if (angle != 0.0) {
        // Towards the side of the cursor.
        const OdGeVector3d towards =
            Axis2Placement3D::computeCrossDirectionConstraintAxis(start, tracker.cursorPoint());
        // A cursor that gives no direction about the cross direction cannot tell the side, so the
        // angle is asked again.
        if (towards.isZeroLength()) continue;
        // The angle about the cross direction runs through a full turn, so more than a half turn
        // means that the cursor is on the other side. With the cursor at 270 degrees, a typed 30
        // becomes -30.
        if (start.axis().angleTo(towards, cross) > std::numbers::pi) angle = -angle;
        // Turns a point one unit along the initial axis about the location. From here on a typed
        // angle is handled just like a picked point, which only has to give a direction.
        picked = (location + start.axis()).rotateBy(angle, cross, location);
      }
    } catch (const OdEdCancel&) {
      element->setPlacement(start);
      return;
    }
    const OdGeVector3d axis =
        Axis2Placement3D::computeCrossDirectionConstraintAxis(location, cross, start.axis(), picked);
    // A point that yields no direction cannot orient the element; ask again.
    if (axis.isZeroLength()) continue;
    // The cross direction is kept and the second direction follows from it, so the frame stays
    // right-handed: axis (1, 0, 0) with cross (0, 0, 1) gives (0, 1, 0).
    element->setPlacement(
        Axis2Placement3D(location, axis, cross.crossProduct(axis).normal(), cross, true, KyThresholds::zero_MicronTol));
    return;
  }
}

// Places a single start node. The point is checked, the node is hooked to a chain or set free, a
// free one may be turned, and then it is appended. Esc at the location prompt leaves the drawing
// unchanged.
void KyHVACRSysObjectsCommands::createNetworkStartNodeEntity() {
  using StartNode = KyHVACRSysNetworkStartNodeEntity;
  setUpPlacementRecords(KyHVACRCommandType::NetworkStartNode);
  KyHVACRSysNetworkManager& manager = networkManager();
  KyDbDatabase* drawing = database();
  const OdDbObjectId dimStyleId = drawing->kyGetDimStyleIdByName(u"KyZAMBaseDimStyle0Name");
  const OdDbObjectId lineTypeId = drawing->kyGetLineTypeIdByName(u"KyZAMBaseDashedLine");
  // One preview serves all rounds, as only a refused point leads to another round and the command
  // ends once the node is appended.
  const OdSmartPtr<StartNode> preview = manager.CreateNetworkStartNode(parameters());
  for (;;) {
    KyHVACRSysNetworkLeafNodeEntityTracker tracker(drawing, &manager, preview.get(), parameters(), dimStyleId,
                                                   lineTypeId);
    OdGePoint3d point;
    try {
      point = getPointWithReadParams(localized(u"strCmdCreateNetworkStartNode_GetLocation"), kLocationInput, nullptr,
                                     {}, &tracker, [&] { refreshPreview(preview.get(), tracker); });
    } catch (const OdEdCancel&) {
      return;
    }
    // Described anew for each point, since the parameters may have been edited during the prompt.
    const ductnet::ElementDescription element = describeNewElement(parameters());
    if (!manager.CheckPointIsValidForNetworkLeafNode(drawing, point, element.size, element.params,
                                                     KyThresholds::zero_CmTol)) {
      warn(u"strCmdCreateNetworkStartNode_LocationInvalid");
      continue;
    }
    // The default placement at the point is handed over for the case that no chain takes the node.
    const ductnet::ChainHook hook = ductnet::placeLeafNode(manager, drawing, preview.get(), point, element.size,
                                                           element.params, defaultPlacementAt<StartNode>(point));
    // A hooked node is not offered a turn. The tracker must still be alive here, because the
    // orientation prompt goes on using it.
    if (hook.chainId.isNull()) {
      orientElement(tracker, preview.get(), defaultPlacementAt<StartNode>(point).crossDirection(),
                    u"strCmdCreateNetworkStartNode_GetAngleOrientation");
    }
    // The location is read from the preview, as hooking may have moved the node away from the
    // picked point.
    appendElement(preview.get(), preview->placement(), preview->location());
    return;
  }
}

void KyHVACRSysObjectsCommands::createAirDiffuserEntity() { placeLeafNodesUntilEnded(false); }

void KyHVACRSysObjectsCommands::createAirDuctChainBlockageEntity() { placeLeafNodesUntilEnded(true); }

// Serves terminal diffusers and blockages, which share the checks and the hooking but differ in
// texts, keywords and in what happens away from a duct: a diffuser may stand free, a blockage may
// not.
void KyHVACRSysObjectsCommands::placeLeafNodesUntilEnded(bool blockages) {
  setUpPlacementRecords(blockages ? KyHVACRCommandType::AirDuctChainBlockage : KyHVACRCommandType::AirDiffuser);
  KyHVACRSysNetworkManager& manager = networkManager();
  KyDbDatabase* drawing = database();
  // Blockages offer no keywords, so their prompt is left with Esc. Diffusers offer confirm and
  // cancel as well; elements placed in earlier rounds stay in either case.
  const OdString keywords =
      blockages ? OdString()
                : OdString::format(u"%s %s", KyObjectsCommand::CONFIRM_KEYWORD, KyObjectsCommand::CANCEL_KEYWORD);
  for (;;) {
    // Made anew in every round, unlike the preview of a start node or fan: the one appended before
    // is now part of the drawing and must not be moved by the next tracker.
    KyBaseNetworkLeafNodeEntityPtr preview;
    if (blockages) {
      preview = manager.CreateAirDuctChainBlockage(parameters());
    } else {
      preview = manager.CreateNetworkEndNode(parameters());
    }
    // No dimension style or line type is passed for these elements; both ids are null.
    KyHVACRSysNetworkLeafNodeEntityTracker tracker(drawing, &manager, preview.get(), parameters(), {}, {});
    OdGePoint3d point;
    try {
      point = getPointWithReadParams(localized(blockages ? u"strCmdCreateAirDuctChainBlockage_GetLocation"
                                                         : u"strCmdCreateNetworkDiffuser_GetLocation"),
                                     kLocationInput, nullptr, keywords, &tracker,
                                     [&] { refreshPreview(preview.get(), tracker); });
    } catch (const OdEdKeyword& keyword) {
      // Confirm and cancel end the command alike, as there is nothing pending to write or drop
      // between two elements.
      if (endsCommand(keyword.keyword())) return;
      throw;
    } catch (const OdEdCancel&) {
      return;
    }
    const ductnet::ElementDescription element = describeNewElement(parameters());
    if (!manager.CheckPointIsValidForNetworkLeafNode(drawing, point, element.size, element.params,
                                                     KyThresholds::zero_CmTol)) {
      warn(blockages ? u"strCmdCreateAirDuctChainBlockage_LocationInvalid"
                     : u"strCmdCreateNetworkDiffuser_LocationInvalid");
      continue;
    }
    const Axis2Placement3D free = blockages ? defaultPlacementAt<KyHVACRSysAirDuctChainBlockageEntity>(point)
                                            : defaultPlacementAt<KyHVACRSysAirDiffuserEntity>(point);
    // Placing comes before the test for a blockage without a duct, because the chain is known only
    // from the hook. The preview is not in the drawing yet, so turning it down leaves nothing
    // behind.
    const ductnet::ChainHook hook =
        ductnet::placeLeafNode(manager, drawing, preview.get(), point, element.size, element.params, free);
    // A blockage closes a duct: it has no place of its own.
    if (blockages && !hook.chainId.openAs<KyBasePipeChainEntity>()) {
      warn(u"strCmdCreateAirDuctChainBlockage_PipeChainNotFound");
      continue;
    }
    appendElement(preview.get(), preview->placement(), preview->location());
  }
}

// Follows the same steps as the start node, but with the fan's own check and hooking, since a fan
// may sit along a chain as well as at its end.
void KyHVACRSysObjectsCommands::createNetworkFanEntity() {
  using Fan = KyHVACRSysNetworkFanEntity;
  setUpPlacementRecords(KyHVACRCommandType::NetworkFan);
  KyHVACRSysNetworkManager& manager = networkManager();
  KyDbDatabase* drawing = database();
  const OdDbObjectId dimStyleId = drawing->kyGetDimStyleIdByName(u"KyZAMBaseDimStyle0Name");
  const OdDbObjectId lineTypeId = drawing->kyGetLineTypeIdByName(u"KyZAMBaseDashedLine");
  const OdSmartPtr<Fan> preview = manager.CreateNetworkFanNode(parameters());
  for (;;) {
    KyHVACRSysPipeChainJunctionEntityTracker tracker(drawing, &manager, preview.get(), parameters(), dimStyleId,
                                                     lineTypeId);
    OdGePoint3d point;
    try {
      point = getPointWithReadParams(localized(u"strCmdCreateNetworkFan_GetLocation"), kLocationInput, nullptr, {},
                                     &tracker, [&] { refreshPreview(preview.get(), tracker); });
    } catch (const OdEdCancel&) {
      return;
    }
    // Besides the size, the description carries the split clearance, which goes into both the
    // check and the placing through the same parameters. Both must get the same description, or
    // the fan would be checked by other measures than it is placed with.
    const ductnet::ElementDescription element = describeNewElement(parameters());
    if (!manager.CheckPointIsValidForNetworkFan(drawing, point, element.size, element.params, true,
                                                KyThresholds::zero_CmTol)) {
      warn(u"strCmdCreateNetworkFan_LocationInvalid");
      continue;
    }
    const ductnet::ChainHook hook = ductnet::placeFan(manager, drawing, preview.get(), point, element.size,
                                                      element.params, defaultPlacementAt<Fan>(point));
    // A fan on a chain is not turned by the user. A free one may be, and Esc in that prompt still
    // places it in its default direction.
    if (hook.chainId.isNull()) {
      orientElement(tracker, preview.get(), defaultPlacementAt<Fan>(point).crossDirection(),
                    u"strCmdCreateNetworkFan_GetAngleOrientation");
    }
    // The fan's reactions cut the chain under it, or link the chain end that it sits on.
    appendElement(preview.get(), preview->placement(), preview->location());
    return;
  }
}

// Asks for the plenum's parameters in a dialog before anything is previewed. That dialog has to
// come between loading the defaults and notifying the host, which is why the shared setup is not
// called.
void KyHVACRSysObjectsCommands::createNetworkPlenumEntity() {
  ClearSelection();
  useDefaultParameters(KyHVACRCommandType::NetworkPlenum);
  // Leaving the dialog without OK ends the command before the host is notified and before a
  // preview exists.
  if (GetParametersByDialog(false) != DialogResult::Ok) return;
  NotifyParameters();
  useDefaultOptions(KyHVACRCommandType::NetworkPlenum);
  NotifyOptions();
  KyHVACRSysNetworkManager& manager = networkManager();
  KyDbDatabase* drawing = database();
  // Created after the dialog, so that it is built from the values entered there.
  const OdSmartPtr<KyHVACRSysNetworkPlenumEntity> preview = manager.CreateNetworkPlenumNode(parameters());
  for (;;) {
    KyHVACRSysNetworkNodeEntityTracker tracker(drawing, &manager, preview.get(), parameters());
    OdGePoint3d point;
    try {
      point = getPointWithReadParams(localized(u"strCmdCreateNetworkPlenum_GetLocation"), kLocationInput, nullptr, {},
                                     &tracker, [&] { refreshPreview(preview.get(), tracker); });
    } catch (const OdEdCancel&) {
      return;
    }
    const ductnet::ElementDescription element = describeNewElement(parameters());
    if (!manager.CheckPointIsValidForNetworkNode(drawing, point, element.size, element.params,
                                                 KyThresholds::zero_CmTol)) {
      warn(u"strCmdCreateNetworkPlenum_LocationInvalid");
      continue;
    }
    ductnet::ChainHook hook;
    // A false result ends the command with nothing appended, whereas a point refused by the check
    // above is asked for again.
    if (!ductnet::placePlenumByOutlet(manager, drawing, preview.get(), point, element.size, element.params,
                                      KyThresholds::zero_CmTol, hook)) {
      return;
    }
    // The level is computed from the picked point here, not from the preview's location as for the
    // other elements, because placing by an outlet may set the plenum's own origin elsewhere.
    appendElement(preview.get(), preview->placement(), point);
    return;
  }
}
