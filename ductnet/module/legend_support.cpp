// What the legends of the host may show of the HVACR elements, and where their labels sit.

#include <coreentities/common/thresholds.h>
#include <coreentities/levels/level_helpers.h>
#include <coreentities/records/legend_records.h>
#include <coreentities/records/list.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductnet/ductnet_module.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

using ductentities::entityOfKind;

// The classes whose elements legends may show, in the order in which their properties are listed.
template <class... Entities>
struct EntityList {};

using LegendEntities =
    EntityList<KyHVACRSysAirDiffuserEntity, KyHVACRSysAirDuctChainDiffuserEntity, KyHVACRSysAirDuctChainEntity,
               KyHVACRSysAirDuctChainJunctionEntity, KyHVACRSysAirDuctChainToolEntity, KyHVACRSysNetworkFanEntity,
               KyHVACRSysNetworkPlenumEntity, KyHVACRSysNetworkStartNodeEntity, KyHVACRSysRoomEntity,
               KyHVACRSysAirDuctChainBlockageEntity>;

// Elements whose label hangs at their location, along their placement's reference direction.
template <class... Entities>
const KyBaseEntity* locatedElement(const OdDbEntity* entity) {
  const KyBaseEntity* found = nullptr;
  ((found = found ? found : entityOfKind<Entities>(entity).get()), ...);
  return found;
}

const KyBaseEntity* locatedElementOf(const OdDbEntity* entity) {
  return locatedElement<KyHVACRSysAirDiffuserEntity, KyHVACRSysAirDuctChainJunctionEntity,
                        KyHVACRSysAirDuctChainToolEntity, KyHVACRSysNetworkFanEntity, KyHVACRSysNetworkPlenumEntity,
                        KyHVACRSysNetworkStartNodeEntity, KyHVACRSysAirDuctChainBlockageEntity>(entity);
}

std::vector<OdGeLineSeg3d> segmentsOn(const KyHVACRSysAirDuctChainEntity& duct, const OdDbObjectId& levelId) {
  return KyLevelHelpers::computePipeChainSubSegmentsOnLevel(&duct, levelId);
}

// The first of the segments that scores lowest.
template <class Score>
const OdGeLineSeg3d& bestSegment(const std::vector<OdGeLineSeg3d>& segments, Score score) {
  std::size_t best = 0;
  double bestScore = score(segments.front());
  for (std::size_t index = 1; index < segments.size(); ++index) {
    const double candidate = score(segments[index]);
    if (candidate < bestScore) {
      best = index;
      bestScore = candidate;
    }
  }
  return segments[best];
}

// Whether the duct reaches above the top (`up`) or below the bottom of this piece of it.
bool reachesBeyond(const KyHVACRSysAirDuctChainEntity& duct, const OdGeLineSeg3d& piece, bool up) {
  const auto [bottom, top] = std::minmax(piece.startPoint().z, piece.endPoint().z);
  for (std::size_t index = 0; index < duct.nr_segments(); ++index) {
    const OdGeLineSeg3d segment = duct.segmentAt(index);
    const auto [low, high] = std::minmax(segment.startPoint().z, segment.endPoint().z);
    if (up ? high > top + KyThresholds::Mm : low < bottom - KyThresholds::Mm) return true;
  }
  return false;
}

// Across the segment in plan. A riser has no plan direction: its label goes along Y, but against Y when the riser
// comes from below and ends on this level. Where a riser is split at a level, the piece that ends there and the piece
// that starts there stand at the same point, and their labels would cover each other.
OdGeVector3d labelDirectionAcross(const KyHVACRSysAirDuctChainEntity& duct, const OdGeLineSeg3d& segment) {
  const OdGeVector3d along = segment.direction();
  if (along.isParallelTo(OdGeVector3d::kZAxis)) {
    const bool endsHereFromBelow = reachesBeyond(duct, segment, false) && !reachesBeyond(duct, segment, true);
    return endsHereFromBelow ? -OdGeVector3d::kYAxis : OdGeVector3d::kYAxis;
  }
  return OdGeVector3d(-along.y, along.x, 0).normal();
}

}  // namespace

KyBaseComponentPropertyForLegendAppObjDataList* ductnetModule::kyGetComponentPropertiesForLegend(const KyDocument*) {
  // The builder frees what it holds when a class throws half-way, and then gives back an empty chain.
  KyChainBuilder chain;
  try {
    [&]<class... Entities>(EntityList<Entities...>) {
      (chain.add(Entities::kyGetPropertiesForLegend()), ...);
    }(LegendEntities{});
  } catch (...) {
    return nullptr;
  }
  return static_cast<KyBaseComponentPropertyForLegendAppObjDataList*>(chain.release());
}

KyLegendProperty ductnetModule::kyGetLegendPreviewProperty(std::uint16_t componentType, LegendEntityType legendType,
                                                           std::uint16_t property) const {
  KyLegendProperty preview;
  [&]<class... Entities>(EntityList<Entities...>) {
    (void)((componentType == Entities::KY_ITEMTYPE &&
            (preview = Entities::kyGetLegendPropertyPreview(legendType, property), true)) ||
           ...);
  }(LegendEntities{});
  return preview;
}

OdResult ductnetModule::kyCanHaveLabelLegend(const OdDbEntity* entity, std::uint16_t subPart,
                                             const OdDbObjectId& levelId, OdGePoint3d& anchor,
                                             OdGeVector3d& direction) const {
  if (const auto duct = entityOfKind<KyHVACRSysAirDuctChainEntity>(entity)) {
    const std::vector<OdGeLineSeg3d> segments = segmentsOn(*duct, levelId);
    if (segments.empty()) return OdResult::kNotApplicable;
    const OdGeLineSeg3d& longest = bestSegment(segments, [](const OdGeLineSeg3d& s) { return -s.length(); });
    anchor = longest.midPoint(0.5);
    direction = labelDirectionAcross(*duct, longest);
    return OdResult::kOk;
  }
  if (const auto diffuser = entityOfKind<KyHVACRSysAirDuctChainDiffuserEntity>(entity)) {
    if (diffuser->ownedLevelId() != levelId) return OdResult::kNotApplicable;
    anchor = diffuser->diffuserAirOutletLocation(subPart);
    direction = (anchor - diffuser->location()).normal();
    return OdResult::kOk;
  }
  if (const KyBaseEntity* element = locatedElementOf(entity)) {
    if (element->ownedLevelId() != levelId) return OdResult::kNotApplicable;
    anchor = element->location();
    direction = element->placement().refDirection();
    return OdResult::kOk;
  }
  return OdResult::kNotImplemented;
}

OdResult ductnetModule::kyCanHaveTableLegend(const OdDbEntity* entity, const OdDbObjectId& levelId) const {
  if (const auto duct = entityOfKind<KyHVACRSysAirDuctChainEntity>(entity)) {
    return segmentsOn(*duct, levelId).empty() ? OdResult::kNotApplicable : OdResult::kOk;
  }
  const KyBaseEntity* element = KyBaseEntity::cast(entity).get();
  return element && element->ownedLevelId() == levelId ? OdResult::kOk : OdResult::kNotApplicable;
}

OdResult ductnetModule::kyGetValidatedLabelLegendLeaderPoint(const OdDbEntity* entity, const OdDbObjectId& levelId,
                                                             std::uint16_t subPart, OdGePoint3d& leaderPoint) const {
  if (const auto duct = entityOfKind<KyHVACRSysAirDuctChainEntity>(entity)) {
    const std::vector<OdGeLineSeg3d> segments = segmentsOn(*duct, levelId);
    if (segments.empty()) return OdResult::kOk;
    const OdGePoint3d given = leaderPoint;
    leaderPoint =
        bestSegment(segments, [&](const OdGeLineSeg3d& s) { return s.distanceTo(given); }).closestPointTo(given);
    return OdResult::kOk;
  }
  if (const auto diffuser = entityOfKind<KyHVACRSysAirDuctChainDiffuserEntity>(entity)) {
    leaderPoint = diffuser->diffuserAirOutletLocation(subPart);
    return OdResult::kOk;
  }
  if (const KyBaseEntity* element = locatedElementOf(entity)) {
    leaderPoint = element->location();
    return OdResult::kOk;
  }
  return OdResult::kNotImplemented;
}
