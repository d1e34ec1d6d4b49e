#pragma once

#include <cstdint>

// The codes that records, drawing files and hosts share. Their values are fixed.

/// Names a module. A logic module has the type of its objects module with `kLogicModuleBit` set.
enum class KyZAMModuleType : std::uint8_t {
  None = 0,
  BaseObjects = 1,
  HVACRObjects = 4,
  BaseLogic = 129,
  HVACRLogic = 132,
};

inline constexpr std::uint8_t kLogicModuleBit = 0x80;

constexpr KyZAMModuleType logicModuleOf(KyZAMModuleType type) {
  return static_cast<KyZAMModuleType>(static_cast<std::uint8_t>(type) | kLogicModuleBit);
}

constexpr KyZAMModuleType objectsModuleOf(KyZAMModuleType type) {
  return static_cast<KyZAMModuleType>(static_cast<std::uint8_t>(type) & ~kLogicModuleBit);
}

/// `None` matches any network. A return network is also called an extraction network.
enum class NetworkType : std::uint8_t { None = 0, Supply = 1, Return = 2 };

/// The first dimension of a circular section is its diameter; only a rectangle has a second one.
enum class PipeSectionShape : std::uint8_t { Unknown = 0, Circular = 1, Rectangular = 2 };

/// The line of a duct that its stored points lie on: a 3 by 3 grid over the section, row by row.
enum class PipeLocationLine : std::uint8_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  Middle = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

enum class PipeSizingConstraints : std::uint8_t { Unknown = 0, Value = 1, Range = 2, ToPrevious = 3 };

enum class ViewType : std::uint8_t { Level = 0, Section = 1, View3D = 2 };

enum class KyBackgroundsVisibility : std::uint8_t { Erased = 0, Present = 1 };

enum class LegendEntityType : std::uint8_t { Label = 0, Table = 1 };

enum class LegendLabelStatus : std::uint8_t { None = 0, Created = 1, RemovedByUser = 2 };

enum class LegendTablePart : std::uint8_t { Title = 0, Header = 1, Data = 2 };

enum class KyLegendBoxShapes : std::uint8_t {
  None = 0,
  Square = 1,
  Circle = 2,
  Diamond = 3,
  Triangle = 4,
  Hexagon = 5
};

/// The bit, modulo 64, that switches an entity's snap points on in the snap mask of its module.
enum class KyOSnapEntityType : std::uint8_t {
  Plain = 1,  ///< In the base objects' mask. The others are in the HVACR mask.
  StartNode = 1,
  DuctChain = 2,
  Junction = 3,
  AirDiffuser = 4,
  Fan = 5,
  Plenum = 6,
  ChainDiffuser = 7,
  InLineTool = 8,
  Room = 9,
  Blockage = 16,
  Unspecified = 255,
};

/// A bit mask: which user settings `resetProperties` drops.
enum class KyResetPropertyCategory : std::int32_t { Nothing = 0, SizingLimits = 1, All = -1 };

constexpr bool includesCategory(KyResetPropertyCategory mask, KyResetPropertyCategory category) {
  return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(category)) != 0;
}

enum class KyDxfExportResult : std::uint8_t { Done = 0, NotHandled = 1, ClippedAway = 2 };
