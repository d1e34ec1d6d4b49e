/*
 * Checks how objects are stored, found, purged and copied. The filer tests write values and read
 * them back in the same order; the others work on the drawing of the shared fixture, which gets
 * two suite names here. Refusals are checked through errorOf, which gives the result code of the
 * call in its lambda.
 */
#include <drawkit/database/dictionary.h>
#include <drawkit/database/filer.h>
#include <drawkit/database/id_mapping.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/linetype_table.h>
#include <drawkit/database/object_id_graph.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/database/visual_styles.h>

#include <cmath>

#include "tests/drawkit/database/fixture.h"

namespace {

using Tables = DatabaseTest;
using Cloning = DatabaseTest;

TEST(Filer, CarriesNestedValuesAndReplacesLists) {
  using Nested = std::map<int, std::pair<std::optional<OdGePoint3d>, std::vector<OdString>>>;
  // The long string has more characters than a 16-bit length can count, and key 2 covers a missing
  // point with an empty list.
  const Nested written{{1, {OdGePoint3d(1, 2, 3), {u"a", OdString(std::u16string(70'000, u'x'))}}}, {2, {}}};
  OdDbDwgFiler filer;
  // NaN is not equal to itself, so it is written beside the map and checked on its own; inside, it
  // would make the comparison fail.
  filer.write(written, std::nan(""));

  // The stale key 9 has to be gone after the read, which shows that a container is replaced and
  // not added to.
  Nested read{{9, {}}};
  filer.read(read);
  EXPECT_EQ(read, written);
  EXPECT_TRUE(std::isnan(filer.rdDouble()));
  EXPECT_TRUE(filer.atEnd());
  EXPECT_EQ(errorOf([&] { filer.rdBool(); }), OdResult::kDamagedFile);
  EXPECT_EQ(errorOf([&] { filer.rdSoftPointerId(); }), OdResult::kDamagedFile);
}

TEST(Filer, RefusesACountThatTheDataCannotHold) {
  OdDbDwgFiler filer;
  // The number stands where rdString expects its length, and only one double follows it. The read
  // has to fail on the count instead of trying to make room for two billion characters.
  filer.write(std::uint32_t{2'000'000'000}, 1.0);
  EXPECT_EQ(errorOf([&] { filer.rdString(); }), OdResult::kDamagedFile);
}

TEST(Filer, ReadsOnlyTheVersionsThatItKnows) {
  const auto readAsVersion2 = [](std::int16_t version, OdResult base) {
    OdDbDwgFiler filer;
    filer.writeFields(version, 7);
    // A 0 in the returned pair means that the field was not read, since the written value is 7.
    int value = 0;
    const OdResult result = filer.readFields(base, 2, value);
    return std::pair(result, value);
  };
  EXPECT_EQ(readAsVersion2(2, OdResult::kOk), std::pair(OdResult::kOk, 7));
  // Version 3 is above the 2 that the reader knows, so the result is an error and the value stays
  // untouched. An error passed in as base comes out again in the same way, even with a fitting
  // version.
  EXPECT_EQ(readAsVersion2(3, OdResult::kOk), std::pair(OdResult::kNewerVersion, 0));
  EXPECT_EQ(readAsVersion2(0, OdResult::kOk), std::pair(OdResult::kOk, 0));
  EXPECT_EQ(readAsVersion2(2, OdResult::kInvalidInput), std::pair(OdResult::kInvalidInput, 0));
}

TEST_F(Tables, KeepNamesUniqueExceptForActiveViewports) {
  const OdDbObjectId layers = db->getLayerTableId();
  const OdDbObjectId ducts = addRecord<OdDbLayerTableRecord>(layers, u"_[4]_Ducts");
  // Differs from the first name in case only, which is enough to count as a duplicate.
  EXPECT_EQ(errorOf([&] { addRecord<OdDbLayerTableRecord>(layers, u"_[4]_DUCTS"); }), OdResult::kDuplicateKey);
  EXPECT_EQ(errorOf([&] { addRecord<OdDbLayerTableRecord>(layers, u""); }), OdResult::kInvalidInput);
  EXPECT_EQ(errorOf([&] { addRecord<OdDbLinetypeTableRecord>(layers, u"x"); }), OdResult::kNotThatKindOfClass);
  EXPECT_EQ(errorOf([&] { ducts.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setName(u"0"); }),
            OdResult::kDuplicateKey);
  // The three refused records and the refused renaming have left no trace in the table.
  EXPECT_THAT(layers.openAs<OdDbLayerTable>()->ids(), ElementsAre(db->getLayerZeroId(), ducts));

  // A new drawing already has one viewport record of this name, so the second one makes two.
  addRecord<OdDbViewportTableRecord>(db->getViewportTableId(), viewportActiveNameStr);
  EXPECT_EQ(db->getViewportTableId().openAs<OdDbViewportTable>()->ids().size(), 2U);
}

TEST_F(Tables, RefuseToEraseWhatEveryDrawingNeeds) {
  for (const OdDbObjectId id : {db->getLayerZeroId(), db->getModelSpaceId(), db->getBlockTableId()}) {
    EXPECT_EQ(errorOf([&] { id.openObject(OdDb::kForWrite)->erase(); }), OdResult::kNotApplicable);
  }
}

TEST_F(Tables, IteratorsSurviveChangesOnTheWay) {
  const OdDbObjectIdArray ids{add(1), add(2), add(3)};
  std::vector<int> seen;
  // The pointer from modelSpace() is gone once the iterator is made, so the record is free to
  // change during the loop.
  for (auto it = modelSpace()->newIterator(); !it.done(); it.step()) {
    seen.push_back(valueOf(it.objectId()));
    // The changes happen once, while the iterator stands on marker 1: it loses its own entry and
    // the next one, and two are added at the end. It then goes on to 3, 4 and 5.
    if (seen.back() != 1) continue;
    it.open(OdDb::kForWrite)->erase();
    write(ids[1])->erase();
    for (int value = 4; value <= 5; ++value) add(value);
  }
  // Runs backwards over what is left, which adds 5, 4, 3 to the list.
  for (auto it = modelSpace()->newIterator(false); !it.done(); it.step()) seen.push_back(valueOf(it.objectId()));
  EXPECT_THAT(seen, ElementsAre(1, 3, 4, 5, 5, 4, 3));
}

TEST_F(Tables, BlockExtentsAndZoomFollowTheEntities) {
  const auto extents = [&] {
    OdGeExtents3d box;
    modelSpace()->getGeomExtents(box);
    return box;
  };
  const OdDbViewportTableRecordPtr viewport = db->activeViewportId().safeOpenObject(OdDb::kForWrite);
  // Zooming must also work while model space is empty and its box is not valid.
  viewport->zoomExtents();
  EXPECT_FALSE(extents().isValidExtents());

  add(100);
  const OdDbObjectId far = add(200);
  // The box is asked for before the marker moves, so that a box kept from here would show below:
  // the target would then be 150.
  EXPECT_EQ(extents().maxPoint().x, 200);
  write(far)->setValue(300);
  viewport->zoomExtents();
  // The markers now stand at 100 and 300. Their middle is 200, and the width of 200 plus 2 percent
  // gives 204.
  EXPECT_EQ(viewport->camera().target.x, 200);
  EXPECT_NEAR(viewport->camera().fieldWidth, 204, 1e-9);
}

TEST_F(Tables, DictionariesKeepTheirOrderThroughRemovals) {
  const OdDbDictionaryPtr styles = db->getVisualStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
  OdDbObjectIdArray ids;
  // The keys go in against the alphabet, so the order of insertion and a sorted order give
  // different results.
  for (const char16_t* key : {u"f", u"e", u"d", u"c", u"b", u"a"}) ids.append(styles->setAt(key, Marker::make(0)));
  for (const char16_t* key : {u"F", u"d", u"c", u"a"}) EXPECT_TRUE(styles->remove(key).isErased());

  // Removing f, d, c and a leaves e at index 1 and b at index 4, still in the order of insertion.
  // The key F shows that case does not matter.
  EXPECT_THAT(styles->ids(), ElementsAre(ids[1], ids[4]));
  EXPECT_EQ(OdDbBaseDatabasePEPtr(db)->getVisualStyleId(db, u"b"), ids[4]);
  EXPECT_EQ(OdDbBaseVisualStylePEPtr(ids[1].openObject())->name(ids[1].openObject()), u"e");
}

TEST_F(Tables, PurgeLeavesWhatNothingRefersToInOnePass) {
  const auto addLayer = [&](const OdString& name) {
    return addRecord<OdDbLayerTableRecord>(db->getLayerTableId(), name);
  };
  const OdDbObjectId used = addLayer(u"used"), unused = addLayer(u"unused"), inBlock = addLayer(u"in block");
  const OdDbObjectId block = addRecord<OdDbBlockTableRecord>(db->getBlockTableId(), u"block");
  write(add(1))->setLayer(used);
  write(block.openAs<OdDbBlockTableRecord>()->appendOdDbEntity(Marker::make(2)))->setLayer(inBlock);

  // Builds a new graph for each call, because purge takes out the nodes that have to stay in the
  // drawing.
  const auto purgeable = [&] {
    OdDbObjectIdGraph graph;
    for (const OdDbObjectId id : {used, unused, inBlock, block, db->getLayerZeroId(), db->getDimStyleStandardId()}) {
      graph.addNode(id);
    }
    db->purge(graph);
    OdDbObjectIdArray ids;
    for (const auto& node : graph) ids.append(node.id);
    return ids;
  };
  // The layer inBlock is missing although its only user sits in a block that can go itself: the
  // marker in there still refers to it. Once the block is erased, the second call lists the layer.
  EXPECT_THAT(purgeable(), ElementsAre(unused, block));
  block.openObject(OdDb::kForWrite)->erase();
  EXPECT_THAT(purgeable(), ElementsAre(unused, inBlock));

  db->getLayerTableId().openAs<OdDbLayerTable>()->generateUsageData();
  EXPECT_TRUE(used.openAs<OdDbLayerTableRecord>()->isInUse());
  EXPECT_FALSE(unused.openAs<OdDbLayerTableRecord>()->isInUse());
}

TEST_F(Cloning, ACloneKeepsItsIdsButNotTheOriginalsDictionary) {
  const OdDbObjectId other = add(1), original = add(2);
  write(original)->setLinks({other});
  write(original)->createExtensionDictionary();

  const MarkerPtr copy = original.openObject()->clone();
  // A plain clone copies its links as they are; only a deep clone translates them.
  EXPECT_THAT(copy->links(), ElementsAre(other));
  EXPECT_GT(support::appendToModelSpace(*db, copy), original);
  EXPECT_TRUE(copy->extensionDictionary().isNull());
  // The copy belongs to the drawing since the first append, so a second one is refused.
  EXPECT_EQ(errorOf([&] { support::appendToModelSpace(*db, copy); }), OdResult::kAlreadyInDatabase);
}

TEST_F(Cloning, ADeepCloneTranslatesIdsAndTakesAlongWhatIsOwned) {
  const OdDbObjectId outside = add(1), cutOff = add(2), first = add(3), second = add(4);
  write(first)->setLinks({second, cutOff, outside});
  const OdDbObjectId dictionary = write(first)->createExtensionDictionary();
  dictionary.openAs<OdDbDictionary>(OdDb::kForWrite)->setAt(u"note", Marker::make(5));

  OdDbIdMapping mapping;
  mapping.setDestDb(db);
  // Maps cutOff to a null id before the cloning starts, which cuts the copy's link to it.
  mapping.assign({cutOff, {}, false, true, false});
  // Listing first twice still gives one copy of it: four markers and two copies make the six
  // counted below.
  db->deepCloneObjects({first, second, first}, db->getModelSpaceId(), mapping);

  EXPECT_EQ(modelSpace()->ids().size(), 6U);
  const MarkerPtr copy = mapping.pairs().at(first).value.openObject();
  // The link to second leads to its copy, although second comes later in the list. The marker
  // outside was not cloned and keeps its id, as the copy is in the same drawing.
  EXPECT_THAT(copy->links(), ElementsAre(mapping.pairs().at(second).value, OdDbObjectId(), outside));
  EXPECT_NE(copy->extensionDictionary(), dictionary);
  const MarkerPtr note = copy->extensionDictionary().openAs<OdDbDictionary>()->getAt(u"note", OdDb::kForRead);
  EXPECT_EQ(note->value(), 5);
  // The note was not in the list. It came along as part of the dictionary that first owns, and its
  // owner is the new dictionary.
  EXPECT_EQ(note->ownerId(), copy->extensionDictionary());
}

TEST_F(Cloning, NoIdLeadsIntoAnotherDrawing) {
  const OdDbObjectId outside = add(1), original = add(2);
  write(original)->setLinks({outside});
  write(original)->setLayer(addRecord<OdDbLayerTableRecord>(db->getLayerTableId(), u"Ducts"));
  const OdDbDatabasePtr other = kit.createDatabase();

  OdDbIdMapping mapping;
  db->deepCloneObjects({original}, other->getModelSpaceId(), mapping);
  const MarkerPtr copy = write(mapping.pairs().at(original).value);
  // The marker outside has no copy in the other drawing, so the link becomes null; the old id
  // would point back into the first drawing.
  EXPECT_THAT(copy->links(), ElementsAre(OdDbObjectId()));
  // The other drawing has no layer Ducts yet, so the copy falls back to layer zero. Once there is
  // one, setPropertiesFrom finds it by its name.
  EXPECT_EQ(copy->layerId(), other->getLayerZeroId());

  const OdDbObjectId namesake = addRecord<OdDbLayerTableRecord>(other->getLayerTableId(), u"Ducts");
  copy->setPropertiesFrom(original.openAs<Marker>());
  EXPECT_EQ(copy->layerId(), namesake);
}

}  // namespace
