// Which grips each HVACR element shows.

#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductnet/network_manager.h>

#include "ductnet/grips/grips.h"

namespace {

using ductnet::kMoveGrip;
using Manager = KyHVACRSysNetworkManager;

// The move grip at the element's location, to be dragged along its own directions.
OdDbGripDataPtr moveGripOf(const KyBaseEntity* element) {
  // The allowed drag directions are worked out from the element's whole placement, so a turned
  // element gets drag directions that match how it stands now.
  return KyGripAppData::createDrivenMovableGripPoint(element->objectId(), element->location(), element->ownedLevelId(),
                                                     kMoveGrip, Manager::gripDriveVectorsOf(element->placement()));
}

// A grip that turns the element about its cross direction, standing out along its axis by `arm`.
OdDbGripDataPtr turnGripOf(const KyBaseEntity* element, double arm) {
  // turnByGrip rebuilds this point from the placement and the same arm when the grip is dragged,
  // so the arm given here must equal the one given there. If they differ, the element turns
  // towards a point other than the one dragged.
  const Axis2Placement3D placement = element->placement();
  return KyGripAppData::createRotableGripPoint(element->objectId(), placement.location() + placement.axis() * arm,
                                               element->ownedLevelId(), ductnet::kTurnGrip, placement.axis(),
                                               placement.location(), placement.crossDirection());
}

}  // namespace

OdResult Manager::getGripPoints(const KyHVACRSysAirDuctChainToolEntity* tool, OdDbGripDataPtrArray& grips, double, int,
                                const OdGeVector3d&, int) const {
  // A tool gets a single direction, its own axis, where moveGripOf would take the directions from
  // gripDriveVectorsOf.
  grips.append(KyGripAppData::createDrivenMovableGripPoint(tool->objectId(), tool->location(), tool->ownedLevelId(),
                                                           kMoveGrip,
                                                           {tool->placement().axis().normal(OdGeContext::gTol)}));
  return OdResult::kOk;
}

// Gives one grip for each enabled diffuser, so none, one or two. They slide along the host segment
// when it is known and move freely when it is not.
OdResult Manager::getGripPoints(const KyHVACRSysAirDuctChainDiffuserEntity* diffuser, OdDbGripDataPtrArray& grips,
                                double, int, const OdGeVector3d&, int) const {
  // Along the duct that it sits on.
  OdGeVector3d along;
  const std::uint64_t segment = diffuser->hostPipeChainSegmentIdx();
  // Both the host and a segment index are needed to read a direction. If either is missing,
  // `along` keeps its zero length, and that is what selects the free grip below.
  if (const auto host = diffuser->hostPipeChainId().openAs<KyBasePipeChainEntity>(); host && segment != kNoIndex) {
    along = host->axisSegmentAt(segment).direction().normal(OdGeContext::gTol);
  }
  for (std::uint64_t slot = 0; slot < 2; ++slot) {
    if (!diffuser->diffuserEnabled(slot)) continue;
    const OdGePoint3d outlet = diffuser->diffuserAirOutletLocation(slot);
    // Slot 0 gives 100 and slot 1 gives 101, which is kSecondDiffuserGrip, so the two enum values
    // must stay consecutive. With slot 0 disabled the element shows grip 101 alone.
    const int index = kMoveGrip + static_cast<int>(slot);
    grips.append(along.isZeroLength() ? KyGripAppData::createMovableGripPoint(diffuser->objectId(), outlet,
                                                                              diffuser->ownedLevelId(), index)
                                      : KyGripAppData::createDrivenMovableGripPoint(
                                            diffuser->objectId(), outlet, diffuser->ownedLevelId(), index, {along}));
  }
  return OdResult::kOk;
}

OdResult Manager::getGripPoints(const KyHVACRSysNetworkStartNodeEntity* startNode, OdDbGripDataPtrArray& grips, double,
                                int, const OdGeVector3d&, int) const {
  // The move grip is shown in every case, the turn grip only while no duct is linked. A start node
  // with a side of 400 has its turn grip 0.5 * 400 = 200 out from its location.
  grips.append(moveGripOf(startNode));
  // On a duct it faces along the duct.
  if (startNode->linkedPipeChainId().isNull())
    grips.append(turnGripOf(startNode, ductnet::kStartNodeTurnArm * startNode->side()));
  return OdResult::kOk;
}

OdResult Manager::getGripPoints(const KyHVACRSysAirDiffuserEntity* diffuser, OdDbGripDataPtrArray& grips, double, int,
                                const OdGeVector3d&, int) const {
  // There is no turn grip here, and the matching moveGripPointsAt acts on kMoveGrip alone.
  grips.append(moveGripOf(diffuser));
  return OdResult::kOk;
}

OdResult Manager::getGripPoints(const KyHVACRSysNetworkFanEntity* fan, OdDbGripDataPtrArray& grips, double, int,
                                const OdGeVector3d&, int) const {
  grips.append(moveGripOf(fan));
  // Exactly one linked duct takes the turn grip away; a fan with none, or with two or more, keeps
  // it. A width of 800 puts it 0.75 * 800 = 600 out.
  if (fan->nr_linkedPipeChains() != 1) grips.append(turnGripOf(fan, ductnet::kFanTurnArm * fan->width()));
  return OdResult::kOk;
}

OdResult Manager::getGripPoints(const KyHVACRSysNetworkPlenumEntity* plenum, OdDbGripDataPtrArray& grips, double, int,
                                const OdGeVector3d&, int) const {
  std::uint64_t outletIndex = kNoIndex;
  std::uint64_t face = kNoIndex;
  // Both grips hang on the common outlet, so without one nothing is appended and the caller is
  // told that grips do not apply.
  if (!plenum->getCommonOutletIndices(outletIndex, face)) return OdResult::kNotApplicable;
  // The grip stands at the outlet and not at the plenum's location, and the move measures its
  // target from that same outlet. The drag directions still come from the plenum's own placement.
  grips.append(KyGripAppData::createDrivenMovableGripPoint(plenum->objectId(), plenum->locationOfOutlet(outletIndex),
                                                           plenum->ownedLevelId(), ductnet::kOutletGrip,
                                                           gripDriveVectorsOf(plenum->placement())));
  // A plenum on a duct faces it, and one whose common outlet is on the top or the bottom turns with no duct end.
  if (plenum->nr_linkedPipeChains() == 0 && face != 0 && face != 1) {
    // The turning frame is that of the outlet, so the centre of the turn is the outlet and not the
    // middle of the plenum.
    const Axis2Placement3D outlet = plenum->placementOfOutlet(outletIndex);
    grips.append(KyGripAppData::createRotableGripPoint(
        plenum->objectId(), computePlenumRotationGripPoint(plenum, outletIndex, face), plenum->ownedLevelId(),
        ductnet::kTurnGrip, outlet.axis(), outlet.location(), outlet.crossDirection()));
  }
  return OdResult::kOk;
}

OdResult Manager::getGripPoints(const KyHVACRSysAirDuctChainBlockageEntity* blockage, OdDbGripDataPtrArray& grips,
                                double, int, const OdGeVector3d&, int) const {
  grips.append(moveGripOf(blockage));
  return OdResult::kOk;
}

// Used both to show the turn grip and to find its starting point when it is dragged, so a change
// here moves both together and the turn still starts from the visible grip.
OdGePoint3d Manager::computePlenumRotationGripPoint(const KyHVACRSysNetworkPlenumEntity* plenum, std::uint64_t outlet,
                                                    std::uint64_t face) {
  // A quarter of the plenum's extent across that face, before the outlet.
  double extent = 0.0;
  if (face == 2 || face == 4) {
    extent = plenum->depth();
  } else if (face == 3 || face == 5) {
    extent = plenum->side1();
  } else if (face <= 5) {
    // Only faces 0 and 1 get here, since 2 to 5 are taken above. A face beyond 5 leaves the extent
    // at 0, which puts the point on the outlet itself.
    extent = plenum->side2();
  }
  const Axis2Placement3D placement = plenum->placementOfOutlet(outlet);
  // The point lies against the outlet's axis. For face 3 with a side1 of 1000 it is 0.25 * 1000 =
  // 250 behind the outlet location.
  return placement.location() - placement.axis() * (0.25 * extent);
}
