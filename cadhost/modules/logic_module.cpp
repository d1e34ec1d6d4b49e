#include <cadhost/modules/logic_module.h>
#include <cadhost/states/object_state.h>

#include "cadhost/modules/registry.h"

KyZAMLogicModule::~KyZAMLogicModule() = default;

KyZAMLogicModule* KyZAMLogicModule::kyGetLogicModule(const OdDbObject* object) {
  const auto* member = dynamic_cast<const KyZAMModuleObjectInterface*>(object);
  return member ? kyGetLogicModuleById(member->kyModuleId()) : nullptr;
}

KyZAMLogicModule* KyZAMLogicModule::kyGetLogicModuleById(KyZAMModuleType type) {
  return cadhost::runningModule<KyZAMLogicModule>(logicModuleOf(type));
}

std::vector<KyZAMLogicModule*> KyZAMLogicModule::kyLogicModules() {
  return cadhost::runningModules<KyZAMLogicModule>();
}

KyLegendProperty KyZAMLogicModule::kyGetLegendPreviewProperty(std::uint16_t, LegendEntityType, std::uint16_t) const {
  return {};
}

OdResult KyZAMLogicModule::kyCanHaveLabelLegend(const OdDbEntity*, std::uint16_t, const OdDbObjectId&, OdGePoint3d&,
                                                OdGeVector3d&) const {
  return OdResult::kNotApplicable;
}

OdResult KyZAMLogicModule::kyCanHaveTableLegend(const OdDbEntity*, const OdDbObjectId&) const {
  return OdResult::kNotApplicable;
}

OdResult KyZAMLogicModule::kyGetValidatedLabelLegendLeaderPoint(const OdDbEntity*, const OdDbObjectId&, std::uint16_t,
                                                                OdGePoint3d&) const {
  return OdResult::kNotImplemented;
}

DeleteObjectCheckResultData KyZAMLogicModule::kyCanDeleteObject(KyDocument*, const OdDbObject*) const { return {}; }

void KyZAMLogicModule::kyCopyLevelObjectsFromTo(KyDocument*, const OdDbObjectId&, const OdDbObjectId&) const {}

void KyZAMLogicModule::kyPostProcessingLevelsOrderChange(KyDocument*, const KyLevelElevations&) const {}

bool KyZAMLogicModule::kyNeedToCheckOsnap(const KyDbDatabase*, KyOSnapEntityType) { return false; }

void KyZAMLogicModule::kyDbReactorObjectAppend(KyDbDatabase*, const OdDbObject*) {}

void KyZAMLogicModule::kyDbReactorObjectOpenedForModify(KyDbDatabase*, const OdDbObject*) {}

void KyZAMLogicModule::kyDbReactorObjectModified(KyDbDatabase*, const OdDbObject*) {}

void KyZAMLogicModule::kyDbReactorObjectErased(KyDbDatabase*, const OdDbObject*, bool) {}

std::unique_ptr<KyObjectState> KyZAMLogicModule::getObjectState(const OdDbObject*) const { return nullptr; }

OdResult KyZAMLogicModule::getGripPointsAtSubentPath(const OdDbFullSubentPath&, OdDbGripDataPtrArray&, double, int,
                                                     const OdGeVector3d&, std::uint32_t) const {
  return OdResult::kNotImplemented;
}

OdResult KyZAMLogicModule::getGripPoints(const OdDbEntity*, OdArray<OdGePoint3d>&) const {
  return OdResult::kNotImplemented;
}

OdResult KyZAMLogicModule::getGripPoints(const OdDbEntity*, OdDbGripDataPtrArray&, double, int, const OdGeVector3d&,
                                         int) const {
  return OdResult::kNotImplemented;
}

OdResult KyZAMLogicModule::moveGripPointsAtSubentPaths(OdDbEntity*, const OdDbFullSubentPathArray&,
                                                       const OdDbVoidPtrArray&, const OdGeVector3d&, std::uint32_t) {
  return OdResult::kNotImplemented;
}

OdResult KyZAMLogicModule::moveGripPointsAt(OdDbEntity*, const OdIntArray&, const OdGeVector3d&) {
  return OdResult::kNotImplemented;
}

OdResult KyZAMLogicModule::moveGripPointsAt(OdDbEntity*, const OdDbVoidPtrArray&, const OdGeVector3d&, int) {
  return OdResult::kNotImplemented;
}

OdResult KyZAMLogicModule::hotGripPointFunc(OdDbEntity*, OdDbGripData*) { return OdResult::kNotImplemented; }

void KyZAMLogicModule::FinalizeGeometryOf(KyBaseEntity*) const {}
