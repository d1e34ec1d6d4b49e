/*
 * Keeps the plenum's sizes, face usages and branch fitting, and derives the outlet list from them.
 * Outlets lie in one flat list ordered by face and then by position on the face, and the query
 * methods turn a list index into a face by adding up the counts of the faces before it. A change
 * to sizes or faces therefore has to be followed by configureOutlets, as applyRecord and readData
 * do, or list and faces no longer agree. Flow results are not members; they are looked up from the
 * stored calculation when a record or legend asks.
 */
#include <base/text.h>
#include <coreentities/database/database.h>
#include <ductentities/nodes/plenum_entity.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "ductentities/common/entity_class.h"
#include "ductentities/common/stored_results.h"
#include "ductentities/nodes/node_flow.h"
#include "ductentities/nodes/plenum_layout.h"

HVACR_DEFINE_CLASS(KyHVACRSysNetworkPlenumEntity, u"KYHVACRSYSNETWORKPLENUMENTITY");

using ductentities::PlenumBox;

namespace {

// The largest index value, returned for both outlet and face when a search finds nothing.
constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
// Serves as the previous faces of a new plenum, which has no old outlets to take links from.
constexpr PlenumFaceUsages kNoOutlets{};

}  // namespace

KyHVACRSysNetworkPlenumEntity::KyHVACRSysNetworkPlenumEntity() { configureOutlets(kNoOutlets); }

PlenumBox KyHVACRSysNetworkPlenumEntity::box() const { return {side1_, side2_, depth_, faces_}; }

// Lays the outlets out anew and carries over the links of those that stayed in place. An old and a
// new outlet are paired by their position within the same face, then compared by placement, so a
// link survives only where the outlet has not moved beyond the tolerance. On a face 600 long, two
// branches sit at 150 and -150 but three at 200, 0 and -200, so going from two to three drops both
// links. A plenum without size ends up with no outlets.
void KyHVACRSysNetworkPlenumEntity::configureOutlets(const PlenumFaceUsages& previousFaces) {
  const PlenumBox layout = box();
  const PlenumBox::Placements placements = layout.outletPlacements();
  const PlenumBox::Radii radii = layout.radii();

  std::vector<KyBaseNetworkNodeOutlet> outlets;
  std::uint64_t previous = 0;  // the index in the old list
  for (std::size_t k = 0; k < kPlenumFaceCount; ++k) {
    const std::size_t before = previousFaces[k].outletCount();
    const double radius = faces_[k].usage == PlenumFaceUsage::Common ? radii.common : radii.branch;
    const double diameter = 2 * DEFAULT_OUTLETRADIUS_FACTOR * radius;
    for (std::size_t i = 0; i < placements[k].size(); ++i) {
      KyBaseNetworkNodeOutlet& outlet =
          outlets.emplace_back(placements[k][i], OdDbObjectId(), true, PipeSectionShape::Circular, diameter, 0.0, true);
      // An outlet beyond the face's old count has no predecessor. Leaving before the lookup keeps
      // the old index from running into the next face.
      if (i >= before) continue;
      const std::optional<KyBaseNetworkNodeOutlet> old = getOutlet(previous++);
      if (old && old->relativePlacement().isEqualTo(outlet.relativePlacement(), KyThresholds::zero_CmTol,
                                                    KyThresholds::zero_CmTol)) {
        outlet.setLinkedPipeChain(old->linkedPipeChainId(), old->linkedOnFirstPipeChainPoint());
        outlet.setEnabledToBeLinked(old->isEnabledToBeLinked());
      }
    }
    // Old outlets that the face no longer has are stepped over. If it shrinks from four branches
    // to two, two were consumed in the loop and two are skipped here, so the next face starts at
    // its own first old outlet.
    if (before > placements[k].size()) previous += before - placements[k].size();
  }
  // The old outlets may go only now, because the loop above still reads them through getOutlet.
  // That is why the new ones are gathered in a local vector first.
  removeLinks();
  for (const KyBaseNetworkNodeOutlet& outlet : outlets) addOutlet(outlet);
}

// Outlets.

int KyHVACRSysNetworkPlenumEntity::branchesCount() const {
  assertReadEnabled();
  return std::accumulate(faces_.begin(), faces_.end(), 0,
                         [](int sum, const FaceUsage& face) { return sum + static_cast<int>(face.branchCount()); });
}

bool KyHVACRSysNetworkPlenumEntity::getCommonOutletIndices(std::uint64_t& outlet, std::uint64_t& face) const {
  assertReadEnabled();
  // With three branches on Top and the common outlet on Bottom, this gives outlet 3 and face 1.
  // The first common face in face order wins.
  std::uint64_t index = 0;
  for (std::size_t k = 0; k < kPlenumFaceCount; ++k) {
    if (faces_[k].usage == PlenumFaceUsage::Common) {
      outlet = index;
      face = k;
      return true;
    }
    index += faces_[k].branchCount();
  }
  outlet = face = kNone;
  return false;
}

bool KyHVACRSysNetworkPlenumEntity::getBrancesOutletIndices(BranchOutletIndices& indices) const {
  assertReadEnabled();
  indices.clear();
  std::uint64_t index = 0;
  for (std::size_t k = 0; k < kPlenumFaceCount; ++k) {
    if (faces_[k].usage == PlenumFaceUsage::Branches) {
      // Each entry pairs a face's list indices with its face number. A common outlet on Top, two
      // branches on Bottom and three on Lateral1 give {1, 2} for face 1 and {3, 4, 5} for face 2.
      std::vector<std::uint64_t>& outlets = indices.emplace_back(std::vector<std::uint64_t>(), k).first;
      for (std::size_t i = 0; i < faces_[k].count; ++i) outlets.push_back(index++);
    } else {
      index += faces_[k].outletCount();
    }
  }
  return !indices.empty();
}

bool KyHVACRSysNetworkPlenumEntity::isLinkedToPipeChain(const OdDbObjectId& chainId, bool& onFirstPoint,
                                                        std::uint64_t& outlet, std::uint64_t& face,
                                                        PlenumFaceUsage& usage) const {
  assertReadEnabled();
  std::uint64_t first = 0;
  for (std::size_t k = 0; k < kPlenumFaceCount; ++k) {
    const std::size_t n = faces_[k].outletCount();
    for (std::uint64_t i = first; i < first + n; ++i) {
      bool linkedOnFirst = true;
      if (isLinked(i) && linkedPipeChainIdOfOutlet(i, linkedOnFirst) == chainId) {
        onFirstPoint = linkedOnFirst;
        usage = faces_[k].usage;
        face = k;
        outlet = first;
        return true;
      }
    }
    first += n;
  }
  // Without a match, onFirstPoint keeps whatever value the caller gave it.
  outlet = face = kNone;
  usage = PlenumFaceUsage::Unused;
  return false;
}

// Records.

void KyHVACRSysNetworkPlenumEntity::fillRecord(Record& record) const {
  KyHVACRSysNetworkPlenumEntityData& own = record.data;
  base::copyText(own.description, description_);
  own.side1 = side1_;
  own.side2 = side2_;
  own.depth = depth_;
  own.faces = faces_;
  own.hasLinkedChains = !linkedPipeChainIds().empty();
  branchFitting_.fill(own.branchFittingIsUserArchive, own.branchFitting);

  const ductentities::StoredResults results(*this);
  const std::optional<NSLNetworkInput> network = results.ofNetwork<NSLNetworkInput>();
  const std::optional<NSLNodeOutput> node = results.ofElement<NSLNodeOutput>();
  // Results count only when both network and node have them, since the network's flow direction
  // decides which of the node's two mass flows applies.
  own.hasResults = network && node;
  if (!own.hasResults) return;
  if (network->FlowDirection == KY_FLOW_DIRECTION_SUPPLY) own.massFlowRate = node->IncomingMassFlowRate;
  if (network->FlowDirection == KY_FLOW_DIRECTION_EXTRACTION) own.massFlowRate = node->OutgoingMassFlowRate;
  own.averageFluidDensity = node->AverageFluidDensity;
}

void KyHVACRSysNetworkPlenumEntity::applyRecord(const Record& record) {
  const KyHVACRSysNetworkPlenumEntityData& own = record.data;
  // Taken before the members are overwritten: it supplies the sizes to compare with and the old
  // faces that configureOutlets needs to match links.
  const PlenumBox before = box();
  description_ = base::textOf(own.description);
  side1_ = own.side1;
  side2_ = own.side2;
  depth_ = own.depth;
  faces_ = own.faces;
  branchFitting_.apply(own.branchFittingIsUserArchive, own.branchFitting);

  // Written as a negated comparison so that a NaN size counts as moved.
  auto moved = [](double from, double to) { return !(std::abs(from - to) <= KyThresholds::Micron); };
  // A change to only the description or branch fitting leaves the outlets and their links
  // untouched.
  if (moved(before.side1, side1_) || moved(before.side2, side2_) || moved(before.depth, depth_) ||
      before.faces != faces_) {
    configureOutlets(before.faces);
  }
}

void KyHVACRSysNetworkPlenumEntity::writeData(OdDbDwgFiler& filer) const {
  // The order of the fields is the stored format, and readData must read them in the same order.
  filer.write(description_, side1_, side2_, depth_, faces_, branchFitting_);
}

/// The outlets that the base has read stay where the new layout has them too.
void KyHVACRSysNetworkPlenumEntity::readData(OdDbDwgFiler& filer, std::int16_t) {
  OdString description;
  double side1 = 0.0;
  double side2 = 0.0;
  double depth = 0.0;
  PlenumFaceUsages faces{};
  KyAshraeFitting branchFitting;
  // Reading goes into locals, so the members change only once the whole set has been read.
  filer.read(description, side1, side2, depth, faces, branchFitting);
  description_ = std::move(description);
  side1_ = side1;
  side2_ = side2;
  depth_ = depth;
  faces_ = faces;
  branchFitting_ = std::move(branchFitting);
  configureOutlets(faces_);
}

// Legend.

KyBaseComponentPropertyForLegendAppObjDataList* KyHVACRSysNetworkPlenumEntity::kyGetPropertiesForLegend() {
  // These numbers are the property cases that legendValue answers; a new one has to be added in
  // both places.
  return ductentities::makeLegendProperties(KY_ITEMTYPE, {1, 2, 3, 4, 5, 6});
}

OdString KyHVACRSysNetworkPlenumEntity::legendValue(std::uint16_t property, std::uint16_t) const {
  switch (property) {
    case 1: return description_;
    case 2: return OdString::format(u"%d", static_cast<int>(nr_outlets()));
    case 3: return ductentities::networkTypeText(networkType());
    case 4: return networkName();
    case 5: return ductentities::flowRateText(ductentities::storedVolumeFlowRate(ductentities::StoredResults(*this)));
    case 6: return ductentities::nodeNumberText(getNodeNumber());
    default: return ductentities::kNoValueText;
  }
}
