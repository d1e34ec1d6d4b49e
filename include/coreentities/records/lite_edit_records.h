#pragma once

#include <coreentities/records/record.h>

#include <cstddef>
#include <cstdint>

// The base blocks of the lite-edit records, with which a host changes a few values of many entities at once.

struct KyBaseLiteEditEntityData {
  KY_BLOCK_HEAD(KyBaseLiteEditEntityData);
};

struct KyBaseNetworkElementLiteEditEntityData {
  KY_BLOCK_HEAD(KyBaseNetworkElementLiteEditEntityData);
};

struct KyBasePipeChainLiteEditEntityData {
  KY_BLOCK_HEAD(KyBasePipeChainLiteEditEntityData);
  std::int64_t componentKey;  ///< -1, which the fill writes, changes nothing.
  std::uint8_t reserved[24];
};

struct KyBasePipeChainGuestLiteEditEntityData {
  KY_BLOCK_HEAD(KyBasePipeChainGuestLiteEditEntityData);
  std::int64_t componentKey;  ///< For a chain diffuser's first slot. -1, which the fill writes, changes nothing.
};
static_assert(offsetof(KyBasePipeChainGuestLiteEditEntityData, componentKey) == 8);

struct KyBaseNetworkNodeLiteEditEntityData {
  KY_BLOCK_HEAD(KyBaseNetworkNodeLiteEditEntityData);
};

struct KyBasePipeChainJunctionLiteEditEntityData {
  KY_BLOCK_HEAD(KyBasePipeChainJunctionLiteEditEntityData);
};

struct KyBaseNetworkLeafNodeLiteEditEntityData {
  KY_BLOCK_HEAD(KyBaseNetworkLeafNodeLiteEditEntityData);
};

struct KyBaseRoomLiteEditEntityData {
  KY_BLOCK_HEAD(KyBaseRoomLiteEditEntityData);
  std::uint8_t reserved[11];
};

struct KyBaseLiteEditEntityDataList : KyRecord<KyBaseLiteEditEntityDataList, KyItemDataList, KyBaseLiteEditEntityData> {
};
static_assert(sizeof(KyBaseLiteEditEntityDataList) == 48);

struct KyBaseNetworkElementLiteEditEntityDataList
    : KyRecord<KyBaseNetworkElementLiteEditEntityDataList, KyBaseLiteEditEntityDataList,
               KyBaseNetworkElementLiteEditEntityData> {};
static_assert(sizeof(KyBaseNetworkElementLiteEditEntityDataList) == 56);

struct KyBasePipeChainLiteEditEntityDataList
    : KyRecord<KyBasePipeChainLiteEditEntityDataList, KyBaseNetworkElementLiteEditEntityDataList,
               KyBasePipeChainLiteEditEntityData> {};
static_assert(sizeof(KyBasePipeChainLiteEditEntityDataList) == 96);

struct KyBasePipeChainGuestLiteEditEntityDataList
    : KyRecord<KyBasePipeChainGuestLiteEditEntityDataList, KyBaseNetworkElementLiteEditEntityDataList,
               KyBasePipeChainGuestLiteEditEntityData> {};
static_assert(sizeof(KyBasePipeChainGuestLiteEditEntityDataList) == 72);

struct KyBaseNetworkNodeLiteEditEntityDataList
    : KyRecord<KyBaseNetworkNodeLiteEditEntityDataList, KyBaseNetworkElementLiteEditEntityDataList,
               KyBaseNetworkNodeLiteEditEntityData> {};
static_assert(sizeof(KyBaseNetworkNodeLiteEditEntityDataList) == 64);

struct KyBasePipeChainJunctionLiteEditEntityDataList
    : KyRecord<KyBasePipeChainJunctionLiteEditEntityDataList, KyBaseNetworkNodeLiteEditEntityDataList,
               KyBasePipeChainJunctionLiteEditEntityData> {};
static_assert(sizeof(KyBasePipeChainJunctionLiteEditEntityDataList) == 72);

struct KyBaseNetworkLeafNodeLiteEditEntityDataList
    : KyRecord<KyBaseNetworkLeafNodeLiteEditEntityDataList, KyBaseNetworkNodeLiteEditEntityDataList,
               KyBaseNetworkLeafNodeLiteEditEntityData> {};
static_assert(sizeof(KyBaseNetworkLeafNodeLiteEditEntityDataList) == 72);

struct KyBaseRoomLiteEditEntityDataList
    : KyRecord<KyBaseRoomLiteEditEntityDataList, KyBaseLiteEditEntityDataList, KyBaseRoomLiteEditEntityData> {};
static_assert(sizeof(KyBaseRoomLiteEditEntityDataList) == 64);
