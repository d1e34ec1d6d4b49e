// Moving on-duct diffusers and tools by their grips. A guest never leaves its duct by a grip: dropped off it, it stays
// on the segment nearest to where it was dropped.

#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductnet/network_manager.h>

#include <limits>

#include "ductnet/grips/grips.h"
#include "ductnet/module/module_texts.h"
#include "ductnet/network/rules.h"

namespace {

using Manager = KyHVACRSysNetworkManager;

// The best candidate so far in the search for the nearest segment. The segment stays kNoIndex
// until one of them gives a usable projection.
struct OnSegment {
  std::size_t segment = kNoIndex;
  OdGePoint3d point;
};

}  // namespace

// Puts the guest at `hook` on the given segment. False means one thing only, that another guest is
// in the way, and moveGuestBy turns it into the overlap warning.
bool Manager::updatePipeChainGuest(Guest* guest, const OdDbObjectId& chainId, std::size_t segment,
                                   const Axis2Placement3D& hook) const {
  const Axis2Placement3D placement = computeGuestPipeChainDepedentPlacement(chainId, guest, hook);
  if (!placement.isValid()) return true;
  // The test comes before the first write, so a refused guest keeps its host, position and
  // placement. Guests that are not persistent are not tested.
  if (guest->isPersistent() && isGuestOnPointOverlappedToExistingGuest(guest->kyDatabase(), guest, hook.location())) {
    return false;
  }
  // Host, segment and axis position have to be written together, because moveGuestBy compares all
  // three with the next drop to see whether anything would change.
  ductnet::writable(guest)->setHostPipeChain(chainId, segment);
  guest->setPositionOnPipeChainAxis(hook.location());
  guest->setPlacement(placement);
  return true;
}

// Tries to hook the guest at the dropped point first and accepts the result only on its present
// host. Otherwise it looks for the closest place on that host. A warning is shown for an invalid
// target or an overlap; the other refusals are silent.
OdResult Manager::moveGuestBy(Guest* guest, const OdGeVector3d& offset, const OdGeTol& tol,
                              std::u16string_view captionKey, std::u16string_view invalidKey,
                              std::u16string_view overlapKey) {
  const KyDbDatabase* database = guest->kyDatabase();
  const double size = nodeSearchRadiusOf(guest);
  const NetworkElementParamStruct params = NetworkElementParamStruct::of(guest);
  const Axis2Placement3D moved = guest->placement().movedTo(guest->location() + offset);
  const OdGePoint3d target = moved.location();
  if (guest->isPersistent() && !CheckPointIsValidForPipeChainGuestEntity(database, target, size, params, tol)) {
    ductnet::showWarning(captionKey, invalidKey);
    return OdResult::kGripMoveRefused;
  }
  // Both routes, the direct hook and the fallback to the nearest segment, end in this step, so
  // they treat an unchanged position and an overlap alike.
  const auto placeOn = [&](const OdDbObjectId& chainId, std::size_t segment, const Axis2Placement3D& hook) {
    // Held back where it stands already, at the end of its room: nothing moves, so nothing is written or said.
    if (guest->isPersistent() && chainId == guest->hostPipeChainId() && segment == guest->hostPipeChainSegmentIdx() &&
        hook.location().isEqualTo(guest->positionOnPipeChainAxis(), OdGeContext::gTol)) {
      return OdResult::kGripMoveRefused;
    }
    if (updatePipeChainGuest(guest, chainId, segment, hook)) return OdResult::kOk;
    ductnet::showWarning(captionKey, overlapKey);
    return OdResult::kGripMoveRefused;
  };

  std::size_t segment = kNoIndex;
  Axis2Placement3D hook;
  const OdDbObjectId hostId = guest->hostPipeChainId();
  const OdDbObjectId chainId = HookPipeChainGuestPointToConsistentPipeChain(database, target, size, guest, params,
                                                                            segment, hook, KyThresholds::zero_CmTol);
  // The null test matters: a guest without a host and a search that found nothing would both give
  // a null id and compare equal.
  if (chainId && chainId == hostId) return placeOn(chainId, segment, hook);

  // Off its host, or on another duct: the nearest point of the host where the guest fits between the fittings.
  const auto host = hostId.openAs<KyBasePipeChainEntity>();
  if (!host || host->nr_segments() == 0) return OdResult::kGripMoveRefused;
  OnSegment nearest;
  // Starting from infinity lets the first finite projection win without a special case.
  double distance = std::numeric_limits<double>::infinity();
  for (std::size_t index = 0; index < host->nr_segments(); ++index) {
    const OdGePoint3d projected = getLinkedPipeChainSegmentProjection(hostId, index, moved, KyThresholds::zero_CmTol);
    // The negated comparison also turns away a distance that is not a number, and a tie keeps the
    // earlier segment. Distances of 30, 12 and 12 choose segment 1.
    if (!projected.isFinite() || !(projected.distanceTo(target) < distance)) continue;
    distance = projected.distanceTo(target);
    nearest = {index, projected};
  }
  if (nearest.segment == kNoIndex) return OdResult::kGripMoveRefused;

  const std::size_t l = nearest.segment;
  const Axis2Placement3D frame = host->getPointAt(l).relativePlacement();
  const OdGeVector3d& axis = frame.axis();
  const OdGeLineSeg3d line = host->axisSegmentAt(l);
  // The guest is placed by its middle, so half its length must stay clear at both ends, on top of
  // what the junctions take. On a segment from 0 to 3000, a guest 400 long with junction offsets
  // of 100 and 150 may stand from 300 to 2650.
  const double half = 0.5 * getGuestDimensionAlongHostPipeChainAxis(guest);
  const OdGePoint3d from =
      line.startPoint() + axis * (half + host->computePipeChainPointJunctionOffset(l, KyThresholds::zero_CmTol));
  // Segment l runs from point l to point l + 1, hence the junction offset of the next point at
  // this end.
  const OdGePoint3d to =
      line.endPoint() - axis * (half + host->computePipeChainPointJunctionOffset(l + 1, KyThresholds::zero_CmTol));
  OdGePoint3d location = nearest.point;
  if (!OdGeLineSeg3d(from, to).isOn(location)) {
    // A projection outside the room goes to the end it is closer to. With the room from 300 to
    // 2650, one at 50 is moved to 300.
    location = nearest.point.distanceTo(line.startPoint()) < nearest.point.distanceTo(line.endPoint()) ? from : to;
  }
  return placeOn(hostId, l, frame.movedTo(location));
}

OdResult Manager::moveGripPointsAt(KyHVACRSysAirDuctChainToolEntity* tool, const OdDbVoidPtrArray& appData,
                                   const OdGeVector3d& offset, int, const OdGeTol& tol) {
  if (offset.isZeroLength(OdGeContext::gTol)) return OdResult::kGripMoveRefused;
  return ductnet::forEachGrip(appData, [&](const KyGripAppData& grip) {
    // Grips with other numbers report success, because any other result would end forEachGrip
    // before the remaining grips are seen.
    if (grip.index() != ductnet::kMoveGrip) return OdResult::kOk;
    return moveGuestBy(tool, offset, tol, u"strMoveAirDuctToolLocation_Caption",
                       u"strMoveAirDuctToolLocation_LocationInvalid",
                       u"strMoveAirDuctToolLocation_LocationOnOtherGuests");
  });
}

OdResult Manager::moveGripPointsAt(KyHVACRSysAirDuctChainDiffuserEntity* diffuser, const OdDbVoidPtrArray& appData,
                                   const OdGeVector3d& offset, int, const OdGeTol& tol) {
  if (offset.isZeroLength(OdGeContext::gTol)) return OdResult::kGripMoveRefused;
  return ductnet::forEachGrip(appData, [&](const KyGripAppData& grip) {
    // Either outlet's grip will do, since moveGuestBy adds the offset to the diffuser's own
    // location and not to the outlet that was dragged.
    if (grip.index() != ductnet::kMoveGrip && grip.index() != ductnet::kSecondDiffuserGrip) return OdResult::kOk;
    return moveGuestBy(diffuser, offset, tol, u"strMoveAirDuctDiffuserLocation_Caption",
                       u"strMoveAirDuctDiffuserLocation_LocationInvalid",
                       u"strMoveAirDuctDiffuserLocation_LocationOnOtherGuests");
  });
}
