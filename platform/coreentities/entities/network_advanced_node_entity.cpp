/*
 * Keeps the outlets of a network node in one vector and serves queries, links, transforms, snap
 * points and filing from it. Outlet placements are stored in the node's frame and turned into
 * world placements on demand, so they follow the node when it moves. Indices from callers are
 * checked by outletAt, whose null result becomes false, a null id or an invalid placement further
 * up. Both addLinkTo and removeLinkOf end in updateLinkOf, while a mirroring transform replaces
 * the whole vector.
 */
#include <coreentities/entities/network_advanced_node_entity.h>
#include <drawkit/database/filer.h>

#include <algorithm>

#include "platform/coreentities/entities/record_filling.h"
#include "platform/coreentities/entities/snap_points.h"

namespace {
constexpr std::int16_t kVersion = 1;

using Outlets = std::vector<KyBaseNetworkNodeOutlet>;

/// The outlets with their links moved as the matrix, in the node's frame, moves their places. Nothing unless it takes
/// every outlet to one of its own kind.
std::optional<Outlets> withLinksMovedBy(const Outlets& outlets, const OdGeMatrix3d& matrix) {
  // Links are read from `outlets` and written to this copy, so two outlets can swap chains without
  // one link being overwritten before it is read.
  Outlets moved = outlets;
  for (const KyBaseNetworkNodeOutlet& outlet : outlets) {
    const Axis2Placement3D& place = outlet.relativePlacement();
    // Only links and section data change in the copy, so its places can be searched throughout.
    // With outlets at (1,0,0) and (-1,0,0), each pointing outwards, a matrix that reverses X sends
    // the first link to the second outlet and the second to the first, while an outlet at (0,1,0)
    // pointing along Y keeps its own. A matrix that reverses Y finds no outlet at (0,-1,0), and
    // the whole attempt is given up.
    const auto image = std::ranges::find_if(moved, [&](const KyBaseNetworkNodeOutlet& other) {
      return other.relativePlacement().location().isEqualTo(matrix * place.location(), KyThresholds::zero_MicronTol) &&
             other.relativePlacement().axis().isEqualTo(matrix * place.axis(), KyThresholds::zero_MicronTol) &&
             other.isEnabledToBeLinked() == outlet.isEnabledToBeLinked();
    });
    if (image == moved.end()) return std::nullopt;
    // An empty link is copied too, which clears the chain that the image held before. The section
    // data below travels with the link.
    image->setLinkedPipeChain(outlet.linkedPipeChainId(), outlet.linkedOnFirstPipeChainPoint());
    image->setSectionData(outlet.sectionShape(), outlet.sectionFirstDimension(), outlet.sectionSecondDimension());
  }
  return moved;
}

}  // namespace

DRAWKIT_DEFINE_CLASS(KyBaseNetworkAdvancedNodeEntity);

// Outlets

const KyBaseNetworkNodeOutlet* KyBaseNetworkAdvancedNodeEntity::outletAt(std::uint64_t index) const {
  // The pointer leads into outlets_, so it must not be kept across addOutlet, which may move the
  // elements.
  return index < outlets_.size() ? &outlets_[index] : nullptr;
}

std::uint64_t KyBaseNetworkAdvancedNodeEntity::nr_outlets() const { return outlets_.size(); }

std::optional<KyBaseNetworkNodeOutlet> KyBaseNetworkAdvancedNodeEntity::getOutlet(std::uint64_t index) const {
  const KyBaseNetworkNodeOutlet* outlet = outletAt(index);
  return outlet ? std::optional(*outlet) : std::nullopt;
}

void KyBaseNetworkAdvancedNodeEntity::addOutlet(const KyBaseNetworkNodeOutlet& outlet) {
  assertWriteEnabled();
  outlets_.push_back(outlet);
}

// Gives the invalid placement for an index out of range or a node without a valid placement, so
// callers must test the result before they use it.
Axis2Placement3D KyBaseNetworkAdvancedNodeEntity::placementOfOutlet(std::uint64_t index) const {
  const KyBaseNetworkNodeOutlet* outlet = outletAt(index);
  if (!outlet || !levelRelativePlacement().isValid()) return Axis2Placement3D::INVALID_AXIS2PLACEMENT3D;
  // The transform works on a copy, which leaves the stored placement in the node's frame.
  return Axis2Placement3D(outlet->relativePlacement()).transformBy(placement().OCStoWCS());
}

OdGePoint3d KyBaseNetworkAdvancedNodeEntity::locationOfOutlet(std::uint64_t index) const {
  return placementOfOutlet(index).location();
}

bool KyBaseNetworkAdvancedNodeEntity::setOutletSectionData(std::uint64_t index, PipeSectionShape shape, double first,
                                                           double second) {
  // The index is checked before write access is asserted, so a refused call has no need of an
  // object open for writing.
  if (!outletAt(index)) return false;
  assertWriteEnabled();
  outlets_[index].setSectionData(shape, first, second);
  return true;
}

// Links

bool KyBaseNetworkAdvancedNodeEntity::isEnabledToBeLinked(std::uint64_t index) const {
  const KyBaseNetworkNodeOutlet* outlet = outletAt(index);
  return outlet && outlet->isEnabledToBeLinked();
}

bool KyBaseNetworkAdvancedNodeEntity::isLinked(std::uint64_t index) const {
  return !linkedPipeChainIdOfOutlet(index).isNull();
}

bool KyBaseNetworkAdvancedNodeEntity::isLinkedTo(std::uint64_t index, const OdDbObjectId& chainId) const {
  return !chainId.isNull() && linkedPipeChainIdOfOutlet(index) == chainId;
}

OdDbObjectId KyBaseNetworkAdvancedNodeEntity::linkedPipeChainIdOfOutlet(std::uint64_t index) const {
  const KyBaseNetworkNodeOutlet* outlet = outletAt(index);
  return outlet ? outlet->linkedPipeChainId() : OdDbObjectId();
}

OdDbObjectId KyBaseNetworkAdvancedNodeEntity::linkedPipeChainIdOfOutlet(std::uint64_t index, bool& onFirstPoint) const {
  const KyBaseNetworkNodeOutlet* outlet = outletAt(index);
  // Set in every case: an index out of range gives false here and a null id as the result.
  onFirstPoint = outlet && outlet->linkedOnFirstPipeChainPoint();
  return linkedPipeChainIdOfOutlet(index);
}

// Holds one id for each linked outlet, not for each chain: a chain with both ends on this node
// appears twice.
OdDbObjectIdArray KyBaseNetworkAdvancedNodeEntity::linkedPipeChainIds() const {
  OdDbObjectIdArray ids;
  for (const KyBaseNetworkNodeOutlet& outlet : outlets_) {
    if (outlet.isLinked()) ids.append(outlet.linkedPipeChainId());
  }
  return ids;
}

std::uint64_t KyBaseNetworkAdvancedNodeEntity::nr_linkedPipeChains() const { return linkedPipeChainIds().size(); }

// A chain can meet this node with both its ends, so the end is needed to tell the two outlets
// apart. A null chain id matches nothing and gives kNoIndex.
std::uint64_t KyBaseNetworkAdvancedNodeEntity::getOutletLinkedTo(const OdDbObjectId& chainId, bool onFirstPoint) const {
  for (std::uint64_t index = 0; index < outlets_.size(); ++index) {
    if (isLinkedTo(index, chainId) && outlets_[index].linkedOnFirstPipeChainPoint() == onFirstPoint) return index;
  }
  return kNoIndex;
}

// Returns an index, not a truth value: 0 means that the first outlet is the linked one, and -1
// that there are no links or several. With only the second of three outlets linked the result is
// 1; with one chain on two outlets the count is 2 and the result -1.
std::int64_t KyBaseNetworkAdvancedNodeEntity::isLinkedToOnePipeChain() const {
  if (nr_linkedPipeChains() != 1) return -1;
  return std::ranges::find_if(outlets_, &KyBaseNetworkNodeOutlet::isLinked) - outlets_.begin();
}

// Takes only a free outlet that may be linked, and refuses a null chain. The checks run before
// updateLinkOf, which makes none of them itself.
bool KyBaseNetworkAdvancedNodeEntity::addLinkTo(std::uint64_t index, const OdDbObjectId& chainId, bool onFirstPoint) {
  return !chainId.isNull() && isEnabledToBeLinked(index) && !isLinked(index) &&
         updateLinkOf(index, chainId, onFirstPoint);
}

// Overwrites whatever link the outlet has, and a null chain id unlinks it. Only the index is
// checked.
bool KyBaseNetworkAdvancedNodeEntity::updateLinkOf(std::uint64_t index, const OdDbObjectId& chainId,
                                                   bool onFirstPoint) {
  if (!outletAt(index)) return false;
  assertWriteEnabled();
  outlets_[index].setLinkedPipeChain(chainId, onFirstPoint);
  return true;
}

bool KyBaseNetworkAdvancedNodeEntity::removeLinkOf(std::uint64_t index) {
  // isLinked is false for an index out of range, so it also guards the direct access to outlets_
  // that follows. The end flag is kept as it was.
  return isLinked(index) && updateLinkOf(index, {}, outlets_[index].linkedOnFirstPipeChainPoint());
}

void KyBaseNetworkAdvancedNodeEntity::removeLinks() {
  assertWriteEnabled();
  outlets_.clear();
}

// Transforms, extents and snap points

OdResult KyBaseNetworkAdvancedNodeEntity::subTransformBy(const OdGeMatrix3d& matrix) {
  // Must be taken before the base class runs, since that changes placement(). It leads from the
  // node's old frame to the world position of the image.
  const OdGeMatrix3d toImage = matrix * placement().OCStoWCS();
  const OdResult result = KyBaseNetworkNodeEntity::subTransformBy(matrix);
  const Axis2Placement3D frame = placement();
  // With a positive determinant nothing is mirrored, and the outlets simply follow the new
  // placement.
  if (result != OdResult::kOk || matrix.det() > 0 || !frame.isValid()) return result;

  // The frames in which the image is the node with its X, its Y or its Z reversed.
  for (const Axis2Placement3D& candidate :
       {frame, Axis2Placement3D(frame.location(), frame.axis(), -frame.refDirection()),
        Axis2Placement3D(frame.location(), -frame.axis(), -frame.refDirection())}) {
    // The product takes places in the old frame to places in the candidate frame. The first
    // candidate in which every outlet lands on one of its kind wins; if none does, the placement
    // set by the base class and the links stay as they are.
    if (std::optional<Outlets> outlets = withLinksMovedBy(outlets_, candidate.OCStoWCS().inverse() * toImage)) {
      // Frame and links have to change together, because the links were matched for this candidate
      // alone.
      setPlacement(candidate);
      outlets_ = std::move(*outlets);
      break;
    }
  }
  return result;
}

OdResult KyBaseNetworkAdvancedNodeEntity::subGetGeomExtents(OdGeExtents3d& extents) const {
  const OdResult result = KyBaseNetworkNodeEntity::subGetGeomExtents(extents);
  if (result != OdResult::kOk) return result;
  for (std::uint64_t index = 0; index < outlets_.size(); ++index) {
    // An invalid outlet placement is left out, as its location would spoil the extents.
    if (const Axis2Placement3D outlet = placementOfOutlet(index); outlet.isValid()) extents.addPoint(outlet.location());
  }
  return result;
}

OdResult KyBaseNetworkAdvancedNodeEntity::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&,
                                                            const OdGePoint3d&, const OdGeMatrix3d&,
                                                            OdArray<OdGePoint3d>& snapPoints) const {
  if (!isPersistent()) return OdResult::kInvalidInput;
  // The centre mode gives the node's own location; the outlets add theirs in the modes that
  // snapsToNodes accepts, and only where a chain may be linked.
  if (mode == OdDb::kOsModeCen) snapPoints.append(location());
  for (std::uint64_t index = 0; index < outlets_.size(); ++index) {
    if (coreentities::snapsToNodes(mode) && isEnabledToBeLinked(index)) snapPoints.append(locationOfOutlet(index));
  }
  return OdResult::kOk;
}

// Records and filing

void* KyBaseNetworkAdvancedNodeEntity::kyFillItemDataInternal(KyItemDataList* record) const {
  KyBaseNetworkNodeEntity::kyFillItemDataInternal(record);
  // The lite-edit form is that of a plain node.
  return coreentities::fillOwnBlock<KyBaseNetworkAdvancedNodeEntityDataList, KyBaseNetworkNodeLiteEditEntityDataList>(
      *this, record, [this](KyBaseNetworkAdvancedNodeEntityData& data) {
        data.outletCount = static_cast<std::uint32_t>(nr_outlets());
        // Counts linked outlets, so a chain linked at both ends counts as two.
        data.linkedChainCount = static_cast<std::uint32_t>(nr_linkedPipeChains());
      });
}

void KyBaseNetworkAdvancedNodeEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyBaseNetworkNodeEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, outlets_);
}

// The base class reads its fields while the arguments are evaluated, thus before readFields starts
// on the outlets. That matches the order in dwgOutFields.
OdResult KyBaseNetworkAdvancedNodeEntity::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(KyBaseNetworkNodeEntity::dwgInFields(filer), kVersion, outlets_);
}
