// Label and table legends of HVACR drawings, driven as the host drives them.

#include <cadhost/api/legends.h>
#include <coreentities/legends/legend_entities.h>
#include <coreentities/records/legend_records.h>
#include <coreentities/records/list.h>
#include <coreentities/records/record.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>

#include <utility>
#include <vector>

#include "tests/ductnet/network/hvacr_network_fixture.h"
#include "tests/support/geometry.h"

namespace support {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using Rows = std::vector<std::vector<OdString>>;

// A style picks its elements by the item type that their entity class declares, so the numbers are
// taken from the classes themselves.
constexpr std::uint16_t kDuct = KyHVACRSysAirDuctChainEntity::KY_ITEMTYPE;
constexpr std::uint16_t kDiffuser = KyHVACRSysAirDiffuserEntity::KY_ITEMTYPE;
// Of a duct: the sized section and the flow, both known only after a calculation.
constexpr std::uint16_t kDuctSection = 5;
constexpr std::uint16_t kDuctFlow = 8;
// Of a diffuser: the kind of its network.
constexpr std::uint16_t kDiffuserNetworkKind = 4;

// One legend style cut down to what the tests vary: the item type it applies to and the property
// numbers it shows. labelStyle and tableStyle fill in the rest with fixed values.
struct Style {
  std::uint16_t itemType;
  std::vector<std::uint16_t> properties;
};

// Builds a complete label style record. The returned pointer owns it until updateLayout releases
// it into the chain of a layout.
KyRecordPtr<KyBaseLegendLabelStyleAppObjDataList> labelStyle(const Style& style) {
  auto record = makeRecord<KyBaseLegendLabelStyleAppObjDataList>();
  auto& data = record->data;
  data.moduleType = KyZAMModuleType::HVACRObjects;
  data.componentType = style.itemType;
  base::copyText(data.fontName, u"Arial");
  data.textHeight = 0.25;
  data.lineWeight = 25;
  data.boxShape = KyLegendBoxShapes::Square;
  // The expected label position in the first test rests on these two values: half of 2.0 plus the
  // offset of 0.5 puts the label 1.5 from the duct.
  data.boxSize = 2.0;
  data.labelOffset = 0.5;
  data.leaderOn = true;
  // The count says how many entries of numbers are in use, so both have to come from the same
  // list. The copy takes its length from that list, which therefore must fit into numbers.
  data.properties.count = static_cast<std::uint16_t>(style.properties.size());
  std::ranges::copy(style.properties, data.properties.numbers);
  return record;
}

// Builds a table style with a single entry, so each style covers one item type. The properties sit
// in the entry, not in the style itself as they do for labels.
KyRecordPtr<KyBaseLegendTableStyleAppObjDataList> tableStyle(const Style& style) {
  auto record = makeRecord<KyBaseLegendTableStyleAppObjDataList>();
  auto& data = record->data;
  data.showHeaders = true;
  data.borderOn = true;
  base::copyText(data.title, u"Schedule");
  base::copyText(data.fontName, u"Arial");
  for (KyLegendTablePartData* part : {&data.titleRow, &data.headerRow, &data.dataRows}) part->textSize = 0.3;
  KyChainBuilder entries;
  // The builder takes the new entry over and hands back a pointer to it, so the entry is filled
  // while it is already part of the chain.
  auto* entry = entries.add(KyBaseLegendTableEntryDataList::AllocStructure());
  entry->data.moduleType = KyZAMModuleType::HVACRObjects;
  entry->data.componentType = style.itemType;
  entry->data.properties.count = static_cast<std::uint16_t>(style.properties.size());
  std::ranges::copy(style.properties, entry->data.properties.numbers);
  entries.storeIn(data.entries);
  return record;
}

// Drives legends through the layout update of the host and then reads back the label and table
// entities that are in the drawing.
class HvacrLegends : public HvacrNetworkTest {
 protected:
  // Puts together a layout from the given styles and applies it. An empty list leaves that chain
  // without styles, so a test can ask for labels alone or tables alone.
  void updateLayout(const std::vector<Style>& labels, const std::vector<Style>& tables, bool recreate = false) {
    auto layout = makeRecord<KyBaseLegendLayoutAppObjDataList>();
    KyChainBuilder labelStyles;
    // The chain takes over each style, hence the release. A style still held by its own pointer
    // would have two owners.
    for (const Style& style : labels) labelStyles.add(labelStyle(style).release());
    labelStyles.storeIn(layout->data.labelStyles);
    KyChainBuilder tableStyles;
    for (const Style& style : tables) tableStyles.add(tableStyle(style).release());
    tableStyles.storeIn(layout->data.tableStyles);
    KyLegendLayoutUpdate(&document(), layout.get(), recreate);
  }

  // The end node of a network is the diffuser entity; the first test opens it as such.
  OdDbObjectId addDiffuser(const OdGePoint3d& location) {
    return addAt(network().CreateNetworkEndNode(nullptr).get(), location);
  }

  // Asks for the label on the current level of the database, so the answer changes with
  // kySetCurrentLevelId. The sub-part matters for elements that carry more than one label.
  OdDbObjectId labelIdOf(const OdDbObjectId& elementId, std::uint16_t subPart = 0) const {
    return elementId.openAs<KyBaseEntity>()->kyGetLegendLabelId(database().kyGetCurrentLevelId(), subPart);
  }

  // Gives a null pointer when the element has no label or the label is erased, so tests can check
  // for absence and must check before they read from it.
  KyBaseLabelLegendEntityPtr labelOf(const OdDbObjectId& elementId, std::uint16_t subPart = 0) const {
    const OdDbObjectId id = labelIdOf(elementId, subPart);
    return id.isValid() && !id.isErased() ? id.openAs<KyBaseLabelLegendEntity>() : KyBaseLabelLegendEntityPtr();
  }

  // Returns one set of rows for each table on the level, whatever item type it lists. An empty
  // result means that the level has no table.
  std::vector<Rows> tableRowsOn(const OdDbObjectId& levelId) const {
    std::vector<Rows> found;
    for (const OdDbObjectId& id : idsOf<KyBaseTableLegendEntity>()) {
      const auto table = id.openAs<KyBaseTableLegendEntity>();
      if (table->ownedLevelId() == levelId) found.push_back(table->tableData().rows);
    }
    return found;
  }

  // Two properties make two values, which read "-\n-" on a label and as two cells in a table row.
  const Style ductSizes{kDuct, {kDuctSection, kDuctFlow}};
  const Style diffuserKinds{kDiffuser, {kDiffuserNetworkKind}};
};

TEST_F(HvacrLegends, EachDuctAndDiffuserGetsALabelWhoseValuesWaitForACalculation) {
  // The first run is the longest: the label hangs across its middle.
  const OdDbObjectId duct = addDuct({{0, 0, 1}, {6, 0, 1}, {6, 2, 1}});
  const OdDbObjectId diffuser = addDiffuser({10, 5, 1});
  updateLayout({ductSizes, diffuserKinds}, {});

  const KyBaseLabelLegendEntityPtr ductLabel = labelOf(duct);
  ASSERT_TRUE(ductLabel);
  EXPECT_EQ(ductLabel->hostId(), duct);
  // One line for each property of the style. No calculation has run, so the section and the flow
  // both show a dash.
  EXPECT_EQ(ductLabel->kyLegendLabelValue(), u"-\n-");
  // The first run is 6 long and the second 2, so the leader points at the middle of the first, at
  // x = 3.
  EXPECT_TRUE(isNear(ductLabel->leaderPoint(), OdGePoint3d(3, 0, 1)));
  // Half the box and the offset away, across the run.
  EXPECT_TRUE(isNear(ductLabel->getBlockPosition(), OdGePoint3d(3, 1.5, 1)));

  const KyBaseLabelLegendEntityPtr diffuserLabel = labelOf(diffuser);
  ASSERT_TRUE(diffuserLabel);
  EXPECT_EQ(diffuserLabel->hostId(), diffuser);
  EXPECT_TRUE(isNear(diffuserLabel->leaderPoint(), OdGePoint3d(10, 5, 1)));
  // The text is compared with the answer of the entity itself, which keeps the wording of the host
  // out of the test.
  EXPECT_EQ(diffuserLabel->kyLegendLabelValue(),
            diffuser.openAs<KyHVACRSysAirDiffuserEntity>()
                ->kyGetLegendPropertyValue(LegendEntityType::Label, kDiffuserNetworkKind, groundLevel(), 0)
                .second);
}

TEST_F(HvacrLegends, AnElementWithoutAStyleGetsNoLabel) {
  const OdDbObjectId duct = addDuct({{0, 0, 1}, {6, 0, 1}});
  const OdDbObjectId diffuser = addDiffuser({10, 5, 1});
  // Only diffusers have a style here. The label of the diffuser shows that the update did its
  // work, so the missing one on the duct is down to the style.
  updateLayout({diffuserKinds}, {});

  EXPECT_FALSE(labelOf(duct));
  EXPECT_TRUE(labelOf(diffuser));
}

TEST_F(HvacrLegends, ALabelFollowsItsElementAndGoesWithIt) {
  const OdDbObjectId duct = addDuct({{0, 0, 1}, {6, 0, 1}});
  const OdDbObjectId diffuser = addDiffuser({10, 5, 1});
  updateLayout({ductSizes, diffuserKinds}, {});
  ASSERT_TRUE(labelOf(diffuser));

  change<KyHVACRSysAirDiffuserEntity>(diffuser, [](auto& moved) { moved.setLocation({12, 7, 1}); });
  // The label is looked up again after the move, so the test sees the state the change left
  // behind.
  EXPECT_TRUE(isNear(labelOf(diffuser)->leaderPoint(), OdGePoint3d(12, 7, 1)));

  // A leader point dragged off a duct comes back onto it.
  const OdDbObjectId ductLabel = labelIdOf(duct);
  drawing.edit([&] { ductLabel.openAs<KyBaseLabelLegendEntity>(OdDb::kForWrite)->setLeaderPoint({5, 3, 1}); });
  // Marks the duct as changed without altering its course. The duct runs along y = 0, so the
  // leader point at (5, 3, 1) returns to (5, 0, 1).
  change<KyHVACRSysAirDuctChainEntity>(duct, [](auto& touched) { touched.recordGraphicsModified(); });
  EXPECT_TRUE(isNear(labelOf(duct)->leaderPoint(), OdGePoint3d(5, 0, 1)));

  // Taken before the erasing, because labelIdOf has to open the element to find its label.
  const OdDbObjectId diffuserLabel = labelIdOf(diffuser);
  erase({diffuser, duct});
  EXPECT_TRUE(diffuserLabel.isErased());
  EXPECT_TRUE(ductLabel.isErased());
}

TEST_F(HvacrLegends, TablesListTheElementsOfEachLevel) {
  const OdDbObjectId upper = database().getOdDbObjectId(drawing.addLevel(u"First floor", 3.0));
  addDuct({{0, 0, 1}, {6, 0, 1}});
  addDiffuser({10, 5, 1});
  addDiffuser({12, 5, 1});

  updateLayout({}, {ductSizes, diffuserKinds});
  // A new end node that is not added to the drawing supplies the expected text, as its network
  // kind reads the same as that of the placed diffusers.
  const OdString kind = network()
                            .CreateNetworkEndNode(nullptr)
                            ->kyGetLegendPropertyValue(LegendEntityType::Table, kDiffuserNetworkKind, groundLevel(), 0)
                            .second;
  // The two diffusers read alike, and share a row.
  EXPECT_THAT(tableRowsOn(groundLevel()), UnorderedElementsAre(Rows{{u"-", u"-"}}, Rows{{kind}}));

  // Nothing of the kind on the upper level: no table there.
  database().kySetCurrentLevelId(upper);
  // The ground duct lies at z = 1 and the upper level begins at z = 3, so the style finds no duct
  // to list there.
  updateLayout({}, {ductSizes});
  EXPECT_TRUE(tableRowsOn(upper).empty());

  // This riser goes from z = 1 to z = 4 and crosses the floor at z = 3, so part of it is on the
  // upper level and it gets a row there.
  addDuct({{0, 5, 1}, {0, 5, 4}});
  updateLayout({}, {ductSizes});
  EXPECT_THAT(tableRowsOn(upper), ElementsAre(Rows{{u"-", u"-"}}));
}

}  // namespace
}  // namespace support
