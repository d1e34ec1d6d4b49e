/*
 * Lays out table legends for ducts with chosen flow and size values and checks rows, headers,
 * position and style. A test adds ducts through the fixture, passes the wanted styles to
 * updateLayout and reads the table entities back from the drawing. An entry of a style pairs an
 * item type with the properties that become cells, and a style whose entries list nothing gives no
 * table. The row comparison and the creation of the drawing's table style are also called directly
 * on the manager, without a layout.
 */
#include <cadhost/api/legends.h>
#include <cadhost/api/objects.h>
#include <coreentities/legends/legend_resources.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/entities/table.h>

#include "tests/cadhost/legends/legend_fixture.h"

namespace support {
namespace {

using Manager = KyBaseLegendManager;
using Rows = std::vector<std::vector<OdString>>;
using testing::ElementsAre;

constexpr std::uint16_t kGrille = kLegendItem + 1;

class TableLegends : public LegendTest {
 protected:
  OdDbObjectId addWith(const OdString& flow, const OdString& size, std::uint16_t itemType = kLegendItem) {
    // Ducts are stacked 10 units apart along y, at 0, 10, 20 and so on, so they stay clear of one
    // another while their x range remains the same. The position tests rely on that range.
    const OdDbObjectId id = addLegendDuct({0, 10.0 * static_cast<double>(count_++), 0});
    duct(id, OdDb::kForWrite)->itemType = itemType;
    setValue(id, kFlow, 0, flow);
    setValue(id, kSize, 0, size);
    return id;
  }

  std::vector<KyBaseTableLegendEntityPtr> tables() const { return all<KyBaseTableLegendEntity>(); }

  const WantedTableStyle flowsAndSizes{{{kLegendItem, {kFlow, kSize}}}};

 private:
  int count_ = 0;
};

TEST_F(TableLegends, RowsAreSortedByCodeUnitsAndEqualOnesMerged) {
  // Five ducts give four rows, since the two with B and 1 are merged. Capitals come before small
  // letters because code units are compared: A is 65, B is 66 and a is 97.
  addWith(u"B", u"1");
  addWith(u"a", u"1");
  addWith(u"A", u"1");
  addWith(u"B", u"1");
  addWith(u"A", u"");
  updateLayout({}, {flowsAndSizes});

  const auto found = tables();
  ASSERT_EQ(found.size(), 1u);
  const KyTableData& data = found[0]->tableData();
  EXPECT_EQ(data.title, u"Diffusers");
  EXPECT_THAT(data.headers, ElementsAre(u"Column 1", u"Column 3"));
  // An empty value gives an empty cell, not a missing one.
  EXPECT_EQ(data.rows, (Rows{{u"A", u""}, {u"A", u"1"}, {u"B", u"1"}, {u"a", u"1"}}));
  EXPECT_EQ(found[0]->ownedLevelId(), currentLevel());
  EXPECT_EQ(found[0]->layerId(), KyLayerHelper::GetLegendTableLayerId(&database()));
}

TEST_F(TableLegends, AShorterRowThatBeginsAnotherComesFirst) {
  EXPECT_TRUE(Manager::CompareLegendTableRows({u"x"}, {u"x", u"y"}));
  EXPECT_FALSE(Manager::CompareLegendTableRows({u"x", u"y"}, {u"x"}));
  EXPECT_TRUE(Manager::CompareLegendTableRows({u"x"}, {u"xa"}));
  // Equal rows must compare as false, because a sort needs a strict ordering.
  EXPECT_FALSE(Manager::CompareLegendTableRows({u"x"}, {u"x"}));
}

TEST_F(TableLegends, ComponentsKeepTheirOrderAndTheFirstGivesTheHeaders) {
  // The flow of 9 must not show up anywhere, as the entry for this item type lists the size alone.
  addWith(u"9", u"z", kGrille);
  addWith(u"1", u"a");
  WantedTableStyle both;
  // Sorting works within an entry, not across them: z stays ahead of 1 because its entry comes
  // first. The headers also follow that entry, so there is one header although the later row has
  // two cells.
  both.entries = {{kGrille, {kSize}}, {kLegendItem, {kFlow, kSize}}};
  updateLayout({}, {both});
  const KyTableData& data = tables().at(0)->tableData();
  EXPECT_THAT(data.headers, ElementsAre(u"Column 3"));
  EXPECT_EQ(data.rows, (Rows{{u"z"}, {u"1", u"a"}}));
}

TEST_F(TableLegends, RefusedAndIneligibleElementsAreNotListed) {
  const OdDbObjectId refused = addWith(u"1", u"a");
  addWith(u"2", u"b");
  const OdDbObjectId ineligible = addWith(u"3", u"c");
  // Two separate ways to be left out: this duct says itself that it is not eligible, while the
  // other is turned down by the module.
  duct(ineligible, OdDb::kForWrite)->eligible = {false};
  module.refusedInTables = {refused};
  updateLayout({}, {flowsAndSizes});
  EXPECT_EQ(tables().at(0)->tableData().rows, (Rows{{u"2", u"b"}}));
}

TEST_F(TableLegends, TablesStandSideBySideRightOfTheDrawingAndGoWithTheLayout) {
  addWith(u"1", u"a");
  WantedTableStyle empty;
  WantedTableStyle other{{{kGrille, {kFlow}}}};  // lists nothing that is in the drawing
  updateLayout({}, {flowsAndSizes, empty, other, flowsAndSizes});

  const auto found = tables();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->tableId(), 0);
  // The id is the index of the style in the list, not a count of tables. Styles 1 and 2 give no
  // table, so the second table has id 3.
  EXPECT_EQ(found[1]->tableId(), 3);
  // The duct runs from (0, 0) to (4, 0).
  EXPECT_DOUBLE_EQ(found[0]->position().x, 5.0);
  // One unit is left between tables, as between the duct and the first table. A first table 6 wide
  // would put the second at 5 + 6 + 1 = 12.
  EXPECT_DOUBLE_EQ(found[1]->position().x, 5.0 + found[0]->width() + 1.0);
  EXPECT_DOUBLE_EQ(found[1]->position().y, found[0]->position().y);

  // A rebuild replaces them.
  updateLayout({}, {flowsAndSizes});
  EXPECT_EQ(tables().size(), 1u);
  KyLegendLayoutDelete(&document());
  EXPECT_TRUE(tables().empty());
  // One undo has to bring back the deleted table.
  document().Undo();
  EXPECT_EQ(tables().size(), 1u);
}

TEST_F(TableLegends, TheTablesOfEachLevelKeepTheirPlaceOverRebuilds) {
  addWith(u"1", u"a");
  updateLayout({}, {flowsAndSizes});
  const OdDbObjectId ground = currentLevel();
  const host::Handle upper = drawing.addLevel(u"Upper", 3.0);
  KySetDocumentCurrentLevelId(&document(), upper);
  addWith(u"2", u"b");
  updateLayout({}, {flowsAndSizes});
  // Going back to the ground level rebuilds its table while the upper one exists, and the next
  // step does the reverse. If tables counted towards the extents of the drawing, they would move
  // further right with the rebuilds.
  KySetDocumentCurrentLevelId(&document(), std::uint64_t{ground.getHandle()});
  updateLayout({}, {flowsAndSizes});
  KySetDocumentCurrentLevelId(&document(), upper);
  updateLayout({}, {flowsAndSizes});

  // Both stand right of the ducts, which run from x 0 to 4, not right of each other.
  const auto found = tables();
  ASSERT_EQ(found.size(), 2u);
  for (const auto& table : found) EXPECT_DOUBLE_EQ(table->position().x, 5.0);
}

TEST_F(TableLegends, TheStyleSetsEveryRowKindAndHidesTheBorderOnRequest) {
  WantedTableStyle borderless = flowsAndSizes;
  borderless.borderOn = false;
  // The style number 2 goes into the name under which the style is filed, so the dictionary lookup
  // below must use the same number.
  const OdDbObjectId styleId = Manager::CreateOrUpdateTableStyle(&database(), 2, [&] {
    KyBaseLegendTableStyleAppObj style;
    style.kySetItemData(tableStyleRecord(borderless).get());
    return style;
  }());
  const auto style = styleId.openAs<OdDbTableStyle>();
  EXPECT_EQ(database().getTableStyleDictionaryId().openAs<OdDbDictionary>()->getAt(
                KyTableStyleHelper::GetLegendTableStyleName(2)),
            styleId);
  // Title, header and data rows hold their settings separately, so a value set for one kind says
  // nothing about the others. No visible grid lines in all three is what hides the border.
  for (const OdDb::RowType row : {OdDb::kTitleRow, OdDb::kHeaderRow, OdDb::kDataRow}) {
    EXPECT_EQ(style->rowStyle(row).visibleGridLines, 0);
    EXPECT_DOUBLE_EQ(style->rowStyle(row).textHeight, 0.3);
    EXPECT_FALSE(style->rowStyle(row).textStyle.isNull());
  }
  EXPECT_DOUBLE_EQ(style->horzCellMargin(), 0.05);
  EXPECT_DOUBLE_EQ(style->vertCellMargin(), 0.05);
}

}  // namespace
}  // namespace support
