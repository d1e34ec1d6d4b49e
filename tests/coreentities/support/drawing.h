#pragma once

#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/modules/coreentities_module.h>

#include <initializer_list>

#include "tests/support/drawing.h"

/// The kit and the base objects module, running for as long as this lives, and a design drawing without levels.
/// No logic reacts to its events.
class TestDrawing {
 public:
  TestDrawing() {
    odrxDynamicLinker()->loadModule(u"coreentities", /*silent=*/false);
    KyDbDatabase::rxInit();
    db = services.createDatabase();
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

  /// A new entity with the drawing's defaults, not yet in it.
  template <class Entity>
  OdSmartPtr<Entity> make() {
    OdSmartPtr<Entity> entity = Entity::createObject();
    entity->setDatabaseDefaults(db);
    return entity;
  }
  template <class Entity>
  static OdSmartPtr<Entity> read(const OdDbObjectId& id) {
    return id.safeOpenObject();
  }

  OdDbObjectId append(OdDbEntity* entity) {
    entity->setDatabaseDefaults(db);
    return support::appendToModelSpace(*db, entity);
  }

  /// Saves the drawing and gives what reading the file makes of it.
  KyDbDatabasePtr savedAndRead(const OdString& path) {
    support::saveDrawing(*db, path);
    return services.readFile(path);
  }

  struct Services : support::Kit {
    OdRxClass* databaseClass() const override { return KyDbDatabase::desc(); }
  };

  Services services;
  KyDbDatabasePtr db;
};

template <class Object>
OdSmartPtr<Object> writable(OdDbObjectId id) {
  return id.safeOpenObject(OdDb::kForWrite);
}
