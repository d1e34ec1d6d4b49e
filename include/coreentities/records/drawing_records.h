#pragma once

#include <coreentities/common/constants.h>
#include <coreentities/records/item_types.h>
#include <coreentities/records/record.h>

#include <cstddef>
#include <cstdint>

// The records of what a drawing holds once or in tables: settings, levels and layers.
// Fields marked "out" are filled for the host and ignored when the record is applied.

struct KyBaseSettingsObjectData {
  KY_BLOCK_HEAD(KyBaseSettingsObjectData);
  KyFlag lineWeightDisplay;
  KyFlag asSchematicDrawing;
  KyFlag osnapOn;
  KyFlag orthoOn;
  std::uint16_t osnapMode;
  std::uint16_t snapApertureRadius;           ///< In pixels.
  std::int32_t schematicPipeChainLineWeight;  ///< In hundredths of a millimetre.
  double schematicNodeDimension;              ///< Start nodes and fans. 0 keeps the current size.
  double schematicDiffuserDimension;          ///< Junctions, diffusers, tools and blockages; likewise.
  std::uint64_t baseEntityOSnapTypesBitMask;
  std::uint64_t hvacrSystemsEntityOSnapTypesBitMask;
};
static_assert(sizeof(KyBaseSettingsObjectData) == 56);

struct KyBaseSettingsObjectDataList : KyRecord<KyBaseSettingsObjectDataList, KyItemDataList, KyBaseSettingsObjectData,
                                               KyZAMModuleType::BaseObjects, KyBaseItemType::Settings> {};

struct KyBaseLevelObjectData {
  KY_BLOCK_HEAD(KyBaseLevelObjectData);
  KyFlag isCurrent;  ///< out
  KyText name;       ///< Empty keeps the current name.
  /// Where a new level goes: one neighbour is enough. With neither it is put on top of the stack, and takes its
  /// elevation from there. An existing level ignores both.
  std::uint64_t previousLevelHandle;
  std::uint64_t nextLevelHandle;
  double elevation;
  double height;  ///< 0 keeps the current height.
  double floorWidth;
  double ceilingWidth;
  double ucsOriginZOffset;
  double topClippingDistance;  ///< Both are added to the elevation. Two equal ones make the plan show the whole level.
  double bottomClippingDistance;
  std::uint64_t backgroundHandle;  ///< out
};
static_assert(sizeof(KyBaseLevelObjectData) == 600);

struct KyBaseLevelObjectDataList : KyRecord<KyBaseLevelObjectDataList, KyItemDataList, KyBaseLevelObjectData,
                                            KyZAMModuleType::BaseObjects, KyBaseItemType::Level> {};

struct KyBaseLayerObjectData {
  KY_BLOCK_HEAD(KyBaseLayerObjectData);
  KyText name;    ///< Empty keeps the current name. Layer "0" and the reserved layers always keep theirs.
  KyColor color;  ///< Its alpha is the layer's transparency, 255 when it has none; a record sets only the colour.
  std::int32_t lineWeight;  ///< In hundredths of a millimetre.
  KyFlag isOff;
  KyFlag isFrozen;
  KyFlag isLocked;
  KyFlag isInUse;     ///< out
  KyFlag isReserved;  ///< out; one of the layers of the system's own entities
};
static_assert(sizeof(KyBaseLayerObjectData) == 536);

struct KyBaseLayerObjectDataList : KyRecord<KyBaseLayerObjectDataList, KyItemDataList, KyBaseLayerObjectData,
                                            KyZAMModuleType::BaseObjects, KyBaseItemType::Layer> {};
