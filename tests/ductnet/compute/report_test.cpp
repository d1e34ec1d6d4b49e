// The system description that a calculation stores for the reports, and the local losses it finds in the drawing.

#include <base/text.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductentities/records/fitting_records.h>
#include <ductentities/records/plenum_records.h>
#include <ductentities/records/tool_records.h>

#include <set>
#include <utility>

#include "tests/ductnet/compute/compute_fixture.h"

namespace support {
namespace {

using Store = KyHVACREngineModelDatabase;
using testing::Contains;
using testing::Field;
using testing::IsEmpty;

std::string textOf(const std::u16string& text) { return base::ToUtf8String(text); }

class ReportTest : public ComputeTest {};

// Where a row is read by index, an ASSERT_EQ on the size comes first: an EXPECT_EQ would let the
// test go on and read past the end.
TEST_F(ReportTest, TheFourViewsHaveTheirRows) {
  const Network n = drawNetwork();
  ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
  EXPECT_EQ(countOf("DuctChainsView"), 4);
  EXPECT_EQ(countOf("DuctSegmentsView"), 4);
  EXPECT_EQ(countOf("DiffusersView"), 2);
  EXPECT_EQ(countOf("NetworksView"), 1);

  EXPECT_EQ(stored<SDRNetwork>(), (std::vector<SDRNetwork>{{Store::GetID(n.start.getHandle()), u"Supply"}}));
  ASSERT_EQ(stored<SDRFan>().size(), 1u);
  EXPECT_EQ(stored<SDRFan>()[0].ID, Store::GetID(n.fan.getHandle()));
  ASSERT_EQ(stored<SDRDuctComponent>().size(), 1u);
  const SDRDuctComponent round = stored<SDRDuctComponent>()[0];
  EXPECT_EQ(round.ID, std::uint64_t(kRoundDuct));
  EXPECT_EQ(round.SupportMaterialName, u"Galvanised steel");
  EXPECT_DOUBLE_EQ(round.SupportMaterialDensity, 7850);
  ASSERT_EQ(stored<SDRDiffuserComponent>().size(), 1u);
  EXPECT_EQ(stored<SDRDiffuserComponent>()[0].ID, std::uint64_t(kGrille));
  // The row with id 0xFFFF comes first, and both diffusers must name the second one, so a diffuser
  // left on the first row shows up here.
  const auto rooms = stored<SDRRoom>();
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].ID, 0xFFFFu);
  const auto diffusers = stored<SDRDiffuser>();
  ASSERT_EQ(diffusers.size(), 2u);
  for (const SDRDiffuser& diffuser : diffusers) {
    EXPECT_EQ(diffuser.RoomID, rooms[1].ID);
    EXPECT_EQ(diffuser.AppComponentID, std::uint64_t(kGrille));
  }
  EXPECT_EQ(stored<SDRDuct>().size(), 4u);
  // The tee's branch and its straight passage.
  const auto losses = stored<SDRGraphicalDuctLocalLoss>();
  EXPECT_THAT(losses, Contains(Field(&SDRGraphicalDuctLocalLoss::SourceType, 2)));
}

// A trunk along x from 0 to 12 takes side ducts at x = 4 and x = 8. Each tee must give one row for
// the trunk piece downstream of it and one for its side duct, and none for the duct the air
// arrives in. The piece from 4 to 8 touches both tees but may appear only once, as the passage of
// the first.
TEST_F(ReportTest, EachTeeGivesTheLossesOfItsBranchAndItsPassage) {
  addDuct({{0, 0, 2.5}, {12, 0, 2.5}});
  addStartNodeOf({0, 0, 2.5}, NetworkType::Supply);
  addFan({1, 0, 2.5});
  addDuct({{4, 3, 2.5}, {4, 0, 2.5}});
  addDuct({{8, 3, 2.5}, {8, 0, 2.5}});
  for (const OdGePoint3d at : {OdGePoint3d(12, 0, 2.5), OdGePoint3d(4, 3, 2.5), OdGePoint3d(8, 3, 2.5)}) {
    addDiffuser(at, 400);
  }
  setDuctComponents(kRoundDuct);
  ASSERT_THAT(blockingMistakes(), IsEmpty()) << faults();

  ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
  // A multiset keeps repeats, so a duct recorded twice makes the comparison fail; a set would hide
  // it.
  std::multiset<std::pair<std::uint64_t, std::uint8_t>> fromTees;  // Duct and role.
  for (const SDRGraphicalDuctLocalLoss& loss : stored<SDRGraphicalDuctLocalLoss>()) {
    if (loss.SourceType != 2) continue;
    EXPECT_EQ(loss.ID, loss.DuctID);
    EXPECT_EQ(loss.ChainID, Store::GetID(Store::GetObjectId(loss.DuctID)));
    fromTees.emplace(Store::GetObjectId(loss.DuctID), loss.DuctFittingType);
  }
  const auto handleAt = [&](const OdGePoint3d& point) { return std::uint64_t(ductThrough(point).getHandle()); };
  // The points lie inside the pieces, clear of the tees: x = 6 is in the passage of the tee at 4
  // and x = 10 in that of the tee at 8, both with role 2. The side ducts, met at y = 2, have role
  // 3.
  EXPECT_EQ(fromTees, (std::multiset<std::pair<std::uint64_t, std::uint8_t>>{{handleAt({6, 0, 2.5}), 2},
                                                                             {handleAt({4, 2, 2.5}), 3},
                                                                             {handleAt({10, 0, 2.5}), 2},
                                                                             {handleAt({8, 2, 2.5}), 3}}));
}

// One tool stands before the on-duct diffuser and one behind it, so their losses must land on
// different sub-links of one chain. The first is left out of the material count and has a list of
// losses, which must come out as tabular rows; the second is counted and must give a graphical
// loss.
TEST_F(ReportTest, ToolsAndOnDuctDiffusersAreDescribedOnTheSubLinksTheyStandOn) {
  addDuct({{0, 0, 2.5}, {10, 0, 2.5}});
  const OdDbObjectId start = addStartNodeOf({0, 0, 2.5}, NetworkType::Supply);
  addFan({1, 0, 2.5});
  addDiffuser({10, 0, 2.5}, 500);
  setDuctComponents(kRoundDuct);
  const OdDbObjectId duct = ductThrough({5, 0, 2.5});
  const OdDbObjectId onDuct = addOnDuctDiffuser(duct, {6, 0, 2.5}, 200, -1);  // The second outlet is off.
  const OdDbObjectId table = addTool(duct, {4, 0, 2.5}, 0.2);
  const OdDbObjectId counted = addTool(duct, {8, 0, 2.5}, 0.2);
  ASSERT_TRUE(onDuct && table && counted) << faults();
  const auto setTool = [&](const OdDbObjectId& tool, bool inMaterial, KyItemDataList* losses) {
    change<KyHVACRSysAirDuctChainToolEntity>(tool, [&](KyHVACRSysAirDuctChainToolEntity& entity) {
      using Record = KyHVACRSysAirDuctChainToolEntity::Record;
      const KyRecordPtr<Record> record(static_cast<Record*>(entity.kyGetItemData()));
      KyItemDataList* own = record->data.extraLocalLosses;
      record->data.isIncludedInMaterialCount = inMaterial;
      // Both tools get this coefficient, but the rows of the uncounted one must carry the values
      // of its list, 0.3 first, and not 0.9.
      record->data.fitting.value = 0.9;
      record->data.extraLocalLosses = losses;
      entity.kySetItemData(record.get());
      record->data.extraLocalLosses = own;  // The caller's list is not the record's to free.
    });
  };
  KyHVACRAshraeAirDuctChainAdditionalLocalLossDataList first, second;
  first.data.fitting.value = 0.3;
  base::copyText(first.data.fitting.code, u"T1");
  second.data.fitting.value = 0.5;
  base::copyText(second.data.fitting.code, u"T2");
  first.next = &second;
  setTool(table, false, &first);
  setTool(counted, true, nullptr);
  ASSERT_THAT(blockingMistakes(), IsEmpty()) << faults();

  ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
  const std::uint64_t network = Store::GetID(start.getHandle());
  const std::uint64_t chain = Store::GetID(duct.getHandle());
  // The second and third arguments are the segment and the sub-link, counted from 0. The diffuser
  // at x = 6 divides the only segment: sub-link 0 runs up to it and holds the tool at x = 4,
  // sub-link 1 holds the tool at x = 8.
  const std::uint64_t beforeDiffuser = Store::GetID(duct.getHandle(), 0, 0);
  const std::uint64_t afterDiffuser = Store::GetID(duct.getHandle(), 0, 1);
  const auto tables = stored<SDRTabularDuctLocalLoss>();
  ASSERT_EQ(tables.size(), 2u);
  // Both rows belong to one tool, so its handle alone could not tell them apart: the place n in
  // the list goes into the id as well.
  for (std::uint8_t n = 0; n < 2; ++n) {
    EXPECT_EQ(tables[n].NetworkID, network);
    EXPECT_EQ(tables[n].ChainID, chain);
    EXPECT_EQ(tables[n].DuctID, beforeDiffuser);
    EXPECT_EQ(tables[n].ID, Store::GetID(table.getHandle(), n));
  }
  EXPECT_DOUBLE_EQ(tables[0].Value, 0.3);
  EXPECT_EQ(tables[1].Code, u"T2");

  // Counted because the checks in the loop would pass unnoticed if no row had source type 3.
  int countedLosses = 0;
  for (const SDRGraphicalDuctLocalLoss& loss : stored<SDRGraphicalDuctLocalLoss>()) {
    if (loss.SourceType != 3) continue;
    ++countedLosses;
    EXPECT_EQ(loss.DuctID, afterDiffuser);
    EXPECT_EQ(loss.ID, Store::GetID(counted.getHandle()));
    EXPECT_DOUBLE_EQ(loss.Value, 0.9);
  }
  EXPECT_EQ(countedLosses, 1);

  std::vector<std::uint64_t> diffusers;
  for (const SDRDiffuser& diffuser : stored<SDRDiffuser>()) diffusers.push_back(diffuser.ID);
  const OdDbObjectId terminal = idsOf<KyHVACRSysAirDiffuserEntity>().front();
  // An on-duct diffuser has one row for each outlet, with the outlet's number in the id. The
  // outlet that is off has its row too.
  EXPECT_THAT(diffusers,
              testing::UnorderedElementsAre(Store::GetID(terminal.getHandle()), Store::GetID(onDuct.getHandle(), 0),
                                            Store::GetID(onDuct.getHandle(), 1)));
}

// Air is led into the common outlet and out of one branch. Only the link on that branch may carry
// the plenum's 0.7, and the report gets a single row for it, under the plenum's own id.
TEST_F(ReportTest, APlenumBranchLossCountsOnlyOnItsBranchSide) {
  const OdDbObjectId plenum = addAt(network().CreateNetworkPlenumNode(nullptr).get(), {10, 0, 2.5});
  change<KyHVACRSysNetworkPlenumEntity>(plenum, [](KyHVACRSysNetworkPlenumEntity& entity) {
    using Record = KyHVACRSysNetworkPlenumEntity::Record;
    const KyRecordPtr<Record> record(static_cast<Record*>(entity.kyGetItemData()));
    record->data.branchFitting.value = 0.7;
    entity.kySetItemData(record.get());
  });
  std::uint64_t common = 0;
  std::uint64_t face = 0;
  KyHVACRSysNetworkPlenumEntity::BranchOutletIndices branches;
  OdGePoint3d commonMouth, branchMouth;
  OdGeVector3d commonOut, branchOut;
  {
    const auto entity = plenum.openAs<KyHVACRSysNetworkPlenumEntity>();
    ASSERT_DOUBLE_EQ(entity->branchLocalLossCoefficient(), 0.7);
    ASSERT_TRUE(entity->getCommonOutletIndices(common, face));
    ASSERT_TRUE(entity->getBrancesOutletIndices(branches));
    ASSERT_FALSE(branches.empty() || branches.front().first.empty());
    // An outlet's axis lies across its face; away from the plenum is the way out.
    const auto outward = [&](std::uint64_t outlet, OdGePoint3d& mouth, OdGeVector3d& out) {
      mouth = entity->locationOfOutlet(outlet);
      out = entity->placementOfOutlet(outlet).axis();
      // An axis may point either way along its line. A negative product with the vector from the
      // plenum's location to the mouth means that it points inwards, so it is turned round.
      if (out.dotProduct(mouth - entity->location()) < 0) out = -out;
    };
    outward(common, commonMouth, commonOut);
    outward(branches.front().first.front(), branchMouth, branchOut);
  }
  // The supply duct is 6 long, with the start node at its far end and the fan halfway; the branch
  // duct is 4 long and ends at the diffuser. Both are drawn up to the exact location of an outlet.
  const OdGePoint3d far = commonMouth + 6.0 * commonOut;
  addDuct({far, commonMouth});
  addStartNodeOf(far, NetworkType::Supply);
  addFan(far - 3.0 * commonOut);
  addDuct({branchMouth + 4.0 * branchOut, branchMouth});
  addDiffuser(branchMouth + 4.0 * branchOut, 500);
  setDuctComponents(kRoundDuct);
  // Makes sure that the duct is linked to the common outlet; otherwise a loss of 0 on that side
  // would prove nothing.
  ASSERT_FALSE(plenum.openAs<KyHVACRSysNetworkPlenumEntity>()->linkedPipeChainIdOfOutlet(common).isNull()) << faults();

  ASSERT_THAT(blockingMistakes(), IsEmpty()) << faults();
  ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
  const auto links = stored<NSLLinkInput>();
  // Each chain next to the plenum has one segment, whose only link touches the plenum.
  const auto lossNextTo = [&](const OdGePoint3d& point) {
    const OdDbObjectId chain = ductThrough(point);
    EXPECT_TRUE(chain) << faults();
    const auto link = std::ranges::find(links, Store::GetID(chain.getHandle(), 0, 0), &NSLLinkInput::ID);
    // A missing link gives -1, which matches neither 0.7 nor 0.0. With 0 instead, the common side
    // would pass without a link.
    return link == links.end() ? -1.0 : link->LocalLossCoefficient;
  };
  EXPECT_DOUBLE_EQ(lossNextTo(branchMouth + 1.0 * branchOut), 0.7);
  EXPECT_DOUBLE_EQ(lossNextTo(commonMouth + 1.0 * commonOut), 0.0);
  const auto plenums = stored<SDRPlenum>();
  ASSERT_EQ(plenums.size(), 1u);
  EXPECT_EQ(plenums[0].ID, Store::GetID(plenum.getHandle()));
  int branchLosses = 0;
  for (const SDRGraphicalDuctLocalLoss& loss : stored<SDRGraphicalDuctLocalLoss>()) {
    if (loss.SourceType != 4) continue;
    ++branchLosses;
    EXPECT_DOUBLE_EQ(loss.Value, 0.7);
    EXPECT_EQ(loss.ID, Store::GetID(plenum.getHandle()));
  }
  EXPECT_EQ(branchLosses, 1);
}

}  // namespace
}  // namespace support
