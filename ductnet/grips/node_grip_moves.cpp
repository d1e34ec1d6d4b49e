// Moving and turning start nodes, terminal diffusers, blockages, fans and plenums by their grips.

#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductnet/network_manager.h>

#include <algorithm>
#include <numbers>

#include "ductnet/grips/grips.h"
#include "ductnet/module/module_texts.h"
#include "ductnet/network/element_placement.h"
#include "ductnet/network/rules.h"

namespace {

using ductnet::kMoveGrip;
using ductnet::kTurnGrip;
using Manager = KyHVACRSysNetworkManager;

// Uses the global tolerance and not the one handed to the handlers. They refuse such a drag before
// looking at any grip, so no check runs and nothing is written.
bool isZero(const OdGeVector3d& offset) { return offset.isZeroLength(OdGeContext::gTol); }

// Turns the element about its cross direction so that its axis points at the dragged turn grip.
OdResult turnByGrip(KyBaseEntity* element, double arm, const OdGeVector3d& offset) {
  // The grip's position before the drag is not passed in; it is rebuilt from the placement and the
  // arm, then shifted by the offset. The arm therefore has to match the one used in getGripPoints.
  const Axis2Placement3D placement = element->placement();
  const OdGePoint3d target = placement.location() + placement.axis() * arm + offset;
  const OdGeMatrix3d turn = Axis2Placement3D::computeCrossDirectionConstraintRotationMatrix(placement, target);
  // With nothing to turn, the element is not opened for writing, and the drag still counts as
  // done.
  if (!turn.isIdentity()) ductnet::writable(element)->transformBy(turn);
  return OdResult::kOk;
}

// The angle about Z from `from` to `to`, both seen from `centre`; 0 when either has no length.
double angleAboutZ(const OdGePoint3d& centre, const OdGePoint3d& from, const OdGePoint3d& to) {
  OdGeVector3d u = from - centre;
  OdGeVector3d v = to - centre;
  // A vector of no length cannot be normalised, so a point on the centre means no turn.
  if (u.isZeroLength() || v.isZeroLength()) return 0.0;
  u.normalize();
  v.normalize();
  // Parallel vectors have no cross product to tell the sense of the turn about Z, so the two
  // possible answers, none and half a turn, are given directly.
  if (u.isParallelTo(v)) return u.isCodirectionalTo(v) ? 0.0 : std::numbers::pi;
  // The reference axis makes the angle run one way round, up to a full turn: from +X to -Y it is
  // three quarters of a turn, not one quarter.
  return u.angleTo(v, OdGeVector3d::kZAxis);
}

}  // namespace

// Leaf nodes

OdResult Manager::moveLeafNodeBy(LeafNode* leaf, const OdGeVector3d& offset, const OdGeTol& tol,
                                 std::u16string_view captionKey, std::u16string_view invalidKey) {
  // Shared by start nodes, terminal diffusers and blockages, which differ here only in the texts
  // of their warning.
  const double size = nodeSearchRadiusOf(leaf);
  const NetworkElementParamStruct params = NetworkElementParamStruct::of(leaf);
  const KyDbDatabase* database = leaf->kyDatabase();
  Axis2Placement3D placement = leaf->placement();
  const OdGePoint3d target = placement.location() + offset;
  // The check runs before `writable` is called, so a refused node is left untouched. A leaf that
  // is not persistent goes straight to its placing.
  if (leaf->isPersistent() && !CheckPointIsValidForNetworkLeafNode(database, target, size, params, tol)) {
    ductnet::showWarning(captionKey, invalidKey);
    return OdResult::kGripMoveRefused;
  }
  // The target is passed twice, as the point to place at and inside the shifted placement, and the
  // two must agree.
  ductnet::placeLeafNode(*this, database, ductnet::writable(leaf), target, size, params, placement.movedTo(target));
  return OdResult::kOk;
}

OdResult Manager::moveGripPointsAt(KyHVACRSysNetworkStartNodeEntity* startNode, const OdDbVoidPtrArray& appData,
                                   const OdGeVector3d& offset, int, const OdGeTol& tol) {
  if (isZero(offset)) return OdResult::kGripMoveRefused;
  return ductnet::forEachGrip(appData, [&](const KyGripAppData& grip) {
    if (grip.index() == kMoveGrip) {
      return moveLeafNodeBy(startNode, offset, tol, u"strMoveNetworkStartNodeLocation_Caption",
                            u"strMoveNetworkStartNodeLocation_LocationInvalid");
    }
    // The same arm as in getGripPoints. That function shows this grip only while no duct is
    // linked, and the test is not repeated here.
    if (grip.index() == kTurnGrip) return turnByGrip(startNode, ductnet::kStartNodeTurnArm * startNode->side(), offset);
    return OdResult::kOk;
  });
}

OdResult Manager::moveGripPointsAt(KyHVACRSysAirDiffuserEntity* diffuser, const OdDbVoidPtrArray& appData,
                                   const OdGeVector3d& offset, int, const OdGeTol& tol) {
  if (isZero(offset)) return OdResult::kGripMoveRefused;
  return ductnet::forEachGrip(appData, [&](const KyGripAppData& grip) {
    // The move grip is the only one this element shows; other numbers are passed over so that the
    // loop goes on.
    if (grip.index() != kMoveGrip) return OdResult::kOk;
    return moveLeafNodeBy(diffuser, offset, tol, u"strMoveDiffuserLocation_Caption",
                          u"strMoveDiffuserLocation_LocationInvalid");
  });
}

OdResult Manager::moveGripPointsAt(KyHVACRSysAirDuctChainBlockageEntity* blockage, const OdDbVoidPtrArray& appData,
                                   const OdGeVector3d& offset, int, const OdGeTol& tol) {
  // Follows the same path as the other leaf nodes: refuse a zero drag, act on the move grip, leave
  // the checking and placing to moveLeafNodeBy.
  if (isZero(offset)) return OdResult::kGripMoveRefused;
  return ductnet::forEachGrip(appData, [&](const KyGripAppData& grip) {
    if (grip.index() != kMoveGrip) return OdResult::kOk;
    return moveLeafNodeBy(blockage, offset, tol, u"strMoveAirDuctChainBlockageLocation_Caption",
                          u"strMoveAirDuctChainBlockageLocation_LocationInvalid");
  });
}

// Fans

OdResult Manager::moveGripPointsAt(KyHVACRSysNetworkFanEntity* fan, const OdDbVoidPtrArray& appData,
                                   const OdGeVector3d& offset, int, const OdGeTol& tol) {
  if (isZero(offset)) return OdResult::kGripMoveRefused;
  return ductnet::forEachGrip(appData, [&](const KyGripAppData& grip) {
    // Turning needs none of the checks below, as the fan keeps its location and only its axis
    // swings round.
    if (grip.index() == kTurnGrip) return turnByGrip(fan, ductnet::kFanTurnArm * fan->width(), offset);
    if (grip.index() != kMoveGrip) return OdResult::kOk;
    const double size = nodeSearchRadiusOf(fan);
    // The extra value is half the fan's largest dimension: a height of 600, a depth of 500 and a
    // width of 800 give 400.
    const NetworkElementParamStruct params =
        NetworkElementParamStruct::of(fan, 0.5 * std::max({fan->height(), fan->depth(), fan->width()}));
    const KyDbDatabase* database = fan->kyDatabase();
    Axis2Placement3D placement = fan->placement();
    // Only the local copy moves here. The fan itself is written by placeFan, after the new
    // location has passed the check.
    placement.setLocation(placement.location() + offset);
    if (fan->isPersistent() &&
        !CheckPointIsValidForNetworkFan(database, placement.location(), size, params, true, tol)) {
      ductnet::showWarning(u"strMoveNetworkFanNodeLocation_Caption", u"strMoveNetworkFanNodeLocation_LocationInvalid");
      return OdResult::kGripMoveRefused;
    }
    ductnet::placeFan(*this, database, ductnet::writable(fan), placement.location(), size, params, placement);
    return OdResult::kOk;
  });
}

// Plenums

OdResult Manager::moveGripPointsAt(KyHVACRSysNetworkPlenumEntity* plenum, const OdDbVoidPtrArray& appData,
                                   const OdGeVector3d& offset, int, const OdGeTol& tol) {
  if (isZero(offset)) return OdResult::kGripMoveRefused;
  return ductnet::forEachGrip(appData, [&](const KyGripAppData& grip) {
    std::uint64_t outletIndex = kNoIndex;
    std::uint64_t face = kNoIndex;
    // Foreign grips are passed over before the outlet is looked up; otherwise a plenum without a
    // common outlet would answer kNotApplicable to grips that are not its own.
    if (grip.index() != ductnet::kOutletGrip && grip.index() != kTurnGrip) return OdResult::kOk;
    if (!plenum->getCommonOutletIndices(outletIndex, face)) return OdResult::kNotApplicable;
    // Read before anything is written, because it is the centre of the turn in one case and the
    // start of the move in the other.
    const OdGePoint3d outlet = plenum->locationOfOutlet(outletIndex);

    if (grip.index() == kTurnGrip) {
      // About the vertical through the outlet, towards the grip as dragged onto the outlet's height.
      const OdGePoint3d handle = computePlenumRotationGripPoint(plenum, outletIndex, face);
      // The handle comes from the function that placed the grip, so the angle is measured from
      // where the user saw it.
      OdGePoint3d dragged = handle + offset;
      dragged.z = outlet.z;
      // With the handle at the outlet's height, a purely vertical drag leaves nothing over and
      // ends here as done.
      if ((dragged - handle).isZeroLength()) return OdResult::kOk;
      // The outlet is the centre and so stays where it is. With the outlet at (0, 0), the handle
      // at (-250, 0) and a drag of (250, -250), the grip ends at (0, -250) and the plenum makes a
      // quarter turn counterclockwise.
      const OdGeMatrix3d turn =
          OdGeMatrix3d::rotation(angleAboutZ(outlet, handle, dragged), OdGeVector3d::kZAxis, outlet);
      if (!turn.isIdentity()) ductnet::writable(plenum)->transformBy(turn);
      return OdResult::kOk;
    }

    // The smallest dimension sets the size for the outlet's check and placing: 600, 400 and 300
    // give 300.
    const double size = std::min({plenum->depth(), plenum->side1(), plenum->side2()});
    const NetworkElementParamStruct params = NetworkElementParamStruct::of(plenum);
    const KyDbDatabase* database = plenum->kyDatabase();
    const OdGePoint3d target = outlet + offset;
    if (plenum->isPersistent() && !CheckPointIsValidForNetworkNodeOutlet(database, target, size, params, tol)) {
      ductnet::showWarning(u"strMoveNetworkPlenumOutletLocation_Caption",
                           u"strMoveNetworkPlenumOutletLocation_LocationInvalid");
      return OdResult::kGripMoveRefused;
    }
    // Only a plenum that no duct holds may go to another duct end and turn to face it.
    if (plenum->nr_linkedPipeChains() > 0) {
      // A plain shift: the plenum's location moves by the offset and its orientation is kept, so
      // its outlets move by the same amount.
      Axis2Placement3D placement = plenum->placement();
      ductnet::writable(plenum)->setPlacement(placement.movedTo(placement.location() + offset));
      return OdResult::kOk;
    }
    // The call takes a hook, but nothing here reads it afterwards.
    ductnet::ChainHook hook;
    ductnet::placePlenumByOutlet(*this, database, ductnet::writable(plenum), target, size, params, tol, hook);
    return OdResult::kOk;
  });
}
