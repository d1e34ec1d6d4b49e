#pragma once

#include <base/export.h>
#include <coreentities/app_objects/app_object.h>
#include <coreentities/records/list.h>
#include <drawkit/runtime/shared_ptr.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

/// A new application object of the record's type, filled from it. Null when no running module makes one, or when the
/// record does not state the sizes of its type.
DUCT_API std::unique_ptr<KyBaseAppObj> makeAppObjFrom(const KyItemDataList& record);

/// Application objects by key, in the order in which the host gave them. Copies share the items.
/// Any number of threads may read it.
template <class Item>
class KyAppObjCatalogue {
 public:
  using const_iterator = typename std::vector<OdSharedPtr<Item>>::const_iterator;

  /// Replaces all items by new ones, made from a chain of records; of two with one key the later stays.
  /// False when a record gave no `Item` and was passed over.
  bool assign(const KyItemDataList* records) {
    KyAppObjCatalogue fresh;
    bool complete = true;
    for (const KyItemDataList* record : recordsOf(records)) {
      if (auto item = std::dynamic_pointer_cast<Item>(OdSharedPtr<KyBaseAppObj>(makeAppObjFrom(*record)))) {
        fresh.put(std::move(item));
      } else {
        complete = false;
      }
    }
    *this = std::move(fresh);
    return complete;
  }

  /// A new chain of the items' records, which the caller frees.
  [[nodiscard]] KyItemDataList* makeRecords() const {
    KyChainBuilder chain;
    for (const auto& item : items_) {
      chain.add(item->kyGetItemData());
    }
    return chain.release();
  }

  /// Empty for an unknown key.
  OdSharedPtr<Item> find(std::int64_t key) const {
    const auto found = places_.find(key);
    return found == places_.end() ? nullptr : items_[found->second];
  }

  /// The item with the smallest number; empty when there is none.
  OdSharedPtr<Item> kyGetFirstComponent() const {
    const auto first = std::ranges::min_element(items_, {}, [](const auto& item) { return item->kyNumber(); });
    return first == items_.end() ? nullptr : *first;
  }

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }

 private:
  void put(OdSharedPtr<Item> item) {
    const auto [place, isNew] = places_.try_emplace(item->kyKey(), items_.size());
    (isNew ? items_.emplace_back() : items_[place->second]) = std::move(item);
  }

  std::vector<OdSharedPtr<Item>> items_;
  std::unordered_map<std::int64_t, std::size_t> places_;
};

/// The duct components of a project.
class KyBasePipeComponentStorage : public KyAppObjCatalogue<KyBasePipeAppObj> {
 public:
  OdSharedPtr<KyBasePipeAppObj> kyGetPipeComponent(std::int64_t key) const { return find(key); }
};
