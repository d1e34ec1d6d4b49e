#pragma once

#include <base/export.h>
#include <coreentities/records/item_data_list.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

/// Walks a chain and gives pointers to those of its records that are a `Record`: all of them for `KyItemDataList`.
template <class Record>
class KyChainIterator {
 public:
  using Header = std::conditional_t<std::is_const_v<Record>, const KyItemDataList, KyItemDataList>;
  using iterator_category = std::forward_iterator_tag;
  using value_type = Record*;
  using reference = Record*;
  using pointer = void;
  using difference_type = std::ptrdiff_t;

  KyChainIterator() = default;
  explicit KyChainIterator(Header* head) : current_(head) { skipOtherTypes(); }

  Record* operator*() const { return static_cast<Record*>(current_); }
  bool operator==(const KyChainIterator&) const = default;

  KyChainIterator& operator++() {
    current_ = current_->next;
    skipOtherTypes();
    return *this;
  }

  KyChainIterator operator++(int) {
    const KyChainIterator before = *this;
    ++*this;
    return before;
  }

 private:
  void skipOtherTypes() {
    if constexpr (!std::is_same_v<Record, Header>) {
      while (current_ && !Record::cast(current_)) {
        current_ = current_->next;
      }
    }
  }

  Header* current_ = nullptr;
};

template <class Record>
struct KyChainRange {
  KyChainIterator<Record> first;

  KyChainIterator<Record> begin() const { return first; }
  KyChainIterator<Record> end() const { return {}; }
  std::size_t size() const { return static_cast<std::size_t>(std::distance(begin(), end())); }
};

/// `for (const auto* level : recordsOf<KyBaseLevelObjectDataList>(head))`. Records of other types are passed over.
template <class Record = KyItemDataList>
KyChainRange<const Record> recordsOf(const KyItemDataList* head) {
  return {KyChainIterator<const Record>(head)};
}

template <class Record = KyItemDataList>
KyChainRange<Record> recordsOf(KyItemDataList* head) {
  return {KyChainIterator<Record>(head)};
}

/// Whether every record of a chain is a `Record` that states the sizes of its type: a host may have put another, or a
/// shortened one, into a child slot. True for an empty chain.
template <class Record>
bool isChainOf(const KyItemDataList* head) {
  for (const KyItemDataList* record = head; record; record = record->next) {
    if (!Record::cast(record)) return false;
  }
  return true;
}

/// Links records into a chain. It does not own them.
class DUCT_API KyList {
 public:
  KyList() = default;
  explicit KyList(KyItemDataList* head) { Enqueue(head); }

  /// Appends a record or a whole chain. Null is ignored.
  void Enqueue(KyItemDataList* records);

  KyItemDataList* Head() const { return head_; }
  KyChainIterator<KyItemDataList> begin() const { return KyChainIterator<KyItemDataList>(head_); }
  KyChainIterator<KyItemDataList> end() const { return {}; }

  // These three work on whole chains, and hand each record to the module that its header names.

  static void Free(const KyItemDataList* head);

  /// Null for null. Throws, and leaves nothing behind, when no module knows one of the records.
  static KyItemDataList* Clone(const KyItemDataList* head);

  /// Copies record by record into an existing chain. False when the chains differ in length or in a record's type.
  static bool Copy(const KyItemDataList* source, KyItemDataList* target);

 private:
  KyItemDataList* head_ = nullptr;
  KyItemDataList* tail_ = nullptr;
};

struct KyRecordDeleter {
  void operator()(const KyItemDataList* head) const { KyList::Free(head); }
};

/// Owns a record and the chain behind it.
template <class Record = KyItemDataList>
using KyRecordPtr = std::unique_ptr<Record, KyRecordDeleter>;

/// Builds a chain, and frees it unless it is released: an exception half-way leaks nothing.
class KyChainBuilder {
 public:
  KyChainBuilder() = default;
  KyChainBuilder(const KyChainBuilder&) = delete;
  KyChainBuilder& operator=(const KyChainBuilder&) = delete;
  ~KyChainBuilder() { KyList::Free(list_.Head()); }

  /// Takes over a record or a chain; null is ignored. Gives it back, to be filled.
  template <class Record>
  Record* add(Record* records) {
    list_.Enqueue(records);
    return records;
  }

  [[nodiscard]] KyItemDataList* release() { return std::exchange(list_, KyList()).Head(); }

  /// Puts the chain into a record's child slot, and frees what was there.
  void storeIn(KyItemDataList*& slot) { KyList::Free(std::exchange(slot, release())); }

 private:
  KyList list_;
};
