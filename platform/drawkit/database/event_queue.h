#pragma once

#include <drawkit/database/reactors.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "platform/drawkit/database/stub.h"

namespace drawkit {

/// Collects what happens to objects, one merged event each, and delivers the events when nothing holds them back.
class EventQueue {
 public:
  /// Keeps events from being delivered while it lives. Its end delivers nothing; the next close does.
  class Hold {
   public:
    explicit Hold(EventQueue& queue) : queue_(queue) { ++queue_.holds_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { --queue_.holds_; }

   private:
    EventQueue& queue_;
  };

  explicit EventQueue(ObjectStore& store) : store_(store) {}

  void addReactor(OdDbDatabaseReactor* reactor);
  void removeReactor(OdDbDatabaseReactor* reactor);
  /// Calls every reactor now, then throws the first exception that any of them let out.
  void raiseAtOnce(const std::function<void(OdDbDatabaseReactor&)>& call);

  void postAppend(OdDbStub& stub);
  /// Also raises objectOpenedForModify, if it is due.
  void postChange(OdDbStub& stub);
  void postRedraw(OdDbStub& stub);
  /// Makes the event an undoing one, unless an edit from before the restored state is still to be told.
  void postRestore(OdDbStub& stub, bool editStillPending);
  void objectClosed(OdDbStub& stub);

  /// Delivers all it may, then throws the first exception since the last delivery.
  void deliver();
  /// For destructors: reports that exception as a warning.
  void deliverQuietly() noexcept;
  /// Keeps the exception in flight for the end of the next delivery.
  void deferCurrentException() { keepCurrentException(failure_); }

  bool isDraining() const { return draining_; }
  bool isDelivering(const OdDbStub& stub) const { return current_ == &stub; }
  bool currentIsRedraw() const { return !currentEvent_.changed; }

 private:
  using Place = std::pair<std::uint64_t, OdDbStub*>;

  bool mayDeliver() const;
  void enqueue(OdDbStub& stub);
  void markChanged(OdDbStub& stub);
  bool isInOwnAppendEvent(const OdDbStub& stub) const { return isDelivering(stub) && currentEvent_.appended; }

  void drain();
  OdDbStub* takeNextClosed();
  void deliverEventOf(OdDbStub& stub);
  void raiseEvent(const OdDbStub& stub, const PendingEvent& event, bool wasErased);
  void raise(const std::function<void(OdDbDatabaseReactor&)>& call) { callReactors(call, failure_); }
  void callReactors(const std::function<void(OdDbDatabaseReactor&)>& call, std::exception_ptr& firstFailure);
  void keepCurrentException(std::exception_ptr& firstFailure) const;
  void abandonRunaway();
  void warn(const std::exception_ptr& failure) const noexcept;

  ObjectStore& store_;
  std::vector<OdDbDatabaseReactor*> reactors_;
  std::priority_queue<Place, std::vector<Place>, std::greater<>> ready_;
  std::uint64_t lastOrder_ = 0;
  int holds_ = 0;
  bool draining_ = false;
  OdDbStub* current_ = nullptr;
  PendingEvent currentEvent_;
  std::exception_ptr failure_;
};

}  // namespace drawkit
