/*
 * Moves project data between records and the objects that hold it, and checks what survives. A
 * record goes in through kySetItemData and comes out through kyGetItemData, and the size stated in
 * its block decides how much is taken. Duct products, single sizes and the project document differ
 * in how they meet a bad block: a size is cleared, while a document returns false. That false has
 * more than one meaning, so the tests also look at the values afterwards.
 */
#include <ductentities/catalogue/duct_catalogue.h>
#include <ductentities/catalogue/project_document.h>
#include <gmock/gmock.h>

#include "tests/ductentities/support/hvacr_drawing.h"

namespace {

using namespace support;

// Builds a record for one product with a child record per pair of dimension and thickness, in the
// order given. The builder collects the children and storeIn then hangs them on the record, so it
// has to come last.
KyRecordPtr<KyHVACRAirDuctAppObjDataList> ductProduct(std::initializer_list<std::pair<double, double>> sizes) {
  auto record = makeRecord<KyHVACRAirDuctAppObjDataList>();
  record->data.isPreInsulated = true;
  record->block<KyBaseAppObjData>().key = 12;
  KyChainBuilder children;
  for (const auto& [dimension, thickness] : sizes) {
    auto& size = children.add(KyHVACRAirDuctDimensionAppObjDataList::AllocStructure())->data;
    size.dimension = dimension;
    size.thickness = thickness;
  }
  children.storeIn(record->data.dimensions);
  return record;
}

// Flattens the sizes into pairs, so that products are compared by value and in order, not by the
// pointers they hold.
std::vector<std::pair<double, double>> sizesOf(const KyHVACRAirDuctAppObj& product) {
  std::vector<std::pair<double, double>> sizes;
  for (const auto& size : product.kyDimensions()) sizes.emplace_back(size->kyDimension(), size->kyThickness());
  return sizes;
}

using HvacrProjectData = HvacrDrawing;

TEST_F(HvacrProjectData, ADuctProductKeepsItsSizesThroughItsRecord) {
  KyHVACRAirDuctAppObj product;
  product.kySetItemData(ductProduct({{0.2, 0.0006}, {0.3, 0.0008}, {0.4, 0.001}}).get());
  EXPECT_TRUE(product.kyIsPreInsulated());
  EXPECT_EQ(product.kyKey(), 12);
  EXPECT_THAT(sizesOf(product),
              testing::ElementsAre(std::pair(0.2, 0.0006), std::pair(0.3, 0.0008), std::pair(0.4, 0.001)));

  // The second product is filled from the first one's own record, which tests writing and reading
  // together.
  const KyRecordPtr<> filled(product.kyGetItemData());
  KyHVACRAirDuctAppObj copy;
  copy.kySetItemData(filled.get());
  EXPECT_EQ(sizesOf(copy), sizesOf(product));
  EXPECT_TRUE(copy.kyIsPreInsulated());

  // Applying appends.
  copy.kySetItemData(filled.get());
  // The copy had three sizes and the same record brings three more, so it now holds six. To
  // replace sizes, start from a new product.
  EXPECT_EQ(copy.kyDimensions().size(), 6u);
}

TEST_F(HvacrProjectData, ACopiedProductSharesItsSizes) {
  KyHVACRAirDuctAppObj product;
  product.kySetItemData(ductProduct({{0.2, 0.0006}}).get());
  const KyHVACRAirDuctAppObj copy = product;
  // The elements are pointers, so equality means the very same size object: a change made through
  // one product shows in the other.
  EXPECT_EQ(copy.kyDimensions().front(), product.kyDimensions().front());
}

TEST_F(HvacrProjectData, ASizeTakesNoMoreOfItsBlockThanTheBlockStates) {
  KyHVACRAirDuctDimensionAppObj size;
  auto record = makeRecord<KyHVACRAirDuctDimensionAppObjDataList>();
  record->data.dimension = 0.5;
  record->data.thickness = 0.001;
  size.kySetItemData(record.get());

  record->data.dimension = 0.7;
  // A block of 8 bytes ends before the dimension, so 0.7 is not taken and 0.5 stays.
  record->data.size = 8;
  size.kySetItemData(record.get());
  EXPECT_EQ(size.kyDimension(), 0.5);

  // A stated size of 100 is more than the block has. Unlike the short block, which keeps the old
  // values, it resets them.
  record->data.size = 100;
  size.kySetItemData(record.get());
  EXPECT_EQ(size.kyDimension(), 0.0) << "a block that we cannot read clears the size";

  auto foreign = makeRecord<KyHVACRAirDuctAppObjDataList>();
  // A record of another type is not read as a size, and the thickness stays at 0.
  size.kySetItemData(foreign.get());
  EXPECT_EQ(size.kyThickness(), 0.0);
}

TEST_F(HvacrProjectData, TheDocumentTakesTheHostsValuesAndGivesThemBack) {
  KyHVACRSysAppObjDocument document(db);
  const KyRecordPtr<KyHVACRSysAppObjDocumentDataList> blank(
      static_cast<KyHVACRSysAppObjDocumentDataList*>(document.kyGetItemData()));
  // The size of 272 is part of the layout shared with the host, so adding a field to the block
  // changes it.
  EXPECT_EQ(blank->data.size, 272u);
  EXPECT_EQ(blank->data.airDiffuserComponents, nullptr);
  EXPECT_EQ(document.kyOutgoingAirTemperature(), 0.0);
  EXPECT_FALSE(document.kyIsSupplyNetworkEnabled());

  auto record = makeRecord<KyHVACRSysAppObjDocumentDataList>();
  record->data.outgoingAirTemperature = 301.15;
  record->data.isReturnNetworkEnabled = true;
  record->data.returnSizingMode = AirDuctSizingMode::StaticRecovery;
  record->data.systemLlifetime = 20;
  record->data.extractionEnlargementFittingId = 77;
  // False here does not mean refused: the values below were taken all the same, and only the
  // catalogue is lacking.
  EXPECT_FALSE(document.kySetItemData(record.get())) << "a record without a catalogue";
  EXPECT_EQ(document.kyOutgoingAirTemperature(), 301.15);
  EXPECT_TRUE(document.kyIsReturnNetworkEnabled());
  EXPECT_EQ(document.kyReturnSizingMode(), AirDuctSizingMode::StaticRecovery);
  EXPECT_EQ(document.kySystemLlifetime(), 20);
  EXPECT_EQ(document.kyExtractionEnlargementFittingId(), 77);

  const KyRecordPtr<KyHVACRSysAppObjDocumentDataList> filled(
      static_cast<KyHVACRSysAppObjDocumentDataList*>(document.kyGetItemData()));
  // This compares the block byte by byte, padding included. It can match because neither record
  // has a catalogue, so no list pointer differs.
  EXPECT_EQ(std::memcmp(&filled->data, &record->data, sizeof record->data), 0);
}

TEST_F(HvacrProjectData, TheDocumentRefusesForeignAndOverlongRecords) {
  KyHVACRSysAppObjDocument document(db);
  auto record = makeRecord<KyHVACRSysAppObjDocumentDataList>();
  record->data.outgoingAirTemperature = 300;
  // One thing is wrong at a time, and each is put right before the next: the item type, the module
  // type, then a size of 400 where the block has 272.
  record->itemType = 2;
  EXPECT_FALSE(document.kySetItemData(record.get()));
  record->itemType = 1;
  record->moduleType = KyZAMModuleType::BaseObjects;
  EXPECT_FALSE(document.kySetItemData(record.get()));
  record->moduleType = KyZAMModuleType::HVACRObjects;
  record->data.size = 400;
  EXPECT_FALSE(document.kySetItemData(record.get()));
  EXPECT_FALSE(document.kySetItemData(nullptr));
  // A good record without a catalogue returns false as well, so it is the untouched temperature
  // that proves the refusals.
  EXPECT_EQ(document.kyOutgoingAirTemperature(), 0.0);

  record->data.size = 0;
  EXPECT_FALSE(document.kySetItemData(record.get()));
  EXPECT_EQ(document.kyOutgoingAirTemperature(), 0.0) << "a block of size 0 has no values";
}

// The host's size decides how much is taken: a size that ends inside the list pointer must not leave a piece of it.
TEST_F(HvacrProjectData, ABlockThatEndsInsideTheListBringsNoCatalogue) {
  KyHVACRSysAppObjDocument document(db);
  auto record = makeRecord<KyHVACRSysAppObjDocumentDataList>();
  KyChainBuilder products;
  products.add(KyHVACRAirDiffuserAppObjDataList::AllocStructure());
  products.storeIn(record->data.airDiffuserComponents);
  // The full block comes first, so that the catalogue holds one component that the short blocks
  // can be seen to remove.
  ASSERT_TRUE(document.kySetItemData(record.get()));
  ASSERT_EQ(document.AirDiffuserComponentStorage().size(), 1u);

  // Each of these sizes is too short to bring the whole list pointer. The call returns false and
  // leaves the catalogue empty, neither keeping the earlier component nor following part of an
  // address.
  for (const std::uint32_t size : {5u, 12u, 15u}) {
    record->data.size = size;
    EXPECT_FALSE(document.kySetItemData(record.get())) << size;
    EXPECT_EQ(document.AirDiffuserComponentStorage().size(), 0u) << size;
  }
}

TEST_F(HvacrProjectData, TheDrawingFindsItsDocumentByTheModuleType) {
  EXPECT_EQ(KyHVACRSysAppObjDocument::of(nullptr), nullptr);
  // The drawing keeps the document it creates and hands out a plain pointer, so the lookup must
  // return that same object and not a copy.
  const KyAppObjDocument* made = db->kyCreateAppObjDocument(KyZAMModuleType::HVACRObjects);
  EXPECT_NE(made, nullptr);
  EXPECT_EQ(KyHVACRSysAppObjDocument::of(db), made);
}

}  // namespace
