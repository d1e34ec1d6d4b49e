// How start nodes, terminal diffusers, blockages and plenums sit at the end of their ducts, and what duct points carry
// over in a join.

#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductnet/network_manager.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ductnet/network/rules.h"

using ductnet::isClass;
using ductnet::writable;

namespace {

// A rectangular duct without its second dimension has no section to take yet.
bool hasNoSectionYet(PipeSectionShape shape, double first, double second) {
  // Only the rectangle is held back here, since other shapes go on with whatever their second
  // dimension is. Written as a negation, the test also catches a second dimension that is not a
  // number, which compares false with everything.
  return shape == PipeSectionShape::Rectangular && first > 0.0 && !(second > 0.0);
}

// Strictly greater, so a difference of exactly KyThresholds::Mm still counts as equal. Nodes are
// rewritten only for changes above that.
bool differs(double a, double b) { return std::abs(a - b) > KyThresholds::Mm; }

// Gives the node's outlet the chain's section. True when it changed.
bool takeOutletSection(KyBaseNetworkLeafNodeEntity* leaf, PipeSectionShape shape, double first, double second) {
  // The comparison runs against what the node holds now, not against what the chain was at the
  // last update. Several small steps therefore add up until they pass the threshold and are taken
  // together.
  if (leaf->outletSectionShape() == shape && !differs(leaf->outletSectionFirstDimension(), first) &&
      !differs(leaf->outletSectionSecondDimension(), second)) {
    return false;
  }
  // Reached only on a real difference, so a node that already matches is never made writable.
  writable(leaf)->setOutletSectionData(shape, first, second);
  return true;
}

// Picks the section rule by the leaf's class. A leaf that is neither a start node nor a blockage,
// such as an air diffuser, keeps its own section and gives false.
bool updateLeafSection(const KyHVACRSysNetworkManager& manager, KyBaseNetworkLeafNodeEntity* leaf,
                       const KyBasePipeChainEntity* chain) {
  if (const auto startNode = KyHVACRSysNetworkStartNodeEntity::cast(leaf)) {
    return manager.updateNetworkStartNode(startNode.get(), chain);
  }
  if (const auto blockage = KyHVACRSysAirDuctChainBlockageEntity::cast(leaf)) {
    return manager.updateAirDuctChainBlockage(blockage.get(), chain);
  }
  return false;
}

}  // namespace

// Turns the placement of a duct end into that of the element sitting there. A start node or
// blockage keeps the directions on the first end and has them reversed on the last; a diffuser
// does the opposite. Any other class has no rule here and gets the invalid placement, which
// callers must test for.
Axis2Placement3D KyHVACRSysNetworkManager::computeNetworkLeafNodePipeChainDepedentPlacement(
    const OdDbObjectId& chainId, const OdRxClass* elementClass, const Axis2Placement3D& placement, bool onFirst) const {
  const double along = onFirst ? 1.0 : -1.0;
  double sign = 0.0;
  if (isClass<KyHVACRSysNetworkStartNodeEntity>(elementClass) ||
      isClass<KyHVACRSysAirDuctChainBlockageEntity>(elementClass)) {
    sign = along;
  } else if (isClass<KyHVACRSysAirDiffuserEntity>(elementClass)) {
    sign = -along;
  } else {
    return Axis2Placement3D::INVALID_AXIS2PLACEMENT3D;
  }
  // Axis and reference direction change sign together while the cross direction stays. Two
  // reversed directions out of three make a half turn about the third, so the system keeps its
  // handedness; reversing one alone would mirror the element.
  Axis2Placement3D result = ductnet::rebuilt(placement.location(), placement.axis() * sign,
                                             placement.refDirection() * sign, placement.crossDirection());
  if (!result.isValid()) return result;
  const auto chain = chainId.openAs<KyBasePipeChainEntity>();
  if (!chain) return Axis2Placement3D::INVALID_AXIS2PLACEMENT3D;
  // The final location comes from the chain's own axis point at that end. The location passed in
  // serves only to build the directions.
  return result.movedTo(onFirst ? chain->firstAxisPoint() : chain->lastAxisPoint());
}

// Links a leaf that is not yet on this chain; one that is already linked gives false and belongs
// to updatePipeChainLinkOfNetworkLeafNode. Each check stands before the first write, so false also
// means that the leaf was left as it was.
bool KyHVACRSysNetworkManager::addPipeChainLinkToNetworkLeafNode(LeafNode* leaf, const Chain* chain, bool onFirst) {
  if (leaf->isLinkedTo(chain->objectId())) return false;
  const Axis2Placement3D end = getPipeChainExtremePointPlacement(chain, onFirst, true);
  if (!end.isValid()) return false;
  const Axis2Placement3D placement =
      computeNetworkLeafNodePipeChainDepedentPlacement(chain->objectId(), leaf->isA(), end, onFirst);
  if (!placement.isValid()) return false;
  writable(leaf)->setLinkedPipeChain(chain->objectId(), onFirst);
  leaf->setPlacement(placement);
  // The result is dropped on purpose: true from this method means linked, not that the section
  // changed.
  updateLeafSection(*this, leaf, chain);
  return true;
}

// Brings an existing link up to date after its chain changed. True means that the link holds and
// was checked, even when nothing had to be written.
bool KyHVACRSysNetworkManager::updatePipeChainLinkOfNetworkLeafNode(LeafNode* leaf, const Chain* chain, bool onFirst,
                                                                    const OdGeTol& pointTol, const OdGeTol& vectorTol) {
  if (!leaf->isLinkedTo(chain->objectId())) return false;
  const Axis2Placement3D end = getPipeChainExtremePointPlacement(chain, onFirst, true);
  if (!end.isValid()) return false;
  const Axis2Placement3D placement =
      computeNetworkLeafNodePipeChainDepedentPlacement(chain->objectId(), leaf->isA(), end, onFirst);
  if (!placement.isValid()) return false;
  // The end is compared as well as the placement, because the leaf may sit in the same place while
  // its chain now runs the other way. The stored end would then be stale although nothing moved.
  if (!leaf->placement().isEqualTo(placement, pointTol, vectorTol) || leaf->linkedOnFirstPipeChainPoint() != onFirst) {
    writable(leaf)->setLinkedPipeChain(chain->objectId(), onFirst);
    leaf->setPlacement(placement);
  }
  // Outside the condition above, since a chain can change its section without moving its end.
  updateLeafSection(*this, leaf, chain);
  return true;
}

// Sizes the start node from the larger side of a rectangular duct, or from the first dimension of
// any other shape: both 600 by 300 and 300 by 600 give 600 times the factor. The outlet itself
// takes the duct's real section. True when either of the two changed.
bool KyHVACRSysNetworkManager::updateNetworkStartNode(KyHVACRSysNetworkStartNodeEntity* startNode,
                                                      const Chain* chain) const {
  const PipeSectionShape shape = chain->sectionShape();
  const double first = chain->sectionFirstDimension();
  const double second = chain->sectionSecondDimension();
  // Leaves both the side and the outlet as they are until the duct has its second dimension.
  if (hasNoSectionYet(shape, first, second)) return false;
  const double largest = shape == PipeSectionShape::Rectangular ? std::max(first, second) : first;
  const double side = largest * KyHVACRSysNetworkStartNodeEntity::DEFAULT_PIPE_DIMENSION_INCREMENT_FACTOR;
  bool changed = false;
  if (differs(startNode->side(), side)) {
    writable(startNode)->setSide(side);
    changed = true;
  }
  // The call has to stay on the left of the operator. With changed first, a new side would
  // short-circuit it and the outlet would keep the old section.
  return takeOutletSection(startNode, shape, first, second) || changed;
}

bool KyHVACRSysNetworkManager::updateAirDuctChainBlockage(KyHVACRSysAirDuctChainBlockageEntity* blockage,
                                                          const Chain* chain) const {
  const PipeSectionShape shape = chain->sectionShape();
  const double first = chain->sectionFirstDimension();
  const double second = chain->sectionSecondDimension();
  if (hasNoSectionYet(shape, first, second)) return false;
  // Square on both sides, also on a rectangular duct: it closes the duct whole.
  const double side = first * KyHVACRSysAirDuctChainBlockageEntity::DEFAULT_PIPE_DIMENSION_INCREMENT_FACTOR;
  bool changed = false;
  // Both stored dimensions are held against the same side, so one that differs is enough to
  // rewrite the pair. The shape is compared too, as a round and a rectangular duct can share the
  // first dimension.
  if (blockage->sectionShape() != shape || differs(blockage->sectionFirstExternalDimension(), side) ||
      differs(blockage->sectionSecondExternalDimension(), side)) {
    writable(blockage)->setSectionData(shape, side, side);
    changed = true;
  }
  // Called before changed is looked at, for the same reason as in updateNetworkStartNode.
  return takeOutletSection(blockage, shape, first, second) || changed;
}

bool KyHVACRSysNetworkManager::isConsistentWithNetworkLeafNodeOnPoint(const Chain* chain, const OdGePoint3d& point,
                                                                      const NetworkElementParamStruct& params,
                                                                      bool onAxis, bool& onFirst,
                                                                      const OdGeTol& tol) const {
  // The base rule holds unchanged for ducts. The qualified name matters: without it the call would
  // come back to this method and never end.
  return KyBaseNetworkManager::isConsistentWithNetworkLeafNodeOnPoint(chain, point, params, onAxis, onFirst, tol);
}

double KyHVACRSysNetworkManager::computePipeChainCuttingOffsetForNetworkNode(const Chain* chain,
                                                                             const OdRxClass* elementClass) const {
  return KyBaseNetworkManager::computePipeChainCuttingOffsetForNetworkNode(chain, elementClass);
}

// Carries the vertex fitting of one inner point over to another. It returns true on every path,
// also where there was nothing to copy, so the result does not tell whether a fitting was carried
// over.
bool KyHVACRSysNetworkManager::copyPipeChainPntData(const Chain* source, std::size_t sourceIndex, Chain* target,
                                                    std::size_t targetIndex) {
  // The base passes point indices; the vertex fittings count inner vertices, and an end has none.
  const auto from = KyHVACRSysAirDuctChainEntity::cast(source);
  const auto to = KyHVACRSysAirDuctChainEntity::cast(target);
  if (!from || !to) return true;
  // Adding one to the index instead of subtracting one from the count keeps the unsigned
  // arithmetic right for a chain without points. With 5 points, indices 1 to 3 are inner ones,
  // while 0 and 4 are ends.
  const auto isInner = [](const Chain& chain, std::size_t index) { return index > 0 && index + 1 < chain.nr_points(); };
  if (!isInner(*source, sourceIndex) || !isInner(*target, targetIndex)) return true;
  // Point index less one gives the vertex index, so point 3 has fitting 2. The test above ensures
  // that the index is at least 1, and the subtraction cannot wrap round.
  const KyHVACRSysAirDuctChainEntity::VertexFitting fitting = from->getInternalJunction(sourceIndex - 1);
  // The reset goes before the new fitting is set; the other way round it would act on the fitting
  // just copied.
  writable(to.get())->resetInternalJunctionAshraeFittingData(targetIndex - 1);
  to->setInternalJunction(targetIndex - 1, fitting);
  return true;
}

// Plenums

OdGeMatrix3d KyHVACRSysNetworkManager::computeNetworkPlenumPlacementTranformationFromOutletLinkedPipeChain(
    std::uint64_t face, const Axis2Placement3D& outlet, const OdDbObjectId& chainId, bool onFirst,
    const OdGeTol& tol) const {
  // Identity is the answer for each case in which no turn can be worked out, so the caller can
  // apply the result without a test of its own.
  const auto chain = chainId.openAs<KyBasePipeChainEntity>();
  if (!chain) return OdGeMatrix3d::kIdentity;
  const Axis2Placement3D end = getPipeChainExtremePointPlacement(chain.get(), onFirst, true);
  if (!end.isValid()) return OdGeMatrix3d::kIdentity;
  const OdGeVector3d& z = OdGeVector3d::kZAxis;
  // Upright means along Z in either sense. The length is tested first because a zero vector has no
  // direction to compare.
  const auto isUpright = [&](const OdGeVector3d& v) { return !v.isZeroLength(tol) && v.isParallelTo(z, tol); };
  OdGeVector3d u;
  OdGeVector3d v;
  if (face == 0 || face == 1) {
    // Top or bottom: the chain leaves upright, and the plenum turns about Z to meet its cross direction.
    if (isUpright(end.axis()) && end.axis().isCodirectionalTo(outlet.axis(), tol)) {
      u = outlet.crossDirection();
      v = end.crossDirection();
    }
  } else if (isUpright(end.crossDirection()) || isUpright(end.refDirection())) {
    u = outlet.axis();
    // The duct's axis is reversed at its first end. With an end axis of (1,0,0) there, the target
    // is (-1,0,0), and an outlet facing (0,1,0) has to turn by 90 degrees.
    v = end.axis() * (onFirst ? -1.0 : 1.0);
  }
  // Catches both the branches that set nothing and directions that came in as zero.
  if (u.isZeroLength(tol) || v.isZeroLength(tol)) return OdGeMatrix3d::kIdentity;
  double angle = 0.0;
  if (u.isParallelTo(v, tol)) {
    if (u.isCodirectionalTo(v, tol)) return OdGeMatrix3d::kIdentity;
    // Opposite vectors give no cross product to take a turning sense from, so the half turn is set
    // outright.
    angle = std::numbers::pi;
  } else {
    // Measured about Z, so the turn keeps its sense: three quarters of a turn does not come out as
    // one quarter the other way.
    angle = u.angleTo(v, z);
  }
  // The outlet's location is the pivot, so the outlet stays on the duct's end while the body
  // swings round it.
  return OdGeMatrix3d::rotation(angle, z, outlet.location());
}

// Turns the plenum to face its duct, which is possible only while a single duct is linked: with a
// second one, a turn that suits the first would pull the other's outlet away. True only when the
// placement was really changed.
bool KyHVACRSysNetworkManager::updateNetworkPlenum(KyHVACRSysNetworkPlenumEntity* plenum, const OdGeTol& tol) {
  std::uint64_t outlet = kNoIndex;
  std::uint64_t face = kNoIndex;
  if (!plenum->getCommonOutletIndices(outlet, face) || plenum->nr_linkedPipeChains() > 1) return false;
  if (!plenum->isLinked(outlet) || plenum->isLinkedToOnePipeChain() == -1) return false;
  bool onFirst = true;
  const OdDbObjectId chainId = plenum->linkedPipeChainIdOfOutlet(outlet, onFirst);
  const OdGeMatrix3d turn = computeNetworkPlenumPlacementTranformationFromOutletLinkedPipeChain(
      face, plenum->placementOfOutlet(outlet), chainId, onFirst, tol);
  Axis2Placement3D turned = plenum->placement();
  turned.transformBy(turn);
  // An identity turn ends here, so a duct that gave no turn leaves the plenum unwritten.
  if (turned.isEqualTo(plenum->placement(), KyThresholds::zero_CmTol, KyThresholds::zero_CmTol)) return false;
  writable(plenum)->setPlacement(turned);
  return true;
}

bool KyHVACRSysNetworkManager::addPipeChainLinkToNetworkNode(AdvancedNode* node, const Chain* chain, bool onFirst,
                                                             std::size_t outlet) {
  // The base links first, because updateNetworkPlenum reads the chain and its end from the
  // plenum's own link.
  if (!KyBaseNetworkManager::addPipeChainLinkToNetworkNode(node, chain, onFirst, outlet)) return false;
  if (const auto plenum = KyHVACRSysNetworkPlenumEntity::cast(node)) {
    updateNetworkPlenum(plenum.get(), KyThresholds::zero_CmTol);
  }
  return true;
}

bool KyHVACRSysNetworkManager::updatePipeChainLinkOfNetworkNode(AdvancedNode* node, const Chain* chain, bool onFirst,
                                                                std::size_t outlet, const OdGeTol& pointTol,
                                                                const OdGeTol& vectorTol) {
  if (!KyBaseNetworkManager::updatePipeChainLinkOfNetworkNode(node, chain, onFirst, outlet, pointTol, vectorTol)) {
    return false;
  }
  if (const auto plenum = KyHVACRSysNetworkPlenumEntity::cast(node)) {
    // Runs after the base has refreshed the link. The tolerances passed in serve the base alone;
    // the turn has its own fixed one, and whether the plenum turned does not alter the result.
    updateNetworkPlenum(plenum.get(), KyThresholds::zero_CmTol);
  }
  return true;
}

bool KyHVACRSysNetworkManager::removePipeChainRelationshipFromNetworkNode(AdvancedNode* node, const Chain* chain,
                                                                          bool onFirst, std::size_t& outlet) {
  if (!KyBaseNetworkManager::removePipeChainRelationshipFromNetworkNode(node, chain, onFirst, outlet)) return false;
  if (const auto plenum = KyHVACRSysNetworkPlenumEntity::cast(node)) {
    // Losing a duct can free the plenum to turn: with two linked it stood still, and with one left
    // the remaining duct may now decide its direction.
    updateNetworkPlenum(plenum.get(), KyThresholds::zero_CmTol);
  }
  return true;
}
