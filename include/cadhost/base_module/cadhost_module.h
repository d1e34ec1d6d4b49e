#pragma once

#include <base/export.h>
#include <cadhost/modules/logic_module.h>

#include <memory>

class KyBaseCommands;
class KyBaseLogicDocument;

/// The logic of the base objects: levels, layers, viewports, sections, backgrounds, legends and settings.
class DUCT_API cadhostModule final : public KyZAMLogicModule {
 public:
  static cadhostModule* Instance();

  /// Null for null and for a document that is not open.
  KyBaseLogicDocument* kyLogicDocumentForDb(const KyDocument* document) const;
  /// Null while the module is not running.
  KyBaseCommands* kyCommands() const { return commands_.get(); }

  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::BaseLogic; }
  void* kyGetHModule() const override;
  KyItemDataList* kyAllocItemData(std::uint16_t itemType) const override;
  void kyFreeItemData(KyItemDataList* record) const override;
  KyItemDataList* kyCloneItemData(const KyItemDataList* record) const override;
  bool kyCopyItemData(const KyItemDataList* source, KyItemDataList* target) const override;
  void kyInitModule() override;
  void kyUninitModule() override;

  std::unique_ptr<KyLogicDocument> kyCreateLogicDocument(KyDocument* document) override;
  KyLogicDocument* kyGetLogicDocument(KyDocument* document) override;
  KyBaseComponentPropertyForLegendAppObjDataList* kyGetComponentPropertiesForLegend(const KyDocument*) override {
    return nullptr;
  }

  /// Adds the viewports, the first level and the styles, as far as the drawing lacks them.
  void kyInitDatabase(KyDbDatabase* database) override;
  void kyInitEntity(OdDbEntity* entity) override;
  void kyUpgradeDatabase(KyDbDatabase*) override {}
  void kyInitStructures(KyDbDatabase*) override {}
  void kyFinalize(KyDbDatabase*) override {}

  DefaultEntityCmdParams kyInitDefaultEntityCmdParams(KyDbDatabase* database, std::uint16_t commandType) const override;
  bool IsObjectAllowed4Transformations(const OdDbObject* object, TransformationTypes type) const override;
  double ObjectZCoord4VerticalMoveTransformation(const OdDbObject* object) const override;
  void ConfigureClonedEntitiesMapping(const OdDbObjectIdArray&, OdDbIdMapping&) const override {}
  void kyCopyLevelObjectsFromTo(KyDocument* document, const OdDbObjectId& sourceLevelId,
                                const OdDbObjectId& targetLevelId) const override;
  void kyPostProcessingLevelsOrderChange(KyDocument* document,
                                         const KyLevelElevations& elevationsBefore) const override;
  bool kyNeedToCheckOsnap(const KyDbDatabase* database, KyOSnapEntityType type) override;

  void kyDbReactorObjectAppend(KyDbDatabase* database, const OdDbObject* object) override;
  void kyDbReactorObjectModified(KyDbDatabase* database, const OdDbObject* object) override;
  void kyDbReactorObjectErased(KyDbDatabase* database, const OdDbObject* object, bool erased) override;
  std::unique_ptr<KyObjectState> getObjectState(const OdDbObject* object) const override;

  // The grips of sections, backgrounds and legends.
  using KyZAMLogicModule::getGripPoints;
  using KyZAMLogicModule::moveGripPointsAt;
  OdResult getGripPoints(const OdDbEntity* entity, OdDbGripDataPtrArray& grips, double viewUnitSize, int gripSize,
                         const OdGeVector3d& viewDirection, int flags) const override;
  OdResult moveGripPointsAt(OdDbEntity* entity, const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                            int flags) override;
  OdResult hotGripPointFunc(OdDbEntity* entity, OdDbGripData* grip) override;

 private:
  cadhostModule();
  ~cadhostModule() override;

  std::unique_ptr<KyBaseCommands> commands_;
};
