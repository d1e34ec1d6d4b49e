/*
 * Flattens a record tree into bytes and writes such bytes back. The layouts, built once from the
 * record templates, say where the child pointers of each type lie, and walk hands out the runs
 * between them. Both directions use the same walk, so an image fits any record tree of the same
 * shape.
 */
#include "fuzz/record_image.h"

#include <coreentities/records/base_record_types.h>
#include <coreentities/records/record.h>
#include <ductentities/records/record_types.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace fuzz {
namespace {

// The part of a record that a host writes, and where its child slots lie in it.
struct Layout {
  std::size_t size = 0;
  std::vector<std::size_t> slots;
};

// Ends the recursion once the parent has no KyRecord base left to deduce. Before that the template
// wins, as its parameter is the nearer base.
void addSlots(const KyItemDataList&, const char*, std::vector<std::size_t>&) {}

// Deduction picks the record's own KyRecord base, so each call adds one block's slots and goes on to its parent.
template <class Self, class Parent, class Block, KyZAMModuleType Module, std::uint16_t ItemType,
          KyItemDataList* Block::*... Slots>
void addSlots(const KyRecord<Self, Parent, Block, Module, ItemType, Slots...>& record, const char* start,
              std::vector<std::size_t>& slots) {
  (slots.push_back(static_cast<std::size_t>(reinterpret_cast<const char*>(&(record.data.*Slots)) - start)), ...);
  // The start stays that of the whole record, so the offsets of all levels are measured from one
  // point.
  addSlots(static_cast<const Parent&>(record), start, slots);
}

template <class Record>
Layout layoutOf() {
  const KyRecordPtr<Record> record(Record::AllocStructure());
  Layout layout{Record::SizeOf(), {}};
  addSlots(*record, reinterpret_cast<const char*>(record.get()), layout.slots);
  // A record's own slots come before its parent's, so the offsets arrive out of order. In walk an
  // unsorted slot could lie before `from`, and the unsigned difference would wrap.
  std::ranges::sort(layout.slots);
  return layout;
}

using Key = std::pair<KyZAMModuleType, std::uint16_t>;

const std::map<Key, Layout>& layouts() {
  static const std::map<Key, Layout> all = [] {
    std::map<Key, Layout> found;
    const auto add = [&]<class Record>(std::type_identity<Record>) {
      found[{Record::KY_MODULEID, Record::KY_ITEMTYPE}] = layoutOf<Record>();
    };
    KyBaseRecordTypes::forEach(add);
    KyHVACRRecordTypes::forEach(add);
    return found;
  }();
  return all;
}

const Layout* layoutOf(const KyItemDataList& record) {
  const auto found = layouts().find({record.moduleType, record.itemType});
  return found == layouts().end() ? nullptr : &found->second;
}

// Calls `bytes(at, size)` for each run of host bytes behind the header, then walks the chains below.
void walk(KyItemDataList& record, const std::function<void(char* at, std::size_t size)>& bytes) {
  const Layout* layout = layoutOf(record);
  if (!layout) return;
  char* const start = reinterpret_cast<char*>(&record);
  // Suppose a header of 64 bytes, slots at 80 and 88, a size of 104 and pointers of 8 bytes. The
  // runs are then 16 bytes at 64, none at 88 and 8 at 96.
  std::size_t from = sizeof(KyItemDataList);
  for (const std::size_t slot : layout->slots) {
    bytes(start + from, slot - from);
    from = slot + sizeof(KyItemDataList*);
  }
  bytes(start + from, layout->size - from);

  // The general children come first, then the slots by offset. This order is part of the image:
  // another order would give the bytes of existing inputs to other records.
  std::vector<KyItemDataList*> chains{record.childs};
  for (const std::size_t slot : layout->slots) {
    KyItemDataList* chain = nullptr;
    std::memcpy(&chain, start + slot, sizeof chain);
    chains.push_back(chain);
  }
  for (KyItemDataList* chain : chains) {
    for (KyItemDataList* child = chain; child; child = child->next) walk(*child, bytes);
  }
}

}  // namespace

bool isKnownRecord(const KyItemDataList& record) { return layoutOf(record) != nullptr; }

void appendImage(const KyItemDataList& record, std::string& out) {
  walk(const_cast<KyItemDataList&>(record), [&](const char* at, std::size_t size) { out.append(at, size); });
}

void fillFromImage(KyItemDataList& record, std::string_view& image) {
  walk(record, [&](char* at, std::size_t size) {
    // A short image fills the front of a run: with 10 bytes left, a run of 16 gets 10 and keeps
    // its last 6. Later runs then take nothing and keep their values.
    const std::size_t taken = std::min(size, image.size());
    std::memcpy(at, image.data(), taken);
    image.remove_prefix(taken);
  });
}

}  // namespace fuzz
