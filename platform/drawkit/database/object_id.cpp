/*
 * Answers questions about an id by looking through its stub, the database's record of one handle,
 * so the id keeps working after its object is erased. A null id gives a neutral answer here
 * instead of failing. Opening goes through openObject, and safeOpenObject turns its null into an
 * exception.
 */
#include <drawkit/database/object_id.h>
#include <fmt/format.h>

#include <compare>

#include "platform/drawkit/database/object_store.h"
#include "platform/drawkit/database/open_watch.h"

OdString OdDbHandle::ascii() const { return OdString::fromUtf8(fmt::format("{:X}", value_)); }

bool OdDbObjectId::isErased() const { return stub_ && stub_->erased; }

OdDbHandle OdDbObjectId::getHandle() const { return stub_ ? stub_->handle : OdDbHandle(); }

std::size_t OdDbObjectId::denseIndex() const { return stub_ ? stub_->index : kNoIndex; }

OdDbDatabase* OdDbObjectId::database() const { return stub_ ? &stub_->store->database() : nullptr; }

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const {
  // Comes before the checks, so that a failed attempt is noted as well.
  drawkit::OpenWatch::note(*this);
  if (!stub_ || !stub_->object || (stub_->erased && !openErased)) return nullptr;
  if (mode == OdDb::kForWrite) stub_->openForWrite = true;
  if (mode == OdDb::kForNotify) stub_->openForNotify = true;
  return stub_->object;
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const {
  OdDbObjectPtr object = openObject(mode, openErased);
  if (!object) throw OdError(isNull() ? OdResult::kNullObjectId : OdResult::kWasErased);
  return object;
}

std::strong_ordering operator<=>(OdDbObjectId a, OdDbObjectId b) {
  // Two databases may use the same handle, so the stub's address breaks the tie; otherwise ids of
  // different objects would compare as equal.
  const std::strong_ordering byHandle = std::uint64_t{a.getHandle()} <=> std::uint64_t{b.getHandle()};
  return byHandle != 0 ? byHandle : std::compare_three_way()(a.stub_, b.stub_);
}
