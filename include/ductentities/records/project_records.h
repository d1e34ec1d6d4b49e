#pragma once

#include <coreentities/records/app_object_records.h>
#include <ductentities/records/item_types.h>

#include <cstddef>
#include <cstdint>

// The project data of the HVACR objects: the document and the duct products.

inline constexpr std::uint8_t KY_HVACRSYS_APPOBJ_DOCUMENT_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACR_AIR_DUCT_APPOBJ_STRUCT_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACR_AIR_DUCT_DIMENSION_APPOBJ_STRUCT_DATA_VERSION = kBlockVersion;

enum class AirDuctSizingMode : std::uint8_t {
  None = 0,
  FixedDimensions = 1,
  ConstantPressureDrop = 2,
  StaticRecovery = 3
};

/// The defaults of a project. They are kept and handed on as the host gives them: no unit is converted.
struct KyHVACRSysAppObjDocumentData {
  KY_BLOCK_HEAD(KyHVACRSysAppObjDocumentData);
  KyItemDataList* airDiffuserComponents;  ///< A chain of `KyHVACRAirDiffuserAppObjDataList`.
  double outgoingAirTemperature;
  double supplyTemperature;

  KyFlag isSupplyNetworkEnabled;
  AirDuctSizingMode supplySizingMode;
  double supplyReferenceUnitLinearLossesPressureDrop;
  double supplyFlowVelocityMax;
  double supplyFlowVelocityMaxEndLinks;

  KyFlag isReturnNetworkEnabled;
  AirDuctSizingMode returnSizingMode;
  double returnReferenceUnitLinearLossesPressureDrop;
  double returnFlowVelocityMax;
  double returnFlowVelocityMaxEndLinks;

  double massIncreaseCoefficient;
  double extraPressureDrop;
  double pressureDropIncreaseCoefficient;
  double airLeakageCoefficient;
  double ductCost;
  double electricEnergyCost;
  double installedElectricPowerCost;
  double otherInitialCost;
  double workingTime;
  double systemLlifetime;

  std::int64_t supplyElbowFittingId;
  std::int64_t supplyTJunctionBranchFittingId;
  std::int64_t supplyTJunctionDivergencesFittingId;
  std::int64_t supplyXJunctionFittingId;
  std::int64_t supplyReductionFittingId;
  std::int64_t supplyEnlargementFittingId;
  std::int64_t extractionElbowFittingId;
  std::int64_t extractionTJunctionBranchFittingId;
  std::int64_t extractionTJunctionDivergencesFittingId;
  std::int64_t extractionXJunctionFittingId;
  std::int64_t extractionReductionFittingId;
  std::int64_t extractionEnlargementFittingId;
};
static_assert(offsetof(KyHVACRSysAppObjDocumentData, supplySizingMode) == 33);
static_assert(offsetof(KyHVACRSysAppObjDocumentData, returnSizingMode) == 65);
static_assert(offsetof(KyHVACRSysAppObjDocumentData, massIncreaseCoefficient) == 96);
static_assert(offsetof(KyHVACRSysAppObjDocumentData, supplyElbowFittingId) == 176);

struct KyHVACRSysAppObjDocumentDataList
    : KyRecord<KyHVACRSysAppObjDocumentDataList, KyItemDataList, KyHVACRSysAppObjDocumentData,
               KyZAMModuleType::HVACRObjects, KyHVACRItemType::AppObjDocument,
               &KyHVACRSysAppObjDocumentData::airDiffuserComponents> {
  /// Its readers take the stated part of an older, shorter block that a host may send.
  static constexpr bool KY_TAKES_STATED_PART = true;
};
static_assert(sizeof(KyHVACRSysAppObjDocumentDataList) == 312);

/// One size in which a duct product is made, and its wall at that size. In metres.
struct KyHVACRAirDuctDimensionAppObjData {
  KY_BLOCK_HEAD(KyHVACRAirDuctDimensionAppObjData);
  double dimension;
  double thickness;
};

struct KyHVACRAirDuctDimensionAppObjDataList
    : KyRecord<KyHVACRAirDuctDimensionAppObjDataList, KyBaseAppObjDataList, KyHVACRAirDuctDimensionAppObjData,
               KyZAMModuleType::HVACRObjects, KyHVACRItemType::AirDuctDimensionAppObj> {
  /// Its readers take the stated part of an older, shorter block that a host may send.
  static constexpr bool KY_TAKES_STATED_PART = true;
};
static_assert(sizeof(KyHVACRAirDuctDimensionAppObjDataList) == 1112);

struct KyHVACRAirDuctAppObjData {
  KY_BLOCK_HEAD(KyHVACRAirDuctAppObjData);
  KyFlag isPreInsulated;
  KyItemDataList* dimensions;  ///< A chain of `KyHVACRAirDuctDimensionAppObjDataList`.
};
static_assert(offsetof(KyHVACRAirDuctAppObjData, isPreInsulated) == 5);

struct KyHVACRAirDuctAppObjDataList
    : KyRecord<KyHVACRAirDuctAppObjDataList, KyBasePipeAppObjDataList, KyHVACRAirDuctAppObjData,
               KyZAMModuleType::HVACRObjects, KyHVACRItemType::AirDuctAppObj, &KyHVACRAirDuctAppObjData::dimensions> {
  /// Its readers take the stated part of an older, shorter block that a host may send.
  static constexpr bool KY_TAKES_STATED_PART = true;
};
static_assert(sizeof(KyHVACRAirDuctAppObjDataList) == 2768);
