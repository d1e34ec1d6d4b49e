// How on-duct diffusers and tools sit on a duct segment, and how much of it they take.

#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductnet/network_manager.h>

#include <algorithm>

namespace {

// Where along the segment's direction a span of that length around the position begins and ends.
struct Span {
  // Signed distance from the segment's start, which is negative when the span reaches back beyond
  // it.
  double from;
  double to;
};

// Projects the position onto the segment's direction and spreads the length evenly around it. A
// position 4 from the start with a length of 2 gives 3 to 5; at 0.5 it gives -0.5 to 1.5, as
// nothing is clipped to the segment.
Span spanAround(const OdGePoint3d& position, const OdGeLineSeg3d& segment, double length) {
  const OdGeVector3d direction = (segment.endPoint() - segment.startPoint()).normal();
  const double centre = (position - segment.startPoint()).dotProduct(direction);
  return {centre - 0.5 * length, centre + 0.5 * length};
}

// The axis segment of the chain that holds the point, or kNoIndex.
std::size_t axisSegmentHolding(const KyBasePipeChainEntity& chain, const OdGePoint3d& point) {
  // The first match wins, so a point on the vertex between two segments belongs to the earlier
  // one.
  for (std::size_t index = 0; index < chain.nr_segments(); ++index) {
    if (chain.axisSegmentAt(index).isOn(point, KyThresholds::zero_CmTol)) return index;
  }
  return kNoIndex;
}

}  // namespace

Axis2Placement3D KyHVACRSysNetworkManager::computeGuestPipeChainDepedentPlacement(
    const OdDbObjectId&, const Guest* guest, const Axis2Placement3D& placement) const {
  // A guest that is neither a diffuser nor a tool keeps this default frame, not the placement
  // passed in.
  Axis2Placement3D result = Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D;
  if (KyHVACRSysAirDuctChainDiffuserEntity::cast(guest)) {
    // The grids face across the duct: their axis is the duct's cross direction.
    result.setPlacement(placement.location(), placement.crossDirection(), placement.axis(), placement.refDirection(),
                        true, KyThresholds::zero_MicronTol);
  } else if (KyHVACRSysAirDuctChainToolEntity::cast(guest)) {
    // A tool lies along the duct, so it takes the segment's frame as it is.
    result = placement;
  }
  return result;
}

double KyHVACRSysNetworkManager::getGuestDimensionAlongHostPipeChainAxis(const Guest* guest) const {
  if (const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(guest)) {
    const double first = diffuser->diffuserDimensionAlongPipe(0);
    // The second side counts only while it is enabled: sides of 300 and 500 give 500, or 300 with
    // the second one off.
    return diffuser->diffuserEnabled(1) ? std::max(first, diffuser->diffuserDimensionAlongPipe(1)) : first;
  }
  if (const auto tool = KyHVACRSysAirDuctChainToolEntity::cast(guest)) return tool->depth();
  return 0.0;
}

bool KyHVACRSysNetworkManager::isGuestLocationOnHostSegmentAcceptable(const OdGePoint3d& start, double startOffset,
                                                                      const OdGePoint3d& end, double endOffset,
                                                                      const OdGePoint3d& location,
                                                                      const Guest* guest) const {
  const double half = 0.5 * getGuestDimensionAlongHostPipeChainAxis(guest);
  // The offsets are lengths at the segment's ends that the guest may not use. A guest 600 long
  // with a start offset of 100 fits from 400 off the start, where 300 equals 300, but not at 350,
  // where only 250 is left.
  return half <= location.distanceTo(start) - startOffset && half <= location.distanceTo(end) - endOffset;
}

void KyHVACRSysNetworkManager::deriveGuestPipeChainDependentDimensions(const OdDbObjectId& hostId,
                                                                       PipeSectionShape& shape, double& first,
                                                                       double& second) const {
  // The defaults are set first, so that all three outputs have values even when the host is null
  // or cannot be opened.
  shape = KyHVACRSysAirDuctChainEntity::DEFAULT_PIPESECTIONSHAPE;
  first = KyHVACRSysAirDuctChainEntity::DEFAULT_PIPESECTIONFIRSTDIMENSION;
  second = KyHVACRSysAirDuctChainEntity::DEFAULT_PIPESECTIONSECONDDIMENSION;
  if (const auto host = hostId.openAs<KyBasePipeChainEntity>()) {
    shape = host->sectionShape();
    first = host->sectionFirstDimension();
    second = host->sectionSecondDimension();
  }
}

bool KyHVACRSysNetworkManager::isGuestOnPointOverlappedToExistingGuest(const KyDbDatabase* database, const Guest* guest,
                                                                       const OdGePoint3d& location) const {
  // The span at the new location counts, on the segment that holds it: a grip may drag a guest onto another segment.
  KyBasePipeChainEntityPtr host = guest->hostPipeChainId().openAs<KyBasePipeChainEntity>();
  // A guest without a host is tested against the first chain close to the location whose axis
  // holds it.
  if (!host) {
    const OdDbObjectIdArray near =
        database->searchEntities(location, KyThresholds::Cm, {guest->objectId()}, {KyBasePipeChainEntity::desc()});
    for (const OdDbObjectId& id : near) {
      host = id.openAs<KyBasePipeChainEntity>();
      if (host && axisSegmentHolding(*host, location) != kNoIndex) break;
      // Cleared so that a loop without a match ends with no host instead of the last chain tried.
      host = nullptr;
    }
  }
  const std::size_t segment = host ? axisSegmentHolding(*host, location) : kNoIndex;
  // Off the axis there is no segment to share, so no overlap is reported.
  if (segment == kNoIndex) return false;
  const OdGeLineSeg3d axis = host->axisSegmentAt(segment);
  const Span span = spanAround(location, axis, getGuestDimensionAlongHostPipeChainAxis(guest));
  for (const OdDbObjectId& otherId : host->guestIds()) {
    if (otherId == guest->objectId()) continue;
    const auto other = otherId.openAs<KyBasePipeChainGuestEntity>();
    // Only guests on the same segment compete, since the spans are measured from that segment's
    // start.
    if (!other || other->hostPipeChainSegmentIdx() != segment) continue;
    const Span taken =
        spanAround(other->positionOnPipeChainAxis(), axis, getGuestDimensionAlongHostPipeChainAxis(other.get()));
    // The shared length must exceed the tolerance, so guests may touch. Spans 3 to 5 and 5 to 7
    // share 0 and pass; 3 to 5 and 4.5 to 6.5 share 0.5 and overlap. A gap gives a negative
    // number.
    if (std::min(span.to, taken.to) - std::max(span.from, taken.from) > OdGeContext::gTol.equalPoint()) return true;
  }
  return false;
}
