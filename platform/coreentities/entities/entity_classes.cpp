/*
 * Registers the entity classes from one ordered table and removes them by walking the same table
 * backwards, so that a class is present for as long as those derived from it.
 */
#include <coreentities/entities/entity_classes.h>
#include <coreentities/entities/network_advanced_node_entity.h>
#include <coreentities/entities/network_leaf_node_entity.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/entities/pipe_chain_guest_entity.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <coreentities/entities/room_entity.h>

#include <array>

namespace coreentities {
namespace {

// A new class goes below its parent. If it stood above, it would be added before the parent and
// removed after it.
constexpr std::array kParentsFirst{&KyBaseEntity::classSlot,
                                   &KyBaseRoomEntity::classSlot,
                                   &KyBaseNetworkElementEntity::classSlot,
                                   &KyBasePipeChainEntity::classSlot,
                                   &KyBasePipeChainGuestEntity::classSlot,
                                   &KyBaseNetworkNodeEntity::classSlot,
                                   &KyBasePipeChainJunctionEntity::classSlot,
                                   &KyBaseNetworkAdvancedNodeEntity::classSlot,
                                   &KyBaseNetworkLeafNodeEntity::classSlot};

}  // namespace

void registerBaseEntityClasses() {
  for (const auto slotOf : kParentsFirst) slotOf().add(nullptr);
}

void unregisterBaseEntityClasses() {
  // Going in reverse takes the derived classes out first.
  for (auto slotOf = kParentsFirst.rbegin(); slotOf != kParentsFirst.rend(); ++slotOf) (*slotOf)().remove();
}

}  // namespace coreentities
