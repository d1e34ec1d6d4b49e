#pragma once

#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/modules/coreentities_module.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/files/system_services.h>
#include <drawkit/runtime/lifecycle.h>

#include <initializer_list>

/// The kit and the base objects module, running for as long as this lives, and a design drawing without levels.
/// No logic reacts to its events.
class TestDrawing {
 public:
  TestDrawing() {
    odInitialize(&system_);
    odrxDynamicLinker()->loadModule(u"coreentities", /*silent=*/false);
    KyDbDatabase::rxInit();
    db = services.createDatabase();
  }

  ~TestDrawing() {
    db.reset();
    odUninitialize();
  }

  /// Stacks linked levels of these heights from elevation 0, and makes the bottom one current.
  OdDbObjectIdArray addLevels(std::initializer_list<double> heights) {
    const KyBaseLevelsStoreObjectPtr store = db->kyGetLevelsStoreDictionaryId().openObject(OdDb::kForWrite);
    OdDbObjectIdArray ids;
    KyBaseLevelObjectPtr below;
    for (const double height : heights) {
      const auto level = KyBaseLevelObject::createObject();
      level->setHeight(height);
      ids.append(store->add(level));
      if (below) {
        level->setElevation(below->elevation() + below->height());
        level->setPreviousLevelId(below->objectId());
        below->setNextLevelId(level->objectId());
      }
      below = level;
    }
    store->setCurrentLevelId(ids.front());
    return ids;
  }

  OdDbObjectId append(OdDbEntity* entity) {
    entity->setDatabaseDefaults(db);
    return OdDbBlockTableRecordPtr(db->getModelSpaceId().openObject(OdDb::kForWrite))->appendOdDbEntity(entity);
  }

  /// Saves the drawing and gives what reading the file makes of it.
  KyDbDatabasePtr savedAndRead(const OdString& path) {
    db->writeFile(system_.createFile(path, Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways), OdDb::kDwg,
                  OdDb::kDrawingVersion);
    return services.readFile(path);
  }

  struct Services : OdDbHostAppServices {
    OdRxClass* databaseClass() const override { return KyDbDatabase::desc(); }
  };

  OdStaticRxObject<Services> services;
  KyDbDatabasePtr db;

 private:
  OdStaticRxObject<OdRxSystemServices> system_;
};

template <class Object>
OdSmartPtr<Object> writable(OdDbObjectId id) {
  return id.safeOpenObject(OdDb::kForWrite);
}
