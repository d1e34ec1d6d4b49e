/*
 * Holds a setting at a new value for the length of a scope: the constructor saves the old value
 * and sets the new one, the destructor puts the old one back. One guard does this for the
 * visibility override of an entity, the other for the multi-threaded mode of a database.
 */
#include <coreentities/helpers/scope_guards.h>
#include <drawkit/database/database.h>
#include <drawkit/database/entity.h>

namespace {

// An entity that is erased meanwhile can come back with an undo, so it is restored too.
OdDbEntityPtr openEvenIfErased(const OdDbObjectId& id) { return id.openAs<OdDbEntity>(OdDb::kForRead, true); }

}  // namespace

// Keeps the id rather than an open entity, so nothing stays open between the two ends. If the id
// cannot be opened, that end does nothing.
KyVisibilitySaver::KyVisibilitySaver(const OdDbObjectId& entityId, OdDb::Visibility visibility) : entityId_(entityId) {
  if (const OdDbEntityPtr entity = openEvenIfErased(entityId_)) {
    saved_ = entity->visibilityOverride();
    entity->overrideVisibility(visibility);
  }
}

KyVisibilitySaver::~KyVisibilitySaver() {
  if (const OdDbEntityPtr entity = openEvenIfErased(entityId_)) entity->overrideVisibility(saved_);
}

// The database is used at once, so it must not be null, and it must still exist when the guard
// ends.
KyMultiThreadedModeSaver::KyMultiThreadedModeSaver(OdDbDatabase* database, OdDb::MultiThreadedMode mode)
    : database_(database), saved_(database->multiThreadedMode()) {
  database_->setMultiThreadedMode(mode);
}

KyMultiThreadedModeSaver::~KyMultiThreadedModeSaver() { database_->setMultiThreadedMode(saved_); }
