#pragma once

#include <drawkit/database/object.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace drawkit {

/// All that has happened to an object since its last event.
struct PendingEvent {
  std::uint64_t order = 0;  ///< Its place in the queue; 0 when nothing is pending.
  bool changed = false;     ///< False for a mere redraw request.
  bool undoing = false;
  bool appended = false;
  bool erasureRestored = false;
  bool appendRestored = false;
  bool waitsForClose = false;

  bool isEdit() const { return changed && !undoing; }
};

}  // namespace drawkit

/// What an id points to: the database's record of one handle. It lives as long as the database.
class OdDbStub {
 public:
  drawkit::ObjectStore* store = nullptr;
  OdDbHandle handle;
  std::size_t index = 0;  ///< Its place in the store, which is behind its owner's.
  OdDbStub* owner = nullptr;
  /// Null for a handle that is only referred to, such as that of an object erased before the file was saved.
  OdDbObject* object = nullptr;
  bool erased = true;

  bool openForWrite = false;
  bool openForNotify = false;
  bool writtenWhileOpen = false;
  bool restoring = false;

  drawkit::PendingEvent pending;
  bool announced = false;    ///< objectOpenedForModify has been raised for the pending change.
  bool knownErased = false;  ///< As the reactors were last told.
  std::uint32_t deliveries = 0;

  std::uint64_t recordedInEpoch = 0;
};

namespace drawkit {

/// The object of an id, erased or not, without opening it: so that no close can deliver events in the middle of a call.
template <class T>
T* peek(OdDbObjectId id) {
  return id ? dynamic_cast<T*>(id.stub()->object) : nullptr;
}

inline OdDbObjectIdArray withoutErased(const std::vector<OdDbObjectId>& ids) {
  OdDbObjectIdArray live(ids);
  std::erase_if(live, [](OdDbObjectId id) { return id.isErased(); });
  return live;
}

}  // namespace drawkit
