#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

// From distinct ids to the places 0, 1, 2, … of what holds them, by open addressing. A slot keeps only a place, and a
// lookup asks idOf(place) for the id that lives there, so an entry costs 8 to 16 bytes where a node-based map of
// pointers takes some 40. The places must be added in order.
class IdIndex {
 public:
  static constexpr std::uint32_t kMissing = std::numeric_limits<std::uint32_t>::max();

  template <class IdOf>
  std::uint32_t find(std::uint64_t id, const IdOf& idOf) const {
    if (slots_.empty()) return kMissing;
    for (std::size_t slot = firstSlot(id);; slot = (slot + 1) & (slots_.size() - 1)) {
      const std::uint32_t place = slots_[slot];
      if (place == kMissing || idOf(place) == id) return place;
    }
  }

  // Makes room for the next place, so that adding it cannot fail. May throw std::bad_alloc and then changes nothing.
  template <class IdOf>
  void reserveNext(const IdOf& idOf) {
    // At most half full, so that a lookup seldom meets a place that is not its own.
    if (2 * (count_ + 1) <= slots_.size()) return;
    std::vector<std::uint32_t> larger(std::max<std::size_t>(16, 2 * slots_.size()), kMissing);
    slots_.swap(larger);
    shift_ = 64 - std::countr_zero(slots_.size());
    for (std::uint32_t place = 0; place < count_; ++place) put(idOf(place), place);
  }

  // The id must not be in the index, and reserveNext must have been called for the place.
  void add(std::uint64_t id) {
    put(id, static_cast<std::uint32_t>(count_));
    ++count_;
  }

 private:
  void put(std::uint64_t id, std::uint32_t place) {
    std::size_t slot = firstSlot(id);
    while (slots_[slot] != kMissing) slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = place;
  }

  // Fibonacci hashing: the top bits of the product spread ids that follow each other.
  std::size_t firstSlot(std::uint64_t id) const { return (id * 0x9E3779B97F4A7C15ull) >> shift_; }

  std::vector<std::uint32_t> slots_;
  std::size_t count_ = 0;
  int shift_ = 64;
};

}  // namespace engine
