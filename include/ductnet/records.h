#pragma once

#include <cadhost/api/command_records.h>
#include <coreentities/records/record.h>

#include <cstddef>
#include <cstdint>

// The records that the HVACR logic module exchanges with the host. Hosts read them by layout, so every size and offset
// below is fixed.

namespace KyHVACRLogicItemType {
enum : std::uint16_t {
  LogicDocument = 1,
  CreateAirDuctChainOptions = 16,
  CreateEditRoomOptions = 17,
  NetworkMistake = 4096,
  TestOptions = 0xFFFF,
};
}  // namespace KyHVACRLogicItemType

inline constexpr std::uint8_t KY_HVACR_SYS_LOGIC_DOCUMENT_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACR_SYSTEMS_CREATE_AIR_DUCT_CHAIN_ENTITY_COMMAND_OPTIONS_DATA_VERSION =
    kBlockVersion;
inline constexpr std::uint8_t KY_HVACR_SYSTEMS_CREATE_EDIT_ROOM_ENTITY_COMMAND_OPTIONS_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACR_SYSTEMS_NETWORK_MISTAKE_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACR_SYSTEMS_TEST_ENTITY_COMMAND_OPTIONS_DATA_VERSION = kBlockVersion;

/// Kept for hosts that exchange it; nothing reads its fields.
struct KyHVACRSysLogicDocumentData {
  KY_BLOCK_HEAD(KyHVACRSysLogicDocumentData);
  std::uint8_t Reserved1;
  std::uint64_t Reserved2;
};
static_assert(sizeof(KyHVACRSysLogicDocumentData) == 16 && offsetof(KyHVACRSysLogicDocumentData, Reserved2) == 8);

struct KyHVACRSysLogicDocumentDataList
    : KyRecord<KyHVACRSysLogicDocumentDataList, KyItemDataList, KyHVACRSysLogicDocumentData,
               KyZAMModuleType::HVACRLogic, KyHVACRLogicItemType::LogicDocument> {};
static_assert(KyHVACRSysLogicDocumentDataList::SizeOf() == 56);

/// The options of drawing a duct live in the pipe-chain level; this level only names the module.
struct KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityData {
  KY_BLOCK_HEAD(KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityData);
};
static_assert(sizeof(KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityData) == 8);

struct KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityDataList
    : KyRecord<KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityDataList,
               KyBaseCreatePipeChainEntityCommandOptionsEntityDataList,
               KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityData, KyZAMModuleType::HVACRLogic,
               KyHVACRLogicItemType::CreateAirDuctChainOptions> {};
static_assert(KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityDataList::SizeOf() == 64);

/// One action of the room footprint command: the command says whether it is available, the host asks for it.
struct KyRoomCommandAction {
  KyFlag available;
  KyFlag requested;
};

/// The room footprint command's state, shared with the host.
struct KyHVACRSysCreateEditRoomEntityCommandOptionsEntityData {
  KY_BLOCK_HEAD(KyHVACRSysCreateEditRoomEntityCommandOptionsEntityData);
  std::uint8_t mode;  ///< 0 idle, 1 drawing a contour, 2 editing the footprint.
  KyRoomCommandAction removeLastPoint;
  KyRoomCommandAction resetSelectedContour;
  KyRoomCommandAction finalizeContour;
  KyRoomCommandAction addPointToSelectedSegment;  ///< The request is compared with the last one seen, not cleared.
  KyRoomCommandAction removeSelectedPoint;
  KyRoomCommandAction addInnerContour;
  KyRoomCommandAction removeInnerContour;
};
static_assert(sizeof(KyHVACRSysCreateEditRoomEntityCommandOptionsEntityData) == 20);
static_assert(offsetof(KyHVACRSysCreateEditRoomEntityCommandOptionsEntityData, mode) == 5);
static_assert(offsetof(KyHVACRSysCreateEditRoomEntityCommandOptionsEntityData, removeLastPoint) == 6);
static_assert(offsetof(KyHVACRSysCreateEditRoomEntityCommandOptionsEntityData, addPointToSelectedSegment) == 12);
static_assert(offsetof(KyHVACRSysCreateEditRoomEntityCommandOptionsEntityData, removeInnerContour) == 18);

struct KyHVACRSysCreateEditRoomEntityCommandOptionsEntityDataList
    : KyRecord<KyHVACRSysCreateEditRoomEntityCommandOptionsEntityDataList, KyBaseCommandOptionsDataList,
               KyHVACRSysCreateEditRoomEntityCommandOptionsEntityData, KyZAMModuleType::HVACRLogic,
               KyHVACRLogicItemType::CreateEditRoomOptions> {};
static_assert(KyHVACRSysCreateEditRoomEntityCommandOptionsEntityDataList::SizeOf() == 68);

/// One mistake of a network. The header's handle carries its running number, from 1.
struct KyHVACRSysNetworkMistakeData {
  KY_BLOCK_HEAD(KyHVACRSysNetworkMistakeData);
  std::uint8_t mistakeType;        ///< A `NetworkMistakeType`.
  KyFlag isBlocking;               ///< It keeps a calculation from running.
  std::uint8_t level;              ///< 1 for a warning, 2 for a blocking mistake.
  std::uint64_t mainObjectHandle;  ///< 0 when it has none.
  std::uint64_t elementCount;
  std::uint64_t* elementHandles;  ///< From `coreentitiesModule::kyAllocArray`; not freed with the record.
};
static_assert(sizeof(KyHVACRSysNetworkMistakeData) == 32);
static_assert(offsetof(KyHVACRSysNetworkMistakeData, mistakeType) == 5);
static_assert(offsetof(KyHVACRSysNetworkMistakeData, level) == 7);
static_assert(offsetof(KyHVACRSysNetworkMistakeData, mainObjectHandle) == 8);
static_assert(offsetof(KyHVACRSysNetworkMistakeData, elementCount) == 16);
static_assert(offsetof(KyHVACRSysNetworkMistakeData, elementHandles) == 24);

struct KyHVACRSysNetworkMistakeDataList
    : KyRecord<KyHVACRSysNetworkMistakeDataList, KyItemDataList, KyHVACRSysNetworkMistakeData,
               KyZAMModuleType::HVACRLogic, KyHVACRLogicItemType::NetworkMistake> {};
static_assert(KyHVACRSysNetworkMistakeDataList::SizeOf() == 72);

/// Kept for hosts that exchange it; no command uses it.
struct KyHVACRSysTestEntityCommandOptionsEntityData {
  KY_BLOCK_HEAD(KyHVACRSysTestEntityCommandOptionsEntityData);
  KyFlag flag;
};
static_assert(sizeof(KyHVACRSysTestEntityCommandOptionsEntityData) == 8);

struct KyHVACRSysTestEntityCommandOptionsEntityDataList
    : KyRecord<KyHVACRSysTestEntityCommandOptionsEntityDataList, KyBaseCommandOptionsDataList,
               KyHVACRSysTestEntityCommandOptionsEntityData, KyZAMModuleType::HVACRLogic,
               KyHVACRLogicItemType::TestOptions> {};
static_assert(KyHVACRSysTestEntityCommandOptionsEntityDataList::SizeOf() == 56);

/// How a calculation runs. Passed by reference, not as item data.
struct KyHVACRSysComputeSettings {
  std::uint32_t Reserved1 = 0;
  std::uint8_t Reserved2 = 0;
  std::uint64_t NetworkHandle = 0;  ///< 0 for every network.
  std::uint8_t BalancingMode = 0;
  double ImposedPressureDropFlowRateBalancing = 0.0;
  std::uint8_t RoundingMode = 0;
  std::uint8_t ShutterResetOption = 0;
  std::uint8_t ComputeResetOption = 0;
  char16_t FittingDatabasePath[256] = {};  ///< Zero-terminated.
};
static_assert(sizeof(KyHVACRSysComputeSettings) == 552);
static_assert(offsetof(KyHVACRSysComputeSettings, NetworkHandle) == 8);
static_assert(offsetof(KyHVACRSysComputeSettings, BalancingMode) == 16);
static_assert(offsetof(KyHVACRSysComputeSettings, ImposedPressureDropFlowRateBalancing) == 24);
static_assert(offsetof(KyHVACRSysComputeSettings, RoundingMode) == 32);
static_assert(offsetof(KyHVACRSysComputeSettings, ComputeResetOption) == 34);
static_assert(offsetof(KyHVACRSysComputeSettings, FittingDatabasePath) == 36);

/// Which kinds of element a drawing holds, for the host's tracking.
struct KyHVACRSysTrackingData {
  bool HasPlenum = false;
  bool HasAirDuctChainDiffuser = false;
  bool HasAirDuctChainDiffuserSecondOutlet = false;  ///< An on-duct diffuser whose second grid is enabled.
  bool HasAirDuctChainTool = false;
  bool HasAirDuctChainBlockage = false;
};
static_assert(sizeof(KyHVACRSysTrackingData) == 5);
