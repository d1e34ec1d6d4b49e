/*
 * Pins the binary layout and the memory rules of the records that the module hands to its hosts.
 * One table lists the record types with the offset and size of their own blocks, and newly
 * allocated records are checked against it byte by byte. The other tests cover freeing, cloning
 * and copying: foreign and mismatched records are refused, a clone gets children of its own, and a
 * copy writes into the target's existing children.
 */
#include <ductentities/records/record_types.h>
#include <gmock/gmock.h>

#include <cstring>

#include "tests/ductentities/support/hvacr_drawing.h"

namespace {

using namespace support;

// Where a record type keeps its own block, in bytes from the start of the record. The block is the
// last part, so ownAt + ownSize = total; type 1 has 40 + 272 = 312.
struct RecordLayout {
  std::uint16_t itemType;
  std::uint32_t ownAt;
  std::uint32_t ownSize;
  std::uint32_t total;
};

// As hosts read the blocks.
constexpr RecordLayout kLayouts[] = {
    {1, 40, 272, 312},     {16, 856, 1440, 2296}, {17, 40, 1120, 1160},    {19, 736, 40, 776},    {20, 752, 3560, 4312},
    {21, 728, 128, 856},   {22, 728, 176, 904},   {23, 736, 696, 1432},    {24, 736, 1640, 2376}, {25, 752, 1664, 2416},
    {26, 40, 1064, 1104},  {27, 40, 1080, 1120},  {28, 224, 16, 240},      {29, 40, 552, 592},    {30, 728, 32, 760},
    {256, 2752, 16, 2768}, {257, 1088, 24, 1112}, {258, 1088, 1080, 2168}, {259, 1624, 24, 1648}, {4112, 96, 8, 104},
    {4115, 72, 8, 80},     {4116, 72, 16, 88},    {4117, 72, 8, 80},       {4118, 72, 16, 88},    {4119, 72, 8, 80},
    {4120, 64, 8, 72},     {4121, 72, 8, 80},     {4122, 64, 8, 72},       {4123, 72, 8, 80},
};

class HvacrRecords : public HvacrDrawing {
 protected:
  KyRecordPtr<> alloc(std::uint16_t itemType) const { return KyRecordPtr<>(hvacr->kyAllocItemData(itemType)); }

  /// A duct record with a vertex-fitting child per index given.
  KyRecordPtr<KyHVACRSysAirDuctChainEntityDataList> ductRecord(std::initializer_list<std::uint64_t> indices) const {
    auto record = makeRecord<KyHVACRSysAirDuctChainEntityDataList>(7);
    KyChainBuilder children;
    for (const std::uint64_t index : indices) {
      // The index serves as the child's handle and, times 0.1, as its radius ratio, so ratiosOf
      // tells which child ended up where: {0, 1, 2} reads back as 0.0, 0.1, 0.2.
      children.add(KyHVACRAshraeAirDuctChainInternalJunctionDataList::AllocStructure(index))
          ->data.ratioCurvatureRadius = 0.1 * static_cast<double>(index);
    }
    children.storeIn(record->data.vertexFittings);
    return record;
  }

  static std::vector<double> ratiosOf(const KyHVACRSysAirDuctChainEntityDataList& record) {
    std::vector<double> ratios;
    for (const auto* child : recordsOf<KyHVACRAshraeAirDuctChainInternalJunctionDataList>(record.data.vertexFittings))
      ratios.push_back(child->data.ratioCurvatureRadius);
    return ratios;
  }
};

TEST_F(HvacrRecords, EveryTypeHasItsSizeItsHeadsAndNothingElse) {
  std::size_t types = 0;
  // A record type added to the list without a row in kLayouts fails here.
  KyHVACRRecordTypes::forEach([&](auto) { ++types; });
  EXPECT_EQ(types, std::size(kLayouts));

  for (const RecordLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.itemType);
    const KyRecordPtr<> record = alloc(layout.itemType);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->moduleType, KyZAMModuleType::HVACRObjects);
    EXPECT_EQ(record->itemType, layout.itemType);
    EXPECT_EQ(record->objectHandle, 0u);
    EXPECT_EQ(record->next, nullptr);

    const auto* own = reinterpret_cast<const std::uint8_t*>(record.get()) + layout.ownAt;
    std::uint32_t size = 0;
    // A block starts with its size in four bytes, followed by a byte that is 1 in a new record.
    std::memcpy(&size, own, sizeof size);
    EXPECT_EQ(size, layout.ownSize);
    EXPECT_EQ(own[4], 1);
    EXPECT_EQ(layout.ownAt + layout.ownSize, layout.total);
    // After those five bytes a new block is all zeros, padding included.
    for (std::uint32_t i = 5; i < layout.ownSize; ++i) ASSERT_EQ(own[i], 0) << "at " << i;

    KyHVACRRecordTypes::forEach([&]<class Record>(std::type_identity<Record>) {
      if (Record::KY_ITEMTYPE == layout.itemType) {
        EXPECT_EQ(Record::SizeOf(), layout.total);
      }
    });
  }
}

TEST_F(HvacrRecords, TypesOfNoOtherModuleAreMade) {
  // The numbers are gaps in the table, with 0 below its first entry and 4124 just past its last.
  for (const std::uint16_t unknown : {0, 2, 15, 18, 4113, 4114, 4124}) {
    EXPECT_EQ(alloc(unknown), nullptr) << unknown;
  }
}

TEST_F(HvacrRecords, AForeignOrUnknownRecordIsNeitherFreedNorClonedNorCopied) {
  KyItemDataList foreign;
  // The item type is one that the module knows, so the refusal rests on the module type alone. The
  // record lives on the stack, and an attempt to free it would corrupt memory.
  foreign.moduleType = KyZAMModuleType::BaseObjects;
  foreign.itemType = KyHVACRItemType::DuctChain;
  hvacr->kyFreeItemData(&foreign);
  hvacr->kyFreeItemData(nullptr);
  EXPECT_EQ(hvacr->kyCloneItemData(&foreign), nullptr);
  EXPECT_EQ(hvacr->kyCloneItemData(nullptr), nullptr);

  const KyRecordPtr<> duct = alloc(KyHVACRItemType::DuctChain);
  EXPECT_FALSE(hvacr->kyCopyItemData(&foreign, duct.get()));
  EXPECT_FALSE(hvacr->kyCopyItemData(nullptr, nullptr));
  EXPECT_FALSE(hvacr->kyCopyItemData(duct.get(), nullptr));
}

TEST_F(HvacrRecords, ACopyGoesOnlyIntoARecordOfTheSameType) {
  // A vertex fitting is much smaller than a duct: a copy by the source's type would overrun it.
  const KyRecordPtr<> duct = alloc(KyHVACRItemType::DuctChain);
  const KyRecordPtr<> fitting = alloc(KyHVACRItemType::VertexFitting);
  const KyRecordPtr<> junction = alloc(KyHVACRItemType::Junction);
  EXPECT_FALSE(hvacr->kyCopyItemData(duct.get(), fitting.get()));
  EXPECT_FALSE(hvacr->kyCopyItemData(junction.get(), duct.get()));
  EXPECT_EQ(fitting->itemType, KyHVACRItemType::VertexFitting);
}

TEST_F(HvacrRecords, TheFittingBlocksCopyAsTheirRecords) {
  const auto source = makeRecord<KyHVACRAshraeDuctFittingDataList>(3);
  source->data.fitting.value = 0.4;
  const auto target = makeRecord<KyHVACRAshraeDuctFittingDataList>();
  EXPECT_TRUE(KyHVACRAshraeDuctFittingData::CopyStructure(source.get(), target.get()));
  EXPECT_EQ(target->data.fitting.value, 0.4);
  // The handle travels with the data; the target was made without one.
  EXPECT_EQ(target->objectHandle, 3u);
  const auto loss = makeRecord<KyHVACRAshraeAirDuctChainAdditionalLocalLossDataList>();
  EXPECT_FALSE(KyHVACRAshraeAirDuctChainAdditionalLocalLossData::CopyStructure(source.get(), loss.get()));
  // Two nulls count as copied here, whereas the module's kyCopyItemData answers false to them.
  EXPECT_TRUE(KyHVACRAshraeAirDuctChainInternalJunctionData::CopyStructure(nullptr, nullptr));
}

TEST_F(HvacrRecords, ACloneHasChildrenOfItsOwnAndBelongsToNoChain) {
  auto source = ductRecord({0, 1, 2});
  const auto follower = makeRecord<KyHVACRSysAirDuctChainEntityDataList>();
  // The link is only lent: follower has its own owner, so the link is cut again before either
  // record is freed.
  source->next = follower.get();

  const KyRecordPtr<KyHVACRSysAirDuctChainEntityDataList> clone(
      static_cast<KyHVACRSysAirDuctChainEntityDataList*>(hvacr->kyCloneItemData(source.get())));
  source->next = nullptr;
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->next, nullptr);
  EXPECT_EQ(clone->objectHandle, 7u);
  EXPECT_NE(clone->data.vertexFittings, source->data.vertexFittings);
  // With the source freed, the clone's children can be read only if they are separate memory.
  source.reset();
  EXPECT_THAT(ratiosOf(*clone), testing::ElementsAre(0.0, 0.1, 0.2));
}

TEST_F(HvacrRecords, ACopyIntoTheMiddleOfAChainKeepsTheChainAndCopiesTheChildrenOneByOne) {
  const auto source = ductRecord({0, 1, 2});
  source->data.firstDimensionMin.value = 0.3;
  const auto target = ductRecord({5, 6, 7});
  const auto follower = makeRecord<KyHVACRSysAirDuctChainEntityDataList>();
  target->next = follower.get();
  KyItemDataList* const targetChildren = target->data.vertexFittings;

  EXPECT_TRUE(hvacr->kyCopyItemData(source.get(), target.get()));
  EXPECT_EQ(target->next, follower.get());
  target->next = nullptr;
  // The same pointer as before: the children were overwritten in place, and the ratios for 5, 6
  // and 7 gave way to those for 0, 1 and 2.
  EXPECT_EQ(target->data.vertexFittings, targetChildren);
  EXPECT_EQ(target->data.firstDimensionMin.value, 0.3);
  EXPECT_THAT(ratiosOf(*target), testing::ElementsAre(0.0, 0.1, 0.2));

  const auto shorter = ductRecord({0});
  // One child against three: the copy goes child by child and needs chains of equal length.
  EXPECT_FALSE(hvacr->kyCopyItemData(shorter.get(), target.get())) << "the chains differ";
}

}  // namespace
