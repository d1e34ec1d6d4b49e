/*
 * Lays out the full and the lite-edit record of a plenum, a box whose six faces each carry
 * nothing, the common duct or a number of branches. The face usages are a small value type with
 * its own counting and comparison, held in a fixed array inside the block. One branch fitting is
 * stored for the plenum as a whole, and the results close the block.
 */
#pragma once

#include <coreentities/records/entity_records.h>
#include <coreentities/records/lite_edit_records.h>
#include <ductentities/records/fitting_records.h>
#include <ductentities/records/item_types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

inline constexpr std::uint8_t KY_HVACRSYS_NETWORK_PLENUM_ENTITY_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_NETWORK_PLENUM_LITE_EDIT_ENTITY_DATA_VERSION = kBlockVersion;

/// In the plenum's own frame they look along +Z, -Z, -Y, +X, +Y and -X.
enum class PlenumFace : std::uint8_t { Top = 0, Bottom = 1, Lateral1 = 2, Lateral2 = 3, Lateral3 = 4, Lateral4 = 5 };
// Has to keep up with PlenumFace, since it sizes the array ordered by it: Top is entry 0 and
// Lateral4 entry 5.
inline constexpr std::size_t kPlenumFaceCount = 6;

enum class PlenumFaceUsage : std::uint8_t { Unused = 0, Common = 1, Branches = 2 };

struct FaceUsage {
  PlenumFaceUsage usage;
  std::uint8_t count;  ///< Of branches; ignored on any other face.

  // Hides a leftover count: with a count of 3, a Branches face gives 3 but a Common or Unused one
  // gives 0.
  constexpr std::size_t branchCount() const { return usage == PlenumFaceUsage::Branches ? count : 0; }
  // A common face is one outlet whatever its count says; an unused face falls through to
  // branchCount and gives 0.
  constexpr std::size_t outletCount() const { return usage == PlenumFaceUsage::Common ? 1 : branchCount(); }

  // Compares the stored count even where it is ignored, so two Unused faces with counts 0 and 2
  // are unequal.
  bool operator==(const FaceUsage&) const = default;
  // Ties references instead of copies and accepts a const or a mutable object, so one field list
  // can serve reading and writing. The tuple must not outlive the object.
  static auto filedFields(auto& self) { return std::tie(self.usage, self.count); }
};

/// In the order of `PlenumFace`.
using PlenumFaceUsages = std::array<FaceUsage, kPlenumFaceCount>;

struct KyHVACRSysNetworkPlenumEntityData {
  KY_BLOCK_HEAD(KyHVACRSysNetworkPlenumEntityData);
  KyText description;
  double side1;  ///< Along the plenum's X.
  double side2;  ///< Along its Z.
  double depth;  ///< Along its Y.
  PlenumFaceUsages faces;
  KyFlag hasLinkedChains;  ///< out
  KyFlag branchFittingIsUserArchive;
  KyAshraeFittingFields branchFitting;
  // out, from here on
  KyFlag hasResults;
  double massFlowRate;
  double averageFluidDensity;
};
static_assert(offsetof(KyHVACRSysNetworkPlenumEntityData, description) == 6);
static_assert(offsetof(KyHVACRSysNetworkPlenumEntityData, faces) == 544);
// Six faces of two bytes each end at 544 + 12 = 556; a third member in FaceUsage would shift what
// follows.
static_assert(offsetof(KyHVACRSysNetworkPlenumEntityData, hasLinkedChains) == 556);
static_assert(offsetof(KyHVACRSysNetworkPlenumEntityData, branchFitting) == 560);
static_assert(offsetof(KyHVACRSysNetworkPlenumEntityData, hasResults) == 1616);
static_assert(offsetof(KyHVACRSysNetworkPlenumEntityData, averageFluidDensity) == 1632);

struct KyHVACRSysNetworkPlenumEntityDataList
    : KyRecord<KyHVACRSysNetworkPlenumEntityDataList, KyBaseNetworkAdvancedNodeEntityDataList,
               KyHVACRSysNetworkPlenumEntityData, KyZAMModuleType::HVACRObjects, KyHVACRItemType::Plenum> {};
static_assert(sizeof(KyHVACRSysNetworkPlenumEntityDataList) == 2376);

struct KyHVACRSysNetworkPlenumLiteEditEntityData {
  KY_BLOCK_HEAD(KyHVACRSysNetworkPlenumLiteEditEntityData);
};

struct KyHVACRSysNetworkPlenumLiteEditEntityDataList
    : KyRecord<KyHVACRSysNetworkPlenumLiteEditEntityDataList, KyBaseNetworkNodeLiteEditEntityDataList,
               KyHVACRSysNetworkPlenumLiteEditEntityData, KyZAMModuleType::HVACRObjects,
               KyHVACRItemType::PlenumLiteEdit> {};
static_assert(sizeof(KyHVACRSysNetworkPlenumLiteEditEntityDataList) == 72);
