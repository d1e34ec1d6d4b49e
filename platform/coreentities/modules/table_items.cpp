#include "platform/coreentities/modules/table_items.h"

#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/viewport_table.h>

#include "platform/coreentities/records/record_values.h"

namespace coreentities {
namespace {

constexpr int kCircleSides = 1000;
/// Shaded with edges, so that ducts look solid.
constexpr int kSolidRenderMode = 5;

/// Null for handle 0.
KyBaseLevelObjectPtr openNeighbour(const KyDbDatabase& database, std::uint64_t handle) {
  auto level = database.getOdDbObjectId(handle).openAs<KyBaseLevelObject>();
  if (handle != 0 && !level) throw OdError(OdResult::kInvalidInput, u"The new level's neighbour is no level");
  return level;
}

void putOnTop(KyBaseLevelObject& level, const KyBaseLevelObject& top) {
  level.setPreviousLevelId(top.objectId());
  level.setElevation(top.elevation() + top.height());
  if (level.floorWidth() == 0.0) level.setFloorWidth(top.ceilingWidth());
}

void putBetween(KyBaseLevelObject& level, const KyBaseLevelObject* below, const KyBaseLevelObject* above) {
  if (below && above && below->nextLevelId() != above->objectId()) {
    throw OdError(OdResult::kInvalidInput, u"The new level's neighbours do not lie on each other");
  }
  level.setPreviousLevelId(below ? below->objectId() : above->previousLevelId());
  level.setNextLevelId(above ? above->objectId() : below->nextLevelId());
}

bool isReserved(const OdDbLayerTableRecord& layer) {
  return layer.getName().find(kReservedLayerMark) != OdString::npos;
}

/// The system finds its own layers by their names.
bool mayBeRenamed(const OdDbLayerTableRecord& layer) { return layer.getName() != u"0" && !isReserved(layer); }

KyColor colorOf(const OdDbLayerTableRecord& layer) {
  return makeColor(layer.color().red(), layer.color().green(), layer.color().blue(), layer.transparency().alpha());
}

const KyBaseViewportExtDicObjectDataList* extensionRecordOf(const KyBaseViewportObjectDataList& record) {
  return *recordsOf<KyBaseViewportExtDicObjectDataList>(record.childs).begin();
}

OdGeVector2d incrementsOr(const OdGeVector2d& current, double x, double y) {
  return {sizeOr(current.x, x, u"grid or snap increment"), sizeOr(current.y, y, u"grid or snap increment")};
}

KyBaseViewportExtDicObjectData checkedExtensionOf(const KyBaseViewportObjectDataList& record) {
  const auto* extension = extensionRecordOf(record);
  const KyBaseViewportExtDicObjectData data = extension ? extension->data : KyBaseViewportExtDicObjectData();
  nonNegativeValue(data.levelsOffset, u"levels offset");
  if (data.viewType > ViewType::View3D) throw OdError(OdResult::kInvalidInput, u"The view type is unknown");
  return data;
}

}  // namespace

OdDbObjectPtr createLevel(KyDbDatabase& database, const KyBaseLevelObjectDataList& record) {
  const OdDbObjectIdArray stack = database.kyGetSortedLevelIds();
  const auto level = KyBaseLevelObject::createObject();
  level->setName(OdString::format(u"Level %d", static_cast<int>(stack.size()) + 1));
  level->kySetItemData(&record);

  const auto below = openNeighbour(database, record.data.previousLevelHandle);
  const auto above = openNeighbour(database, record.data.nextLevelHandle);
  if (below || above) {
    putBetween(*level, below, above);
  } else if (!stack.isEmpty()) {
    putOnTop(*level, *stack.back().openAs<KyBaseLevelObject>());
  }

  const KyBaseLevelsStoreObjectPtr store = database.kyGetLevelsStoreDictionaryId().safeOpenObject(OdDb::kForWrite);
  store->add(level);
  if (!store->currentLevelId().isValid()) store->setCurrentLevelId(level->objectId());
  return level;
}

OdDbObjectPtr createLayer(KyDbDatabase& database, const KyBaseLayerObjectDataList& record) {
  const auto layer = OdDbLayerTableRecord::createObject();
  applyRecord(*layer, record);
  OdDbLayerTablePtr(database.getLayerTableId().safeOpenObject(OdDb::kForWrite))->add(layer);
  return layer;
}

void fillRecord(const OdDbLayerTableRecord& layer, KyBaseLayerObjectDataList& record) {
  record.objectHandle = layer.getDbHandle();
  KyBaseLayerObjectData& data = record.data;
  base::copyText(data.name, layer.getName());
  data.color = colorOf(layer);
  data.lineWeight = layer.lineWeight();
  data.isOff = layer.isOff();
  data.isFrozen = layer.isFrozen();
  data.isLocked = layer.isLocked();
  data.isInUse = layer.isInUse();
  data.isReserved = isReserved(layer);
}

void applyRecord(OdDbLayerTableRecord& layer, const KyBaseLayerObjectDataList& record) {
  const KyBaseLayerObjectData& data = record.data;
  if (const OdString name = base::textOf(data.name);
      !name.isEmpty() && name != layer.getName() && mayBeRenamed(layer)) {
    layer.setName(name);
  }
  // A palette colour stays one while the host sends back what it was given: the foreground must keep its contrast.
  if (const auto color = OdCmColor::fromRgb(data.color); color.rgb() != layer.color().rgb()) layer.setColor(color);
  layer.setLineWeight(static_cast<OdDb::LineWeight>(data.lineWeight));
  layer.setIsOff(data.isOff);
  layer.setIsFrozen(data.isFrozen);
  layer.setIsLocked(data.isLocked);
}

OdDbObjectPtr createViewport(KyDbDatabase& database, const KyBaseViewportObjectDataList& record) {
  const KyBaseViewportExtDicObjectData view = checkedExtensionOf(record);
  const OdDbObjectId sectionId = database.getOdDbObjectId(view.sectionHandle);
  if (view.viewType == ViewType::Section && !sectionId.isValid()) {
    throw OdError(OdResult::kInvalidInput, u"A section view needs its section");
  }

  const auto viewport = OdDbViewportTableRecord::createObject();
  viewport->setName(viewportActiveNameStr);
  viewport->setCircleSides(kCircleSides);
  if (view.viewType == ViewType::View3D) viewport->setRenderMode(kSolidRenderMode);
  applyRecord(*viewport, record);
  OdDbViewportTablePtr(database.getViewportTableId().safeOpenObject(OdDb::kForWrite))->add(viewport);

  const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(viewport, OdDb::kForWrite, /*create=*/true);
  extension->setViewType(view.viewType);
  extension->setSectionId(sectionId);
  extension->kySetItemData(extensionRecordOf(record));
  return viewport;
}

void fillRecord(const OdDbViewportTableRecord& viewport, KyBaseViewportObjectDataList& record) {
  record.objectHandle = viewport.getDbHandle();
  KyBaseViewportObjectData& data = record.data;
  data.gridOn = viewport.gridEnabled();
  data.gridIncrementX = viewport.gridIncrements().x;
  data.gridIncrementY = viewport.gridIncrements().y;
  data.gridMajor = static_cast<std::uint16_t>(viewport.gridMajor());
  data.snapOn = viewport.snapEnabled();
  data.snapIncrementX = viewport.snapIncrements().x;
  data.snapIncrementY = viewport.snapIncrements().y;
  if (const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(&viewport)) {
    for (KyItemDataList* child : recordsOf(record.childs)) extension->kyFillItemData(child);
  }
}

void applyRecord(OdDbViewportTableRecord& viewport, const KyBaseViewportObjectDataList& record) {
  const KyBaseViewportObjectData& data = record.data;
  const OdGeVector2d grid = incrementsOr(viewport.gridIncrements(), data.gridIncrementX, data.gridIncrementY);
  const OdGeVector2d snap = incrementsOr(viewport.snapIncrements(), data.snapIncrementX, data.snapIncrementY);
  const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(&viewport, OdDb::kForWrite);
  if (extension) extension->kySetItemData(extensionRecordOf(record));

  viewport.setGridEnabled(data.gridOn);
  viewport.setGridIncrements(grid);
  if (data.gridMajor > 0) viewport.setGridMajor(data.gridMajor);
  viewport.setSnapEnabled(data.snapOn);
  viewport.setSnapIncrements(snap);
}

}  // namespace coreentities
