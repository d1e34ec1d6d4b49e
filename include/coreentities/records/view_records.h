#pragma once

#include <coreentities/common/enumerations.h>
#include <coreentities/records/item_types.h>
#include <coreentities/records/record.h>

#include <cstddef>
#include <cstdint>

/// An increment or a grid major of 0 keeps the current one.
struct KyBaseViewportObjectData {
  KY_BLOCK_HEAD(KyBaseViewportObjectData);
  std::uint8_t reserved;
  KyFlag gridOn;
  double gridIncrementX;
  double gridIncrementY;
  std::uint16_t gridMajor;
  KyFlag snapOn;
  double snapIncrementX;
  double snapIncrementY;
  std::uint8_t spare;
};
static_assert(offsetof(KyBaseViewportObjectData, gridOn) == 6 && offsetof(KyBaseViewportObjectData, gridMajor) == 24);
static_assert(offsetof(KyBaseViewportObjectData, snapOn) == 26 && offsetof(KyBaseViewportObjectData, spare) == 48);

/// The header's child is the viewport's `KyBaseViewportExtDicObjectDataList`.
struct KyBaseViewportObjectDataList : KyRecord<KyBaseViewportObjectDataList, KyItemDataList, KyBaseViewportObjectData,
                                               KyZAMModuleType::BaseObjects, KyBaseItemType::Viewport> {};

struct KyBaseViewportExtDicObjectData {
  KY_BLOCK_HEAD(KyBaseViewportExtDicObjectData);
  KyText viewName;
  ViewType viewType;  ///< The type and the section are fixed when the viewport is made.
  std::uint64_t sectionHandle;
  KyFlag enableLevelsOffset;  ///< Shows the levels pulled apart, with `levelsOffset` between them.
  double levelsOffset;
};
static_assert(offsetof(KyBaseViewportExtDicObjectData, viewName) == 6);
static_assert(offsetof(KyBaseViewportExtDicObjectData, viewType) == 518);
static_assert(offsetof(KyBaseViewportExtDicObjectData, sectionHandle) == 520);

struct KyBaseViewportExtDicObjectDataList
    : KyRecord<KyBaseViewportExtDicObjectDataList, KyItemDataList, KyBaseViewportExtDicObjectData,
               KyZAMModuleType::BaseObjects, KyBaseItemType::ViewportExtDic> {};

/// The camera and the user coordinate system of a view.
struct KyBaseViewParamsObjectData {
  KY_BLOCK_HEAD(KyBaseViewParamsObjectData);
  KyXYZ target;
  KyXYZ viewDirection;
  KyXYZ upVector;
  KyFlag frontClipOn;
  double frontClipDistance;
  KyFlag backClipOn;
  double backClipDistance;
  KyXYZ ucsOrigin;
  KyXYZ ucsXAxis;
  KyXYZ ucsYAxis;
};
static_assert(offsetof(KyBaseViewParamsObjectData, target) == 8 &&
              offsetof(KyBaseViewParamsObjectData, frontClipOn) == 80);
static_assert(offsetof(KyBaseViewParamsObjectData, backClipOn) == 96 &&
              offsetof(KyBaseViewParamsObjectData, ucsOrigin) == 112);

struct KyBaseViewParamsObjectDataList
    : KyRecord<KyBaseViewParamsObjectDataList, KyItemDataList, KyBaseViewParamsObjectData, KyZAMModuleType::BaseObjects,
               KyBaseItemType::ViewParams> {};

/// What the host's dialog is asked when something is to move up or down.
struct KyVerticalMoveEntitiesParamData {
  KY_BLOCK_HEAD(KyVerticalMoveEntitiesParamData);
  KyFlag offersAbsoluteValue;
  KyFlag isAbsoluteValue;  ///< `value` is an elevation, not a distance.
  double currentElevation;
  double value;
};
static_assert(offsetof(KyVerticalMoveEntitiesParamData, offersAbsoluteValue) == 5);
static_assert(offsetof(KyVerticalMoveEntitiesParamData, value) == 16);

struct KyVerticalMoveEntitiesParamDataList
    : KyRecord<KyVerticalMoveEntitiesParamDataList, KyItemDataList, KyVerticalMoveEntitiesParamData,
               KyZAMModuleType::BaseObjects, KyBaseItemType::VerticalMoveParams> {};
