/*
 * Lays out the full and the lite-edit record of a fan, which builds on the same base record as a
 * duct junction. The full block runs from the body and outlet sizes through three optional user
 * overrides and the efficiencies to the computed results. Each override is a flag followed by its
 * value.
 */
#pragma once

#include <coreentities/records/entity_records.h>
#include <coreentities/records/lite_edit_records.h>
#include <ductentities/records/item_types.h>

#include <cstddef>
#include <cstdint>

inline constexpr std::uint8_t KY_HVACRSYS_NETWORK_FAN_ENTITY_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_NETWORK_FAN_LITE_EDIT_ENTITY_DATA_VERSION = kBlockVersion;

// Stored in one byte; the double after it in the block is aligned, so the shape still takes up
// eight.
enum class FanOutletShape : std::uint8_t { Unknown = 0, Circular = 1, Rectangular = 2 };

struct KyHVACRSysNetworkFanEntityData {
  KY_BLOCK_HEAD(KyHVACRSysNetworkFanEntityData);
  double width;
  double depth;
  double height;
  KyText description;
  FanOutletShape outletShape;
  double outletFirstDimension;
  double outletSecondDimension;
  // While its flag is set, the user's value replaces the computed one.
  KyFlag editVolumetricFlowRate;
  double volumetricFlowRateUser;
  KyFlag editTotalPressure;
  double totalPressureUser;
  KyFlag editElectricPower;
  double electricPowerUser;
  double efficiency;
  double electricMotorEfficiency;
  // out, from here on: the results of the fan's network, or zeros
  KyFlag hasResults;
  // The first three results have fields of their own beside the user's values above, so writing
  // them leaves the user's input as it was.
  double volumetricFlowRate;
  double totalPressure;
  double electricPower;
  double fanVelocity;
  double fanDynamicPressure;
  double fanStaticPressure;
  double fanShaftPower;
};
static_assert(offsetof(KyHVACRSysNetworkFanEntityData, description) == 32);
static_assert(offsetof(KyHVACRSysNetworkFanEntityData, outletShape) == 544);
// The three pairs of flag and value take 16 bytes each and fill 568 to 616, where the efficiency
// begins.
static_assert(offsetof(KyHVACRSysNetworkFanEntityData, efficiency) == 616);
static_assert(offsetof(KyHVACRSysNetworkFanEntityData, hasResults) == 632);
static_assert(offsetof(KyHVACRSysNetworkFanEntityData, fanShaftPower) == 688);

struct KyHVACRSysNetworkFanEntityDataList
    : KyRecord<KyHVACRSysNetworkFanEntityDataList, KyBasePipeChainJunctionEntityDataList,
               KyHVACRSysNetworkFanEntityData, KyZAMModuleType::HVACRObjects, KyHVACRItemType::Fan> {};
// 736 bytes of base record and 696 of block.
static_assert(sizeof(KyHVACRSysNetworkFanEntityDataList) == 1432);

struct KyHVACRSysNetworkFanLiteEditEntityData {
  KY_BLOCK_HEAD(KyHVACRSysNetworkFanLiteEditEntityData);
};

struct KyHVACRSysNetworkFanLiteEditEntityDataList
    : KyRecord<KyHVACRSysNetworkFanLiteEditEntityDataList, KyBasePipeChainJunctionLiteEditEntityDataList,
               KyHVACRSysNetworkFanLiteEditEntityData, KyZAMModuleType::HVACRObjects, KyHVACRItemType::FanLiteEdit> {};
static_assert(sizeof(KyHVACRSysNetworkFanLiteEditEntityDataList) == 80);
