/*
 * Tests labels and tables that explain a drawing, the layout object that holds their styles, and
 * the names under which their resources are stored. The fixture adds a label and a table to the
 * second of two levels. The tests then move that level, save and read the drawing, or export it,
 * and compare the recorded texts and bounds. The layout test works on records alone and needs no
 * legend in the drawing.
 */
#include <coreentities/legends/legend_entities.h>
#include <coreentities/legends/legend_layout.h>
#include <coreentities/legends/legend_resources.h>
#include <drawkit/graphics/recording.h>
#include <gmock/gmock.h>

#include <cfloat>
#include <set>

#include "tests/coreentities/support/drawing.h"
#include "tests/drawkit/support/errors.h"
#include "tests/drawkit/support/sample_entities.h"
#include "tests/support/geometry.h"
#include "tests/support/temp_dir.h"

namespace {

using testing::ElementsAre;

constexpr auto kHvacr = KyZAMModuleType::HVACRObjects;

// Collects the texts in the order in which they were drawn, which the tests rely on.
std::vector<std::u16string> wordsOf(const OdGiRecording& drawn) {
  std::vector<std::u16string> words;
  for (const auto& text : drawn.all<drawkit::recorded::Text>()) words.push_back(text.text);
  return words;
}

class Legends : public testing::Test, public TestDrawing {
 protected:
  OdDbObjectId addLabel() {
    const auto label = KyBaseLabelLegendEntity::createObject();
    append(label);
    label->setOwnedLevelId(levels[1]);
    label->setHostId(levels[0]);
    label->setSubPartId(2);
    label->setBlockContentId(
        support::addLabelBlock(*db, KyBlockHelper::GetLegendLabelBlockName(kHvacr, 16, KyLegendBoxShapes::Circle), 1));
    // The line break splits the value into two lines. The braces and \P would be format codes in
    // multiline text, but here they must appear as they are.
    label->kyUpdateLegendLabelValue(u"120\n{A\\P}");
    label->kySetLeaderOn(true);
    label->setBlockPosition({5, 0, 0});
    // Height 4 is 1 above the level at 3. Once the level has risen to 6, the label is expected to
    // lie flat at 7, block included, although the block position was given at height 0.
    label->setLeaderPoint({0, 0, 4});
    return label->objectId();
  }

  OdDbObjectId addTable(bool showHeaders) {
    const auto table = KyBaseTableLegendEntity::createObject();
    table->setOwnedLevelId(levels[1]);
    table->setTableId(3);
    // The row has more cells than there are headers, and its empty cell draws no text. With
    // headers the words are Ducts, Size, 200 and x; without them Size is missing.
    table->setTableData({u"Ducts", {u"Size"}, {{u"200", u"", u"x"}}}, showHeaders);
    return append(table);
  }

  OdDbObjectIdArray levels = addLevels({3, 3});
};

TEST_F(Legends, FollowTheirLevelAndSurviveAFile) {
  const OdDbHandle labelHandle = addLabel().getHandle();
  const OdDbHandle tableHandle = addTable(false).getHandle();
  // The level is moved after both legends were placed on it, so the file must hold the followed
  // heights and not the ones first set.
  writable<KyBaseLevelObject>(levels[1])->setElevation(6);
  const support::TempDir folder;
  const KyDbDatabasePtr read = savedAndRead(folder.wide("legends.dwg"));

  const KyBaseLabelLegendEntityPtr label = read->getOdDbObjectId(labelHandle).safeOpenObject();
  EXPECT_EQ(label->hostId().getHandle(), levels[0].getHandle());
  EXPECT_EQ(label->subPartId(), 2);
  EXPECT_THAT(wordsOf(odgiRecord(*label)), ElementsAre(u"120", u"{A\\P}"));
  EXPECT_TRUE(isNear(odgiRecord(*label).bounds.minPoint(), {0, -1, 7}));
  EXPECT_TRUE(isNear(odgiRecord(*label).bounds.maxPoint(), {6, 1, 7}));

  const KyBaseTableLegendEntityPtr table = read->getOdDbObjectId(tableHandle).safeOpenObject();
  EXPECT_EQ(table->tableId(), 3);
  EXPECT_THAT(wordsOf(odgiRecord(*table)), ElementsAre(u"Ducts", u"200", u"x"));
  // The table hangs down from its position: its top edge is at y = 0 and its height is that of the
  // raised level.
  EXPECT_TRUE(isNear(odgiRecord(*table).bounds.maxPoint(), {table->width(), 0, 6}));
}

TEST_F(Legends, AreExportedAsPlainEntitiesWithinTheirLevel) {
  const OdDbDatabasePtr target = services.createDatabase();
  KyObjectIdMap ids;
  for (const OdDbObjectId id : {addLabel(), addTable(true)}) {
    const OdDbEntityPtr legend = id.openObject();
    KyZAMObjectsModule* module = KyZAMObjectsModule::kyGetObjectModule(legend);
    // The label lies at 4 and the table at 3, both above 2.9. The word list below contains each
    // text once, so the clipped calls left nothing in the target.
    EXPECT_EQ(module->kyExportEntityToDxf(legend, target, ids, 0, 2.9), KyDxfExportResult::ClippedAway);
    EXPECT_EQ(module->kyExportEntityToDxf(legend, target, ids, -DBL_MAX, DBL_MAX), KyDxfExportResult::Done);
  }
  EXPECT_THAT(wordsOf(odgiRecord(*target->getModelSpaceId().openObject())),
              ElementsAre(u"120", u"{A\\P}", u"Ducts", u"Size", u"200", u"x"));
  // The leader becomes a plain line, and no multileader reaches the target.
  EXPECT_TRUE(GetFirstObjectIdOfKind(target->getModelSpaceId(), OdDbLine::desc()));
  EXPECT_FALSE(GetFirstObjectIdOfKind(target->getModelSpaceId(), OdDbMLeader::desc()));
}

TEST_F(Legends, ALayoutTakesARecordWholeOrNotAtAll) {
  const auto record = makeRecord<KyBaseLegendLayoutAppObjDataList>();
  auto* label = KyBaseLegendLabelStyleAppObjDataList::AllocStructure();
  auto* table = KyBaseLegendTableStyleAppObjDataList::AllocStructure();
  auto* entry = KyBaseLegendTableEntryDataList::AllocStructure();
  record->data.labelStyles = label;
  record->data.tableStyles = table;
  table->data.entries = entry;
  label->data.moduleType = kHvacr;
  label->data.componentType = 16;
  // The first number is the count and the list holds the properties, whose order must be kept.
  label->data.properties = {2, {9, 1}};
  // The count is far above what the list can hold. It is cut to `kCapacity` on reading instead of
  // being followed past the end of the array.
  entry->data.properties = {60'000, {3}};

  KyBaseLegendLayoutAppObj first;
  first.kySetItemData(record.get());
  // The table style becomes invalid while the label style gets a valid change from 16 to 17. The
  // record is refused as a whole, so the first layout must still answer to 16 and know nothing of
  // 17.
  table->data.dataRows.textSize = -1;
  label->data.componentType = 17;
  EXPECT_EQ(errorOf([&] { first.kySetItemData(record.get()); }), OdResult::kInvalidInput);

  KyBaseLegendLayoutAppObj layout;
  // Passes the first layout through a record into a second one, so the checks below cover writing
  // as well as reading.
  layout.kySetItemData(KyRecordPtr<>(first.kyGetItemData()).get());
  EXPECT_EQ(layout.GetLegendStyleFor(kHvacr, 17), nullptr);
  EXPECT_THAT(layout.GetLegendStyleFor(kHvacr, 16)->Properties(), ElementsAre(9, 1));
  EXPECT_EQ(layout.tableStyles().at(0).dataTextAlignment(), OdDb::kMiddleCenter);
  EXPECT_EQ(layout.tableStyles().at(0).componentProperties().at(0).properties.size(), KyLegendPropertyList::kCapacity);
}

TEST_F(Legends, ResourcesAreFoundUnderNamesOfTheirOwn) {
  std::set<OdString> names;
  // One key begins with the digit of the other, so names that merely join numbers could coincide.
  // Two keys with four kinds of name each must give eight different names.
  for (const std::uint16_t key : {1, 11}) {
    names.insert(KyTextStyleHelper::GetLegendLabelTextStyleName(kHvacr, key));
    names.insert(KyTextStyleHelper::GetLegendLabelTextStyleName(KyZAMModuleType::BaseObjects, key));
    names.insert(KyTextStyleHelper::GetLegendTableTextStyleName(key, LegendTablePart::Title));
    names.insert(KyTextStyleHelper::GetLegendTableTextStyleName(key, LegendTablePart::Header));
  }
  EXPECT_EQ(names.size(), 8U);

  // Looking for a resource does not create it: an id comes back empty until something of that name
  // has been added, as the layer shows.
  EXPECT_FALSE(KyMLeaderStyleHelper::GetLegendLabelMLeaderStyleId(db, kHvacr, 16));
  db->kyAddLayer(KyLayerHelper::GetLegendLabelLayerName(kHvacr, 16), 0);
  EXPECT_TRUE(KyLayerHelper::GetLegendLabelLayerId(db, kHvacr, 16));
  EXPECT_FALSE(KyLayerHelper::GetLegendTableLayerId(db));

  const OdDbObjectId box = addLabel().openAs<OdDbMLeader>()->blockContentId();
  EXPECT_EQ(KyBlockHelper::GetLegendLabelBlockId(db, kHvacr, 16, KyLegendBoxShapes::Circle), box);
  // The shape is part of the name, so the block for the circle does not answer for the square.
  EXPECT_FALSE(KyBlockHelper::GetLegendLabelBlockId(db, kHvacr, 16, KyLegendBoxShapes::Square));

  const auto reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(support::addBlock(*db, u"Scale", {}));
  append(reference);
  EXPECT_EQ(GetFirstBlockReferenceIdOfName(db->getModelSpaceId(), u"Scale"), reference->objectId());
  EXPECT_FALSE(GetFirstBlockReferenceIdOfName(db->getModelSpaceId(), u"Other"));
}

}  // namespace
