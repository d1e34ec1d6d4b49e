#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

// The places of distinct ids, found by open addressing in one compact table: a lookup mostly reads one slot, where a
// map of nodes reads three scattered places and then the element. Refilled for each solve, keeping its memory.
class PlaceTable {
 public:
  static constexpr std::uint32_t kMissing = std::numeric_limits<std::uint32_t>::max();

  // Empties the table for up to `count` ids.
  void reset(std::size_t count) {
    const std::size_t size = std::bit_ceil(2 * count + 2);
    slots_.assign(size, {});
    shift_ = 64 - std::countr_zero(size);
  }

  // The id must not be in the table yet.
  void insert(std::uint64_t id, std::uint32_t place) {
    std::size_t slot = firstSlot(id);
    while (slots_[slot].place != kMissing) slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = {id, place};
  }

  // A hint that a find of the id follows soon.
  void prefetch(std::uint64_t id) const { __builtin_prefetch(&slots_[firstSlot(id)]); }

  std::uint32_t find(std::uint64_t id) const {
    for (std::size_t slot = firstSlot(id);; slot = (slot + 1) & (slots_.size() - 1)) {
      if (slots_[slot].place == kMissing || slots_[slot].id == id) return slots_[slot].place;
    }
  }

 private:
  struct Slot {
    std::uint64_t id = 0;
    std::uint32_t place = kMissing;
  };

  // Fibonacci hashing: the top bits of the product spread ids that follow each other.
  std::size_t firstSlot(std::uint64_t id) const { return (id * 0x9E3779B97F4A7C15ull) >> shift_; }

  std::vector<Slot> slots_;
  int shift_ = 64;
};

}  // namespace engine
