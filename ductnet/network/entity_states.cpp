/*
 * Copies what a later comparison needs from diffusers, junctions and fans into state objects,
 * which read the entity while they are constructed and afterwards answer from their own fields.
 * The manager's three overloads test the entity's class by casting and build the matching state,
 * leaving other classes to the base manager. The reactions in fan_reactions.cpp cast an earlier
 * state back to these classes, so a field that a reaction compares must be copied here first.
 */
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductnet/entity_states.h>
#include <ductnet/network_manager.h>

KyHVACRSysAirDiffuserEntityState::KyHVACRSysAirDiffuserEntityState(const KyHVACRSysAirDiffuserEntity* diffuser)
    : KyNetworkLeafNodeEntityState(diffuser),
      roomId_(diffuser->linkedRoomId()),
      airLocation_(diffuser->diffuserAirLocationLocation()) {}

KyHVACRSysAirDuctChainDiffuserEntityState::KyHVACRSysAirDuctChainDiffuserEntityState(
    const KyHVACRSysAirDuctChainDiffuserEntity* diffuser)
    : KyBasePipeChainGuestEntityState(diffuser) {
  // The array's own size bounds the loop, so the slots asked of the entity are exactly those that
  // can be stored.
  for (std::uint64_t slot = 0; slot < slots_.size(); ++slot) {
    slots_[slot] = {diffuser->diffuserEnabled(slot), diffuser->linkedRoomId(slot),
                    diffuser->diffuserAirOutletLocation(slot)};
  }
}

const KyHVACRSysAirDuctChainDiffuserEntityState::Slot& KyHVACRSysAirDuctChainDiffuserEntityState::slotOrBlank(
    std::uint64_t slot) const {
  // Static because the function returns a reference, which must outlive the call. An out-of-range
  // slot reads as this default-constructed one instead of past the array.
  static const Slot blank;
  return slot < slots_.size() ? slots_[slot] : blank;
}

bool KyHVACRSysAirDuctChainDiffuserEntityState::diffuserEnabled(std::uint64_t slot) const {
  return slotOrBlank(slot).enabled;
}

OdDbObjectId KyHVACRSysAirDuctChainDiffuserEntityState::linkedRoomId(std::uint64_t slot) const {
  return slotOrBlank(slot).roomId;
}

OdGePoint3d KyHVACRSysAirDuctChainDiffuserEntityState::diffuserAirOutletLocation(std::uint64_t slot) const {
  return slotOrBlank(slot).airOutlet;
}

KyHVACRSysAirDuctChainJunctionEntityState::KyHVACRSysAirDuctChainJunctionEntityState(
    const KyHVACRSysAirDuctChainJunctionEntity* junction)
    : KyPipeChainJunctionEntityState(junction),
      ratio_(junction->ratioCurvatureRadius()),
      transitionLength_(junction->transitionLength()) {}

KyHVACRSysNetworkFanEntityState::KyHVACRSysNetworkFanEntityState(const KyHVACRSysNetworkFanEntity* fan)
    : KyPipeChainJunctionEntityState(fan), width_(fan->width()), depth_(fan->depth()), height_(fan->height()) {}

std::unique_ptr<KyObjectState> KyHVACRSysNetworkManager::getObjectState(const Junction* junction) const {
  // A degenerate junction gets no state, so callers must accept null.
  if (junction->isDegenerate()) return nullptr;
  if (const auto fan = KyHVACRSysNetworkFanEntity::cast(junction)) {
    return std::make_unique<KyHVACRSysNetworkFanEntityState>(fan.get());
  }
  if (const auto hvacr = KyHVACRSysAirDuctChainJunctionEntity::cast(junction)) {
    return std::make_unique<KyHVACRSysAirDuctChainJunctionEntityState>(hvacr.get());
  }
  // Junctions of other classes still get the state that the base manager has for them.
  return KyBaseNetworkManager::getObjectState(junction);
}

std::unique_ptr<KyObjectState> KyHVACRSysNetworkManager::getObjectState(const LeafNode* leaf) const {
  if (const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(leaf)) {
    return std::make_unique<KyHVACRSysAirDiffuserEntityState>(diffuser.get());
  }
  return KyBaseNetworkManager::getObjectState(leaf);
}

std::unique_ptr<KyObjectState> KyHVACRSysNetworkManager::getObjectState(const Guest* guest) const {
  if (const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(guest)) {
    return std::make_unique<KyHVACRSysAirDuctChainDiffuserEntityState>(diffuser.get());
  }
  return KyBaseNetworkManager::getObjectState(guest);
}
