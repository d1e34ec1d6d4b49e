#pragma once

#include <coreentities/records/entity_records.h>
#include <coreentities/records/lite_edit_records.h>
#include <ductentities/records/item_types.h>

#include <cstddef>
#include <cstdint>

inline constexpr std::uint8_t KY_HVACRSYS_NETWORK_STARTNODE_ENTITY_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_NETWORK_STARTNODE_LITE_EDIT_ENTITY_DATA_VERSION = kBlockVersion;

/// The network's kind and name travel in the network element block, and a start node applies them from there.
/// The seven user values are applied and filed, but never filled, and nothing computes with them.
struct KyHVACRSysNetworkStartNodeEntityData {
  KY_BLOCK_HEAD(KyHVACRSysNetworkStartNodeEntityData);
  double userValue1;
  KyFlag userValueSet1;
  double userValue2;
  KyFlag userValueSet2;
  double userValue3;
  KyFlag userValueSet3;
  double userValue4;
  KyFlag userValueSet4;
  double userValue5;
  KyFlag userValueSet5;  ///< Ignored: the fifth value is set unless it is 0.
  double userValue6;
  KyFlag userValueSet6;
  double userValue7;
  KyFlag userValueSet7;
  double side;
};
static_assert(offsetof(KyHVACRSysNetworkStartNodeEntityData, userValue1) == 8);
static_assert(offsetof(KyHVACRSysNetworkStartNodeEntityData, userValueSet7) == 112);
static_assert(offsetof(KyHVACRSysNetworkStartNodeEntityData, side) == 120);

struct KyHVACRSysNetworkStartNodeEntityDataList
    : KyRecord<KyHVACRSysNetworkStartNodeEntityDataList, KyBaseNetworkLeafNodeEntityDataList,
               KyHVACRSysNetworkStartNodeEntityData, KyZAMModuleType::HVACRObjects, KyHVACRItemType::StartNode> {};
static_assert(sizeof(KyHVACRSysNetworkStartNodeEntityDataList) == 856);

struct KyHVACRSysNetworkStartNodeLiteEditEntityData {
  KY_BLOCK_HEAD(KyHVACRSysNetworkStartNodeLiteEditEntityData);
};

struct KyHVACRSysNetworkStartNodeLiteEditEntityDataList
    : KyRecord<KyHVACRSysNetworkStartNodeLiteEditEntityDataList, KyBaseNetworkLeafNodeLiteEditEntityDataList,
               KyHVACRSysNetworkStartNodeLiteEditEntityData, KyZAMModuleType::HVACRObjects,
               KyHVACRItemType::StartNodeLiteEdit> {};
static_assert(sizeof(KyHVACRSysNetworkStartNodeLiteEditEntityDataList) == 80);
