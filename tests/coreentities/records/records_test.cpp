/*
 * Tests records that consist of a header and a run of blocks, one for each step of inheritance,
 * with chains of child records hanging from them. Three small record types are defined here and
 * registered by a test module, so that records can be made from a module and item number. The
 * tests allocate, clone, copy and chain such records and check that children are duplicated, kept
 * or refused as a unit. The last two tests look at a single block and at a list of properties with
 * a fixed capacity.
 */
#include <coreentities/modules/module.h>
#include <coreentities/records/base_record_types.h>
#include <coreentities/records/host_api.h>
#include <coreentities/records/legend_records.h>
#include <coreentities/records/lite_edit_records.h>
#include <drawkit/runtime/error.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tests/drawkit/support/errors.h"

namespace {

using testing::ElementsAre;

constexpr auto kModule = KyZAMModuleType::HVACRLogic;

// The head takes 5 bytes, so with the flag and 14 options the block is 20 bytes long. A block
// shortened to 8 bytes ends within the options, which a later test uses.
struct BendData {
  KY_BLOCK_HEAD(BendData);
  KyFlag smooth;
  std::uint8_t options[14];
};
struct BendRecord : KyRecord<BendRecord, KyItemDataList, BendData, kModule, 17> {};

struct DuctData {
  KY_BLOCK_HEAD(DuctData);
  double length;
  KyItemDataList* bends;
};
// Names the record itself, its parent, its own block, its module and item numbers and, last, the
// field that holds child records. Clones and copies reach the bends through that last argument.
struct DuctRecord : KyRecord<DuctRecord, KyBasePipeChainEntityDataList, DuctData, kModule, 16, &DuctData::bends> {};

struct LinedDuctData {
  KY_BLOCK_HEAD(LinedDuctData);
  KyItemDataList* linings;
};
// Builds on `DuctRecord`, so it carries the duct block too and has children in two blocks, besides
// those in the header.
struct LinedDuctRecord : KyRecord<LinedDuctRecord, DuctRecord, LinedDuctData, kModule, 18, &LinedDuctData::linings> {};

class TestModule : public KyModuleWithRecords<KyZAMModule, KyRecordTypes<BendRecord, DuctRecord, LinedDuctRecord>> {
 public:
  KyZAMModuleType kyModuleId() const override { return kModule; }
  void* kyGetHModule() const override { return nullptr; }
};

// Makes a chain of bends with the given handles in order. The caller takes over the chain; an
// empty list adds no record to a chain it is joined to.
KyItemDataList* bends(std::initializer_list<std::uint64_t> handles) {
  KyChainBuilder chain;
  for (const std::uint64_t handle : handles) {
    chain.add(BendRecord::AllocStructure(handle));
  }
  return chain.release();
}

std::vector<std::uint64_t> handlesOf(const KyItemDataList* head) {
  std::vector<std::uint64_t> handles;
  for (const KyItemDataList* record : recordsOf(head)) {
    handles.push_back(record->objectHandle);
  }
  return handles;
}

/// Has children in its own block, in its parent's and in the header, numbered from `first`.
KyRecordPtr<LinedDuctRecord> linedDuct(std::uint64_t first) {
  auto duct = makeRecord<LinedDuctRecord>(first);
  duct->block<DuctData>().length = static_cast<double>(first);
  duct->block<KyBaseEntityData>().layerHandle = first;
  // For 10 the handles are 11 and 12 for the bends, 13 for the lining and 14 for the child in the
  // header, so a mixed-up list shows at once.
  duct->block<DuctData>().bends = bends({first + 1, first + 2});
  duct->data.linings = bends({first + 3});
  duct->childs = bends({first + 4});
  return duct;
}

// Mirrors the numbering in `linedDuct`; the two have to change together.
void expectContent(const LinedDuctRecord& duct, std::uint64_t first) {
  EXPECT_EQ(duct.objectHandle, first);
  EXPECT_EQ(duct.block<DuctData>().length, static_cast<double>(first));
  EXPECT_EQ(duct.block<KyBaseEntityData>().layerHandle, first);
  EXPECT_THAT(handlesOf(duct.block<DuctData>().bends), ElementsAre(first + 1, first + 2));
  EXPECT_THAT(handlesOf(duct.data.linings), ElementsAre(first + 3));
  EXPECT_THAT(handlesOf(duct.childs), ElementsAre(first + 4));
}

class Records : public testing::Test {
 protected:
  // Registers the record types. Without this, a record could not be found by its module and item
  // number.
  Records() { module_.kyInitModule(); }

  TestModule module_;
};

TEST_F(Records, AHostCanWalkTheBlocksOfANewRecordByTheirHeads) {
  // 132 is the number of `kModule` and 16 the item type of `DuctRecord`.
  const KyRecordPtr<> record(KyAllocItemData(132, 16));
  ASSERT_TRUE(DuctRecord::cast(record.get()));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.get());

  std::vector<std::uint32_t> sizes;
  // The blocks start behind the header of 40 bytes, and each begins with its own size, which leads
  // to the next one.
  for (std::uint32_t at = 40; at < DuctRecord::SizeOf(); at += sizes.back()) {
    std::memcpy(&sizes.emplace_back(), bytes + at, 4);
    // A size of 0 would keep the loop in place for ever, so the test stops at once if a size is
    // too small for a head.
    ASSERT_GE(sizes.back(), 8u);
    EXPECT_EQ(bytes[at + 4], 1);
    EXPECT_TRUE(std::all_of(bytes + at + 5, bytes + at + sizes.back(), [](auto byte) { return byte == 0; }));
  }
  // The last block is the duct's own: a head padded to 8 bytes, a double and a pointer. A bend is
  // 40 + 20 = 60 bytes.
  EXPECT_THAT(sizes, ElementsAre(120, 520, 176, 24));
  EXPECT_EQ(BendRecord::SizeOf(), 60u);
}

TEST_F(Records, EveryBaseTypeIsServedByItsItemType) {
  KyBaseRecordTypes::forEach([]<class Record>(std::type_identity<Record>) {
    const KyRecordPtr<> record(KyAllocItemData(1, Record::KY_ITEMTYPE));
    ASSERT_TRUE(Record::cast(record.get()));
    const KyRecordPtr<> clone(KyCloneItemData(record.get()));
    // Comparing raw bytes works only because a new record has no children; a clone with children
    // would hold other pointers.
    EXPECT_EQ(std::memcmp(record.get(), clone.get(), Record::SizeOf()), 0);
  });
  EXPECT_EQ(KyAllocItemData(1, kNoItemType), nullptr);
  // An unknown module gives null, as does the missing item type above; neither throws.
  EXPECT_EQ(KyAllocItemData(77, 1), nullptr);
}

TEST_F(Records, ACloneOutlivesItsSourceAndLeavesItsChain) {
  auto source = linedDuct(10);
  source->next = bends({99});
  const KyRecordPtr<LinedDuctRecord> clone(LinedDuctRecord::CloneStructure(source.get()));
  // Cloning the structure takes one record with its children, while cloning the list also takes
  // the records that follow it.
  const KyRecordPtr<> chain(KyList::Clone(source.get()));
  // The source goes away before the clones are read, so children that were merely shared would
  // show up here.
  source.reset();

  expectContent(*clone, 10);
  EXPECT_EQ(clone->next, nullptr);
  EXPECT_THAT(handlesOf(chain.get()), ElementsAre(10, 99));
}

TEST_F(Records, ACopyKeepsTheTargetsChildrenAndItsPlaceInAChain) {
  const auto target = linedDuct(20);
  target->next = bends({99});
  const KyItemDataList* ownBends = target->block<DuctData>().bends;

  // The values are written into the bends that the target already owns: their handles become 11
  // and 12, but the pointer stays the same. The link to record 99 is not touched.
  EXPECT_TRUE(module_.kyCopyItemData(linedDuct(10).get(), target.get()));
  expectContent(*target, 10);
  EXPECT_EQ(target->block<DuctData>().bends, ownBends);
  EXPECT_THAT(handlesOf(target.get()), ElementsAre(10, 99));
}

TEST_F(Records, ACopyRefusesWhatDoesNotMatch) {
  const auto duct = linedDuct(10);
  const auto bend = makeRecord<BendRecord>(5);
  EXPECT_FALSE(module_.kyCopyItemData(duct.get(), bend.get()));
  // The two records match each other but are not lined ducts, so the typed copy refuses them.
  EXPECT_FALSE(LinedDuctRecord::CopyStructure(bend.get(), bend.get()));
  EXPECT_EQ(bend->objectHandle, 5u);

  // The types agree, but the target has no children to receive those of the source.
  EXPECT_FALSE(KyList::Copy(duct.get(), makeRecord<LinedDuctRecord>().get()));
  EXPECT_FALSE(DuctRecord::CopyStructure(duct.get(), nullptr));
  // Nothing copied to nothing counts as success for the typed function, while the module refuses
  // the same pair, since it has no record to tell it the type.
  EXPECT_TRUE(DuctRecord::CopyStructure(nullptr, nullptr));
  EXPECT_FALSE(module_.kyCopyItemData(nullptr, nullptr));
}

TEST_F(Records, ACloneWithAnUnknownChildFailsWhole) {
  const auto duct = linedDuct(10);
  // Spoils only the second bend, so cloning fails after part of the work is done. The list
  // function throws and `KyCloneItemData` returns null; neither hands out a partial clone, and the
  // source keeps its content.
  duct->block<DuctData>().bends->next->moduleType = static_cast<KyZAMModuleType>(77);
  EXPECT_THROW(KyList::Clone(duct.get()), OdError);
  EXPECT_EQ(KyCloneItemData(duct.get()), nullptr);
  expectContent(*duct, 10);
  EXPECT_THROW(DuctRecord::CloneStructure(nullptr), OdError);
}

TEST_F(Records, AChainTakesWholeChainsAndIsWalkedByType) {
  KyChainBuilder builder;
  // Adding a chain of two must move the end of the builder to its last record, or the next
  // addition would cut off record 2.
  builder.add(bends({1, 2}));
  builder.add(bends({}));
  builder.add(DuctRecord::AllocStructure(3));
  builder.add(bends({4}));
  const KyRecordPtr<> chain(builder.release());

  EXPECT_THAT(handlesOf(chain.get()), ElementsAre(1, 2, 3, 4));
  // The walk by type skips the duct between the bends and goes on to record 4.
  EXPECT_EQ(recordsOf<BendRecord>(chain.get()).size(), 3u);
  EXPECT_EQ((*recordsOf<DuctRecord>(chain.get()).begin())->objectHandle, 3u);
}

TEST(Blocks, AShorterBlockReplacesOnlyItsOwnFields) {
  BendData older;
  older.smooth.byte = 0xFF;
  // States that only the first 8 bytes are present. The flag lies within them and is copied; the
  // last option, at byte 19, is not and keeps its 7.
  older.size = 8;
  BendData own;
  own.options[13] = 7;

  EXPECT_TRUE(copyStatedPartOfBlock(older, own));
  EXPECT_TRUE(own.smooth);
  EXPECT_EQ(own.options[13], 7);
  // The size is not copied from the shorter block, because the target still has its full length.
  EXPECT_EQ(own.size, BendData::SizeOf());

  // A block longer than the known one is refused instead of being cut.
  older.size = BendData::SizeOf() + 8;
  EXPECT_FALSE(copyStatedPartOfBlock(older, own));
}

TEST(LegendPropertyRecords, HoldTheirPropertiesWithTheirFlagsInOrderUpToTheCapacity) {
  const KyRecordPtr<KyBaseComponentPropertyForLegendAppObjDataList> record(
      KyBaseComponentPropertyForLegendAppObjData::AllocDataList(
          KyZAMModuleType::HVACRObjects, 256, LegendEntityType::Table, {{7, true}, {3, false}}, true));
  const KyBaseComponentPropertyForLegendAppObjData& data = record->data;
  EXPECT_EQ(data.moduleType, KyZAMModuleType::HVACRObjects);
  EXPECT_EQ(data.componentType, 256);
  EXPECT_EQ(data.legendType, LegendEntityType::Table);
  EXPECT_TRUE(data.flag);
  EXPECT_THAT(data.properties.toVector(), ElementsAre(7, 3));
  EXPECT_TRUE(data.propertyFlags[0]);
  EXPECT_FALSE(data.propertyFlags[1]);
  EXPECT_EQ(record->next, nullptr);

  // Fills the list exactly to its capacity, which must still work; one more pair is out of range
  // and is not dropped silently.
  std::vector<std::pair<std::uint16_t, bool>> full(KyLegendPropertyList::kCapacity, {1, false});
  const KyRecordPtr<> fits(KyBaseComponentPropertyForLegendAppObjData::AllocDataList(
      KyZAMModuleType::HVACRObjects, 256, LegendEntityType::Label, full, false));
  EXPECT_EQ(KyBaseComponentPropertyForLegendAppObjDataList::cast(fits.get())->data.properties.count, full.size());
  full.emplace_back(2, true);
  EXPECT_EQ(errorOf([&] {
              // The call is expected to throw before anything is returned. Freeing its result
              // keeps the test from leaking a record if it does not.
              KyFreeItemData(KyBaseComponentPropertyForLegendAppObjData::AllocDataList(
                  KyZAMModuleType::HVACRObjects, 256, LegendEntityType::Label, full, false));
            }),
            OdResult::kOutOfRange);
}

}  // namespace
