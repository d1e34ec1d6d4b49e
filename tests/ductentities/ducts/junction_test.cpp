/*
 * Joins ducts that meet at one point and checks what the junction then reports: how far it cuts
 * them back, which fittings it holds, its legend values, its body and its labels. The fixture
 * supplies the ducts; a test links two or three of them and from then on works by object id,
 * opening the entity anew to read or write it. Edits to larger data go through a record that is
 * taken from the junction, changed and put back. The stored form is tested with a saved drawing,
 * an undo and a filer stream written by hand.
 */
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/legends/legend_entities.h>
#include <ductentities/ducts/junction_entity.h>
#include <gmock/gmock.h>

#include <numbers>

#include "tests/ductentities/support/hvacr_drawing.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace support;
using Junction = KyHVACRSysAirDuctChainJunctionEntity;
using JunctionRecord = KyHVACRSysAirDuctChainJunctionEntityDataList;

// The three ducts share the point (2, 0, 1): the inlet ends there, the outlet and the riser start
// there. The ids given to addJunction therefore choose the case: inlet and outlet run in line,
// inlet and riser form an elbow, and the three together a tee. Moving one of these ends breaks the
// tests that link that duct.
class HvacrJunction : public HvacrDrawing {
 protected:
  /// Links, on both sides, the ends of the ducts that lie at `location`.
  OdDbObjectId addJunction(const OdGePoint3d& location, const OdDbObjectIdArray& chainIds) {
    return HvacrDrawing::addJunction<Junction>(location, chainIds);
  }

  // Takes hold of the raw record that kyGetItemData returns. Editing it leaves the junction as it
  // was until the record goes back through kySetItemData.
  static KyRecordPtr<JunctionRecord> recordOf(const OdDbObjectId& id) {
    return KyRecordPtr<JunctionRecord>(static_cast<JunctionRecord*>(read<Junction>(id)->kyGetItemData()));
  }

  // The empty id stands for no particular chain, so this is the junction's general answer and not
  // that of one duct.
  double cutBack(const OdDbObjectId& id) const {
    return read<Junction>(id)->computePipeChainJunctionOffsetFor({}, KyThresholds::zero_CmTol);
  }

  OdDbObjectId inlet = addDuct(roundSection(0.3), {{0, 0, 1}, {2, 0, 1}});
  OdDbObjectId outlet = addDuct(roundSection(0.3), {{2, 0, 1}, {5, 0, 1}});
  OdDbObjectId riser = addDuct(roundSection(0.3), {{2, 0, 1}, {2, 0, 4}});
  TempDir folder;
};

TEST_F(HvacrJunction, InLineChainsShareHalfTheTransition) {
  const OdDbObjectId joint = addJunction({2, 0, 1}, {inlet, outlet});
  EXPECT_DOUBLE_EQ(cutBack(joint), 0.05);
  // Index 1 is the inlet's second and last point, the one that lies on the junction.
  EXPECT_DOUBLE_EQ(
      read<KyHVACRSysAirDuctChainEntity>(inlet)->computePipeChainPointJunctionOffset(1, KyThresholds::zero_CmTol), 0.05)
      << "the chain asks its junction";
}

TEST_F(HvacrJunction, AnElbowBetweenEqualSectionsCutsBothBackAndRecordsItsBend) {
  const OdDbObjectId elbow = addJunction({2, 0, 1}, {inlet, riser});
  const double length = cutBack(elbow);
  EXPECT_GT(length, 0.0);
  EXPECT_LT(length, 1.0);
  // The inlet runs along x and the riser along z, a turn of 90 degrees; the recorded bend is half
  // of that, pi / 4 or about 0.785.
  EXPECT_NEAR(recordOf(elbow)->data.bendValue, std::numbers::pi / 4, 1e-9);
}

TEST_F(HvacrJunction, ThreeChainsTakeTheGenericCutBack) {
  const OdDbObjectId tee = addJunction({2, 0, 1}, {inlet, outlet, riser});
  // The expected value comes from the shared utility, so this test pins that the junction uses it
  // and not what the number is.
  EXPECT_DOUBLE_EQ(cutBack(tee),
                   KyNetworkElementUtilities::ComputePipeChainCuttingOffsetForJunction(read<Junction>(tee).get()));
}

TEST_F(HvacrJunction, TheCalculationAddsFittingsOnceAndLeavesOverriddenOnes) {
  const OdDbObjectId tee = addJunction({2, 0, 1}, {inlet, outlet, riser});
  {
    const auto junction = writable<Junction>(tee);
    junction->kyUpdateAshraeFittingData(inlet, DuctFittingRole::Common, 1, 2, 3, u"SD5-1", u"Tee", 0.5);
    // The same duct again: its fitting must take the new value, 0.6 for 0.5, and no second one may
    // appear.
    junction->kyUpdateAshraeFittingData(inlet, DuctFittingRole::Common, 1, 2, 3, u"SD5-1", u"Tee", 0.6);
    junction->kyUpdateAshraeFittingData(riser, DuctFittingRole::Branch, 1, 2, 3, u"SD5-1", u"Tee", 0.8);
    junction->kyUpdateAshraeFittingData(outlet, DuctFittingRole::Straight, 1, 2, 3, u"SD5-1", u"Tee", 0.1);
    ASSERT_NE(junction->ductFittingObj(inlet), nullptr);
    EXPECT_EQ(junction->ductFittingObj(inlet)->value, 0.6);
  }

  const auto record = recordOf(tee);
  std::vector<std::pair<std::uint8_t, std::uint64_t>> positions;
  // Four updates leave three children, because the second one for the inlet found its fitting
  // there. The loop also prepares the next checks: the override flag is meant to block later
  // updates, and Divergence differs from the roles given above, so a role taken from the record
  // would show.
  for (auto* child : recordsOf<KyHVACRAshraeDuctFittingDataList>(record->data.ductFittings)) {
    positions.emplace_back(child->data.position, child->objectHandle);
    child->data.flags.isManualOverride = true;
    child->data.role = DuctFittingRole::Divergence;
  }
  EXPECT_THAT(positions, testing::ElementsAre(std::pair(0, 0), std::pair(1, 1), std::pair(2, 2)));
  writable<Junction>(tee)->kySetItemData(record.get());
  EXPECT_EQ(read<Junction>(tee)->ductFittingObj(riser)->role, DuctFittingRole::Branch) << "a record sets no role";

  // The riser is now overridden, so a calculated 0.0 must not replace its 0.8.
  writable<Junction>(tee)->kyUpdateAshraeFittingData(riser, DuctFittingRole::Common, 9, 9, 9, u"", u"", 0.0);
  EXPECT_EQ(read<Junction>(tee)->ductFittingObj(riser)->value, 0.8);

  // A reset, unlike an update, removes overridden fittings too.
  writable<Junction>(tee)->kyResetAshraeFittingData();
  EXPECT_EQ(read<Junction>(tee)->ductFittingObj(riser), nullptr);
}

TEST_F(HvacrJunction, AnEditedJunctionIsTheSameAfterAFileAndAnUndoRestoresIt) {
  const OdDbObjectId tee = addJunction({2, 0, 1}, {inlet, outlet, riser});
  const std::string original = describe(tee);
  // The undo record starts after the junction is linked, so the single undo below takes back both
  // the fitting and the record's values but keeps the tee.
  db->startUndoRecord();
  writable<Junction>(tee)->kyUpdateAshraeFittingData(riser, DuctFittingRole::Branch, 1, 2, 3, u"SD5-1", u"Tee", 0.8);
  const auto record = recordOf(tee);
  record->data.fittingType = JunctionFittingType::TeeWithBranch;
  record->data.ratioCurvatureRadius = 1.5;
  record->data.transitionLength = 0.3;
  writable<Junction>(tee)->kySetItemData(record.get());
  const std::string edited = describe(tee);
  EXPECT_NE(edited, original);
  EXPECT_EQ(read<Junction>(tee)->transitionLength(), 0.3);

  const KyDbDatabasePtr reloaded = savedAndRead(folder.wide("junction.dwg"));
  // The reloaded drawing is another database, so the junction is looked up there by its handle;
  // the object id belongs to the first one.
  EXPECT_EQ(describe(reloaded->getOdDbObjectId(tee.getHandle())), edited);
  db->undo();
  EXPECT_EQ(describe(tee), original);
}

TEST_F(HvacrJunction, DataOfANewerVersionIsRefused) {
  const OdDbObjectId tee = addJunction({2, 0, 1}, {inlet, outlet});
  OdDbDwgFiler filer;
  // The qualified call writes the base class's part alone. The junction's own part follows by
  // hand, with 2 as its version, which must stay higher than the version the class can read.
  read<Junction>(tee)->KyBasePipeChainJunctionEntity::dwgOutFields(&filer);
  filer.write(std::int16_t{2}, JunctionFittingType::Cross, 9.0, 9.0, std::uint8_t{0});
  OdDbDwgFiler reader(OdDbDwgFiler::kUndoFiler, filer.takeData());
  EXPECT_EQ(writable<Junction>(tee)->dwgInFields(&reader), OdResult::kNewerVersion);
  // The stream carried Cross and 9.0, yet the junction still has None and 0.5: the version is
  // judged before a value is stored.
  EXPECT_EQ(read<Junction>(tee)->fittingType(), JunctionFittingType::None);
  EXPECT_EQ(read<Junction>(tee)->ratioCurvatureRadius(), 0.5);
}

TEST_F(HvacrJunction, TheLegendNamesTheNetworkAndTheNode) {
  const OdDbObjectId tee = addJunction({2, 0, 1}, {inlet, outlet, riser});
  const auto [name, value] = read<Junction>(tee)->kyGetLegendPropertyValue(LegendEntityType::Label, 4, upper, 0);
  EXPECT_EQ(name, u"strLegendComponent[19]Property[4]LabelName");
  // The node number is read from the junction and not written out, so the test does not depend on
  // how numbers are given.
  EXPECT_EQ(value, OdString::format(u"%d", read<Junction>(tee)->getNodeNumber()));
  EXPECT_EQ(std::get<1>(read<Junction>(tee)->kyGetLegendPropertyValue(LegendEntityType::Label, 1, upper, 0)), u"-");
}

TEST_F(HvacrJunction, AJunctionHasTheBodyOfItsFittingAndWhenSelectedItsDuctsRoles) {
  const OdDbObjectId tee = addJunction({2, 0, 1}, {inlet, outlet, riser});
  const Screen screen(*db);
  screen.showShaded({-3, -5, 4});
  const OdGiRasterImagePtr plain = screen.paint();
  EXPECT_FALSE(read<Junction>(tee)->kyGetBodyWCS().isNull());

  {
    // The scope closes the junction for writing before it is highlighted and painted.
    const auto junction = writable<Junction>(tee);
    junction->setFittingType(JunctionFittingType::TeeWithBranch);
    junction->kyUpdateAshraeFittingData(inlet, DuctFittingRole::Common, 1, 2, 3, u"", u"", 0.5);
    junction->kyUpdateAshraeFittingData(outlet, DuctFittingRole::Straight, 1, 2, 3, u"", u"", 0.1);
    junction->kyUpdateAshraeFittingData(riser, DuctFittingRole::Branch, 1, 2, 3, u"", u"", 0.8);
  }
  KyBaseEntity::kyHighlight(tee, true);
  screen.savePicture("hvacr_junction_selected");
  const OdGiRasterImagePtr labelled = screen.paint();
  int changed = 0;
  // Every second pixel in both directions is compared, 640 by 400 samples, so the limit of 100
  // counts samples and not pixels.
  for (int y = 0; y < 800; y += 2) {
    for (int x = 0; x < 1280; x += 2) changed += plain->colorAt(x, y) != labelled->colorAt(x, y) ? 1 : 0;
  }
  EXPECT_GT(changed, 100) << "labels beside the ducts";
}

}  // namespace
