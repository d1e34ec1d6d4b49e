/*
 * Checks how the diffuser catalogue loads product records, looks them up, shares its products and
 * writes them back. Tests queue records with add(), and loaded() turns the queue into a catalogue
 * and frees the records. Whatever a test then reads must therefore be held by the catalogue or its
 * products, not by the list.
 */
#include <base/text.h>
#include <ductentities/catalogue/diffuser_catalogue.h>
#include <ductentities/records/project_records.h>
#include <gmock/gmock.h>

#include <cstring>

#include "tests/ductentities/nodes/support/hvacr_drawing.h"

namespace {

using namespace support;
using Product = KyHVACRAirDiffuserAppObj;
using ProductRecord = KyHVACRAirDiffuserAppObjDataList;
using Storage = KyHVACRAirDiffuserComponentStorage;

class Catalogue : public HVACRDrawing {
 protected:
  /// Takes over the record.
  void add(std::int64_t key, std::uint32_t number, const std::u16string& brand) {
    // The chain owns the record, and its order is the order in which the catalogue meets the
    // products.
    ProductRecord* record = chain.add(ProductRecord::AllocStructure());
    record->block<KyBaseAppObjData>().key = key;
    record->block<KyBaseAppObjData>().number = number;
    base::copyText(record->data.brandSeriesModel, brand);
    record->data.outletShape = DiffuserGridShape::Circular;
    record->data.outletFirstDimension = 0.25;
    record->data.isUserArchive = true;
  }

  Storage loaded() {
    KyItemDataList* records = chain.release();
    KyHVACRSysAppObjDocumentData document;
    document.airDiffuserComponents = records;
    Storage storage;
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(storage.kySetItemData(&document));
    KyList::Free(records);
    return storage;
  }

  KyChainBuilder chain;
};

TEST_F(Catalogue, OfTwoRecordsWithOneKeyTheLaterStays) {
  add(1, 5, u"Early");
  add(1, 6, u"Late");
  add(2, 7, u"Other");
  const Storage storage = loaded();
  EXPECT_EQ(storage.size(), 2u);
  // The first record with key 1 is replaced, so three records give two products.
  EXPECT_EQ(storage.kyGetAirDiffuserComponent(1)->kyBrandSeriesModel(), u"Late");
  EXPECT_EQ(storage.kyGetAirDiffuserComponent(3), nullptr);
}

TEST_F(Catalogue, TheFirstProductIsTheOneOfTheSmallestNumberMetFirst) {
  add(10, 5, u"Five");
  add(11, 2, u"Two");
  add(12, 2, u"Also two");
  // Keys 11 and 12 share the smallest number, 2, and 11 was added first.
  EXPECT_EQ(loaded().kyGetFirstComponent()->kyKey(), 11);
  EXPECT_EQ(Storage().kyGetFirstComponent(), nullptr);
}

TEST_F(Catalogue, WithoutAListTheCatalogueIsEmpty) {
  add(1, 1, u"One");
  Storage storage = loaded();
  KyHVACRSysAppObjDocumentData document;
  // A failed load still empties the catalogue, which held one product before.
  EXPECT_FALSE(storage.kySetItemData(&document));
  EXPECT_EQ(storage.size(), 0u);
  EXPECT_FALSE(storage.kySetItemData(nullptr));
  storage.kyAllocAndFillData(&document);
  EXPECT_EQ(document.airDiffuserComponents, nullptr);
}

TEST_F(Catalogue, CopiesShareTheProductsWhichOutliveTheirCatalogue) {
  add(1, 1, u"One");
  OdSharedPtr<Product> kept;
  {
    const Storage storage = loaded();
    const Storage copy = storage;
    // Pointers are compared here, so the copy must hold the very same product, not an equal one.
    EXPECT_EQ(copy.kyGetAirDiffuserComponent(1), storage.kyGetAirDiffuserComponent(1));
    kept = storage.kyGetAirDiffuserComponent(1);
  }
  EXPECT_EQ(kept->kyBrandSeriesModel(), u"One");
}

TEST_F(Catalogue, SavedAndLoadedAgainEveryByteComesBack) {
  add(4, 3, u"Grille 600");
  add(9, 1, u"Swirl 400");
  const Storage storage = loaded();
  KyHVACRSysAppObjDocumentData document;
  storage.kyAllocAndFillData(&document);
  // The lists that kyAllocAndFillData makes belong to the caller, so this one is remembered and
  // both are freed at the end.
  KyItemDataList* saved = document.airDiffuserComponents;
  Storage again;
  ASSERT_TRUE(again.kySetItemData(&document));
  KyHVACRSysAppObjDocumentData resaved;
  again.kyAllocAndFillData(&resaved);
  std::vector<std::string> before, after;
  for (const KyItemDataList* r = saved; r; r = r->next) before.push_back(describeRecord(*r));
  for (const KyItemDataList* r = resaved.airDiffuserComponents; r; r = r->next) after.push_back(describeRecord(*r));
  // Without this check two empty lists would pass as equal.
  EXPECT_EQ(before.size(), 2u);
  EXPECT_EQ(after, before);
  KyList::Free(saved);
  KyList::Free(resaved.airDiffuserComponents);
}

TEST_F(Catalogue, AnOlderShorterBlockSetsWhatItHasAndALongerOneClearsAll) {
  add(1, 1, u"One");
  const OdSharedPtr<Product> product = loaded().kyGetAirDiffuserComponent(1);
  // The record from kyGetItemData is the caller's to free, which the pointer takes over.
  KyRecordPtr<ProductRecord> record(static_cast<ProductRecord*>(product->kyGetItemData()));
  record->data.isUserArchive = false;
  record->data.outletFirstDimension = 9.0;
  // The size field says how many bytes of the block count. With 8, the flag is still taken over,
  // while the dimension lies beyond and stays 0.25 although the record says 9.
  record->data.size = 8;
  product->kySetItemData(record.get());
  EXPECT_FALSE(product->kyIsUserArchive());
  EXPECT_EQ(product->kyOutletFirstDimension(), 0.25);
  EXPECT_EQ(product->kyBrandSeriesModel(), u"One");

  // A size larger than the block resets the product instead: the brand becomes empty although the
  // record still carries it.
  record->data.size = 2000;
  product->kySetItemData(record.get());
  EXPECT_EQ(product->kyBrandSeriesModel(), u"");
  EXPECT_EQ(product->kyOutletShape(), DiffuserGridShape::Unknown);
}

}  // namespace
