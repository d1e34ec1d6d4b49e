#pragma once

#include <coreentities/records/record.h>
#include <ductentities/records/item_types.h>

#include <cstddef>
#include <cstdint>

// The fittings at which local losses arise. Their records are children of an entity's, and carry their index among
// their siblings in place of a handle. Fields marked "out" are ignored when a record is applied.

inline constexpr std::uint8_t KY_HVACRSYS_ASHRAE_INTERNAL_JUNCTION_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_ASHRAE_ADDITIONAL_LOCAL_LOSS_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_ASHRAE_DUCT_FITTING_DATA_VERSION = kBlockVersion;

/// What the calculation took a meeting of ducts for. "Twisted" is a pair of rectangles whose sides are not parallel.
enum class JunctionFittingType : std::uint8_t {
  None = 0,
  SingleDuct = 1,
  Straight = 2,
  StraightReshaped = 3,
  StraightTwisted = 4,
  StraightOtherShape = 5,
  Enlargement = 6,
  EnlargementTwisted = 7,
  EnlargementOtherShape = 8,
  Reduction = 9,
  ReductionTwisted = 10,
  ReductionOtherShape = 11,
  Elbow = 12,
  ElbowReshaped = 13,
  ElbowTwisted = 14,
  ElbowOtherShape = 15,
  EnlargingElbow = 16,
  EnlargingElbowTwisted = 17,
  EnlargingElbowOtherShape = 18,
  ReducingElbow = 19,
  ReducingElbowTwisted = 20,
  ReducingElbowOtherShape = 21,
  IrregularThreeWay = 22,
  TeeWithBranch = 23,
  DividingTee = 24,
  IrregularFourWay = 25,
  Cross = 26,
  Manifold = 27,
};

/// The part that one duct plays in a fitting. The common duct leads to the fan.
enum class DuctFittingRole : std::uint8_t { None = 0, Common = 1, Straight = 2, Branch = 3, Divergence = 4 };

/// An entry of the fitting database with its loss coefficient, as every block that has one lays it out.
struct KyAshraeFittingFields {
  std::int64_t familyID;
  std::int64_t fittingID;
  std::uint8_t fittingType;
  KyText code;
  KyText description;
  double value;
};
static_assert(sizeof(KyAshraeFittingFields) == 1056 && offsetof(KyAshraeFittingFields, code) == 18);
static_assert(offsetof(KyAshraeFittingFields, description) == 530 && offsetof(KyAshraeFittingFields, value) == 1048);

struct KyAshraeFittingFlags {
  KyFlag isEnabled;
  KyFlag isManualOverride;  ///< The calculation leaves the fitting as the user set it.
  KyFlag isUserArchive;
};
static_assert(sizeof(KyAshraeFittingFlags) == 3);

/// The fitting at one vertex of a duct chain.
struct KyHVACRAshraeAirDuctChainInternalJunctionData {
  KY_BLOCK_HEAD(KyHVACRAshraeAirDuctChainInternalJunctionData);
  /// As the record's: the fittings are copied as whole records.
  static bool CopyStructure(const KyItemDataList* source, KyItemDataList* target);
  std::uint64_t levelHandle;         ///< out
  double relativeElevation;          ///< out; above that level
  double curveAngle;                 ///< out
  JunctionFittingType junctionType;  ///< out
  double bendValue;                  ///< out; half the angle of the elbow
  double ratioCurvatureRadius;
  KyAshraeFittingFlags flags;
  KyAshraeFittingFields fitting;
};
static_assert(offsetof(KyHVACRAshraeAirDuctChainInternalJunctionData, junctionType) == 32);
static_assert(offsetof(KyHVACRAshraeAirDuctChainInternalJunctionData, flags) == 56);
static_assert(offsetof(KyHVACRAshraeAirDuctChainInternalJunctionData, fitting) == 64);

struct KyHVACRAshraeAirDuctChainInternalJunctionDataList
    : KyRecord<KyHVACRAshraeAirDuctChainInternalJunctionDataList, KyItemDataList,
               KyHVACRAshraeAirDuctChainInternalJunctionData, KyZAMModuleType::HVACRObjects,
               KyHVACRItemType::VertexFitting> {};
static_assert(sizeof(KyHVACRAshraeAirDuctChainInternalJunctionDataList) == 1160);

inline bool KyHVACRAshraeAirDuctChainInternalJunctionData::CopyStructure(const KyItemDataList* source,
                                                                         KyItemDataList* target) {
  return KyHVACRAshraeAirDuctChainInternalJunctionDataList::CopyStructure(source, target);
}

/// The fitting of one chain at a junction.
struct KyHVACRAshraeDuctFittingData {
  KY_BLOCK_HEAD(KyHVACRAshraeDuctFittingData);
  /// As the record's: the fittings are copied as whole records.
  static bool CopyStructure(const KyItemDataList* source, KyItemDataList* target);
  std::uint64_t chainHandle;  ///< Says which of the junction's fittings this is.
  std::uint8_t position;      ///< out; 0 for the common duct, the others count from 1
  DuctFittingRole role;       ///< out
  KyAshraeFittingFlags flags;
  KyAshraeFittingFields fitting;
};
static_assert(offsetof(KyHVACRAshraeDuctFittingData, flags) == 18 &&
              offsetof(KyHVACRAshraeDuctFittingData, fitting) == 24);

struct KyHVACRAshraeDuctFittingDataList
    : KyRecord<KyHVACRAshraeDuctFittingDataList, KyItemDataList, KyHVACRAshraeDuctFittingData,
               KyZAMModuleType::HVACRObjects, KyHVACRItemType::JunctionFitting> {};
static_assert(sizeof(KyHVACRAshraeDuctFittingDataList) == 1120);

inline bool KyHVACRAshraeDuctFittingData::CopyStructure(const KyItemDataList* source, KyItemDataList* target) {
  return KyHVACRAshraeDuctFittingDataList::CopyStructure(source, target);
}

/// One additional loss of an in-line tool.
struct KyHVACRAshraeAirDuctChainAdditionalLocalLossData {
  KY_BLOCK_HEAD(KyHVACRAshraeAirDuctChainAdditionalLocalLossData);
  /// As the record's: the fittings are copied as whole records.
  static bool CopyStructure(const KyItemDataList* source, KyItemDataList* target);
  KyFlag isUserArchive;
  KyAshraeFittingFields fitting;
};
static_assert(offsetof(KyHVACRAshraeAirDuctChainAdditionalLocalLossData, isUserArchive) == 5);

struct KyHVACRAshraeAirDuctChainAdditionalLocalLossDataList
    : KyRecord<KyHVACRAshraeAirDuctChainAdditionalLocalLossDataList, KyItemDataList,
               KyHVACRAshraeAirDuctChainAdditionalLocalLossData, KyZAMModuleType::HVACRObjects,
               KyHVACRItemType::AdditionalLocalLoss> {};
static_assert(sizeof(KyHVACRAshraeAirDuctChainAdditionalLocalLossDataList) == 1104);

inline bool KyHVACRAshraeAirDuctChainAdditionalLocalLossData::CopyStructure(const KyItemDataList* source,
                                                                            KyItemDataList* target) {
  return KyHVACRAshraeAirDuctChainAdditionalLocalLossDataList::CopyStructure(source, target);
}
