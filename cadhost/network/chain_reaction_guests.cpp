// How the guests follow their chain.

#include "cadhost/network/chain_reaction.h"

void KyBaseNetworkManager::ChainReaction::followWithGuest(Guest* guest, const KyPipeChainEntityState& before,
                                                          bool resized) {
  const std::optional<OdGePoint3d> position = positionOf(guest, before);
  if (!position) return eraseGuest(guest);

  const std::size_t segment = guest->hostPipeChainSegmentIdx();
  const bool isJoined = chain_->nr_points() > before.nr_points();
  const bool segmentMoved = !isJoined && !before.segmentAt(segment).isEqualTo(chain_->segmentAt(segment), pointTol_);
  // The axis also moves under a segment that stays, when its location line is off centre and it is turned.
  const bool axisMoved = !position->isEqualTo(guest->positionOnPipeChainAxis(), OdGeTol(KyThresholds::Mm));
  if (!resized && !segmentMoved && !axisMoved) return;

  if (resized) giveSectionTo(guest);
  cadhost::placeGuest(manager_, guest, chain_, *position);
  held_.append(guest);
}

// A guest keeps its distance from the end of its segment that stayed, or from the far end when both moved. Nothing
// when that leaves no room for it.
std::optional<OdGePoint3d> KyBaseNetworkManager::ChainReaction::positionOf(const Guest* guest,
                                                                           const KyPipeChainEntityState& before) const {
  const std::size_t segment = guest->hostPipeChainSegmentIdx();
  if (segment >= chain_->nr_segments()) return std::nullopt;
  const OdGePoint3d position = guest->positionOnPipeChainAxis();
  const OdGeLineSeg3d axis = chain_->axisSegmentAt(segment);
  const OdGeLineSeg3d now = chain_->segmentAt(segment);
  const OdGeLineSeg3d old = before.segmentAt(segment);
  const bool startStayed = old.startPoint().isEqualTo(now.startPoint(), pointTol_);
  const bool endStayed = old.endPoint().isEqualTo(now.endPoint(), pointTol_);

  // A join renumbers the segments but moves none.
  if (chain_->nr_points() > before.nr_points() || (startStayed && endStayed)) return axis.closestPointTo(position);

  const OdGeLineSeg3d oldFromAnchor = startStayed ? old : old.reversed();
  const OdGeLineSeg3d axisFromAnchor = startStayed ? axis : axis.reversed();
  const double distance = (position - oldFromAnchor.startPoint()).dotProduct(oldFromAnchor.direction());
  double needed = distance - KyThresholds::Mm;
  if (startStayed || endStayed) {
    const std::size_t movedPoint = startStayed ? segment + 1 : segment;
    needed = distance + manager_.getGuestDimensionAlongHostPipeChainAxis(guest) / 2 +
             chain_->computePipeChainPointJunctionOffset(movedPoint, KyThresholds::zero_CmTol);
  }
  if (needed > now.length()) return std::nullopt;
  return axisFromAnchor.startPoint() + axisFromAnchor.direction() * distance;
}

void KyBaseNetworkManager::ChainReaction::giveSectionTo(Guest* guest) const {
  PipeSectionShape shape = Chain::DEFAULT_PIPESECTIONSHAPE;
  double first = Chain::DEFAULT_PIPESECTIONFIRSTDIMENSION;
  double second = Chain::DEFAULT_PIPESECTIONSECONDDIMENSION;
  manager_.deriveGuestPipeChainDependentDimensions(chain_->objectId(), shape, first, second);
  cadhost::writable(guest)->setHostPipeDimensions(shape, first, second);
}

void KyBaseNetworkManager::ChainReaction::eraseGuest(Guest* guest) {
  manager_.removePipeChainGuest(guest);
  held_.append(guest);
}

// Those that reach into a new fitting at the start of their host.
void KyBaseNetworkManager::ChainReaction::eraseGuestsUnder(const Junction* junction, const Chain* host) {
  const OdGeLineSeg3d axis = host->axisSegmentAt(0);
  const double room =
      axis.length() - junction->computePipeChainJunctionOffsetFor(host->objectId(), KyThresholds::zero_CmTol);
  for (const OdDbObjectId& guestId : host->guestIds()) {
    const auto guest = guestId.openAs<Guest>();
    if (!guest || guest->hostPipeChainSegmentIdx() != 0) continue;
    const double halfLength = manager_.getGuestDimensionAlongHostPipeChainAxis(guest) / 2;
    if (guest->positionOnPipeChainAxis().distanceTo(axis.endPoint()) + halfLength > room) eraseGuest(guest);
  }
}
