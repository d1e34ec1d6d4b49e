#pragma once

#include <coreentities/records/item_data_list.h>

#include <cstdint>
#include <type_traits>

/// The record types of one module. It does by item type what each type does for itself, and refuses null records,
/// those of any other type and those that do not state the sizes of their type. `KyModuleWithRecords` makes a module's
/// virtual operations of it.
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

  /// A record of one of the types that does not hold the blocks of its type has child slots that cannot be trusted:
  /// only the header's children and the memory itself are freed then. A record of no type here is left alone.
  static void free(KyItemDataList* record) {
    bool freed = false;
    withLayoutOf(record, [&]<class Record>(const Record*) { Record::FreeChilds(record), freed = true; });
    if (!freed && isOfOneType(record)) KyItemDataList::FreeChilds(record);
  }

  static KyItemDataList* clone(const KyItemDataList* record) {
    KyItemDataList* copy = nullptr;
    withLayoutOf(record, [&]<class Record>(const Record* typed) { copy = Record::CloneStructure(typed); });
    return copy;
  }

  static bool copy(const KyItemDataList* source, KyItemDataList* target) {
    bool copied = false;
    withLayoutOf(source, [&]<class Record>(const Record*) { copied = Record::CopyStructure(source, target); });
    return copied;
  }

  /// Whether the record is of one of the types and may be read as it (`KyRecord::cast`), or, for a type whose readers
  /// take the stated part of its own block, whether it holds what that block states (`KyRecord::castStatedPart`).
  static bool accepts(const KyItemDataList* record) {
    return (((Records::KY_TAKES_STATED_PART ? Records::castStatedPart(record) : Records::cast(record)) != nullptr) ||
            ...);
  }

 private:
  static bool isOfOneType(const KyItemDataList* record) {
    return record && (record->isOfType(Records::KY_MODULEID, Records::KY_ITEMTYPE) || ...);
  }

  static constexpr int countOf(std::uint16_t itemType) { return ((Records::KY_ITEMTYPE == itemType ? 1 : 0) + ...); }

  // Stops at the first match: the action may have freed the record.
  template <class Action>
  static void withLayoutOf(const KyItemDataList* record, Action action) {
    (void)((record && record->isOfType(Records::KY_MODULEID, Records::KY_ITEMTYPE) && Records::holdsLayoutOf(*record) &&
            (action(static_cast<const Records*>(record)), true)) ||
           ...);
  }
};
