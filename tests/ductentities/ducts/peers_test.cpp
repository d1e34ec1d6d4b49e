// The duct chain with the plenum and the start node: run once both are in the module.
#include <base/files.h>
#include <coreentities/database/networks_storage.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <gmock/gmock.h>

#include "tests/ductentities/support/hvacr_drawing.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace support;
using Chain = KyHVACRSysAirDuctChainEntity;
using Plenum = KyHVACRSysNetworkPlenumEntity;

// One duct runs from x = 0 to x = 4. The tests put a plenum one unit beyond an end, at x = -1 or x
// = 5, and make the links themselves, because the outlet that is used decides the result.
class HvacrChainAndNodes : public HvacrDrawing {
 protected:
  // Appends the plenum first and then edits the record of the stored entity, so its other values
  // stay as they were. The loss and the code belong to the branch fitting, which a chain on a
  // branch outlet later reports as its own.
  OdDbObjectId addPlenum(const OdGePoint3d& location, double branchLoss) {
    const auto plenum = make<Plenum>();
    plenum->setPlacement({location, Plenum::DEFAULT_AXIS, Plenum::DEFAULT_REF_DIRECTION});
    const OdDbObjectId id = append(plenum);
    const KyRecordPtr<KyHVACRSysNetworkPlenumEntityDataList> record(
        static_cast<KyHVACRSysNetworkPlenumEntityDataList*>(read<Plenum>(id)->kyGetItemData()));
    record->data.branchFitting.value = branchLoss;
    base::copyText(record->data.branchFitting.code, u"SD5-18");
    writable<Plenum>(id)->kySetItemData(record.get());
    return id;
  }

  OdDbObjectId duct = addDuct(rectangularSection(0.4, 0.2), {{0, 0, 1}, {4, 0, 1}});
};

TEST_F(HvacrChainAndNodes, AChainFromACommonOutletToAnotherPlenumsBranchIsThatBranch) {
  const OdDbObjectId first = addPlenum({-1, 0, 1}, 0.3);
  const OdDbObjectId second = addPlenum({5, 0, 1}, 0.7);
  // Outlet 0 is the common one, 1 and 2 are branches. The last argument is true where the duct's
  // start meets the plenum and false where its end does. The chain is told of the same nodes
  // separately below, so both sides know the link.
  ASSERT_TRUE(writable<Plenum>(first)->addLinkTo(0, duct, true)) << "the common outlet";
  ASSERT_TRUE(writable<Plenum>(second)->addLinkTo(1, duct, false)) << "a branch outlet";
  writable<Chain>(duct)->setNodeIdOnStartPoint(first);
  writable<Chain>(duct)->setNodeIdOnEndPoint(second);

  const auto chain = read<Chain>(duct);
  ASSERT_NE(chain->getConnectedPlenumAsBranch(), nullptr);
  EXPECT_EQ(chain->getConnectedPlenumAsBranch()->objectId(), second);
  // The loss of 0.7 is the second plenum's; 0.3 would mean that the common outlet had been taken
  // for a branch.
  EXPECT_EQ(chain->getPlenumBranchLocalLossCoefficient(), 0.7);
  const KyRecordPtr<KyHVACRSysAirDuctChainEntityDataList> record(
      static_cast<KyHVACRSysAirDuctChainEntityDataList*>(chain->kyGetItemData()));
  EXPECT_TRUE(record->data.isPlenumBranch);
  EXPECT_EQ(std::u16string_view(record->data.branchFitting.code), u"SD5-18");

  // With the override set, the chain's own 0.9 wins over the 0.7 that the plenum still holds.
  record->data.branchFittingIsManualOverride = true;
  record->data.branchFitting.value = 0.9;
  writable<Chain>(duct)->kySetItemData(record.get());
  EXPECT_EQ(read<Chain>(duct)->getPlenumBranchLocalLossCoefficient(), 0.9);
}

// Finding the plenum is a question about links: a store that cannot be read must not stand in its way.
TEST_F(HvacrChainAndNodes, TheBranchIsFoundWithoutTheCalculationStore) {
  // The duct's start stays free here, so the plenum has to be found from the end point alone.
  const OdDbObjectId plenum = addPlenum({5, 0, 1}, 0.7);
  ASSERT_TRUE(writable<Plenum>(plenum)->addLinkTo(2, duct, false)) << "the second branch outlet";
  writable<Chain>(duct)->setNodeIdOnEndPoint(plenum);
  TempDir folder;
  // The drawing gets a path in the temporary folder so that the unreadable file lies right beside
  // it.
  db->kySetFileNamePath(folder.wide("ducts.dwg"));
  base::writeFileAtomically(folder / "DAVUDAvevi.sqlite3", "not a store");
  const KyRecordPtr<> own(read<Plenum>(plenum)->kyGetItemData());
  ASSERT_FALSE(KyHVACRSysNetworkPlenumEntityDataList::cast(own.get())->data.hasResults)
      << "the plenum's own record reads the store, and finds nothing in it";
  const auto chain = read<Chain>(duct);
  // The branch and its loss must come out as they would without the file, since they rest on the
  // links and on the plenum's fitting.
  ASSERT_NE(chain->getConnectedPlenumAsBranch(), nullptr);
  EXPECT_EQ(chain->getPlenumBranchLocalLossCoefficient(), 0.7);
}

TEST_F(HvacrChainAndNodes, AChainOnlyOnACommonOutletIsNoBranch) {
  const OdDbObjectId first = addPlenum({-1, 0, 1}, 0.3);
  ASSERT_TRUE(writable<Plenum>(first)->addLinkTo(0, duct, true));
  writable<Chain>(duct)->setNodeIdOnStartPoint(first);
  // The plenum carries a branch loss of 0.3, but a duct on outlet 0 must not pick it up and
  // reports 0.0.
  EXPECT_EQ(read<Chain>(duct)->getConnectedPlenumAsBranch(), nullptr);
  EXPECT_EQ(read<Chain>(duct)->getPlenumBranchLocalLossCoefficient(), 0.0);
}

TEST_F(HvacrChainAndNodes, TheOutgoingTemperatureIsTheProjectsOnceTheChainIsInANetwork) {
  const auto node = make<KyHVACRSysNetworkStartNodeEntity>();
  const OdDbObjectId start = append(node);
  {
    // The start node owns itself and the duct, which puts the duct in its network. The scope
    // closes the storage before the chain is asked.
    const auto storage = writable<KyBaseNetworksStorageDicObject>(db->kyGetNetworksStorageDictionaryId());
    storage->assignNetworkOwnership(start, start);
    storage->assignNetworkOwnership(duct, start);
  }
  EXPECT_EQ(read<Chain>(duct)->outgoingAirTemperature(), 0.0) << "a drawing without project data";
  auto project = makeRecord<KyHVACRSysAppObjDocumentDataList>();
  project->data.outgoingAirTemperature = 293.15;
  // Creating the document is what gives the drawing project data; the same chain, with nothing
  // changed on it, then answers 293.15 in place of 0.0.
  db->kyCreateAppObjDocument(KyZAMModuleType::HVACRObjects)->kySetItemData(project.get());
  EXPECT_EQ(read<Chain>(duct)->outgoingAirTemperature(), 293.15);
}

}  // namespace
