/*
 * Keeps one label per sub-part and level in step with the elements it describes. A refresh walks
 * the drawing's entities, asks the logic module of each where a label may go, and then creates,
 * updates or erases it by the style in the current layout. Element and label refer to each other:
 * the element records the label's id by level and sub-part, and the label records host, sub-part
 * and level. The two reactor handlers keep that link true when either side is changed or erased,
 * so code that creates a label has to fill in both sides.
 */
#include <cadhost/document/document.h>
#include <cadhost/legends/legend_manager.h>
#include <cadhost/modules/logic_module.h>
#include <coreentities/database/database.h>
#include <coreentities/legends/legend_layout.h>
#include <coreentities/legends/legend_resources.h>
#include <coreentities/modules/interfaces.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/entity.h>

#include "cadhost/document/model_space.h"

namespace {

// A cross-cast from the database object to the interface; null means that the object carries no
// legends, and callers test for it.
const KyLegendEntityInterface* legendOf(const OdDbObject& object) {
  return dynamic_cast<const KyLegendEntityInterface*>(&object);
}

KyLegendEntityInterface* legendOf(OdDbObject& object) { return dynamic_cast<KyLegendEntityInterface*>(&object); }

// The element's own legend interface, opened for write.
KyLegendEntityInterface* writableLegendOf(const OdDbObjectId& id, OdDbObjectPtr& holder) {
  // The returned pointer points into the object that holder keeps open, so holder has to outlive
  // each use of it. Callers declare it just before the call for this reason.
  holder = id.openObject(OdDb::kForWrite);
  return holder ? legendOf(*holder) : nullptr;
}

// Null stands for "no label" here: an element without one gives an invalid id, and the callers
// then create a label or skip the entry.
KyBaseLabelLegendEntityPtr openLabel(const OdDbObjectId& id) {
  return id.isValid() ? id.openAs<KyBaseLabelLegendEntity>(OdDb::kForWrite) : KyBaseLabelLegendEntityPtr();
}

void eraseLabelOf(const OdDbEntity& element, const OdDbObjectId& levelId, std::uint16_t subPart) {
  OdDbObjectPtr holder;
  if (KyLegendEntityInterface* legend = writableLegendOf(element.objectId(), holder)) {
    legend->kyEraseLegendLabel(levelId, subPart);
  }
}

// One sub-part of an element on the current level, as the refresh goes over it.
void refreshSubPart(const OdDbEntity& element, const KyLegendEntityInterface& legend, const KyZAMLogicModule& owner,
                    const KyBaseLegendLayoutAppObj* layout, const OdDbObjectId& levelId, std::uint16_t subPart,
                    bool eligible, bool recreate) {
  // The module fills in both values, and they are used only after it answers kOk. On another
  // answer the sub-part is left as it is, including a label that it may already have.
  OdGePoint3d anchor;
  OdGeVector3d direction;
  if (owner.kyCanHaveLabelLegend(&element, subPart, levelId, anchor, direction) != OdResult::kOk) return;
  const LegendLabelStatus status = legend.kyGetLegendLabelStatus(levelId, subPart);
  // Only a label with status Created is erased. The RemovedByUser status is not touched, so the
  // user's choice outlasts a time in which the sub-part is not eligible.
  if (!eligible) {
    if (status == LegendLabelStatus::Created) eraseLabelOf(element, levelId, subPart);
    return;
  }
  // A label the user removed stays away in an ordinary refresh. With recreate true the same
  // sub-part goes on to the style lookup and gets a label again if a style is found.
  if (!recreate && status == LegendLabelStatus::RemovedByUser) return;
  const auto* item = dynamic_cast<const KyItemInterface*>(&element);
  // The style is chosen by the module and type of the element. With no current layout, or an
  // element that is no KyItemInterface, it is null and an existing label is erased below.
  const KyBaseLegendLabelStyleAppObj* style =
      layout && item ? layout->GetLegendStyleFor(item->kyModuleId(), item->kyItemType()) : nullptr;
  if (style) {
    KyBaseLegendManager::CreateOrUpdateLabelLegend(element, levelId, subPart, anchor, direction, *style);
  } else if (status == LegendLabelStatus::Created) {
    eraseLabelOf(element, levelId, subPart);
  }
}

}  // namespace

void KyBaseLegendManager::CreateOrUpdateLabelLegends(const KyDocument& document, bool recreate) {
  const KyDbDatabase& database = *document.Database();
  const KyBaseLegendLayoutAppObj* layout = database.kyGetCurrentLegendLayout();
  const OdDbObjectId levelId = database.kyGetCurrentLevelId();
  cadhost::forEachEntity(database, [&](const OdDbEntity& entity) {
    const KyZAMLogicModule* owner = KyZAMLogicModule::kyGetLogicModule(&entity);
    const KyLegendEntityInterface* legend = legendOf(entity);
    if (!owner || !legend) return;
    // The index is the sub-part number: three entries make the loop visit sub-parts 0, 1 and 2,
    // and an empty vector means that the element is passed over.
    const std::vector<bool> eligibility = legend->kyGetSubpartLabelEligibility(levelId);
    for (std::uint16_t subPart = 0; subPart < eligibility.size(); ++subPart) {
      refreshSubPart(entity, *legend, *owner, layout, levelId, subPart, eligibility[subPart], recreate);
    }
  });
}

void KyBaseLegendManager::CreateOrUpdateLabelLegend(const OdDbEntity& element, const OdDbObjectId& levelId,
                                                    std::uint16_t subPart, const OdGePoint3d& anchor,
                                                    const OdGeVector3d& direction,
                                                    const KyBaseLegendLabelStyleAppObj& style) {
  const KyLegendEntityInterface* legend = legendOf(element);
  if (!legend) return;
  OdDbDatabase* database = element.database();
  // The element's record decides between update and creation, so a second refresh finds the label
  // made by the first and adds no duplicate.
  KyBaseLabelLegendEntityPtr label = openLabel(legend->kyGetLegendLabelId(levelId, subPart));
  const bool isNew = !label;
  if (isNew) {
    label = KyBaseLabelLegendEntity::createObject();
    label->setDatabaseDefaults(database);
    // The label must be in the database before the element is told of it, since objectId() is what
    // the element records.
    database->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(label.get());
    OdDbObjectPtr holder;
    writableLegendOf(element.objectId(), holder)->kyCreateLegendLabel(label->objectId(), levelId, subPart);
    // These three values lead back from the label to its place in the element. Both reactor
    // handlers read them, so they are set as soon as the label is linked.
    label->setHostId(element.objectId());
    label->setSubPartId(subPart);
    label->setOwnedLevelId(levelId);
  }
  const KyZAMModuleType module = style.moduleType();
  const std::uint16_t component = style.componentType();
  // From here on new and existing labels are treated alike, which is how a changed layout reaches
  // labels already drawn. Layer, leader style and block are looked up by module and component, so
  // they have to be created before this call.
  label->setLayer(KyLayerHelper::GetLegendLabelLayerId(database, module, component), true, false);
  label->setMLeaderStyle(KyMLeaderStyleHelper::GetLegendLabelMLeaderStyleId(database, module, component));
  label->setBlockContentId(KyBlockHelper::GetLegendLabelBlockId(database, module, component, style.boxShape()));
  label->kySetLeaderOn(style.leaderOn());
  label->kyUpdateLegendLabelValue(
      GetLegendLabelValueText(element, levelId, subPart, style.showNames(), style.Properties()));
  // Only a new label is placed. An existing one keeps its position, so a refresh does not undo a
  // move.
  if (isNew) {
    // The direction is the module's: its length is part of the placement.
    const double distance = GetLegendBoxHalfSize(style.boxShape(), style.boxSize()) + style.labelOffset();
    // With a square box of size 2 and an offset of 0.5 the distance is 1.5; an anchor at (10, 0,
    // 0) and a direction of (0, 1, 0) put the block at (10, 1.5, 0).
    label->setBlockPosition(anchor + direction * distance);
    label->setLeaderPoint(anchor);
  }
}

void KyBaseLegendManager::DeleteLabelLegends(const KyDocument& document) {
  const KyDbDatabase& database = *document.Database();
  const OdDbObjectId levelId = database.kyGetCurrentLevelId();
  // The ids are gathered first and erased afterwards, so that the walk does not run over entities
  // that are vanishing under it. Labels of other levels are left alone.
  OdDbObjectIdArray doomed;
  cadhost::forEachEntity(database, [&](const OdDbEntity& entity) {
    const auto label = KyBaseLabelLegendEntity::cast(&entity);
    if (label && label->ownedLevelId() == levelId) doomed.append(entity.objectId());
  });
  for (const OdDbObjectId& id : doomed) id.openObject(OdDb::kForWrite)->erase();
}

OdString KyBaseLegendManager::GetLegendLabelValueText(const OdDbEntity& element, const OdDbObjectId& levelId,
                                                      std::uint16_t subPart, bool showNames,
                                                      const std::vector<std::uint16_t>& properties) {
  const KyLegendEntityInterface* legend = legendOf(element);
  if (!legend) return {};
  OdString text;
  for (const std::uint16_t property : properties) {
    const auto [name, value] = legend->kyGetLegendPropertyValue(LegendEntityType::Label, property, levelId, subPart);
    // An empty value drops the whole line, name included. With names shown, Width = 200, an empty
    // Height and Flow = 50 give "Width : 200", a line break and "Flow : 50".
    if (value.isEmpty()) continue;
    if (!text.isEmpty()) text += u"\n";
    if (showNames) text += name + u" : ";
    text += value;
  }
  return text;
}

void KyBaseLegendManager::kyDbReactorObjectModified(KyDbDatabase*, const OdDbObject* object) {
  if (!object || !dynamic_cast<const KyItemInterface*>(object)) return;
  const KyLegendEntityInterface* legend = legendOf(*object);
  const KyZAMLogicModule* owner = KyZAMLogicModule::kyGetLogicModule(object);
  const OdDbEntityPtr element = OdDbEntity::cast(object);
  if (!legend || !owner || !element) return;
  for (const OdDbObjectId& id : legend->kyGetLegendLabelIds()) {
    const KyBaseLabelLegendEntityPtr label = openLabel(id);
    if (!label) continue;
    // The point goes in as the current leader point, and what the module leaves in it is set on
    // the label. Any answer but kOk means that the label has lost its place on the element, and it
    // is erased.
    OdGePoint3d point = label->leaderPoint();
    if (owner->kyGetValidatedLabelLegendLeaderPoint(element.get(), label->ownedLevelId(), label->subPartId(), point) ==
        OdResult::kOk) {
      label->setLeaderPoint(point);
      label->updateLeaderLinePosition();
    } else {
      label->erase();
    }
  }
}

void KyBaseLegendManager::kyDbReactorObjectErased(KyDbDatabase*, const OdDbObject* object, bool erasing) {
  // A call with erasing false is ignored, so nothing here brings labels back.
  if (!erasing || !object) return;
  // An erased element takes its labels with it. An erased label takes the path below, where its
  // host is told to forget it.
  if (const KyLegendEntityInterface* legend = legendOf(*object)) {
    for (const OdDbObjectId& id : legend->kyGetLegendLabelIds()) {
      if (const KyBaseLabelLegendEntityPtr label = openLabel(id)) label->erase();
    }
    return;
  }
  const auto label = KyBaseLabelLegendEntity::cast(object);
  if (!label) return;
  OdDbObjectPtr holder;
  // If label A was replaced by B for the same level and sub-part, the host already records B; the
  // id comparison then keeps the late news of A from removing B.
  KyLegendEntityInterface* host = label->hostId().isValid() ? writableLegendOf(label->hostId(), holder) : nullptr;
  // The element may have dropped or replaced this label already; then the erasure is no news to it.
  if (host && host->kyGetLegendLabelId(label->ownedLevelId(), label->subPartId()) == label->objectId()) {
    host->kyRemoveLegendLabel(label->ownedLevelId(), label->subPartId());
  }
}
