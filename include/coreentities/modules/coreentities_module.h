#pragma once

#include <base/export.h>
#include <coreentities/modules/objects_module.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

/// Modules in ascending type.
using KyModuleRegistry = std::map<KyZAMModuleType, KyZAMModule*>;

/// The base objects module, loaded under the name "coreentities", and the registry of all running modules.
///
/// It creates levels, layers and viewports from records, and handles the records of the kit's layer and viewport table
/// records. A record with a senseless value, such as a negative height, throws OdError and changes nothing.
class DUCT_API coreentitiesModule : public KyZAMObjectsModule {
 public:
  using GetStringFz = std::function<OdString(KyZAMModuleType module, const OdString& key)>;

  /// Never null, whether the module is loaded or not.
  static coreentitiesModule* Instance();

  /// Null while that module is not running.
  static KyZAMModule* kyGetModuleById(KyZAMModuleType type);
  /// A copy, so modules may leave the registry while it is walked.
  static KyModuleRegistry kyModules();
  /// Where every module gets its texts from. An empty function removes the hook.
  static void kySetGetStringFz(GetStringFz getString);

  /// A zeroed array for a record to point to; null for no elements. Throws OdError when out of memory.
  static void* kyAllocArray(std::size_t count, std::size_t elementSize);
  static void kyFreeArray(const void* array);

  void initApp() override;
  void uninitApp() override;

  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::BaseObjects; }
  void* kyGetHModule() const override;
  KyItemDataList* kyAllocItemData(std::uint16_t itemType) const override;
  void kyFreeItemData(KyItemDataList* record) const override;
  KyItemDataList* kyCloneItemData(const KyItemDataList* record) const override;
  bool kyCopyItemData(const KyItemDataList* source, KyItemDataList* target) const override;
  bool kyAcceptsItemData(const KyItemDataList* record) const override;

  OdDbObjectPtr kyCreateObject(KyDbDatabase* database, std::uint16_t itemType) override;
  OdDbObjectPtr kyCreateObject(KyDbDatabase* database, const KyItemDataList* record) override;
  /// The settings, the current level, the legend layout or the project data.
  KyItemDataList* kyGetItemData(const KyDbDatabase* database, std::uint16_t itemType) const override;
  KyItemDataList* kyGetItemData(const OdDbObject* object) const override;
  OdDbObjectPtr kyGetExtDicObject(const OdDbObject* object, std::uint16_t itemType, OdDb::OpenMode mode,
                                  bool create) const override;
  void kyFillItemData(const OdDbObject* object, KyItemDataList* record) const override;
  /// The settings or the project data.
  bool kySetItemData(KyDbDatabase* database, const KyItemDataList* record) override;
  bool kySetItemData(OdDbObject* object, const KyItemDataList* record) override;

  using KyZAMObjectsModule::kyCreateAppObj;
  /// Asks the objects module of that type. Null when it is not running or has no such object.
  std::unique_ptr<KyBaseAppObj> kyCreateAppObj(KyZAMModuleType module, std::uint16_t itemType) const;
  std::unique_ptr<KyAppObjDocument> kyCreateAppObjDocument(KyDbDatabase* database) const override;

  KyDxfExportResult kyExportEntityToDxf(const OdDbEntity* entity, OdDbDatabase* target, KyObjectIdMap& ids,
                                        double bottom, double top) const override;
  /// Adds `exported` to the target's model space, with the layer and the colour of `source`.
  void kyFinalizeExportEntityToDxf(const OdDbEntity* source, OdDbEntity* exported, OdDbDatabase* target,
                                   KyObjectIdMap& ids) const;
};
