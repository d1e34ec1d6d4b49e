#pragma once

#include <drawkit/database/object_id.h>

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

/// A map from the ids of one drawing to values, held in one table by each id's dense index: a lookup reads one slot,
/// where a hash map reads a bucket and a node of its own for each entry, and walks them all in the order of the
/// table, which is no order to rely on. The null id is never a key. For the set-up of large drawings, whose maps of
/// every element outgrow the caches.
template <class V>
class KyObjectIdTable {
 public:
  using key_type = OdDbObjectId;
  using mapped_type = V;
  /// A slot whose id is null is empty. Only the table's own code changes an entry's id.
  using value_type = std::pair<OdDbObjectId, V>;
  using size_type = std::size_t;
  using reference = value_type&;
  using const_reference = const value_type&;
  using pointer = value_type*;
  using const_pointer = const value_type*;

  template <bool isConst>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = KyObjectIdTable::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<isConst, const value_type*, value_type*>;
    using reference = std::conditional_t<isConst, const value_type&, value_type&>;

    Iterator() = default;
    Iterator(pointer slot, pointer end) : slot_(slot), end_(end) { skipEmpty(); }
    /// A mutable iterator gives a constant one.
    operator Iterator<true>() const { return {slot_, end_}; }

    reference operator*() const { return *slot_; }
    pointer operator->() const { return slot_; }
    Iterator& operator++() {
      ++slot_;
      skipEmpty();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.slot_ == b.slot_; }

   private:
    void skipEmpty() {
      while (slot_ != end_ && !slot_->first) ++slot_;
    }
    pointer slot_ = nullptr;
    pointer end_ = nullptr;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  size_type size() const { return size_; }
  bool empty() const { return size_ == 0; }

  iterator begin() { return {slots_.data(), slots_.data() + slots_.size()}; }
  iterator end() { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
  const_iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
  const_iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }

  iterator find(const OdDbObjectId& id) {
    value_type* slot = slotOf(id);
    return slot ? iterator(slot, slots_.data() + slots_.size()) : end();
  }
  const_iterator find(const OdDbObjectId& id) const {
    const value_type* slot = slotOf(id);
    return slot ? const_iterator(slot, slots_.data() + slots_.size()) : end();
  }
  bool contains(const OdDbObjectId& id) const { return slotOf(id) != nullptr; }
  size_type count(const OdDbObjectId& id) const { return contains(id) ? 1 : 0; }

  /// Throws std::out_of_range for an id that is not in the table.
  V& at(const OdDbObjectId& id) { return checked(slotOf(id)); }
  const V& at(const OdDbObjectId& id) const { return checked(slotOf(id)); }

  /// Enters the id with a value made of `args` unless it is in the table. The null id, and an id of another drawing
  /// that shares its index with one in the table, throw std::invalid_argument.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const OdDbObjectId& id, Args&&... args) {
    const std::size_t index = id.denseIndex();
    if (id.isNull()) throw std::invalid_argument("The null id is no key");
    if (index >= slots_.size()) slots_.resize(index + 1);
    value_type& slot = slots_[index];
    if (slot.first == id) return {iterator(&slot, slots_.data() + slots_.size()), false};
    if (slot.first) throw std::invalid_argument("The id belongs to another drawing");
    slot.second = V(std::forward<Args>(args)...);
    slot.first = id;
    ++size_;
    return {iterator(&slot, slots_.data() + slots_.size()), true};
  }
  V& operator[](const OdDbObjectId& id) { return try_emplace(id).first->second; }

  iterator erase(iterator entry) {
    value_type& slot = *entry;
    slot = value_type();
    --size_;
    return ++entry;
  }
  size_type erase(const OdDbObjectId& id) {
    value_type* slot = slotOf(id);
    if (!slot) return 0;
    *slot = value_type();
    --size_;
    return 1;
  }
  void clear() {
    slots_.clear();
    size_ = 0;
  }
  /// Makes room for ids of indices below `indices`.
  void reserve(size_type indices) { slots_.reserve(indices); }

  friend bool operator==(const KyObjectIdTable& a, const KyObjectIdTable& b) {
    if (a.size_ != b.size_) return false;
    const KyObjectIdTable& shorter = a.slots_.size() <= b.slots_.size() ? a : b;
    const KyObjectIdTable& longer = &shorter == &a ? b : a;
    for (std::size_t i = 0; i < shorter.slots_.size(); ++i) {
      if (shorter.slots_[i] != longer.slots_[i]) return false;
    }
    // The sizes are equal, so the longer table holds nothing beyond.
    return true;
  }

 private:
  value_type* slotOf(const OdDbObjectId& id) { return const_cast<value_type*>(std::as_const(*this).slotOf(id)); }
  const value_type* slotOf(const OdDbObjectId& id) const {
    const std::size_t index = id.denseIndex();
    return index < slots_.size() && slots_[index].first == id ? &slots_[index] : nullptr;
  }
  template <class Slot>
  static auto& checked(Slot* slot) {
    if (!slot) throw std::out_of_range("The id is not in the table");
    return slot->second;
  }

  std::vector<value_type> slots_;
  size_type size_ = 0;
};
