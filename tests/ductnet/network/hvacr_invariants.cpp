/*
 * Walks the elements of the model space that are not erased and returns a line of text for each
 * broken rule, so an empty list means that all the rules hold. The link between rooms and
 * diffusers is tested from both sides: for a room, each entry in its list is compared with what
 * roomNamedBy reads from the diffuser, and for a diffuser, checkRoomOf asks the named room whether
 * it lists that diffuser and slot. A link known to one side only is thus found whichever side kept
 * it. Sections are compared in a separate step for each element.
 */
#include "tests/ductnet/network/hvacr_invariants.h"

#include <coreentities/database/database.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <drawkit/database/block_table.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/start_node_entity.h>

#include <cmath>

namespace support {
namespace {

// The slot under which a room lists an air diffuser that is an element of its own; the outlets of
// a diffuser on a duct use 0 and 1.
constexpr std::uint64_t kTerminalSlot = KyHVACRSysAirDiffuserEntity::AIRDIFFUSER_SIDE;

std::string numberOf(const OdDbObjectId& id) { return "#" + std::to_string(id.getHandle()); }

// The room that the diffuser names for the slot, or null for a slot it does not have.
OdDbObjectId roomNamedBy(const OdDbObjectId& diffuserId, std::uint64_t slot) {
  // The slot decides which type the id is opened as. If the element is not of that type the result
  // is null, so a room's entry with the wrong slot is reported as well.
  if (slot == kTerminalSlot) {
    const auto diffuser = diffuserId.openAs<KyHVACRSysAirDiffuserEntity>();
    return diffuser ? diffuser->linkedRoomId() : OdDbObjectId();
  }
  const auto diffuser = diffuserId.openAs<KyHVACRSysAirDuctChainDiffuserEntity>();
  // The range is tested before the slot is used. A disabled outlet counts as naming no room, so a
  // room that still lists it breaks the rule.
  return diffuser && slot < 2 && diffuser->diffuserEnabled(slot) ? diffuser->linkedRoomId(slot) : OdDbObjectId();
}

// A diffuser without a room is in order and adds nothing. A room id that does not open as a room
// is reported in the same way as a room that fails to list the diffuser.
void checkRoomOf(const OdDbObjectId& diffuserId, std::uint64_t slot, const OdDbObjectId& roomId,
                 std::vector<std::string>& faults) {
  if (roomId.isNull()) return;
  const auto room = roomId.openAs<KyHVACRSysRoomEntity>();
  if (!room || !room->isLinkedTo(diffuserId, slot)) {
    faults.push_back(numberOf(diffuserId) + " slot " + std::to_string(slot) + " names room " + numberOf(roomId) +
                     ", which does not name it");
  }
}

// The shapes must be equal, while each of the two dimensions may differ by up to KyThresholds::Mm.
bool sameSection(const KyBaseNetworkLeafNodeEntity& leaf, const KyBasePipeChainEntity& chain) {
  return leaf.outletSectionShape() == chain.sectionShape() &&
         std::abs(leaf.outletSectionFirstDimension() - chain.sectionFirstDimension()) <= KyThresholds::Mm &&
         std::abs(leaf.outletSectionSecondDimension() - chain.sectionSecondDimension()) <= KyThresholds::Mm;
}

}  // namespace

std::vector<std::string> hvacrFaults(const KyDbDatabase& database) {
  std::vector<std::string> faults;
  const auto modelSpace = database.getModelSpaceId().openAs<OdDbBlockTableRecord>();
  for (const OdDbObjectId& id : modelSpace->ids()) {
    if (id.isErased()) continue;
    const OdDbObjectPtr object = id.openObject();
    if (const auto room = KyHVACRSysRoomEntity::cast(object)) {
      for (const LinkedAirDiffuserData& link : room->linkedAirDiffusers()) {
        // The slot is part of the comparison: with outlet 0 in this room and outlet 1 in another,
        // an entry here for slot 1 is a fault even though the diffuser is the right one.
        if (roomNamedBy(link.diffuserId, link.slot) != id) {
          faults.push_back("room " + numberOf(id) + " names " + numberOf(link.diffuserId) + " slot " +
                           std::to_string(link.slot) + ", which does not name it");
        }
      }
    } else if (const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(object)) {
      checkRoomOf(id, kTerminalSlot, diffuser->linkedRoomId(), faults);
    } else if (const auto chainDiffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(object)) {
      for (const std::uint64_t slot : {0, 1}) checkRoomOf(id, slot, roomNamedBy(id, slot), faults);
    } else if (const auto fan = KyHVACRSysNetworkFanEntity::cast(object)) {
      if (fan->nr_linkedPipeChains() > 2) faults.push_back("fan " + numberOf(id) + " joins more than two ducts");
    }
    // This stands outside the chain of cases above, because it picks its elements by another rule:
    // of the leaf nodes only start nodes and blockages take over a duct's section.
    const auto leaf = KyBaseNetworkLeafNodeEntity::cast(object);
    const bool takesSection =
        KyHVACRSysNetworkStartNodeEntity::cast(object) || KyHVACRSysAirDuctChainBlockageEntity::cast(object);
    if (leaf && takesSection) {
      const auto chain = leaf->linkedPipeChainId().openAs<KyBasePipeChainEntity>();
      // A node that is on no duct gives a null chain and has nothing to be compared with.
      if (chain && !sameSection(*leaf, *chain)) {
        faults.push_back(numberOf(id) + " has not the section of its duct " + numberOf(chain->objectId()));
      }
    }
  }
  return faults;
}

}  // namespace support
