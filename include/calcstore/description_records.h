#pragma once

// The system in the designer's terms, which the reports join to the results.

#include <base/export.h>

#include <cstdint>
#include <string>

// A storey of the building.
struct DUCT_API SDRLevel {
  std::uint64_t ID = 0;
  std::u16string Name;

  bool operator==(const SDRLevel&) const = default;
};

// A room that diffusers serve.
struct DUCT_API SDRRoom {
  std::uint64_t ID = 0;
  std::u16string Name;

  bool operator==(const SDRRoom&) const = default;
};

// The name of a network.
struct DUCT_API SDRNetwork {
  std::uint64_t ID = 0;
  std::u16string Name;

  bool operator==(const SDRNetwork&) const = default;
};

// The fan of a network.
struct DUCT_API SDRFan {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::u16string Description;

  bool operator==(const SDRFan&) const = default;
};

// A duct product from an archive: its range of sections, its material and its insulation.
struct DUCT_API SDRDuctComponent {
  std::uint64_t ID = 0;
  std::int32_t Number = 0;
  bool IsUserArchive = false;
  std::uint64_t ArchID = 0;
  std::u16string BrandSeriesModel;
  std::u16string Description;
  std::uint8_t SectionShape = 0;
  double SectionFirstDimensionMinValue = 0.0;
  double SectionFirstDimensionMaxValue = 0.0;
  double SectionSecondDimensionMinValue = 0.0;
  double SectionSecondDimensionMaxValue = 0.0;
  bool IsFlexible = false;
  bool IsSupportMaterialUserArchive = false;
  std::uint64_t SupportMaterialArchID = 0;
  std::u16string SupportMaterialName;
  double SupportMaterialDensity = 0.0;
  double SupportRoughness = 0.0;
  double SupportThickness = 0.0;
  bool IsPreInsulated = false;
  bool IsInsulatorUserArchive = false;
  std::uint64_t InsulatorArchID = 0;
  double InsulatorThickness = 0.0;
  std::u16string InsulatorName;
  double InsulatorConductivity = 0.0;

  bool operator==(const SDRDuctComponent&) const = default;
};

// What the designer chose for a duct chain. ID is that of its NSLLinkChainInput.
struct DUCT_API SDRDuct {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  bool IsUserForcedDimensions = false;
  std::uint64_t AppComponentID = 0;  // An SDRDuctComponent.
  std::uint64_t Node0LevelID = 0;
  std::uint64_t Node1LevelID = 0;

  bool operator==(const SDRDuct&) const = default;
};

// A local loss that a duct has from a fitting in the drawing.
struct DUCT_API SDRGraphicalDuctLocalLoss {
  std::uint64_t NetworkID = 0;
  std::uint64_t ChainID = 0;
  std::uint64_t DuctID = 0;
  std::uint64_t ID = 0;
  std::uint8_t SourceType = 0;
  std::uint8_t DuctFittingType = 0;
  bool IsEnabled = false;
  bool IsManualOverride = false;
  bool IsUserArchive = false;
  std::uint64_t FittingFamilyID = 0;
  std::uint64_t FittingID = 0;
  std::uint8_t FittingType = 0;
  std::u16string Code;
  std::u16string Description;
  double Value = 0.0;

  bool operator==(const SDRGraphicalDuctLocalLoss&) const = default;
};

// A local loss that the designer picked for a duct from a table.
struct DUCT_API SDRTabularDuctLocalLoss {
  std::uint64_t NetworkID = 0;
  std::uint64_t ChainID = 0;
  std::uint64_t DuctID = 0;
  std::uint64_t ID = 0;
  bool IsUserArchive = false;
  std::uint64_t FittingFamilyID = 0;
  std::uint64_t FittingID = 0;
  std::uint8_t FittingType = 0;
  std::u16string Code;
  std::u16string Description;
  double Value = 0.0;

  bool operator==(const SDRTabularDuctLocalLoss&) const = default;
};

// A diffuser product from an archive.
struct DUCT_API SDRDiffuserComponent {
  std::uint64_t ID = 0;
  std::int32_t Number = 0;
  bool IsUserArchive = false;
  std::uint64_t ArchID = 0;
  std::u16string BrandSeriesModel;
  std::u16string Description;
  std::uint8_t OutletShape = 0;
  double OutletFirstDimension = 0.0;
  double OutletSecondDimension = 0.0;
  std::u16string ImagePath;

  bool operator==(const SDRDiffuserComponent&) const = default;
};

// A diffuser in a network. ID is that of its NSLNodeInput.
struct DUCT_API SDRDiffuser {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::uint64_t AppComponentID = 0;  // An SDRDiffuserComponent.
  std::uint64_t LevelID = 0;
  std::uint64_t RoomID = 0;

  bool operator==(const SDRDiffuser&) const = default;
};

// A plenum in a network.
struct DUCT_API SDRPlenum {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::u16string Description;
  double Side1 = 0.0;
  double Side2 = 0.0;
  double Depth = 0.0;
  std::uint16_t BranchesCount = 0;

  bool operator==(const SDRPlenum&) const = default;
};

// Settings kept for the host. They survive the clearing of the store.
struct DUCT_API SDRSettings {
  std::uint64_t ID = 0;
  std::uint64_t NetworkID = 0;
  std::int8_t BalancingMode = 0;
  double ImposedPressureDropFlowRateBalancing = 0.0;
  std::int8_t RoundingMode = 0;
  std::int8_t ShutterResetOption = 0;
  std::int8_t ComputeResetOption = 0;

  bool operator==(const SDRSettings&) const = default;
};
