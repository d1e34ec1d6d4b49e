/*
 * Splits a room's rated supply or return air among its linked diffusers, and lists those diffusers
 * as records for the host. Both entry points open the room by id, walk its links in stored order
 * and skip a link whose object does not open or is erased. A terminal diffuser answers for itself,
 * while a chain diffuser is asked about the slot that the link names.
 */
#include <base/text.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/flow_rate_calculation.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/catalogue/diffuser_catalogue.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/records/room_records.h>

#include <algorithm>

namespace {

using ChainDiffuser = KyHVACRSysAirDuctChainDiffuserEntity;

/// The object as an entity of that class of this module, told by its item type: so the chain diffuser is read by its
/// declaration alone.
template <class Entity>
const Entity* entityOfKind(const OdDbObject* object) {
  const auto* item = dynamic_cast<const KyItemInterface*>(object);
  // The static_cast below checks nothing, so module id and item type must both match first. A null
  // object ends here too, since dynamic_cast of null gives null.
  if (!item || item->kyModuleId() != Entity::KY_MODULEID || item->kyItemType() != Entity::KY_ITEMTYPE) return nullptr;
  return static_cast<const Entity*>(object);
}

/// The slots of a chain diffuser that can serve a room.
bool isDiffuserSlot(std::uint64_t slot) { return slot < kChainDiffuserSlotCount; }

double ratedFlowOf(const KyHVACRSysRoomEntity& room, NetworkType type) {
  switch (type) {
    case NetworkType::Supply: return room.supplyNetworkFlowRate();
    case NetworkType::Return: return room.returnNetworkFlowRate();
    default: return 0.0;
  }
}

/// The flow that the user has set on the linked diffuser, if any.
std::optional<double> userFlowOf(const KyBaseNetworkElementEntity& element, std::uint64_t slot) {
  // The edit flag decides, not the flow: a flow of 0 that the user has set is still returned, and
  // so counts as set in the split. The chain diffuser's flag is a number, where anything but 0
  // means set.
  if (const auto* terminal = entityOfKind<KyHVACRSysAirDiffuserEntity>(&element)) {
    if (terminal->kyEditFlowRate()) return terminal->kyFlowRate();
  } else if (const auto* chain = entityOfKind<ChainDiffuser>(&element)) {
    if (isDiffuserSlot(slot) && chain->diffuserEditFlowRate(slot) != 0.0) return chain->diffuserFlowRate(slot);
  }
  return std::nullopt;
}

}  // namespace

// Gives the flow for each diffuser that the user has not set: the rated flow less the user's
// flows, split evenly. With 300 rated and three diffusers, one of them set to 120, the other two
// get (300 - 120) / 2 = 90 each. If the user's flows exceed the rated one, the result is 0, not a
// negative flow.
double KyFlowRateCalculationUtilities::ComputeRoomDependentAirDiffusersFlowRate(const OdDbObjectId& roomId,
                                                                                NetworkType networkType) {
  const auto room = roomId.openAs<KyHVACRSysRoomEntity>();
  if (!room || networkType == NetworkType::None) return 0.0;

  std::size_t diffusers = 0;
  std::size_t userSet = 0;
  double userFlow = 0.0;
  for (const LinkedAirDiffuserData& link : room->linkedAirDiffusers()) {
    const auto element = link.diffuserId.openAs<KyBaseNetworkElementEntity>();
    if (!element || element->isErased() || element->networkType() != networkType) continue;
    // Counted after the network check, so that a return diffuser does not take a part of the
    // supply air.
    ++diffusers;
    if (const std::optional<double> flow = userFlowOf(*element, link.slot)) {
      userFlow += *flow;
      ++userSet;
    }
  }
  // Equal counts mean that no diffuser is on this network or that the user has set them all.
  // Leaving here also keeps the divisor below above zero.
  if (diffusers == userSet) return 0.0;
  return std::max(ratedFlowOf(*room, networkType) - userFlow, 0.0) / static_cast<double>(diffusers - userSet);
}

// Gives null when the room does not open; otherwise the caller takes over the chain.
KyHVACRSysRoomAirDiffuserDataList* KyFlowRateCalculationUtilities::FillAirDiffuserEntityDataListFor(
    const OdDbObjectId& roomId) {
  const auto room = roomId.openAs<KyHVACRSysRoomEntity>();
  if (!room) return nullptr;
  const double supply = room->supplyNetworkFlowRate();
  const double extract = room->returnNetworkFlowRate();

  KyChainBuilder records;
  std::uint64_t number = 1;
  for (const LinkedAirDiffuserData& link : room->linkedAirDiffusers()) {
    const OdDbObjectPtr object = link.diffuserId.openObject();
    if (!object || object->isErased()) continue;
    KyRecordPtr<KyHVACRSysRoomAirDiffuserDataList> record = makeRecord<KyHVACRSysRoomAirDiffuserDataList>(number++);
    KyHVACRSysRoomAirDiffuserData& data = record->data;
    data.diffuserHandle = object->getDbHandle();
    data.slot = static_cast<std::uint8_t>(link.slot);
    const auto* element = dynamic_cast<const KyBaseNetworkElementEntity*>(object.get());
    data.networkType = element ? element->networkType() : NetworkType::None;

    if (const auto* terminal = entityOfKind<KyHVACRSysAirDiffuserEntity>(object.get())) {
      if (const KyHVACRAirDiffuserAppObj* product = terminal->appComponent())
        base::copyText(data.description, product->kyDescription());
      data.editFlowRate = terminal->kyEditFlowRate();
      data.flowRate = terminal->kyFlowRate();
    } else if (const auto* chain = entityOfKind<ChainDiffuser>(object.get())) {
      // A link on another slot names no grid of the diffuser: no product, no flow of its own.
      if (isDiffuserSlot(link.slot)) {
        if (const KyHVACRAirDiffuserAppObj* product = chain->appComponent(link.slot))
          base::copyText(data.description, product->kyDescription());
        data.editFlowRate = chain->diffuserEditFlowRate(link.slot) != 0.0;
        data.flowRate = chain->diffuserFlowRate(link.slot);
      }
    } else {
      continue;
    }

    // A percentage of the room's rated flow: 90 out of 360 gives 25. Without a rated flow there is
    // nothing to divide by, and the share stays as the record was made.
    if (data.networkType == NetworkType::Supply && supply > 0) data.share = data.flowRate * 100 / supply;
    if (data.networkType == NetworkType::Return && extract > 0) data.share = data.flowRate * 100 / extract;
    records.add(record.release());
  }
  return static_cast<KyHVACRSysRoomAirDiffuserDataList*>(records.release());
}
