// The grips of the base module's own objects. The views manager knows a section's grips, since a section's grips
// change its view.

#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/sections/section_entity.h>
#include <drawkit/database/entity.h>

OdResult cadhostModule::getGripPoints(const OdDbEntity* entity, OdDbGripDataPtrArray& grips, double viewUnitSize,
                                      int gripSize, const OdGeVector3d& viewDirection, int flags) const {
  if (const auto* section = dynamic_cast<const KyBaseSectionEntity*>(entity))
    return KyViewsManager::getGripPoints(section, grips, viewUnitSize, gripSize, viewDirection, flags);
  return KyZAMLogicModule::getGripPoints(entity, grips, viewUnitSize, gripSize, viewDirection, flags);
}

OdResult cadhostModule::moveGripPointsAt(OdDbEntity* entity, const OdDbVoidPtrArray& appData,
                                         const OdGeVector3d& offset, int flags) {
  if (auto* section = dynamic_cast<KyBaseSectionEntity*>(entity))
    return KyViewsManager::moveGripPointsAt(section, appData, offset, flags);
  return KyZAMLogicModule::moveGripPointsAt(entity, appData, offset, flags);
}

OdResult cadhostModule::hotGripPointFunc(OdDbEntity* entity, OdDbGripData* grip) {
  if (auto* section = dynamic_cast<KyBaseSectionEntity*>(entity))
    return KyViewsManager::hotGripPointFunc(section, grip);
  return KyZAMLogicModule::hotGripPointFunc(entity, grip);
}
