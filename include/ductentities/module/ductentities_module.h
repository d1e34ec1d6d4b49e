#pragma once

#include <base/export.h>
#include <coreentities/modules/objects_module.h>

#include <cstdint>
#include <memory>

/// The HVACR objects module, loaded under the name "ductentities" after "coreentities". While it runs the ten entity
/// classes are registered. The entities are made by their classes and handle their own records.
class DUCT_API ductentitiesModule : public KyZAMObjectsModule {
 public:
  /// Null until the module has been loaded.
  static ductentitiesModule* Instance();

  void initApp() override;
  void uninitApp() override;

  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::HVACRObjects; }
  void* kyGetHModule() const override;
  KyItemDataList* kyAllocItemData(std::uint16_t itemType) const override;
  void kyFreeItemData(KyItemDataList* record) const override;
  KyItemDataList* kyCloneItemData(const KyItemDataList* record) const override;
  bool kyCopyItemData(const KyItemDataList* source, KyItemDataList* target) const override;
  bool kyAcceptsItemData(const KyItemDataList* record) const override;

  /// A duct product or one of its sizes, a diffuser product or a room. Null for any other item type.
  std::unique_ptr<KyBaseAppObj> kyCreateAppObj(std::uint16_t itemType) const override;
  std::unique_ptr<KyAppObjDocument> kyCreateAppObjDocument(KyDbDatabase* database) const override;

  KyDxfExportResult kyExportEntityToDxf(const OdDbEntity* entity, OdDbDatabase* target, KyObjectIdMap& ids,
                                        double bottom, double top) const override;
};
