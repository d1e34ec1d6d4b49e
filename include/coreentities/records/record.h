#pragma once

#include <coreentities/records/block.h>
#include <coreentities/records/item_data_list.h>
#include <coreentities/records/list.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

/// The item type of a record that only serves as the parent of others.
inline constexpr std::uint16_t kNoItemType = 0;

/// Makes a record type of a parent record and one more block. `ChildSlots` are the block's members that own a chain:
///
///     struct KyRoomDataList : KyRecord<KyRoomDataList, KyBaseRoomEntityDataList, KyRoomData,
///                                      KyZAMModuleType::HVACRObjects, 28, &KyRoomData::outlets> {};
///
/// A record converts to its parents and to the header. `data` is the own block, `block<KyBaseEntityData>()` any block
/// by its type, and `cast` the checked way from a header. A module lists its types in `KyRecordTypes`.
///
/// Assignment is shallow, and a record kept by value frees no children.
template <class Self, class Parent, class Block, KyZAMModuleType Module = KyZAMModuleType::BaseObjects,
          std::uint16_t ItemType = kNoItemType, KyItemDataList* Block::*... ChildSlots>
struct KyRecord : Parent {
  static_assert(std::is_standard_layout_v<Block> && std::is_trivially_copyable_v<Block>);
  static_assert(Parent::SizeOf() % 8 == 0, "only a record's last block may have an odd size");

  static constexpr KyZAMModuleType KY_MODULEID = Module;
  static constexpr std::uint16_t KY_ITEMTYPE = ItemType;
  /// Whether the readers of the type take no more of its own block than the block states (`castStatedPart`), so that
  /// an object may be given a record with an older, shorter own block. A record type that does says so itself.
  static constexpr bool KY_TAKES_STATED_PART = false;

  Block data;

  KyRecord() {
    this->moduleType = Module;
    this->itemType = ItemType;
    this->KyItemDataList::size = SizeOf();
  }

  /// The record as this type. Null for null, for any other type, derived ones included, and for a record that does
  /// not state this type's sizes (`statesSizesOf`): a host may relabel or shorten a record, and none of it is read
  /// then.
  static Self* cast(KyItemDataList* record) {
    return const_cast<Self*>(cast(static_cast<const KyItemDataList*>(record)));
  }

  static const Self* cast(const KyItemDataList* record) {
    return isOfThisType(record) && statesSizesOf(*record) ? static_cast<const Self*>(record) : nullptr;
  }

  /// As `cast`, for a reader that takes no more of the own block than its head states (`copyStatedPartOfBlock`): the
  /// own block may be an older, shorter one, or a longer one, as long as the record holds what its blocks state. Every
  /// block in front of it must still be ours, or the own block would not lie where this type has it.
  static const Self* castStatedPart(const KyItemDataList* record) {
    return isOfThisType(record) && holdsStatedPartOf(*record) ? static_cast<const Self*>(record) : nullptr;
  }

  /// Whether the record's header states at least this type's length, and every block up to this type's our size.
  /// A block's head is read only once the header has said that the record reaches it.
  static bool statesSizesOf(const KyItemDataList& record) {
    return record.size >= SizeOf() && blocksStateOurSizes(record);
  }

  /// Whether the record holds this type's blocks where this type has them, whatever size its own block states: enough
  /// to free or clone it, child slots included.
  static bool holdsLayoutOf(const KyItemDataList& record) {
    return record.size >= SizeOf() && Parent::blocksStateOurSizes(record);
  }

  /// Whether the blocks in front of ours are all ours and the record holds the part of the own block that its head
  /// states, or all of ours when it states more.
  static bool holdsStatedPartOf(const KyItemDataList& record) {
    constexpr std::uint32_t ownBlockAt = Parent::SizeOf();
    if (record.size < ownBlockAt + kBlockHeadSize || !Parent::blocksStateOurSizes(record)) {
      return false;
    }
    const std::uint32_t stated = ownBlock(record).size;
    return stated >= kBlockHeadSize && record.size - ownBlockAt >= std::min(stated, Block::SizeOf());
  }

  template <class Wanted>
  const Wanted& block() const {
    if constexpr (std::is_same_v<Wanted, Block>) {
      return data;
    } else {
      return Parent::template block<Wanted>();
    }
  }

  template <class Wanted>
  Wanted& block() {
    return const_cast<Wanted&>(std::as_const(*this).template block<Wanted>());
  }

  static constexpr std::uint32_t SizeOf() { return Parent::SizeOf() + Block::SizeOf(); }

  void InitVersionAndSize() {
    Parent::InitVersionAndSize();
    data.InitVersionAndSize();
    this->KyItemDataList::size = SizeOf();
  }

  Block* LastStructHeadData() const { return const_cast<Block*>(&data); }
  void* NextStructHeadData() const { return LastStructHeadData() + 1; }

  /// A new record, zero but for its header and block heads. Throws when out of memory.
  static Self* AllocStructure(std::uint64_t handle = 0) {
    static_assert(sizeof(Self) == (SizeOf() + 7) / 8 * 8, "a record's fields belong in its block");
    Self* record = new (KyItemDataList::allocate(sizeof(Self))) Self;
    record->objectHandle = handle;
    return record;
  }

  static Self* AllocStructure(const OdDbObjectId& id) { return AllocStructure(KyItemDataList::handleOf(id)); }

  /// An independent copy with children of its own, in no chain. Throws on null.
  static Self* CloneStructure(const Self* source) {
    KyItemDataList::requireRecord(source);
    Self* clone = AllocStructure();
    std::memcpy(static_cast<void*>(clone), source, SizeOf());
    clone->forgetChains();
    try {
      CloneChilds(source, clone);
    } catch (...) {
      FreeChilds(clone);
      throw;
    }
    return clone;
  }

  /// Copies a record and its children into existing ones. True for two nulls. False, and nothing copied, unless both
  /// are of this type; also false when two child chains do not match.
  static bool CopyStructure(const KyItemDataList* source, KyItemDataList* target) {
    if (!source && !target) {
      return true;
    }
    return cast(source) && cast(target) && copyBlocks(*source, *target);
  }

  /// Frees the record and its children, but not the rest of its chain. Throws on null.
  static void FreeStructure(Self* record) {
    KyItemDataList::requireRecord(record);
    FreeChilds(record);
  }

  /// As `FreeStructure`, but quiet on null.
  static void FreeChilds(KyItemDataList* record) {
    if (record) {
      (KyList::Free(std::exchange(ownBlock(*record).*ChildSlots, nullptr)), ...);
      Parent::FreeChilds(record);
    }
  }

  /// Overwrites the target's child slots with clones of the source's chains. Quiet on null.
  static void CloneChilds(const KyItemDataList* source, KyItemDataList* target) {
    if (source && target) {
      ((ownBlock(*target).*ChildSlots = KyList::Clone(ownBlock(*source).*ChildSlots)), ...);
      Parent::CloneChilds(source, target);
    }
  }

 protected:
  static bool isOfThisType(const KyItemDataList* record) { return record && record->isOfType(Module, ItemType); }

  static bool blocksStateOurSizes(const KyItemDataList& record) {
    return Parent::blocksStateOurSizes(record) && ownBlock(record).size == Block::SizeOf();
  }

  static bool copyBlocks(const KyItemDataList& source, KyItemDataList& target) {
    Block incoming;
    copyBlock(ownBlock(source), incoming);
    bool complete = true;
    ((complete &= KyList::Copy(incoming.*ChildSlots, ownBlock(target).*ChildSlots)), ...);
    ((incoming.*ChildSlots = ownBlock(target).*ChildSlots), ...);
    copyBlock(incoming, ownBlock(target));
    return Parent::copyBlocks(source, target) && complete;
  }

  void forgetChains() {
    ((data.*ChildSlots = nullptr), ...);
    Parent::forgetChains();
  }

 private:
  static Block& ownBlock(KyItemDataList& record) { return static_cast<KyRecord&>(record).data; }
  static const Block& ownBlock(const KyItemDataList& record) { return static_cast<const KyRecord&>(record).data; }
};

/// A new record that frees itself. Its module must be registered by then.
template <class Record, class Handle = std::uint64_t>
KyRecordPtr<Record> makeRecord(const Handle& handleOrId = 0) {
  return KyRecordPtr<Record>(Record::AllocStructure(handleOrId));
}
