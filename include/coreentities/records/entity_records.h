#pragma once

#include <coreentities/common/enumerations.h>
#include <coreentities/records/record.h>

#include <cstddef>
#include <cstdint>

// The blocks that the base entities put in front of a derived entity's own. A record never sets geometry or a link:
// fields marked "out" are filled for the host and ignored when the record is applied. A zero handle changes nothing.

struct KyBaseEntityData {
  KY_BLOCK_HEAD(KyBaseEntityData);
  KyFlag isBeingEdited;  ///< Tells the host that a command is editing the entity's outline.
  KyXYZ location;        ///< out; in world coordinates
  KyXYZ axis;            ///< out
  std::uint64_t levelHandle;
  std::uint64_t topLevelHandle;  ///< out
  KyXYZ referenceDirection;      ///< out
  double relativeElevation;      ///< out; above the level
  std::uint64_t layerHandle;
  KyFlag isVisible;  ///< out; set in every default record
};
static_assert(sizeof(KyBaseEntityData) == 120 && offsetof(KyBaseEntityData, isBeingEdited) == 5);
static_assert(offsetof(KyBaseEntityData, levelHandle) == 56 && offsetof(KyBaseEntityData, layerHandle) == 104);
static_assert(offsetof(KyBaseEntityData, isVisible) == 112);

struct KyBaseNetworkElementEntityData {
  KY_BLOCK_HEAD(KyBaseNetworkElementEntityData);
  NetworkType networkType;
  KyText networkName;
};
static_assert(sizeof(KyBaseNetworkElementEntityData) == 520);
static_assert(offsetof(KyBaseNetworkElementEntityData, networkType) == 5);
static_assert(offsetof(KyBaseNetworkElementEntityData, networkName) == 6);

struct KyBasePipeChainEntityData {
  KY_BLOCK_HEAD(KyBasePipeChainEntityData);
  std::int64_t componentKey;
  std::uint64_t startLevelHandle;  ///< out
  std::uint64_t startNodeHandle;   ///< out
  std::int32_t startNodeNumber;    ///< out
  std::uint64_t endLevelHandle;    ///< out
  std::uint64_t endNodeHandle;     ///< out
  std::int32_t endNodeNumber;      ///< out
  PipeLocationLine locationLine;
  // out, from here on
  PipeSectionShape sectionShape;
  KyFlag isUserForcedDimensions;
  double firstDimension;
  double secondDimension;
  double userForcedFirstDimension;
  double userForcedSecondDimension;
  double length;
  KyXYZ startPoint;
  KyXYZ endPoint;
  std::uint32_t pointCount;
  std::uint32_t guestCount;
  std::uint8_t reserved[16];
};
static_assert(offsetof(KyBasePipeChainEntityData, componentKey) == 8);
static_assert(offsetof(KyBasePipeChainEntityData, startNodeNumber) == 32);
static_assert(offsetof(KyBasePipeChainEntityData, endNodeNumber) == 56);
static_assert(offsetof(KyBasePipeChainEntityData, locationLine) == 60);

/// All out.
struct KyBasePipeChainGuestEntityData {
  KY_BLOCK_HEAD(KyBasePipeChainGuestEntityData);
  PipeSectionShape hostShape;
  std::uint64_t hostChainHandle;
  std::uint64_t hostSegmentIndex;
  KyXYZ positionOnAxis;
  double hostFirstDimension;
  double hostSecondDimension;
  std::uint8_t reserved[8];
};

/// All out.
struct KyBaseNetworkNodeEntityData {
  KY_BLOCK_HEAD(KyBaseNetworkNodeEntityData);
  std::int32_t nodeNumber;
  std::uint8_t reserved[4];
};

/// All out.
struct KyBasePipeChainJunctionEntityData {
  KY_BLOCK_HEAD(KyBasePipeChainJunctionEntityData);
  KyFlag isBondedToPipes;
  std::uint32_t linkedChainCount;
  std::uint8_t reserved[28];
};

/// All out.
struct KyBaseNetworkAdvancedNodeEntityData {
  KY_BLOCK_HEAD(KyBaseNetworkAdvancedNodeEntityData);
  std::uint32_t outletCount;
  std::uint32_t linkedChainCount;
  std::uint8_t reserved[24];
};

/// All out.
struct KyBaseNetworkLeafNodeEntityData {
  KY_BLOCK_HEAD(KyBaseNetworkLeafNodeEntityData);
  PipeSectionShape outletShape;
  KyFlag linkedOnFirstPoint;
  std::uint64_t linkedChainHandle;
  double outletFirstDimension;
  double outletSecondDimension;
};

struct KyBaseRoomEntityData {
  KY_BLOCK_HEAD(KyBaseRoomEntityData);
  std::int64_t appRoomKey;
  KyFlag useDefNetHeight;  ///< The room is as high as its level allows.
  double netHeight;
  double netArea;    ///< out
  double netVolume;  ///< out
  std::uint8_t reserved[16];
};
static_assert(offsetof(KyBaseRoomEntityData, appRoomKey) == 8 && offsetof(KyBaseRoomEntityData, useDefNetHeight) == 16);
static_assert(offsetof(KyBaseRoomEntityData, netHeight) == 24);

struct KyBaseEntityDataList : KyRecord<KyBaseEntityDataList, KyItemDataList, KyBaseEntityData> {};
static_assert(sizeof(KyBaseEntityDataList) == 160);

struct KyBaseNetworkElementEntityDataList
    : KyRecord<KyBaseNetworkElementEntityDataList, KyBaseEntityDataList, KyBaseNetworkElementEntityData> {};
static_assert(sizeof(KyBaseNetworkElementEntityDataList) == 680);

struct KyBasePipeChainEntityDataList
    : KyRecord<KyBasePipeChainEntityDataList, KyBaseNetworkElementEntityDataList, KyBasePipeChainEntityData> {};
static_assert(sizeof(KyBasePipeChainEntityDataList) == 856);

struct KyBasePipeChainGuestEntityDataList
    : KyRecord<KyBasePipeChainGuestEntityDataList, KyBaseNetworkElementEntityDataList, KyBasePipeChainGuestEntityData> {
};
static_assert(sizeof(KyBasePipeChainGuestEntityDataList) == 752);

struct KyBaseNetworkNodeEntityDataList
    : KyRecord<KyBaseNetworkNodeEntityDataList, KyBaseNetworkElementEntityDataList, KyBaseNetworkNodeEntityData> {};
static_assert(sizeof(KyBaseNetworkNodeEntityDataList) == 696);

struct KyBasePipeChainJunctionEntityDataList
    : KyRecord<KyBasePipeChainJunctionEntityDataList, KyBaseNetworkNodeEntityDataList,
               KyBasePipeChainJunctionEntityData> {};
static_assert(sizeof(KyBasePipeChainJunctionEntityDataList) == 736);

struct KyBaseNetworkAdvancedNodeEntityDataList
    : KyRecord<KyBaseNetworkAdvancedNodeEntityDataList, KyBaseNetworkNodeEntityDataList,
               KyBaseNetworkAdvancedNodeEntityData> {};
static_assert(sizeof(KyBaseNetworkAdvancedNodeEntityDataList) == 736);

struct KyBaseNetworkLeafNodeEntityDataList
    : KyRecord<KyBaseNetworkLeafNodeEntityDataList, KyBaseNetworkNodeEntityDataList, KyBaseNetworkLeafNodeEntityData> {
};
static_assert(sizeof(KyBaseNetworkLeafNodeEntityDataList) == 728);

struct KyBaseRoomEntityDataList : KyRecord<KyBaseRoomEntityDataList, KyBaseEntityDataList, KyBaseRoomEntityData> {};
static_assert(sizeof(KyBaseRoomEntityDataList) == 224);
