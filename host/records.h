#pragma once

#include <coreentities/records/host_api.h>
#include <coreentities/records/list.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "host/error.h"

namespace host {

/// An object's database handle; 0 is none.
using Handle = std::uint64_t;

struct RecordDeleter {
  void operator()(const KyItemDataList* record) const { KyFreeItemData(record); }
};

/// Owns a record, its children and the rest of its chain. It must go before its module stops.
template <class Type = KyItemDataList>
using Record = std::unique_ptr<Type, RecordDeleter>;

/// A record that is all zero. Throws Error when its module is not running.
template <class Type>
Record<Type> newRecord() {
  KyItemDataList* record = KyAllocItemData(static_cast<std::uint8_t>(Type::KY_MODULEID), Type::KY_ITEMTYPE);
  if (!record) throw Error("No running module knows this kind of record");
  return Record<Type>(static_cast<Type*>(record));
}

/// Takes over a record that the core has given. Null, and the record freed, when it is of another type.
template <class Type>
Record<Type> adopt(const KyItemDataList* given) {
  Record<> record(const_cast<KyItemDataList*>(given));
  if constexpr (!std::is_same_v<Type, KyItemDataList>) {
    if (!Type::cast(given)) return nullptr;
  }
  return Record<Type>(static_cast<Type*>(record.release()));
}

/// Links records into one chain, owned by its first, for a record's child slot. Null for none.
template <class Type>
KyItemDataList* chainOf(std::vector<Record<Type>>& records) {
  for (std::size_t i = 0; i + 1 < records.size(); ++i) records[i]->next = records[i + 1].get();
  KyItemDataList* head = records.empty() ? nullptr : records.front().get();
  for (auto& record : records) static_cast<void>(record.release());
  return head;
}

/// Takes over a chain that the core has given, and lists its records of one type.
template <class Type = KyItemDataList>
class Records {
 public:
  explicit Records(const KyItemDataList* chain) : chain_(const_cast<KyItemDataList*>(chain)) {
    for (Type* record : recordsOf<Type>(chain_.get())) records_.push_back(record);
  }

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  /// Throws std::out_of_range.
  Type& operator[](std::size_t index) const { return *records_.at(index); }
  /// These give pointers.
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

  std::vector<Handle> handles() const {
    std::vector<Handle> handles;
    for (const Type* record : records_) handles.push_back(record->objectHandle);
    return handles;
  }

 private:
  Record<> chain_;
  std::vector<Type*> records_;
};

}  // namespace host
