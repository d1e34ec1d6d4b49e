/*
 * Turns database events into updates of the spatial index and calls to the logic modules, and
 * keeps a snapshot of each object that is about to change. Opening for modification stores the
 * snapshot, the handlers of the modified event can compare against it, and the end of that event
 * drops it. Snapshots are keyed by object id in the document, at most one for each object.
 */
#include "cadhost/document/reactor.h"

#include <base/scope_exit.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/states/object_state.h>

#include <algorithm>

namespace {

// Moves the object's own module to the front and keeps the order of the rest: with modules A, B,
// C, D and owner C the result is C, A, B, D. An object without a listed owner leaves the order as
// it is.
std::vector<KyZAMLogicModule*> listenersOf(const OdDbObject* object) {
  std::vector<KyZAMLogicModule*> modules = KyZAMLogicModule::kyLogicModules();
  const auto owner = std::ranges::find(modules, KyZAMLogicModule::kyGetLogicModule(object));
  if (owner != modules.end()) std::rotate(modules.begin(), owner, owner + 1);
  return modules;
}

}  // namespace

void KyDocument::KyDocumentReactor::objectAppended(const OdDbDatabase*, const OdDbObject* object) {
  // The index is updated before the modules are called, so a handler that searches it finds the
  // new object.
  database()->spatialIndex().insertToSpatialIndex(object, true);
  for (KyZAMLogicModule* module : listenersOf(object)) module->kyDbReactorObjectAppend(database(), object);
}

void KyDocument::KyDocumentReactor::objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) {
  const auto* member = dynamic_cast<const KyZAMModuleObjectInterface*>(object);
  if (object == modified_) {
    // The handlers still need the snapshot of this event. The new one is for the event that their change will raise.
    const KyZAMLogicModule* owner = KyZAMLogicModule::kyGetLogicModule(object);
    if (owner && !object->isUndoing()) nextSnapshot_ = owner->getObjectState(object);
  } else if (member && !object->isUndoing()) {
    document_.insertModifyingObjectPreviousStateOf(object, member->kyModuleId());
  }
  for (KyZAMLogicModule* module : listenersOf(object)) module->kyDbReactorObjectOpenedForModify(database(), object);
}

// A snapshot goes with its event, also when that is an undo's or a handler throws. One that stayed would be compared
// with the next edit.

void KyDocument::KyDocumentReactor::objectModified(const OdDbDatabase*, const OdDbObject* object) {
  modified_ = object;
  // The old snapshot must go before the next is stored, as emplace does not replace an entry. Say
  // a width goes from 2 to 3 and a handler makes it 4: this event compares 2 with 3, then the
  // snapshot of 3 is stored for the event that compares 3 with 4.
  const base::ScopeExit dropSnapshot([&] {
    modified_ = nullptr;
    document_.removeModifyingObjectPreviousStateOf(object);
    if (nextSnapshot_) document_.previousStates_.emplace(object->objectId(), std::move(nextSnapshot_));
  });
  database()->spatialIndex().insertToSpatialIndex(object, true);
  for (KyZAMLogicModule* module : listenersOf(object)) module->kyDbReactorObjectModified(database(), object);
}

void KyDocument::KyDocumentReactor::objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) {
  const base::ScopeExit dropSnapshot([&] { document_.removeModifyingObjectPreviousStateOf(object); });
  if (erased) {
    database()->spatialIndex().removeFromSpatialIndex(object);
  } else {
    // An erasure that is taken back, as by an undo, also arrives here, and the object must be
    // found again.
    database()->spatialIndex().insertToSpatialIndex(object, true);
  }
  for (KyZAMLogicModule* module : listenersOf(object)) module->kyDbReactorObjectErased(database(), object, erased);
}

void KyDocument::KyDocumentReactor::eventsDrained(const OdDbDatabase*) {
  for (const auto& [type, logic] : document_.kyLogicDocument()) logic->kyDbEventsDrained();
}

void KyDocument::insertModifyingObjectPreviousStateOf(const OdDbObject* object, KyZAMModuleType objectsModule) {
  // The first snapshot wins. An object opened several times before its modified event keeps the
  // state from before the first change.
  if (!object || previousStates_.contains(object->objectId())) return;
  const KyZAMLogicModule* module = KyZAMLogicModule::kyGetLogicModuleById(objectsModule);
  if (!module) return;
  if (auto state = module->getObjectState(object)) previousStates_.emplace(object->objectId(), std::move(state));
}

// Null when there is no snapshot, as during an undo. The document keeps ownership, so the pointer
// must not be held beyond the event.
const KyObjectState* KyDocument::getModifyingObjectPreviousState(const OdDbObject* object) const {
  const auto entry = object ? previousStates_.find(object->objectId()) : previousStates_.end();
  return entry == previousStates_.end() ? nullptr : entry->second.get();
}

void KyDocument::removeModifyingObjectPreviousStateOf(const OdDbObject* object) {
  if (object) previousStates_.erase(object->objectId());
}

void KyDocument::clearModifyingObjectPreviousStates() { previousStates_.clear(); }
