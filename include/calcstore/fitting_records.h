#pragma once

// What the calculation of fitting losses is given and what it finds. A NaN comes back from the store as 0.

#include <base/export.h>
#include <base/numbers.h>
#include <calcstore/codes.h>

#include <cstdint>
#include <string>

namespace calcstore {

// No fitting family, or no entry of the fitting database.
inline constexpr std::uint64_t kNoFittingId = ~std::uint64_t{0};

}  // namespace calcstore

// The fitting family that the network with this ID uses for each kind of fitting.
struct DUCT_API FTGFittingTypesInput {
  std::uint64_t ID = 0;
  std::uint64_t SupplyElbow = calcstore::kNoFittingId;
  std::uint64_t SupplyTJunctionBranch = calcstore::kNoFittingId;
  std::uint64_t SupplyTJunctionDivergences = calcstore::kNoFittingId;
  std::uint64_t SupplyXJunction = calcstore::kNoFittingId;
  std::uint64_t SupplyReduction = calcstore::kNoFittingId;
  std::uint64_t SupplyEnlargement = calcstore::kNoFittingId;
  std::uint64_t ExtractionElbow = calcstore::kNoFittingId;
  std::uint64_t ExtractionTJunctionBranch = calcstore::kNoFittingId;
  std::uint64_t ExtractionTJunctionDivergences = calcstore::kNoFittingId;
  std::uint64_t ExtractionXJunction = calcstore::kNoFittingId;
  std::uint64_t ExtractionReduction = calcstore::kNoFittingId;
  std::uint64_t ExtractionEnlargement = calcstore::kNoFittingId;

  bool operator==(const FTGFittingTypesInput&) const = default;
};

// A fitting. ID is that of its node.
struct DUCT_API FTGFittingInput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::int8_t SourceType = 0;    // KY_FITTING_SOURCE_TYPE_*
  std::uint8_t NetworkType = 0;  // KY_DUCT_FITTING_NETWORK_TYPE_*
  double RatioCurvatureRadius = base::kNotSet;
  double TransitionLength = base::kNotSet;
  std::uint8_t PrevFittingType = 0;

  bool operator==(const FTGFittingInput&) const = default;
};

// What a fitting was found to be.
struct DUCT_API FTGFittingOutput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::int8_t FittingType = 0;
  double ElbowAngle = 0.0;
  std::uint8_t Result = 0;
  bool FittingTypeChanged = false;  // For the calculation alone: neither written nor read by the store.

  bool operator==(const FTGFittingOutput&) const = default;
};

// A duct where it meets a fitting. ID is that of its link.
struct DUCT_API FTGDuctInput {
  std::uint64_t NetworkID = 0;
  std::uint64_t FittingID = 0;
  std::uint64_t ID = 0;
  double DirectionX = 0.0;
  double DirectionY = 0.0;
  double DirectionZ = 0.0;
  bool Orientation = false;
  double ShapeReferenceX = 0.0;
  double ShapeReferenceY = 0.0;
  double ShapeReferenceZ = 0.0;
  std::uint8_t PrevDuctFittingType = 0;
  bool IsEnabled = true;
  bool IsManualOverride = false;
  double CValue = 0.0;

  bool operator==(const FTGDuctInput&) const = default;
};

// The loss coefficient of a duct at a fitting, and the entry of the fitting database that gave it.
struct DUCT_API FTGDuctOutput {
  std::uint64_t NetworkID = 0;
  std::uint64_t FittingID = 0;
  std::uint64_t ID = 0;
  std::int8_t DuctFittingType = 0;
  std::int8_t ElbowSide = 0;
  double ElbowAngle = 0.0;
  std::uint64_t ASHRAEFamilyID = calcstore::kNoFittingId;
  std::uint64_t ASHRAEID = calcstore::kNoFittingId;
  std::uint8_t ASHRAEFittingType = 0;
  std::u16string ASHRAECode;
  std::u16string ASHRAEDescription;
  double CValue = 0.0;

  bool operator==(const FTGDuctOutput&) const = default;
};
