// What the HVACR module answers to the legend machinery, asked directly.

#include <base/text.h>
#include <cadhost/api/objects.h>
#include <coreentities/records/host_api.h>
#include <coreentities/records/legend_records.h>
#include <coreentities/records/list.h>
#include <drawkit/entities/lines.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/common/legend_texts.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>

#include <string>
#include <vector>

#include "tests/ductnet/network/hvacr_network_fixture.h"
#include "tests/support/geometry.h"

namespace support {
namespace {

using FacetModeler::Contour2D;
using FacetModeler::Profile2D;

// Calls the module without a layout or legend entities, so a failure here points at the answers of
// the module and not at the update that uses them. The helpers wrap its calls, which return a
// result code and write to reference arguments.
class LegendSupport : public HvacrNetworkTest {
 protected:
  const ductnetModule& module = *ductnetModule::Instance();

  // Gathers the result code and both outputs of a label query: where the leader attaches and which
  // way the label hangs from there.
  struct Anchor {
    OdResult result;
    OdGePoint3d point;
    OdGeVector3d direction;
  };

  Anchor anchorOf(const OdDbObjectId& id, const OdDbObjectId& levelId, std::uint16_t subPart = 0) const {
    // The outputs start as the origin and a zero vector. Read them only after a kOk result, since
    // otherwise they may still hold these values.
    Anchor anchor{OdResult::kOk, OdGePoint3d::kOrigin, OdGeVector3d::kZero};
    anchor.result =
        module.kyCanHaveLabelLegend(id.openAs<OdDbEntity>().get(), subPart, levelId, anchor.point, anchor.direction);
    return anchor;
  }

  // The module corrects the point in place, so this works on a copy and returns it. It expects
  // kOk, so it suits only elements that can carry a label, and it asks for sub-part 0 only.
  OdGePoint3d leaderFor(const OdDbObjectId& id, const OdDbObjectId& levelId, const OdGePoint3d& given) const {
    OdGePoint3d point = given;
    EXPECT_EQ(module.kyGetValidatedLabelLegendLeaderPoint(id.openAs<OdDbEntity>().get(), levelId, 0, point),
              OdResult::kOk);
    return point;
  }

  OdResult tableAnswer(const OdDbObjectId& id, const OdDbObjectId& levelId) const {
    return module.kyCanHaveTableLegend(id.openAs<OdDbEntity>().get(), levelId);
  }
};

// Checks both the content and the order of the list. A class that is added to the module or moved
// in its list has to be changed in the expected types below as well.
TEST_F(LegendSupport, ThePropertiesOfTheTenClassesAreListedInTheirOrder) {
  const KyRecordPtr<KyBaseComponentPropertyForLegendAppObjDataList> chain(
      ductnetModule::Instance()->kyGetComponentPropertiesForLegend(&document()));
  std::vector<std::uint16_t> itemTypes;
  // The records form a linked chain, and the pointer to its head keeps them all alive during the
  // loop.
  for (const auto* record : recordsOf<KyBaseComponentPropertyForLegendAppObjDataList>(chain.get())) {
    EXPECT_EQ(record->data.moduleType, KyZAMModuleType::HVACRObjects);
    EXPECT_GT(record->data.properties.count, 0);
    itemTypes.push_back(record->data.componentType);
    // Every property that is offered has its names and preview; the fixture fails on a key without a text.
    for (const std::uint16_t property : record->data.properties.toVector()) {
      for (const LegendEntityType type : {LegendEntityType::Label, LegendEntityType::Table}) {
        // The pair holds the name first and the preview text second. Both are asked for labels and
        // for tables, as the name has a separate text for each.
        const auto [name, preview] = module.kyGetLegendPreviewProperty(record->data.componentType, type, property);
        EXPECT_FALSE(name.isEmpty()) << record->data.componentType << " " << property;
        EXPECT_FALSE(preview.isEmpty()) << record->data.componentType << " " << property;
      }
    }
  }
  // The vectors are compared element by element, so a right set of types in another order fails
  // too.
  EXPECT_EQ(itemTypes, (std::vector<std::uint16_t>{
                           KyHVACRSysAirDiffuserEntity::KY_ITEMTYPE, KyHVACRSysAirDuctChainDiffuserEntity::KY_ITEMTYPE,
                           KyHVACRSysAirDuctChainEntity::KY_ITEMTYPE, KyHVACRSysAirDuctChainJunctionEntity::KY_ITEMTYPE,
                           KyHVACRSysAirDuctChainToolEntity::KY_ITEMTYPE, KyHVACRSysNetworkFanEntity::KY_ITEMTYPE,
                           KyHVACRSysNetworkPlenumEntity::KY_ITEMTYPE, KyHVACRSysNetworkStartNodeEntity::KY_ITEMTYPE,
                           KyHVACRSysRoomEntity::KY_ITEMTYPE, KyHVACRSysAirDuctChainBlockageEntity::KY_ITEMTYPE}));
}

// The exported function hands out a raw chain, so the two lists are compared by their content:
// item type and property numbers, record by record.
TEST_F(LegendSupport, TheHostGetsTheSameListThroughTheExportedFunction) {
  const KyRecordPtr<KyBaseComponentPropertyForLegendAppObjDataList> direct(
      ductnetModule::Instance()->kyGetComponentPropertiesForLegend(&document()));
  const KyBaseComponentPropertyForLegendAppObjDataList* exported = KyGetComponentPropertiesForLegend(drawing);
  std::vector<std::pair<std::uint16_t, std::vector<std::uint16_t>>> expected, got;
  for (const auto* record : recordsOf<KyBaseComponentPropertyForLegendAppObjDataList>(direct.get())) {
    expected.emplace_back(record->data.componentType, record->data.properties.toVector());
  }
  for (const auto* record : recordsOf<KyBaseComponentPropertyForLegendAppObjDataList>(exported)) {
    got.emplace_back(record->data.componentType, record->data.properties.toVector());
  }
  // Without this check, two empty lists would count as equal and the test would pass.
  EXPECT_EQ(got.size(), 10u);
  EXPECT_EQ(got, expected);
  // The caller owns the exported chain and has to give it back through this function. The direct
  // list needs no such call, because its KyRecordPtr frees it.
  KyFreeItemData(exported);
  // A null document gives a null list.
  EXPECT_EQ(KyGetComponentPropertiesForLegend(nullptr), nullptr);
}

TEST_F(LegendSupport, NamesAndPreviewsAreTheHostsTextsForTheKeysOfTheItemTypeAndProperty) {
  const std::uint16_t duct = KyHVACRSysAirDuctChainEntity::KY_ITEMTYPE;
  // Builds the key from the item type, the property number and the kind of text, and looks it up
  // among the host's texts. For the kind LabelName the key ends in "Property[5]LabelName".
  const auto text = [&](const std::string& kind) {
    const std::string key = "strLegendComponent[" + std::to_string(duct) + "]Property[5]" + kind;
    return OdString(app.text(base::ToWideString(key)).c_str());
  };
  EXPECT_EQ(ductentities::legendName(duct, LegendEntityType::Label, 5), text("LabelName"));
  EXPECT_EQ(ductentities::legendName(duct, LegendEntityType::Table, 5), text("TableName"));
  // A preview has one text for both labels and tables, so legendPreview takes no legend type and
  // its key uses the label kind.
  EXPECT_EQ(ductentities::legendPreview(duct, 5), text("LabelPreview"));
  // Two properties of one class must differ in name. This would catch a lookup that ignores the
  // property number.
  EXPECT_NE(ductentities::legendName(duct, LegendEntityType::Label, 5),
            ductentities::legendName(duct, LegendEntityType::Label, 6));
}

TEST_F(LegendSupport, APreviewComesFromTheClassOfTheItemType) {
  const auto preview =
      module.kyGetLegendPreviewProperty(KyHVACRSysAirDuctChainEntity::KY_ITEMTYPE, LegendEntityType::Label, 5);
  // The module should pass the question on to the class with that item type, so both answers must
  // be the same pair. The next check rules out that they agree only by being empty.
  EXPECT_EQ(preview, KyHVACRSysAirDuctChainEntity::kyGetLegendPropertyPreview(LegendEntityType::Label, 5));
  EXPECT_FALSE(preview.first.isEmpty());
  // A second class with another legend type and property shows that all three arguments reach the
  // class.
  EXPECT_EQ(module.kyGetLegendPreviewProperty(KyHVACRSysAirDiffuserEntity::KY_ITEMTYPE, LegendEntityType::Table, 6),
            KyHVACRSysAirDiffuserEntity::kyGetLegendPropertyPreview(LegendEntityType::Table, 6));
  // An item type that no HVACR class has, such as one of another module.
  const auto none = module.kyGetLegendPreviewProperty(7, LegendEntityType::Label, 1);
  // An unknown item type is no error: both texts come back empty.
  EXPECT_TRUE(none.first.isEmpty());
  EXPECT_TRUE(none.second.isEmpty());
}

// Three levels of 3 m; the duct runs along the ground floor, rises through the first and runs on along the second.
class DuctAcrossLevels : public LegendSupport {
 protected:
  // Each new level is stacked on the one before, so the order of these calls sets the heights: the
  // first floor spans z = 3 to 6, the second 6 to 9, and the roof starts at 9. The duct ends at z
  // = 7 and so never reaches the roof.
  DuctAcrossLevels() {
    first = database().getOdDbObjectId(drawing.addLevel(u"First floor", 3.0));
    second = database().getOdDbObjectId(drawing.addLevel(u"Second floor", 3.0));
    roof = database().getOdDbObjectId(drawing.addLevel(u"Roof", 3.0));
    duct = addDuct({{0, 0, 1}, {10, 0, 1}, {10, 0, 7}, {14, 0, 7}});
  }

  OdDbObjectId first, second, roof, duct;
};

TEST_F(DuctAcrossLevels, ItsLabelSitsAcrossTheLongestPieceOnEachLevel) {
  struct Case {
    const char* level;
    OdDbObjectId levelId;
    OdGePoint3d anchor;
  };
  // The duct is cut at the floors and the longest piece on the level wins. On the ground the run
  // of 10 beats the 2 of the riser, so the middle is x = 5. The first floor has the riser from 3
  // to 6, with its middle at 4.5. On the second the run of 4 beats the last 1 of the riser, giving
  // x = 12.
  const Case cases[] = {
      {"ground", groundLevel(), {5, 0, 1}},
      // Only the riser is there: its label points along Y.
      {"first", first, {10, 0, 4.5}},
      {"second", second, {12, 0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const Anchor anchor = anchorOf(duct, c.levelId);
    EXPECT_EQ(anchor.result, OdResult::kOk);
    EXPECT_TRUE(isNear(anchor.point, c.anchor));
    // The runs go along X and their left is Y, the same direction a passing riser gets, so one
    // expectation serves all three levels.
    EXPECT_TRUE(isNear(anchor.direction, OdGeVector3d::kYAxis));
    EXPECT_EQ(tableAnswer(duct, c.levelId), OdResult::kOk);
  }
  // With no piece on the level the answer is kNotApplicable, for the label and the table alike.
  EXPECT_EQ(anchorOf(duct, roof).result, OdResult::kNotApplicable);
  EXPECT_EQ(tableAnswer(duct, roof), OdResult::kNotApplicable);
}

TEST_F(DuctAcrossLevels, TheTwoPiecesOfARiserSplitOnALevelHangTheirLabelsApart) {
  // Both ducts meet at z = 4.5, inside the first floor, and share one axis. With the same
  // direction their labels would hang to the same side, one right above the other.
  const OdDbObjectId below = addDuct({{20, 0, 1}, {20, 0, 4.5}});
  const OdDbObjectId above = addDuct({{20, 0, 4.5}, {20, 0, 7}});
  // A riser that ends on the level hangs its label against Y. One that starts there, or passes
  // through as in the test before, hangs it along Y.
  EXPECT_TRUE(isNear(anchorOf(below, first).direction, -OdGeVector3d::kYAxis));
  EXPECT_TRUE(isNear(anchorOf(above, first).direction, OdGeVector3d::kYAxis));
  // Where each is alone: one that starts there and goes up, and one that ends there.
  EXPECT_TRUE(isNear(anchorOf(below, groundLevel()).direction, OdGeVector3d::kYAxis));
  // The upper piece runs from 4.5 to 7 and so ends on the second floor, which turns its direction
  // round from the one it has on the first.
  EXPECT_TRUE(isNear(anchorOf(above, second).direction, -OdGeVector3d::kYAxis));
}

TEST_F(DuctAcrossLevels, ALeaderPointSnapsToTheNearestPieceOnTheLevel) {
  // The point drops straight onto the run along X, so only its y changes.
  EXPECT_TRUE(isNear(leaderFor(duct, groundLevel(), {3, 2, 1}), OdGePoint3d(3, 0, 1)));
  // The riser at x = 10 is 0.5 away, while the end of the run at (10, 0, 1) is about 1.12 away, so
  // the point goes to the riser and keeps its height of 2.
  EXPECT_TRUE(isNear(leaderFor(duct, groundLevel(), {10.5, 0, 2}), OdGePoint3d(10, 0, 2)));
  // The riser is the only piece on the first floor, however far the point is.
  EXPECT_TRUE(isNear(leaderFor(duct, first, {0, 0, 4}), OdGePoint3d(10, 0, 4)));
  // No piece on the roof: the point stays.
  EXPECT_TRUE(isNear(leaderFor(duct, roof, {1, 2, 3}), OdGePoint3d(1, 2, 3)));
}

TEST_F(LegendSupport, ARunAcrossThePlanGetsItsLabelOnItsLeft) {
  const OdDbObjectId duct = addDuct({{0, 0, 1}, {3, 4, 1}});
  const Anchor anchor = anchorOf(duct, groundLevel());
  // The run from (0, 0) to (3, 4) is 5 long, so its unit direction is (0.6, 0.8). Turned a quarter
  // to the left, that gives (-0.8, 0.6).
  EXPECT_TRUE(isNear(anchor.point, OdGePoint3d(1.5, 2, 1)));
  EXPECT_TRUE(isNear(anchor.direction, OdGeVector3d(-0.8, 0.6, 0)));
}

TEST_F(LegendSupport, NodesHangTheirLabelAtTheirLocationOnTheirOwnLevel) {
  const OdDbObjectId upper = database().getOdDbObjectId(drawing.addLevel(u"First floor", 3.0));
  // One node of each kind that the network can create on its own, all at z = 1 and therefore on
  // the ground level.
  const OdDbObjectIdArray nodes{addAt(network().CreateNetworkEndNode(nullptr).get(), {1, 2, 1}),
                                addAt(network().CreateNetworkFanNode(nullptr).get(), {5, 2, 1}),
                                addAt(network().CreateNetworkPlenumNode(nullptr).get(), {9, 2, 1}),
                                addAt(network().CreateNetworkStartNode(nullptr).get(), {13, 2, 1})};
  for (const OdDbObjectId& id : nodes) {
    const auto node = id.openAs<KyBaseEntity>();
    SCOPED_TRACE(node->kyItemType());
    const Anchor anchor = anchorOf(id, groundLevel());
    EXPECT_EQ(anchor.result, OdResult::kOk);
    // A node has no length to slide along, so its location is the anchor, and any other leader
    // point is pulled back to it. The direction follows the placement, so a turned node turns its
    // label.
    EXPECT_TRUE(isNear(anchor.point, node->location()));
    EXPECT_TRUE(isNear(anchor.direction, node->placement().refDirection()));
    EXPECT_TRUE(isNear(leaderFor(id, groundLevel(), {20, 20, 1}), node->location()));
    EXPECT_EQ(tableAnswer(id, groundLevel()), OdResult::kOk);
    // Unlike a duct, a node belongs to a single level, and any other level answers kNotApplicable.
    EXPECT_EQ(anchorOf(id, upper).result, OdResult::kNotApplicable);
    EXPECT_EQ(tableAnswer(id, upper), OdResult::kNotApplicable);
  }
}

TEST_F(LegendSupport, AnOnDuctDiffuserLabelsEachOutlet) {
  // The diffuser is a guest on a duct, so the duct has to be there first, and the point (5, 0, 1)
  // has to lie on it.
  const OdDbObjectId duct = addDuct({{0, 0, 1}, {10, 0, 1}});
  const KyBasePipeChainGuestEntityPtr made = network().CreateAirDuctChainDiffuser(nullptr);
  const OdDbObjectId id = addGuestAt(made.get(), {5, 0, 1});
  ASSERT_TRUE(id.isValid());
  const auto diffuser = id.openAs<KyHVACRSysAirDuctChainDiffuserEntity>();
  // The outlet number is passed as the sub-part, which gives each outlet its own label on the one
  // entity.
  for (std::uint16_t outlet : {0, 1}) {
    SCOPED_TRACE(outlet);
    const OdGePoint3d outletPoint = diffuser->diffuserAirOutletLocation(outlet);
    const Anchor anchor = anchorOf(id, groundLevel(), outlet);
    EXPECT_EQ(anchor.result, OdResult::kOk);
    EXPECT_TRUE(isNear(anchor.point, outletPoint));
    // The label hangs outwards, from the centre of the diffuser towards the outlet.
    EXPECT_TRUE(isNear(anchor.direction, (outletPoint - diffuser->location()).normal()));
    OdGePoint3d point(20, 20, 1);
    // Called directly because leaderFor always asks for sub-part 0 and would miss the second
    // outlet.
    EXPECT_EQ(module.kyGetValidatedLabelLegendLeaderPoint(diffuser.get(), groundLevel(), outlet, point), OdResult::kOk);
    EXPECT_TRUE(isNear(point, outletPoint));
  }
  EXPECT_TRUE(duct.isValid());
}

TEST_F(LegendSupport, RoomsGoInTablesOnlyAndForeignEntitiesNowhere) {
  const OdDbObjectId room = addRoom(Profile2D(Contour2D::rectangle({0, 0}, {4, 4})), groundLevel());
  // Values other than the defaults, so that a write by one of the refused calls below would show.
  OdGePoint3d point(1, 1, 1);
  OdGeVector3d direction = OdGeVector3d::kXAxis;
  // kNotImplemented says that the class has no labels at all, whereas kNotApplicable elsewhere
  // says that the element has none on this level.
  EXPECT_EQ(anchorOf(room, groundLevel()).result, OdResult::kNotImplemented);
  EXPECT_EQ(tableAnswer(room, groundLevel()), OdResult::kOk);
  EXPECT_EQ(module.kyGetValidatedLabelLegendLeaderPoint(room.openAs<OdDbEntity>().get(), groundLevel(), 0, point),
            OdResult::kNotImplemented);

  // The line is not added to a drawing. Its class alone is enough for the module to turn it down.
  const OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_EQ(module.kyCanHaveLabelLegend(line.get(), 0, groundLevel(), point, direction), OdResult::kNotImplemented);
  // For tables a foreign entity gets kNotApplicable, not the kNotImplemented of the two label
  // calls, so callers cannot test for one code in both cases.
  EXPECT_EQ(module.kyCanHaveTableLegend(line.get(), groundLevel()), OdResult::kNotApplicable);
  EXPECT_EQ(module.kyGetValidatedLabelLegendLeaderPoint(line.get(), groundLevel(), 0, point),
            OdResult::kNotImplemented);
  // Nothing was touched.
  EXPECT_TRUE(isNear(point, OdGePoint3d(1, 1, 1)));
  EXPECT_TRUE(isNear(direction, OdGeVector3d::kXAxis));
}

}  // namespace
}  // namespace support
