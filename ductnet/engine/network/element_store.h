#pragma once

// What the three element models (network, fittings, post-analysis) are built from.

#include <algorithm>
#include <atomic>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ductnet/engine/network/id_index.h"

namespace engine {

// Something with an id of the calculation store. Only its owner makes and destroys it.
class Element {
 public:
  explicit Element(std::uint64_t id) : ID(id) {}
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  virtual ~Element() = default;

  const std::uint64_t ID;
};

// Owns elements of one kind in the order they were added; an element never moves and is never removed.
// `add` and `find` may be called from any thread. The rest takes no lock: use it once the filling is over.
//
// The elements lie in chunks that grow with the list up to some 64 KB each, so that a list of a few elements takes
// little and one of many wastes nothing per element and at most one chunk in all.
template <class T>
class ElementList {
  template <class Item>
  class Iterator;

 public:
  using iterator = Iterator<T>;
  using const_iterator = Iterator<const T>;

  ElementList() = default;
  ElementList(const ElementList&) = delete;
  ElementList& operator=(const ElementList&) = delete;
  ~ElementList() {
    for (std::size_t place = 0; place < size_; ++place) std::destroy_at(&(*this)[place]);
    for (std::size_t chunk = 0; chunk < chunks_.size(); ++chunk) {
      std::allocator<T>().deallocate(chunks_[chunk], capacityOf(chunk));
    }
  }

  // Null when the id is taken.
  template <class... Owner>
  T* add(std::uint64_t id, Owner*... owner) {
    const std::lock_guard lock(mutex_);
    if (findUnlocked(id)) return nullptr;
    if (chunkOf(size_) == chunks_.size()) {
      // Room first, so that the chunk cannot be lost between its allocation and the list's.
      if (chunks_.size() == chunks_.capacity()) chunks_.reserve(std::max<std::size_t>(4, 2 * chunks_.size()));
      chunks_.push_back(std::allocator<T>().allocate(capacityOf(chunks_.size())));
    }
    index_.reserveNext(idOf());
    T* element = std::construct_at(&(*this)[size_], id, owner...);
    index_.add(id);
    ++size_;
    return element;
  }

  T* find(std::uint64_t id) const {
    const std::lock_guard lock(mutex_);
    return findUnlocked(id);
  }

  T* findUnlocked(std::uint64_t id) const {
    const std::uint32_t place = index_.find(id, idOf());
    return place == IdIndex::kMissing ? nullptr : &element(place);
  }

  // Calls visit(place, element) for each place from `begin` to `end`, a chunk at a time, which costs less than finding
  // each place's chunk.
  template <class Visit>
  void forEach(std::size_t begin, std::size_t end, const Visit& visit) {
    while (begin < end) {
      const std::size_t chunk = chunkOf(begin);
      const std::size_t start = startOf(chunk);
      T* const elements = chunks_[chunk];
      for (const std::size_t stop = std::min(end, start + capacityOf(chunk)); begin < stop; ++begin) {
        visit(begin, elements[begin - start]);
      }
    }
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t place) { return element(place); }
  const T& operator[](std::size_t place) const { return element(place); }
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

 private:
  // Chunk 0 holds the first kFirstChunk places, each chunk after it as many as all before it until they reach
  // kLastChunk places, and every chunk after that kLastChunk.
  static constexpr std::size_t kFirstChunk = std::bit_floor(std::max<std::size_t>(1, 256 / sizeof(T)));
  static constexpr std::size_t kLastChunk = std::bit_floor(std::max<std::size_t>(kFirstChunk, 65536 / sizeof(T)));
  static constexpr std::size_t kGrowingChunks = std::countr_zero(kLastChunk / kFirstChunk) + 1;
  static std::size_t chunkOf(std::size_t place) {
    return place < kLastChunk ? std::bit_width(place / kFirstChunk) : kGrowingChunks - 1 + place / kLastChunk;
  }
  static std::size_t startOf(std::size_t chunk) {
    if (chunk >= kGrowingChunks) return (chunk - kGrowingChunks + 1) * kLastChunk;
    return chunk == 0 ? 0 : kFirstChunk << (chunk - 1);
  }
  static std::size_t capacityOf(std::size_t chunk) {
    if (chunk >= kGrowingChunks) return kLastChunk;
    return chunk == 0 ? kFirstChunk : kFirstChunk << (chunk - 1);
  }

  T& element(std::size_t place) const {
    const std::size_t chunk = chunkOf(place);
    return chunks_[chunk][place - startOf(chunk)];
  }

  auto idOf() const {
    return [this](std::uint32_t place) { return element(place).ID; };
  }

  // Random access by place, like that of a deque.
  template <class Item>
  class Iterator {
    using List = std::conditional_t<std::is_const_v<Item>, const ElementList, ElementList>;

   public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<Item>;
    using difference_type = std::ptrdiff_t;
    using pointer = Item*;
    using reference = Item&;

    Iterator() = default;
    Iterator(List* list, std::size_t place) : list_(list), place_(static_cast<difference_type>(place)) {}

    reference operator*() const { return (*list_)[static_cast<std::size_t>(place_)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }
    Iterator& operator++() { return *this += 1; }
    Iterator operator++(int) { return std::exchange(*this, *this + 1); }
    Iterator& operator--() { return *this -= 1; }
    Iterator operator--(int) { return std::exchange(*this, *this - 1); }
    Iterator& operator+=(difference_type n) {
      place_ += n;
      return *this;
    }
    Iterator& operator-=(difference_type n) { return *this += -n; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.place_ - b.place_; }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.place_ == b.place_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.place_ <=> b.place_; }

   private:
    List* list_ = nullptr;
    difference_type place_ = 0;
  };

  std::vector<T*> chunks_;
  std::size_t size_ = 0;
  IdIndex index_;
  mutable std::mutex mutex_;
};

// The one instance of T in the process: made on first use, and made anew after `destroy`.
template <class T>
class ProcessWide {
 public:
  T& get() {
    if (T* existing = instance_.load(std::memory_order_acquire)) return *existing;
    const std::lock_guard lock(mutex_);
    if (!instance_.load()) instance_.store(new T);
    return *instance_.load();
  }

  void destroy() {
    const std::lock_guard lock(mutex_);
    delete instance_.exchange(nullptr);
  }

 private:
  std::atomic<T*> instance_ = nullptr;
  std::mutex mutex_;
};

// From a node's id to the elements that end there.
template <class T>
using ElementsByNode = std::unordered_map<std::uint64_t, std::vector<T*>>;

// Throws std::out_of_range for a node at which nothing ends. Hosts see the text, so it is ours and not the library's.
template <class T>
const std::vector<T*>& elementsAt(const ElementsByNode<T>& elements, std::uint64_t nodeId) {
  const auto found = elements.find(nodeId);
  if (found == elements.end()) throw std::out_of_range("invalid unordered_map<K, T> key");
  return found->second;
}

// The end of a link, chain or duct that is not the given one.
template <class T>
std::uint64_t farNodeId(const T& link, std::uint64_t nearNodeId) {
  return link.Node0ID == nearNodeId ? link.Node1ID : link.Node0ID;
}

}  // namespace engine
