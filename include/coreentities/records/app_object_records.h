#pragma once

#include <coreentities/common/enumerations.h>
#include <coreentities/records/item_types.h>
#include <coreentities/records/record.h>

#include <cstddef>
#include <cstdint>

// The project data that the host supplies: catalogue items, application rooms and the document that holds them.

struct KyBaseAppObjData {
  KY_BLOCK_HEAD(KyBaseAppObjData);
  std::int64_t key;      ///< What entities name the item by.
  std::uint32_t number;  ///< Its place in the host's list.
  KyText name;
  KyText description;
};
static_assert(offsetof(KyBaseAppObjData, key) == 8 && offsetof(KyBaseAppObjData, number) == 16);
static_assert(offsetof(KyBaseAppObjData, name) == 20 && offsetof(KyBaseAppObjData, description) == 532);

struct KyBaseAppObjDataList : KyRecord<KyBaseAppObjDataList, KyItemDataList, KyBaseAppObjData> {};
static_assert(sizeof(KyBaseAppObjDataList) == 1088);

struct KyBasePipeAppObjData {
  KY_BLOCK_HEAD(KyBasePipeAppObjData);
  KyFlag isUserArchive;
  PipeSectionShape sectionShape;
  KyFlag isFlexible;
  KyFlag hasInsulation;
  KyFlag isInsulationUserArchive;
  std::int64_t archiveId;
  double firstDimension;
  double secondDimension;
  double minFirstDimension;
  double maxFirstDimension;
  double minSecondDimension;
  double maxSecondDimension;
  std::int64_t materialArchiveId;
  double materialDensity;
  double materialRoughness;
  double materialThickness;
  std::int64_t insulationArchiveId;
  double insulationThickness;
  double insulationConductivity;
  KyText brandSeriesModel;
  KyText materialName;
  KyText insulationName;
};
static_assert(offsetof(KyBasePipeAppObjData, isInsulationUserArchive) == 9);
static_assert(offsetof(KyBasePipeAppObjData, archiveId) == 16 &&
              offsetof(KyBasePipeAppObjData, materialArchiveId) == 72);
static_assert(offsetof(KyBasePipeAppObjData, insulationArchiveId) == 104);
static_assert(offsetof(KyBasePipeAppObjData, brandSeriesModel) == 128);

struct KyBasePipeAppObjDataList : KyRecord<KyBasePipeAppObjDataList, KyBaseAppObjDataList, KyBasePipeAppObjData> {};
static_assert(sizeof(KyBasePipeAppObjDataList) == 2752);

struct KyBaseRoomAppObjData {
  KY_BLOCK_HEAD(KyBaseRoomAppObjData);
  KyText zoneName;
  std::uint64_t roomHandle;  ///< The room entity that shows this room, or 0. Filled, never applied.
  std::uint8_t reserved[8];
};
static_assert(offsetof(KyBaseRoomAppObjData, zoneName) == 6 && offsetof(KyBaseRoomAppObjData, roomHandle) == 520);

struct KyBaseRoomAppObjDataList : KyRecord<KyBaseRoomAppObjDataList, KyBaseAppObjDataList, KyBaseRoomAppObjData> {};
static_assert(sizeof(KyBaseRoomAppObjDataList) == 1624);

struct KyBaseAppObjDocumentData {
  KY_BLOCK_HEAD(KyBaseAppObjDocumentData);
  double curveAngleThreshold;      ///< In radians. Anything but an acute angle keeps the current one.
  KyItemDataList* pipeComponents;  ///< Records derived from `KyBasePipeAppObjDataList`.
  KyItemDataList* rooms;           ///< Records derived from `KyBaseRoomAppObjDataList`.
};
static_assert(sizeof(KyBaseAppObjDocumentData) == 32 && offsetof(KyBaseAppObjDocumentData, pipeComponents) == 16);

struct KyBaseAppObjDocumentDataList
    : KyRecord<KyBaseAppObjDocumentDataList, KyItemDataList, KyBaseAppObjDocumentData, KyZAMModuleType::BaseObjects,
               KyBaseItemType::AppObjDocument, &KyBaseAppObjDocumentData::pipeComponents,
               &KyBaseAppObjDocumentData::rooms> {};

/// An application room and the room entity that shows it.
struct KyBaseRoomAppObjsRoomIGRelationshipsData {
  KY_BLOCK_HEAD(KyBaseRoomAppObjsRoomIGRelationshipsData);
  std::int64_t appRoomKey;
  std::uint64_t roomHandle;
};

struct KyBaseRoomAppObjsRoomIGRelationshipsDataList
    : KyRecord<KyBaseRoomAppObjsRoomIGRelationshipsDataList, KyItemDataList, KyBaseRoomAppObjsRoomIGRelationshipsData,
               KyZAMModuleType::BaseObjects, KyBaseItemType::RoomRelationship> {};
