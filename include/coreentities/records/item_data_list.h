#pragma once

#include <base/export.h>
#include <coreentities/common/enumerations.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

class OdDbObjectId;

/// The header of every record. A record carries an object's data between modules and to the host, which reads it by
/// layout: one zero-filled allocation that holds this header and then one block per class, base first.
/// Record types are declared with `KyRecord`.
///
/// The header's `size` states the length of the whole record, and each block's that of the block: they are what a
/// record is checked by before any field of it is read. A bare header states its own 40 bytes.
struct DUCT_API KyItemDataList {
  std::uint32_t size;
  std::uint8_t version;
  KyItemDataList* next;    ///< The next record of the chain that this one is in.
  KyItemDataList* childs;  ///< An owned chain of records that belong to no block in particular.
  KyZAMModuleType moduleType;
  std::uint16_t itemType;
  std::uint64_t objectHandle;  ///< Some records put their index among their siblings here.

  KyItemDataList() {
    std::memset(static_cast<void*>(this), 0, sizeof(KyItemDataList));
    InitVersionAndSize();
  }

  static constexpr std::uint32_t SizeOf() { return sizeof(KyItemDataList); }

  void InitVersionAndSize() {
    size = SizeOf();
    version = 1;
  }

  /// Where the first block lies.
  void* NextStructHeadData() const { return const_cast<KyItemDataList*>(this) + 1; }

  bool isOfType(KyZAMModuleType module, std::uint16_t type) const { return moduleType == module && itemType == type; }

  /// Ends every release: frees the header's children and then the record's memory. Quiet on null.
  static void FreeChilds(KyItemDataList* record);

  /// Gives `target`, a byte copy of `source`, its own copy of the header's children. Quiet on null.
  static void CloneChilds(const KyItemDataList* source, KyItemDataList* target);

  /// Copies the handle and the header's children. The target keeps its place in its chain.
  static bool CopyStructure(const KyItemDataList* source, KyItemDataList* target);

 protected:
  static void* allocate(std::size_t size);
  static void requireRecord(const KyItemDataList* record);
  static std::uint64_t handleOf(const OdDbObjectId& id);

  static bool copyBlocks(const KyItemDataList& source, KyItemDataList& target) {
    return CopyStructure(&source, &target);
  }

  /// The header has no block in front of it to check.
  static bool blocksStateOurSizes(const KyItemDataList&) { return true; }

  void forgetChains() { next = childs = nullptr; }
};

static_assert(sizeof(KyItemDataList) == 40 && alignof(KyItemDataList) == 8);
static_assert(offsetof(KyItemDataList, next) == 8 && offsetof(KyItemDataList, childs) == 16);
static_assert(offsetof(KyItemDataList, moduleType) == 24 && offsetof(KyItemDataList, itemType) == 26);
static_assert(offsetof(KyItemDataList, objectHandle) == 32);
