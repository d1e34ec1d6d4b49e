// The grips of the base module's own objects. The views manager knows a section's grips, since a section's grips
// change its view; the level objects manager those of backgrounds and legends, which lie on their levels.

#include <cadhost/backgrounds/level_objects_manager.h>
#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/document/document.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/backgrounds/block_ref_entity.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/legends/legend_entities.h>
#include <coreentities/sections/section_entity.h>
#include <drawkit/database/entity.h>

#include <optional>
#include <type_traits>

namespace {

// Null for an entity outside a document's drawing.
KyBaseLevelObjectsManager* levelObjectsOf(const OdDbEntity* entity) {
  KyBaseLogicDocument* logic = cadhostModule::Instance()->kyLogicDocumentForDb(kyDocumentOf(entity->database()));
  return logic ? &logic->levelObjectsManager() : nullptr;
}

// The entity as a Target, as const as it is itself; null when it is none.
template <class Target, class Entity>
auto* as(Entity* entity) {
  return dynamic_cast<std::conditional_t<std::is_const_v<Entity>, const Target, Target>*>(entity);
}

// Calls `answer` with the entity as the level object that it is; nothing for any other entity.
template <class Entity, class Answer>
std::optional<OdResult> asLevelObject(Entity* entity, Answer answer) {
  if (auto* legend = as<KyBaseTableLegendEntity>(entity)) return answer(legend);
  if (auto* label = as<KyBaseLabelLegendEntity>(entity)) return answer(label);
  if (auto* image = as<KyBaseRasterImageEntity>(entity)) return answer(image);
  if (auto* reference = as<KyBaseBlockRefEntity>(entity)) return answer(reference);
  return std::nullopt;
}

}  // namespace

OdResult cadhostModule::getGripPoints(const OdDbEntity* entity, OdDbGripDataPtrArray& grips, double viewUnitSize,
                                      int gripSize, const OdGeVector3d& viewDirection, int flags) const {
  if (const auto* section = dynamic_cast<const KyBaseSectionEntity*>(entity))
    return KyViewsManager::getGripPoints(section, grips, viewUnitSize, gripSize, viewDirection, flags);
  if (const KyBaseLevelObjectsManager* levelObjects = levelObjectsOf(entity)) {
    const auto answer =
        asLevelObject(entity, [&](const auto* object) { return levelObjects->getGripPoints(object, grips); });
    if (answer) return *answer;
  }
  return KyZAMLogicModule::getGripPoints(entity, grips, viewUnitSize, gripSize, viewDirection, flags);
}

OdResult cadhostModule::moveGripPointsAt(OdDbEntity* entity, const OdDbVoidPtrArray& appData,
                                         const OdGeVector3d& offset, int flags) {
  if (auto* section = dynamic_cast<KyBaseSectionEntity*>(entity))
    return KyViewsManager::moveGripPointsAt(section, appData, offset, flags);
  if (KyBaseLevelObjectsManager* levelObjects = levelObjectsOf(entity)) {
    const auto answer = asLevelObject(
        entity, [&](auto* object) { return levelObjects->moveGripPointsAt(object, appData, offset, flags); });
    if (answer) return *answer;
  }
  return KyZAMLogicModule::moveGripPointsAt(entity, appData, offset, flags);
}

OdResult cadhostModule::hotGripPointFunc(OdDbEntity* entity, OdDbGripData* grip) {
  if (auto* section = dynamic_cast<KyBaseSectionEntity*>(entity))
    return KyViewsManager::hotGripPointFunc(section, grip);
  return KyZAMLogicModule::hotGripPointFunc(entity, grip);
}
