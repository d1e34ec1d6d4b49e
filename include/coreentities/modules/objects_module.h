#pragma once

#include <base/export.h>
#include <coreentities/modules/module.h>
#include <drawkit/database/object_id.h>
#include <drawkit/runtime/module.h>

#include <cstdint>
#include <map>
#include <memory>

class KyAppObjDocument;
class KyBaseAppObj;
class KyDbDatabase;
class OdDbEntity;

/// From the objects of a drawing to their counterparts in an export.
using KyObjectIdMap = std::map<OdDbObjectId, OdDbObjectId>;

/// A module that defines drawing objects. A subclass calls this `initApp` first and this `uninitApp` last.
///
/// An object with a `KyItemInterface` handles its records itself. The operations here are for the others, and by
/// default answer null or false.
class DUCT_API KyZAMObjectsModule : public OdRxModule, public KyZAMModule {
 public:
  /// The running module that an entity belongs to, or null.
  static KyZAMObjectsModule* kyGetObjectModule(const OdDbEntity* entity);

  void initApp() override;
  void uninitApp() override;

  /// Makes an object and adds it to the drawing. It is still open for write.
  virtual OdDbObjectPtr kyCreateObject(KyDbDatabase* database, std::uint16_t itemType);
  virtual OdDbObjectPtr kyCreateObject(KyDbDatabase* database, const KyItemDataList* record);

  /// A new record of what a drawing has once, such as its settings.
  virtual KyItemDataList* kyGetItemData(const KyDbDatabase* database, std::uint16_t itemType) const;
  /// A new record of an object; null when it is not the module's.
  virtual KyItemDataList* kyGetItemData(const OdDbObject* object) const;
  /// The extension object of that item type, which the module attaches to `object`.
  virtual OdDbObjectPtr kyGetExtDicObject(const OdDbObject* object, std::uint16_t itemType, OdDb::OpenMode mode,
                                          bool create) const;
  /// Every module is asked, so foreign objects and records are ignored.
  virtual void kyFillItemData(const OdDbObject* object, KyItemDataList* record) const;
  virtual bool kySetItemData(KyDbDatabase* database, const KyItemDataList* record);
  virtual bool kySetItemData(OdDbObject* object, const KyItemDataList* record);

  virtual std::unique_ptr<KyBaseAppObj> kyCreateAppObj(std::uint16_t itemType) const;
  virtual std::unique_ptr<KyAppObjDocument> kyCreateAppObjDocument(KyDbDatabase* database) const;

  /// Adds plain entities to `target` that show what lies of `entity` between two elevations.
  virtual KyDxfExportResult kyExportEntityToDxf(const OdDbEntity* entity, OdDbDatabase* target, KyObjectIdMap& ids,
                                                double bottom, double top) const;
};
