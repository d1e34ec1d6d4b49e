#pragma once

// What the three element models (network, fittings, post-analysis) are built from.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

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
template <class T>
class ElementList {
 public:
  // Null when the id is taken.
  template <class... Owner>
  T* add(std::uint64_t id, Owner*... owner) {
    const std::lock_guard lock(mutex_);
    if (byId_.contains(id)) return nullptr;
    T* element = &elements_.emplace_back(id, owner...);
    byId_.emplace(id, element);
    return element;
  }

  T* find(std::uint64_t id) const {
    const std::lock_guard lock(mutex_);
    return findUnlocked(id);
  }

  T* findUnlocked(std::uint64_t id) const {
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
  }

  std::size_t size() const { return elements_.size(); }
  bool empty() const { return elements_.empty(); }
  T& operator[](std::size_t index) { return elements_[index]; }
  const T& operator[](std::size_t index) const { return elements_[index]; }
  auto begin() { return elements_.begin(); }
  auto end() { return elements_.end(); }
  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }

 private:
  std::deque<T> elements_;
  std::unordered_map<std::uint64_t, T*> byId_;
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
