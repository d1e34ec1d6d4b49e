#pragma once

#include <coreentities/records/item_data_list.h>

#include <cstdint>
#include <type_traits>

/// The record types of one module. It does by item type what each type does for itself, and refuses null records and
/// those of any other type. `KyModuleWithRecords` makes a module's virtual operations of it.
template <class... Records>
class KyRecordTypes {
 public:
  /// Calls `visit(std::type_identity<Record>{})` for each type.
  template <class Visitor>
  static constexpr void forEach(Visitor&& visit) {
    (visit(std::type_identity<Records>{}), ...);
  }

  static KyItemDataList* alloc(std::uint16_t itemType) {
    static_assert(((countOf(Records::KY_ITEMTYPE) == 1) && ...), "two records share an item type");
    KyItemDataList* record = nullptr;
    (void)((itemType == Records::KY_ITEMTYPE && (record = Records::AllocStructure())) || ...);
    return record;
  }

  static void free(KyItemDataList* record) {
    withTypeOf(record, [&]<class Record>(const Record*) { Record::FreeChilds(record); });
  }

  static KyItemDataList* clone(const KyItemDataList* record) {
    KyItemDataList* copy = nullptr;
    withTypeOf(record, [&]<class Record>(const Record* typed) { copy = Record::CloneStructure(typed); });
    return copy;
  }

  static bool copy(const KyItemDataList* source, KyItemDataList* target) {
    bool copied = false;
    withTypeOf(source, [&]<class Record>(const Record*) { copied = Record::CopyStructure(source, target); });
    return copied;
  }

 private:
  static constexpr int countOf(std::uint16_t itemType) { return ((Records::KY_ITEMTYPE == itemType ? 1 : 0) + ...); }

  // Stops at the first match: the action may have freed the record.
  template <class Action>
  static void withTypeOf(const KyItemDataList* record, Action action) {
    (void)((Records::cast(record) && (action(Records::cast(record)), true)) || ...);
  }
};
