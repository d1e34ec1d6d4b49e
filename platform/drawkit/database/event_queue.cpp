#include "platform/drawkit/database/event_queue.h"

#include <base/scope_exit.h>
#include <drawkit/database/entity.h>
#include <drawkit/database/host_app_services.h>

#include <algorithm>

#include "platform/drawkit/database/object_store.h"

namespace drawkit {
namespace {

// Reactions settle within a few events for each object. Far more than that is a loop.
constexpr std::size_t kEventsAlwaysAllowed = 20'000;
constexpr std::size_t kEventsAllowedPerObject = 50;

OdString describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return OdString::fromUtf8(error.what());
  } catch (...) {
    return u"unknown error";
  }
}

// Whoever highlighted an entity can no longer open it once it is erased, and an undo would bring it back lit.
void dropHighlight(OdDbStub& stub) {
  if (auto* entity = peek<OdDbEntity>(&stub); entity && entity->isHighlighted()) entity->highlight(false);
}

}  // namespace

void EventQueue::addReactor(OdDbDatabaseReactor* reactor) {
  if (reactor && std::ranges::find(reactors_, reactor) == reactors_.end()) reactors_.push_back(reactor);
}

void EventQueue::removeReactor(OdDbDatabaseReactor* reactor) { std::erase(reactors_, reactor); }

void EventQueue::callReactors(const std::function<void(OdDbDatabaseReactor&)>& call, std::exception_ptr& firstFailure) {
  for (OdDbDatabaseReactor* reactor : std::vector(reactors_)) {
    const bool removedMeanwhile = std::ranges::find(reactors_, reactor) == reactors_.end();
    if (removedMeanwhile) continue;
    store_.history().beginHandler();
    try {
      call(*reactor);
    } catch (...) {
      keepCurrentException(firstFailure);
    }
    store_.history().endHandler();
  }
}

void EventQueue::keepCurrentException(std::exception_ptr& firstFailure) const {
  if (firstFailure) {
    warn(std::current_exception());
  } else {
    firstFailure = std::current_exception();
  }
}

void EventQueue::raiseAtOnce(const std::function<void(OdDbDatabaseReactor&)>& call) {
  const Hold hold(*this);
  std::exception_ptr failure;
  callReactors(call, failure);
  if (failure) std::rethrow_exception(failure);
}

void EventQueue::enqueue(OdDbStub& stub) {
  if (stub.pending.order != 0) return;
  stub.pending.order = ++lastOrder_;
  stub.pending.undoing = store_.isUndoing();
  ready_.emplace(stub.pending.order, &stub);
}

void EventQueue::markChanged(OdDbStub& stub) {
  enqueue(stub);
  stub.pending.undoing = store_.isUndoing() && !stub.pending.isEdit();
  stub.pending.changed = true;
}

void EventQueue::postAppend(OdDbStub& stub) {
  markChanged(stub);
  stub.pending.appended = true;
}

void EventQueue::postChange(OdDbStub& stub) {
  if (isInOwnAppendEvent(stub)) return;  // The objectModified that follows the append covers it.
  const bool wasChanged = stub.pending.changed;
  markChanged(stub);
  if (stub.pending.appended || stub.announced) return;

  // Nobody takes a snapshot during an undo, so an edit that comes before the delivery must be announced again.
  if (store_.isUndoing() && wasChanged) return;
  stub.announced = !store_.isUndoing();
  raiseAtOnce([&](OdDbDatabaseReactor& reactor) { reactor.objectOpenedForModify(&store_.database(), stub.object); });
}

void EventQueue::postRedraw(OdDbStub& stub) {
  if (!isInOwnAppendEvent(stub)) enqueue(stub);
}

void EventQueue::postRestore(OdDbStub& stub, bool editStillPending) {
  markChanged(stub);
  stub.pending.undoing = !editStillPending;
}

void EventQueue::objectClosed(OdDbStub& stub) {
  if (stub.pending.waitsForClose) {
    stub.pending.waitsForClose = false;
    ready_.emplace(stub.pending.order, &stub);
  }
  deliverQuietly();
}

bool EventQueue::mayDeliver() const {
  return store_.threadMode() == OdDb::kSingleThreaded && !ready_.empty() && !draining_ && holds_ == 0 &&
         store_.history().transactionCount() == 0;
}

void EventQueue::deliver() {
  if (mayDeliver()) drain();
  if (failure_ && !draining_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void EventQueue::deliverQuietly() noexcept {
  if (!mayDeliver()) return;
  try {
    deliver();
  } catch (...) {
    warn(std::current_exception());
  }
}

void EventQueue::drain() {
  draining_ = true;
  const base::ScopeExit finish([this] { draining_ = false; });

  std::size_t allowance = kEventsAlwaysAllowed + kEventsAllowedPerObject * store_.handleCount();
  while (OdDbStub* stub = takeNextClosed()) {
    bool onlyUndoing = true;
    for (; stub; stub = takeNextClosed()) {
      if (allowance-- == 0) {
        ready_.emplace(stub->pending.order, stub);
        return abandonRunaway();
      }
      onlyUndoing = onlyUndoing && stub->pending.undoing;
      deliverEventOf(*stub);
    }
    const ObjectStore::UndoingScope scope(store_, onlyUndoing);
    raise([this](OdDbDatabaseReactor& reactor) { reactor.eventsDrained(&store_.database()); });
  }
}

OdDbStub* EventQueue::takeNextClosed() {
  while (!ready_.empty()) {
    OdDbStub* stub = ready_.top().second;
    ready_.pop();
    if (stub->object->numRefs() == 0) return stub;
    stub->pending.waitsForClose = true;
  }
  return nullptr;
}

void EventQueue::deliverEventOf(OdDbStub& stub) {
  const OdDbObjectPtr open(stub.object);
  const bool wasErased = std::exchange(stub.knownErased, stub.erased);
  current_ = &stub;
  currentEvent_ = std::exchange(stub.pending, {});
  currentEvent_.appended = currentEvent_.appended && !stub.erased;
  stub.announced = false;
  ++stub.deliveries;
  if (stub.erased) dropHighlight(stub);

  const ObjectStore::UndoingScope scope(store_, currentEvent_.undoing);
  raiseEvent(stub, currentEvent_, wasErased);

  current_ = nullptr;
  // Listeners drop their snapshot at the end of an event, also one that they took during it.
  stub.announced = false;
  if (currentEvent_.appended) markChanged(stub);
}

void EventQueue::raiseEvent(const OdDbStub& stub, const PendingEvent& event, bool wasErased) {
  const OdDbDatabase* database = &store_.database();
  const OdDbObject* object = stub.object;
  const bool erased = stub.erased;

  if (event.appended) {
    raise([&](OdDbDatabaseReactor& reactor) { reactor.objectAppended(database, object); });
  } else if (erased != wasErased || (event.undoing && event.erasureRestored)) {
    raise([&](OdDbDatabaseReactor& reactor) { reactor.objectErased(database, object, erased); });
    if (!event.appendRestored) return;
    const auto hook = erased ? &OdDbDatabaseReactor::objectUnAppended : &OdDbDatabaseReactor::objectReAppended;
    raise([&](OdDbDatabaseReactor& reactor) { (reactor.*hook)(database, object); });
  } else if (!erased) {
    raise([&](OdDbDatabaseReactor& reactor) { reactor.objectModified(database, object); });
  }
}

void EventQueue::abandonRunaway() {
  for (; !ready_.empty(); ready_.pop()) {
    OdDbStub& stub = *ready_.top().second;
    stub.pending = {};
    stub.announced = false;
    stub.knownErased = stub.erased;
  }
  if (failure_) warn(failure_);
  failure_ = std::make_exception_ptr(OdError(u"The reactions to a change of the drawing do not come to an end."));
}

void EventQueue::warn(const std::exception_ptr& failure) const noexcept {
  try {
    if (OdDbHostAppServices* services = store_.database().appServices()) {
      services->warning(u"A reaction to a change of the drawing failed: " + describe(failure));
    }
  } catch (...) {
    // This may run in a destructor, and there is nobody else to tell.
  }
}

}  // namespace drawkit
