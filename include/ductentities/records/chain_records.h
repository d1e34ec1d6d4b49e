/*
 * Lays out the full and the lite-edit record of a duct chain. The full block mixes what a user
 * sets, such as dimension limits, insulation and fittings, with what the calculation reports, kept
 * together in one results struct at its end. The vertex fittings are not stored inline but hang
 * off the block as a chain of child records. The assertions pin the offsets, so a field that is
 * added, removed or moved shows up as a build error.
 */
#pragma once

#include <coreentities/records/entity_records.h>
#include <coreentities/records/lite_edit_records.h>
#include <ductentities/records/fitting_records.h>

#include <cstddef>
#include <cstdint>

// Both versions come from the one shared kBlockVersion, so raising that constant raises them
// together with those of the other blocks.
inline constexpr std::uint8_t KY_HVACRSYS_AIRDUCTCHAIN_ENTITY_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_AIRDUCTCHAIN_LITE_EDIT_ENTITY_DATA_VERSION = kBlockVersion;

/// A value that counts only while the user has set it; otherwise the duct product's or the project's does.
struct KyUserValueFields {
  double value;
  KyFlag isUserSet;
};

/// What the last calculation found for a chain, in SI units and in the direction of the flow.
struct KyAirDuctChainResults {
  double length;
  PipeSectionShape sectionShape;
  double firstDimension;
  double secondDimension;
  double materialThickness;
  double crossSectionArea;
  double massFlowRate;
  double averageFluidDensity;
  double shutterLossPressureDrop;
  double linearLossesPressureDrop;
  double localizedLossesPressureDrop;
  double extraLocalizedLossesPressureDrop;
  double thermalGravityPressureDrop;
  double extraKvPressureDrop;
  double extraLossesPressureDrop;
  double diffuserPressureDrop;
  double totalPressureDrop;
  double startTemperature;
  double endTemperature;
  double thermalTransmittance;
  double thermalPowerLoss;
  double endNodeTotalPressure;
  double endNodeTotalPressureDrop;
  double unitLinearLossesPressureDrop;
  double velocityPressure;
  double staticPressure;
  double averageStaticPressure;
  double volumetricLeakageAirflowRate;
  double totalLocalLossCoefficient;
  double flowVelocity;
  double flowVelocityLimit;
};

struct KyHVACRSysAirDuctChainEntityData {
  KY_BLOCK_HEAD(KyHVACRSysAirDuctChainEntityData);
  KyUserValueFields firstDimensionMin;
  KyUserValueFields firstDimensionMax;
  KyUserValueFields secondDimensionMin;
  KyUserValueFields secondDimensionMax;
  KyUserValueFields insulationThickness;
  double length;  ///< out
  KyUserValueFields outgoingAirTemperature;
  KyItemDataList*
      vertexFittings;     ///< One `KyHVACRAshraeAirDuctChainInternalJunctionDataList` per vertex, ends included.
  KyFlag isPlenumBranch;  ///< out; the next three count only for such a chain
  KyFlag branchFittingIsManualOverride;
  KyFlag branchFittingIsUserArchive;
  KyAshraeFittingFields branchFitting;  ///< The plenum's, unless overridden.
  PipeSizingConstraints sizingConstraints;
  KyFlag hasResults;              ///< out
  KyAirDuctChainResults results;  ///< out
};
// Each user value takes 16 bytes, as its flag is padded to the alignment of the double. Five of
// them starting at offset 8 end at 88.
static_assert(offsetof(KyHVACRSysAirDuctChainEntityData, length) == 88);
static_assert(offsetof(KyHVACRSysAirDuctChainEntityData, vertexFittings) == 112);
// The pointer at 112 takes eight bytes and the three flags fill 120 to 122, so the fitting is
// aligned up to 128. With four-byte pointers it would land at 120, which ties this layout to
// 64-bit builds.
static_assert(offsetof(KyHVACRSysAirDuctChainEntityData, branchFitting) == 128);
static_assert(offsetof(KyHVACRSysAirDuctChainEntityData, hasResults) == 1185);
static_assert(offsetof(KyHVACRSysAirDuctChainEntityData, results) == 1192);
// The total is the seventeenth result and sixteen slots of eight bytes precede it, the padded
// section shape among them: 1192 + 128 = 1320. Reordering the results before it can swap two
// doubles without tripping this check.
static_assert(offsetof(KyHVACRSysAirDuctChainEntityData, results.totalPressureDrop) == 1320);

struct KyHVACRSysAirDuctChainEntityDataList
    : KyRecord<KyHVACRSysAirDuctChainEntityDataList, KyBasePipeChainEntityDataList, KyHVACRSysAirDuctChainEntityData,
               KyZAMModuleType::HVACRObjects, KyHVACRItemType::DuctChain,
               &KyHVACRSysAirDuctChainEntityData::vertexFittings> {};
// The block makes up 1440 of these bytes and the base record the other 856, so a change to the
// base fails here too.
static_assert(sizeof(KyHVACRSysAirDuctChainEntityDataList) == 2296);

struct KyHVACRSysAirDuctChainLiteEditEntityData {
  KY_BLOCK_HEAD(KyHVACRSysAirDuctChainLiteEditEntityData);
};

struct KyHVACRSysAirDuctChainLiteEditEntityDataList
    : KyRecord<KyHVACRSysAirDuctChainLiteEditEntityDataList, KyBasePipeChainLiteEditEntityDataList,
               KyHVACRSysAirDuctChainLiteEditEntityData, KyZAMModuleType::HVACRObjects,
               KyHVACRItemType::DuctChainLiteEdit> {};
static_assert(sizeof(KyHVACRSysAirDuctChainLiteEditEntityDataList) == 104);
