// Placing on-duct diffusers and tools: each sits on a segment of a duct, picked or typed as a distance along it, and
// is refused where it would not fit there.

#include <coreentities/database/database.h>
#include <drawkit/editor/input_errors.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductnet/command_types.h>
#include <ductnet/network_manager.h>

#include <optional>

#include "ductnet/commands/command_messages.h"
#include "ductnet/commands/element_descriptions.h"
#include "ductnet/commands/objects_commands.h"
#include "ductnet/commands/placement_trackers.h"
#include "ductnet/network/element_placement.h"

using ductnet::localized;
using ductnet::warn;

namespace {

constexpr OdEd::Options kGuestLocationInput = 0x4400;

/// The texts of one kind of element.
struct GuestTexts {
  // All four are message keys, not texts: the prompt is localized when it is shown, and the others
  // are handed to the warning as keys.
  const char16_t* prompt;
  const char16_t* invalid;
  const char16_t* noDuct;
  const char16_t* onOtherGuests;
};

constexpr GuestTexts kDiffuserTexts{
    u"strCmdCreateAirDuctDiffuser_GetLocation", u"strCmdCreateAirDuctDiffuser_LocationInvalid",
    u"strCmdCreateAirDuctDiffuser_LocationNoAirDuctFound", u"strCmdCreateAirDuctDiffuser_LocationOnOtherGuests"};
constexpr GuestTexts kToolTexts{u"strCmdCreateAirDuctTool_GetLocation", u"strCmdCreateAirDuctTool_LocationInvalid",
                                u"strCmdCreateAirDuctTool_LocationNoAirDuctFound",
                                u"strCmdCreateAirDuctTool_LocationOnOtherGuests"};

/// Where a typed distance puts the element: that far from the nearer end of the segment under the preview, towards
/// the preview. None while the preview is on no duct or on that end, and for a distance that is not positive.
std::optional<OdGePoint3d> pointAtTypedDistance(const KyBasePipeChainGuestEntity& preview,
                                                const OdGePoint3d& segmentEnd, const OdString& text) {
  // A preview on no duct has no segment to measure along, so this is tested before the direction
  // is used.
  if (preview.hostPipeChainId().isNull()) return std::nullopt;
  const OdGeVector3d direction = preview.location() - segmentEnd;
  const double distance = text.toDouble();
  // Written as a negated comparison so that a NaN is refused along with zero and negative numbers.
  // With the segment end at x = 0 and the preview at x = 3, a typed 1.2 gives x = 1.2. The
  // segment's length does not limit the distance here; the caller puts the point through the same
  // checks as a picked one.
  if (direction.isZeroLength() || !(distance > 0.0)) return std::nullopt;
  return segmentEnd + direction.normal() * distance;
}

}  // namespace

void KyHVACRSysObjectsCommands::createAirDuctChainDiffuserEntity() { placeGuestsUntilEnded(false); }

void KyHVACRSysObjectsCommands::createAirDuctChainToolEntity() { placeGuestsUntilEnded(true); }

// Runs until a keyword or Esc ends it, placing one element per accepted point. A refused point
// warns and goes round again, and nothing reaches the drawing before the last step of the round.
void KyHVACRSysObjectsCommands::placeGuestsUntilEnded(bool tools) {
  setUpPlacementRecords(tools ? KyHVACRCommandType::AirDuctChainTool : KyHVACRCommandType::AirDuctChainDiffuser);
  const GuestTexts& texts = tools ? kToolTexts : kDiffuserTexts;
  KyHVACRSysNetworkManager& manager = networkManager();
  KyDbDatabase* drawing = database();
  const OdDbObjectId dimStyleId = drawing->kyGetDimStyleIdByName(u"KyZAMBaseDimStyle0Name");
  const OdString keywords =
      OdString::format(u"%s %s", KyObjectsCommand::CONFIRM_KEYWORD, KyObjectsCommand::CANCEL_KEYWORD);
  for (;;) {
    // A new entity is needed in each round, because the one appended in the round before now
    // belongs to the drawing. It is built from the current parameters, so edits made by the host
    // carry over to the next element.
    const KyBasePipeChainGuestEntityPtr preview =
        tools ? manager.CreateAirDuctChainTool(parameters()) : manager.CreateAirDuctChainDiffuser(parameters());
    // The tracker works on the preview through a plain pointer. It is declared after the preview
    // and so is destroyed before it.
    KyHVACRSysPipeChainGuestEntityTracker tracker(preview.get(), parameters(), drawing, &manager, dimStyleId);
    OdGePoint3d point;
    try {
      point = getPointWithReadParams(localized(texts.prompt), kGuestLocationInput, nullptr, keywords, &tracker,
                                     [&] { refreshPreview(preview.get(), tracker); });
    } catch (const OdEdOtherInput& text) {
      // The reference point is the segment end that the tracker found at its last cursor move, so
      // the typed distance runs from the same end as the dimension on screen.
      const std::optional<OdGePoint3d> typed = pointAtTypedDistance(*preview, tracker.referencePoint(), text.string());
      if (!typed) continue;
      point = *typed;
    } catch (const OdEdKeyword& keyword) {
      // Keywords that do not end the command are passed on to the caller.
      if (ductnet::endsCommand(keyword.keyword())) return;
      throw;
    } catch (const OdEdCancel&) {
      return;
    }

    // Taken after the prompt, not before: the host may have edited the parameters meanwhile, and
    // the extent is read from the preview as it now sits.
    const ductnet::ElementDescription element = ductnet::describeNewGuest(parameters(), *preview);
    if (!manager.CheckPointIsValidForPipeChainGuestEntity(drawing, point, element.size, element.params,
                                                          KyThresholds::zero_CmTol)) {
      warn(texts.invalid);
      continue;
    }
    const Axis2Placement3D free = tools ? ductnet::defaultPlacementAt<KyHVACRSysAirDuctChainToolEntity>(point)
                                        : ductnet::defaultPlacementAt<KyHVACRSysAirDuctChainDiffuserEntity>(point);
    // The preview last followed the cursor, which is not where a typed distance lies, so it is
    // placed once more at the final point. The returned hook names the chain that took it, or a
    // null id.
    const ductnet::ChainHook hook =
        ductnet::placeGuest(manager, drawing, preview.get(), point, element.size, element.params, free);
    if (hook.chainId.isNull()) {
      warn(texts.noDuct);
      continue;
    }
    // This has to follow the placing, as it compares the preview on its duct, at the hook's point
    // on the axis, with the guests already there.
    if (manager.isGuestOnPointOverlappedToExistingGuest(drawing, preview.get(), hook.onAxis)) {
      warn(texts.onOtherGuests);
      continue;
    }
    // Uses the preview's own placement and location, not the picked point, which may lie off the
    // duct.
    appendElement(preview.get(), preview->placement(), preview->location());
  }
}
