#include "platform/drawkit/database/handle_index.h"

#include <algorithm>

namespace drawkit {

void HandleIndex::insert(std::uint64_t handle, OdDbStub& stub) {
  if (handle >= table_.size() && handle <= tableBound()) growTable(handle + 1);
  if (handle < table_.size()) {
    if (table_[handle]) return;
    table_[handle] = &stub;
  } else if (beyond_.emplace(handle, &stub).second) {
    lowestBeyond_ = std::min(lowestBeyond_, handle);
  } else {
    return;
  }
  ++count_;
}

void HandleIndex::expect(std::size_t count) { table_.reserve(table_.size() + count + 1); }

// The vector's own growth keeps this to a few copies however the table grows.
void HandleIndex::growTable(std::size_t size) {
  table_.resize(size);
  if (size <= lowestBeyond_) return;
  lowestBeyond_ = std::numeric_limits<std::uint64_t>::max();
  for (auto entry = beyond_.begin(); entry != beyond_.end();) {
    if (entry->first < size) {
      table_[entry->first] = entry->second;
      entry = beyond_.erase(entry);
    } else {
      lowestBeyond_ = std::min(lowestBeyond_, entry->first);
      ++entry;
    }
  }
}

}  // namespace drawkit
