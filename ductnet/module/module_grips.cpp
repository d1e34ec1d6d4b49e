// The grips of the HVACR entities, each answered by the manager that keeps such entities consistent.

#include <cadhost/document/document.h>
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
#include <ductnet/logic_document.h>

#include <optional>
#include <type_traits>

namespace {

// The entity as a Target, as const as it is itself; null when it is none.
template <class Target, class Entity>
auto* as(Entity* entity) {
  // dynamic_cast may not drop constness, so a const entity needs a const target: from `const
  // OdDbEntity` the fan class becomes `const KyHVACRSysNetworkFanEntity*`.
  return dynamic_cast<std::conditional_t<std::is_const_v<Entity>, const Target, Target>*>(entity);
}

// Calls `answer` with the entity as the network element that it is; nothing for any other entity. A fan is a junction
// with rules of its own, so it is asked for first.
template <class Entity, class Answer>
std::optional<OdResult> asNetworkElement(Entity* entity, Answer answer) {
  // `answer` is a generic lambda, so each branch compiles it anew for its own element type. A new
  // element type needs a line here and a manager call that accepts it. If it derives from a type
  // already listed, its line must come before that one.
  if (auto* fan = as<KyHVACRSysNetworkFanEntity>(entity)) return answer(fan);
  if (auto* chain = as<KyHVACRSysAirDuctChainEntity>(entity)) return answer(chain);
  if (auto* junction = as<KyHVACRSysAirDuctChainJunctionEntity>(entity)) return answer(junction);
  if (auto* startNode = as<KyHVACRSysNetworkStartNodeEntity>(entity)) return answer(startNode);
  if (auto* diffuser = as<KyHVACRSysAirDiffuserEntity>(entity)) return answer(diffuser);
  if (auto* blockage = as<KyHVACRSysAirDuctChainBlockageEntity>(entity)) return answer(blockage);
  if (auto* plenum = as<KyHVACRSysNetworkPlenumEntity>(entity)) return answer(plenum);
  if (auto* onDuct = as<KyHVACRSysAirDuctChainDiffuserEntity>(entity)) return answer(onDuct);
  if (auto* tool = as<KyHVACRSysAirDuctChainToolEntity>(entity)) return answer(tool);
  // Empty rather than an error code, so that the caller decides what an unmatched entity means.
  // Both callers below turn it into kNotImplemented.
  return std::nullopt;
}

}  // namespace

OdResult ductnetModule::getGripPoints(const OdDbEntity* entity, OdDbGripDataPtrArray& grips, double viewUnitSize,
                                      int gripSize, const OdGeVector3d& viewDirection, int flags) const {
  const KyHVACRSysLogicDocument* logic = kyLogicDocumentForDb(kyDocumentOf(entity->database()));
  if (!logic) return OdResult::kNotImplemented;
  // Rooms are no network elements and have their own manager, so they are answered before the
  // network is asked.
  if (const auto* room = as<KyHVACRSysRoomEntity>(entity)) {
    return logic->roomsManager().getGripPoints(room, grips, viewUnitSize, gripSize, viewDirection, flags);
  }
  const KyHVACRSysNetworkManager& network = logic->networkManager();
  // The lambda runs before this statement ends, so capturing the parameters by reference is
  // enough, and `grips` is filled straight through that reference.
  return asNetworkElement(entity,
                          [&](const auto* element) {
                            return network.getGripPoints(element, grips, viewUnitSize, gripSize, viewDirection, flags);
                          })
      .value_or(OdResult::kNotImplemented);
}

OdResult ductnetModule::moveGripPointsAt(OdDbEntity* entity, const OdDbVoidPtrArray& appData,
                                         const OdGeVector3d& offset, int flags) {
  // The entity is not const here, so `as` yields mutable elements, and the mutable logic document
  // gives access to managers that may change them.
  KyHVACRSysLogicDocument* logic = kyLogicDocumentForDb(kyDocumentOf(entity->database()));
  if (!logic) return OdResult::kNotImplemented;
  if (auto* room = as<KyHVACRSysRoomEntity>(entity)) {
    return logic->roomsManager().moveGripPointsAt(room, appData, offset, flags);
  }
  KyHVACRSysNetworkManager& network = logic->networkManager();
  return asNetworkElement(entity,
                          [&](auto* element) {
                            // The network also takes a tolerance for the move; the rooms manager
                            // above is called without one.
                            return network.moveGripPointsAt(element, appData, offset, flags, KyThresholds::zero_CmTol);
                          })
      .value_or(OdResult::kNotImplemented);
}
