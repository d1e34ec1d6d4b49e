#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

class OdDbStub;

namespace drawkit {

/// Finds a stub by its handle. Handles are given out in ascending order and never again after an erasure, so a
/// drawing's handles mostly lie close together: those stubs sit in a table by handle, a lookup being one read. Handles
/// far above the number of stubs, as in a drawing edited for years, go to a hash map, so that the table never holds
/// more than a few slots for each stub; the table takes them over as the stubs catch up with them.
class HandleIndex {
 public:
  OdDbStub* find(std::uint64_t handle) const {
    if (handle < table_.size()) return table_[handle];
    if (beyond_.empty()) return nullptr;
    const auto found = beyond_.find(handle);
    return found == beyond_.end() ? nullptr : found->second;
  }

  /// Keeps the stub that the handle has, if it has one.
  void insert(std::uint64_t handle, OdDbStub& stub);
  /// Makes room for that many more stubs at once.
  void expect(std::size_t count);

 private:
  std::size_t tableBound() const { return kSlotsPerStub * count_ + kSmallestBound; }
  void growTable(std::size_t size);

  static constexpr std::size_t kSlotsPerStub = 4;
  static constexpr std::size_t kSmallestBound = 1024;

  std::vector<OdDbStub*> table_;
  // Only handles at or above the table's size.
  std::unordered_map<std::uint64_t, OdDbStub*> beyond_;
  std::uint64_t lowestBeyond_ = std::numeric_limits<std::uint64_t>::max();
  std::size_t count_ = 0;
};

}  // namespace drawkit
