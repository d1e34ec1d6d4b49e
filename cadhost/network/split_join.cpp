// Cutting a chain in two, and making one of two.

#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/modules/logic_document.h>
#include <coreentities/ducts/network_element_utilities.h>

#include <cmath>
#include <optional>

#include "cadhost/network/elements.h"

namespace {

using cadhost::writable;
using Chain = KyBasePipeChainEntity;
using ChainPoint = KyLevelRelativeAxis2Placement3D;

// The ends at which two chains meet.
struct SharedEnd {
  bool onFirstOfKept = false;
  bool onFirstOfAbsorbed = false;
};

// Looks for a pair of ends that name the same node and also coincide on the axis. The node alone
// is not enough, as an advanced node can hold two chains at different outlets. A null node id
// matches nothing. If the chains meet at both ends, the pair tried first is returned.
std::optional<SharedEnd> sharedEndOf(const Chain* kept, const Chain* absorbed, const OdGeTol& tol) {
  if (kept == absorbed || kept->isDegenerate() || absorbed->isDegenerate()) return std::nullopt;
  for (const bool onFirstOfKept : cadhost::kBothEnds) {
    const KyPipeChainEnd end(kept, onFirstOfKept);
    for (const bool onFirstOfAbsorbed : cadhost::kBothEnds) {
      const KyPipeChainEnd other(absorbed, onFirstOfAbsorbed);
      if (end.nodeId() && end.nodeId() == other.nodeId() && end.axisPoint().isEqualTo(other.axisPoint(), tol)) {
        return SharedEnd{onFirstOfKept, onFirstOfAbsorbed};
      }
    }
  }
  return std::nullopt;
}

// Shapes must be equal, while width and height may each differ by up to KyThresholds::Mm, the
// limit included.
bool haveSameSection(const KyPipeSection& a, const KyPipeSection& b) {
  return a.shape == b.shape && std::abs(a.width() - b.width()) <= KyThresholds::Mm &&
         std::abs(a.height() - b.height()) <= KyThresholds::Mm;
}

}  // namespace

// Passes the node at an end of one chain on to the end of another that now lies there.
void KyBaseNetworkManager::handOverLink(KyBaseEntity* node, const Chain* from, bool fromFirst, const Chain* to,
                                        bool toFirst) {
  // In one step, or the node would take the moment without the link for a reason to turn.
  if (const auto advanced = AdvancedNode::cast(node)) {
    writable(advanced.get())
        ->updateLinkOf(advanced->getOutletLinkedTo(from->objectId(), fromFirst), to->objectId(), toFirst);
    return;
  }
  // Stays kNoIndex if the node does not hold the old chain. Otherwise the removal may set it, and
  // the addition receives the same variable.
  std::size_t outlet = kNoIndex;
  if (cadhost::holdsEnd(node, from, fromFirst))
    removePipeChainRelationshipFromNetworkElement(node, from, fromFirst, outlet);
  addPipeChainRelationshipToNetworkElement(node, to, toFirst, outlet);
}

// Split

class KyBaseNetworkManager::ChainSplit {
 public:
  ChainSplit(KyBaseNetworkManager& manager, Chain* chain, KyHeldEntities& modified)
      : manager_(manager), head_(chain), modified_(modified) {}

  /// False when the point is an end of the chain.
  bool locate(const OdGePoint3d& point, std::size_t segment, bool onAxis, const OdGeTol& tol) {
    // The point is dropped onto the segment, so it need not lie on it. A foot at a vertex cuts
    // there without a new point, and any other foot sets cutPoint_.
    const OdGeLineSeg3d line = cadhost::segmentOf(head_, segment, onAxis);
    // Written as a negation so that a length that is not a number is refused along with one too
    // short to cut.
    if (!(line.length() > KyThresholds::Mm)) return false;
    const OdGePoint3d foot = line.closestPointTo(point);
    const bool atStart = foot.isEqualTo(line.startPoint(), tol);
    if (atStart || foot.isEqualTo(line.endPoint(), tol)) {
      // With three segments, a foot at the end of segment 1 gives 2, and segment 2 begins the
      // tail. The end of segment 2 gives 3, which is refused, as is 0 at the start of segment 0:
      // one side would have no segment.
      firstOfTail_ = atStart ? segment : segment + 1;
      return firstOfTail_ > 0 && firstOfTail_ < head_->nr_segments();
    }
    firstOfTail_ = segment;
    // The foot may lie on the axis, but the points of a chain lie on its location line, so it is
    // brought over to that line.
    cutPoint_ = head_->segmentAt(segment).closestPointTo(foot);
    return true;
  }

  // Call only after locate has returned true. The head keeps its id and its start, and a clone
  // becomes the tail. The far node is found before the head's end is cleared, the tail is stored
  // before its id goes into links, and the guests are shared once both chains have their final
  // points. The second id returned is null if the far end has no node.
  std::pair<OdDbObjectId, OdDbObjectId> run(const OdGeTol& tol) {
    OdDbObjectId farNodeId = head_->nodeIdOnEndPoint();
    if (!farNodeId) farNodeId = cadhost::searchJunctionHolding(head_, false, tol);

    tail_ = head_->clone();
    sharePoints();
    head_->setNodeIdOnEndPoint({});
    tail_->setNodeIdOnStartPoint({});
    tail_->setNodeIdOnEndPoint(farNodeId);
    // The copied guests still name the head as their host. shareGuests adds those that really
    // move.
    tail_->removeGuests();
    cadhost::appendToModelSpace(manager_.logicDocument()->kyDatabase(), tail_);
    cadhost::reindex(head_);
    modified_.appendAll({head_, tail_});

    if (const auto farNode = farNodeId.openAs<KyBaseEntity>()) {
      manager_.handOverLink(farNode, head_, false, tail_, false);
      modified_.append(farNode);
    }
    shareGuests();
    return {tail_->objectId(), farNodeId};
  }

 private:
  void sharePoints() {
    // For points 0 to 3 and a cut inside segment 1, the head keeps 0 to 2 and the tail 1 to 3. The
    // cut then replaces the head's last point and the tail's first. For a cut at vertex 1 the head
    // keeps 0 and 1, the tail 1 to 3, and both share the vertex.
    const std::size_t lastOfHead = cutPoint_ ? firstOfTail_ + 1 : firstOfTail_;
    // The index is unsigned, so at 0 the subtraction would wrap round. There is nothing to remove
    // in that case.
    if (firstOfTail_ > 0) tail_->removePoints(0, firstOfTail_ - 1);
    writable(head_)->removePoints(lastOfHead + 1, head_->nr_points() - 1);

    const Axis2Placement3D frame = head_->getPointAt(lastOfHead - 1).relativePlacement();
    if (cutPoint_) {
      const ChainPoint cut = ChainPoint::onOwningLevel(head_->database(), frame.movedTo(*cutPoint_));
      head_->updatePointAt(lastOfHead, cut);
      tail_->updatePointAt(0, cut);
    } else {
      cadhost::setPointDirections(head_, lastOfHead, frame);
    }
  }

  bool liesBehindCut(const Guest& guest) const {
    const std::size_t segment = guest.hostPipeChainSegmentIdx();
    // Only a segment cut in its interior can have guests on both sides, so for the rest the index
    // decides.
    if (segment != firstOfTail_ || !cutPoint_) return segment >= firstOfTail_;
    // Positive means ahead of the cut along the tail. A guest exactly at the cut gives 0 and goes
    // to the tail.
    return (guest.positionOnPipeChainAxis() - *cutPoint_).dotProduct(tail_->getDirectionForSegment(0)) >= 0;
  }

  void shareGuests() {
    for (const OdDbObjectId& guestId : head_->guestIds()) {
      const auto guest = guestId.openAs<Guest>();
      if (!guest || !liesBehindCut(*guest)) continue;
      head_->removeGuest(guestId);
      modified_.append(guest);

      // The tail counts its segments from 0: with firstOfTail_ at 2, a guest on segment 4 moves to
      // segment 2.
      const std::size_t segment = guest->hostPipeChainSegmentIdx() - firstOfTail_;
      if (KyNetworkElementUtilities::IsPointInsidePipeChainSegmentSection(guest->positionOnPipeChainAxis(), tail_,
                                                                          segment, KyThresholds::zero_CmTol)) {
        writable(guest.get())->setHostPipeChain(tail_->objectId(), segment);
        tail_->addGuest(guestId);
      } else {
        manager_.removePipeChainGuest(guest);
      }
    }
  }

  KyBaseNetworkManager& manager_;
  Chain* head_;
  KyBasePipeChainEntityPtr tail_;
  KyHeldEntities& modified_;
  std::size_t firstOfTail_ = 0;          // the segment that the new chain begins with
  std::optional<OdGePoint3d> cutPoint_;  // on the location line; none for a cut at a vertex
};

std::pair<OdDbObjectId, OdDbObjectId> KyBaseNetworkManager::SplitPipeChainOnPoint(Chain* chain,
                                                                                  const OdGePoint3d& point,
                                                                                  std::size_t segment, bool onAxis,
                                                                                  KyHeldEntities& modified,
                                                                                  const OdGeTol& tol) {
  ChainSplit split(*this, chain, modified);
  if (!split.locate(point, segment, onAxis, tol)) return {};
  return split.run(tol);
}

// Join

class KyBaseNetworkManager::ChainJoin {
 public:
  ChainJoin(KyBaseNetworkManager& manager, Chain* kept, Chain* absorbed, const SharedEnd& shared)
      : manager_(manager),
        kept_(kept),
        absorbed_(absorbed),
        prepend_(shared.onFirstOfKept),
        forward_(shared.onFirstOfAbsorbed),
        keptSegments_(kept->nr_segments()),
        addedSegments_(absorbed->nr_segments()) {}

  void run() {
    // Opened first, because takeFarNode overwrites the node id at this end of the kept chain.
    const auto junction = KyPipeChainEnd(kept_, prepend_).nodeId().openAs<KyBaseEntity>();
    for (std::size_t step = 1; step <= addedSegments_; ++step) {
      // Walks away from the junction, whose point the kept chain already has. With three added
      // segments the points come as 1, 2, 3, or as 2, 1, 0 when the absorbed chain runs towards
      // the junction.
      extendTo(absorbed_->getPointAt(forward_ ? step : addedSegments_ - step).absoluteLocation());
    }
    // Only now are the inner vertices of the absorbed chain inner vertices of the kept one.
    for (std::size_t vertex = 1; vertex < addedSegments_; ++vertex) {
      manager_.copyPipeChainPntData(absorbed_, vertex, kept_, joinedPointOf(vertex));
    }
    takeGuests();
    takeFarNode();
    writable(absorbed_)->erase();
    if (junction) writable(junction.get())->erase();
  }

 private:
  // The end grows straight on by a stub, which is then swung to its place: so it gets its frame as in any other move.
  void extendTo(const OdGePoint3d& location) {
    constexpr double kStubLength = 2 * KyThresholds::Cm;
    ChainPoint stub = kept_->getPointAt(KyPipeChainEnd(kept_, prepend_).pointIndex());
    // The axis is taken to run along the chain, so growing out of its first point means going
    // against it.
    stub.setRelativeLocation(stub.relativeLocation() + stub.axis() * (prepend_ ? -kStubLength : kStubLength));
    const std::size_t index = prepend_ ? 0 : kept_->nr_points();
    writable(kept_)->insertPointAt(index, stub);
    if (!manager_.updatePointOfPipeChain(kept_, location, index)) {
      throw OdError(cadhostModule::Instance()->kyGetLocalizedString(u"strJoinPipeChain_InconsistentPointPlacement"));
    }
  }

  // With 4 kept and 3 added segments, point 1 of a chain running away from the junction becomes
  // point 5 when appended and point 2 when prepended. The junction itself lands on 4 or on 3.
  std::size_t joinedPointOf(std::size_t absorbedPoint) const {
    const std::size_t fromJunction = forward_ ? absorbedPoint : addedSegments_ - absorbedPoint;
    return prepend_ ? addedSegments_ - fromJunction : keptSegments_ + fromJunction;
  }

  void rehost(Guest* guest, std::size_t segment) {
    writable(guest)->setHostPipeChain(kept_->objectId(), segment);
    kept_->addGuest(guest->objectId());
    held_.append(guest);
  }

  void takeGuests() {
    // The chain's own guests come first. Once the absorbed chain's guests were in this list, they
    // would be shifted a second time. Appending leaves the kept segments with their numbers, so
    // then nothing is rehosted here.
    for (const OdDbObjectId& guestId : kept_->guestIds()) {
      const auto guest = guestId.openAs<Guest>();
      if (guest && prepend_) rehost(guest, guest->hostPipeChainSegmentIdx() + addedSegments_);
    }
    for (const OdDbObjectId& guestId : absorbed_->guestIds()) {
      const auto guest = guestId.openAs<Guest>();
      if (!guest) continue;
      const std::size_t segment = guest->hostPipeChainSegmentIdx();
      // A reversed chain swaps the ends of a segment, and the lower one numbers it. Prepending 3
      // segments that run away from the junction turns points 0 and 1 into 3 and 2, so segment 0
      // becomes segment 2.
      rehost(guest, std::min(joinedPointOf(segment), joinedPointOf(segment + 1)));
      writable(absorbed_)->removeGuest(guestId);
    }
  }

  void takeFarNode() {
    const auto node = KyPipeChainEnd(absorbed_, !forward_).nodeId().openAs<KyBaseEntity>();
    // A junction has one outlet per chain. When the join closes a ring, the joined end stays free, and the junction
    // loses its link as the absorbed chain is erased.
    const bool isHandedOver = node && !(Junction::cast(node) && cadhost::holdsEnd(node, kept_, !prepend_));
    cadhost::setNodeId(kept_, prepend_, isHandedOver ? node->objectId() : OdDbObjectId());
    if (!isHandedOver) return;
    manager_.handOverLink(node, absorbed_, !forward_, kept_, prepend_);
    held_.append(node);
  }

  KyBaseNetworkManager& manager_;
  Chain* kept_;
  Chain* absorbed_;
  bool prepend_;
  bool forward_;  // the absorbed chain runs away from the junction
  std::size_t keptSegments_;
  std::size_t addedSegments_;
  KyHeldEntities held_;
};

bool KyBaseNetworkManager::CanJoinPipeChainEntities(const Chain* kept, const Chain* absorbed,
                                                    const OdGeTol& tol) const {
  const std::optional<SharedEnd> shared = sharedEndOf(kept, absorbed, tol);
  if (!shared || !haveSameSection(kept->section(), absorbed->section())) return false;
  const KyPipeChainEnd end(kept, shared->onFirstOfKept);
  const auto junction = end.nodeId().openAs<Junction>();
  // The join erases the junction, so it must link these two chains and no third one, which would
  // lose its node.
  return junction && junction->isBondedToPipes() && junction->nr_linkedPipeChains() == 2 &&
         KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(
             end.frame(), KyPipeChainEnd(absorbed, shared->onFirstOfAbsorbed).frame(), tol);
}

bool KyBaseNetworkManager::JoinPipeChainEntities(Chain* kept, Chain* absorbed, const OdGeTol& tol) {
  const std::optional<SharedEnd> shared = sharedEndOf(kept, absorbed, tol);
  // Requires a shared end and nothing more. Section, junction and frames are judged by
  // CanJoinPipeChainEntities, which this method does not call.
  if (shared) ChainJoin(*this, kept, absorbed, *shared).run();
  return shared.has_value();
}
