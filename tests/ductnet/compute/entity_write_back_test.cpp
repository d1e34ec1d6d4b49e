/*
 * Checks how computed results return to the drawing and how the drawing describes itself for the
 * later analysis and report. Each test fills the run records by hand in place of a solver, calls
 * one function on the drawing database, then reads the entities or the records again. Object ids
 * link the two sides, so a record made for a part of a chain must not be taken for the chain.
 * Fitting results also need an index, built once the records are complete and before the
 * write-back.
 */
#include <calcstore/database.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ductnet/compute/entity_post_analysis.h"
#include "ductnet/compute/entity_report.h"
#include "ductnet/compute/entity_write_back.h"
#include "tests/ductentities/support/hvacr_drawing.h"

namespace {

using Store = KyHVACREngineModelDatabase;
using Chain = KyHVACRSysAirDuctChainEntity;
using Junction = KyHVACRSysAirDuctChainJunctionEntity;
// Marks a result or input that has no value.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::uint64_t idOf(const OdDbObjectId& object) { return Store::GetID(object.getHandle()); }

class EntityWriteBack : public support::HvacrDrawing {
 protected:
  // A round duct has one dimension, so the second is left as NaN. A NaN size means that the chain
  // was not sized.
  NSLLinkOutput chainResult(const OdDbObjectId& chain, double size, double wall) const {
    NSLLinkOutput output;
    output.ID = idOf(chain);
    output.Dim1Sized = size;
    output.Dim2Sized = nan;
    output.MaterialThickness = wall;
    return output;
  }

  // A tee of three round ducts at (2, 0, 1), the inlet from the fan side.
  OdDbObjectId addTee() {
    // The junction is appended before the loop because the chains need its id. Each connection is
    // then stored on both sides: the junction gets the link and the chain gets the junction as the
    // node on that end.
    const auto junction = make<Junction>();
    junction->setLocation({2, 0, 1});
    const OdDbObjectId junctionId = append(junction);
    for (const OdDbObjectId& chainId : {inlet, outlet, riser}) {
      const auto chain = writable<Chain>(chainId);
      const bool onFirst = chain->firstPoint().isEqualTo({2, 0, 1});
      const Axis2Placement3D end = chain->getPointAt(onFirst ? 0 : chain->nr_points() - 1).absolutePlacement();
      // Used for the inlet, the one duct that ends at the tee. Turning round both the axis and the
      // reference direction leaves their cross product as it was, since two changes of sign
      // cancel, so the placement keeps its handedness.
      const Axis2Placement3D back(OdGePoint3d(2, 0, 1), -end.axis(), -end.refDirection(), end.crossDirection());
      junction->addLink(chainId, {onFirst ? end : back, chainId, onFirst});
      onFirst ? chain->setNodeIdOnStartPoint(junctionId) : chain->setNodeIdOnEndPoint(junctionId);
    }
    return junctionId;
  }

  // Gives one fitting with three ducts. The computed flag stands at the same position as its
  // fitting in the other list, so both must grow together. Both tests get the same values, and the
  // flag alone decides whether they are written.
  compute::RunRecords teeResults(const OdDbObjectId& tee, bool computed) const {
    compute::RunRecords records;
    FTGFittingOutput fitting;
    fitting.NetworkID = 1;
    fitting.ID = idOf(tee);
    fitting.FittingType = 23;
    fitting.FittingTypeChanged = true;
    records.fittingOutputs = {fitting};
    records.fittingComputed = {computed};
    const auto duct = [&](const OdDbObjectId& chain, std::int8_t role, double c) {
      FTGDuctOutput output;
      output.NetworkID = 1;
      output.FittingID = fitting.ID;
      // Results are kept by sub-link, not by chain. Each duct of the tee has a single segment, so
      // its only sub-link is (0, 0).
      output.ID = Store::GetID(chain.getHandle(), 0, 0);
      output.DuctFittingType = role;
      output.ASHRAEFamilyID = 104;
      output.ASHRAEID = 7;
      output.ASHRAECode = u"SD5-10";
      output.CValue = c;
      records.ductOutputs.push_back(output);
      FTGDuctInput input;
      input.NetworkID = 1;
      input.FittingID = fitting.ID;
      input.ID = output.ID;
      records.ductInputs.push_back(input);
    };
    duct(inlet, 1, 0);
    duct(outlet, 2, 0.15);
    duct(riser, 3, 0.9);
    return records;
  }

  // All three ducts meet at (2, 0, 1): the inlet with its last point, the outlet and the riser
  // with their first.
  OdDbObjectId inlet = addDuct(support::roundSection(0.2), {{0, 0, 1}, {2, 0, 1}});
  OdDbObjectId outlet = addDuct(support::roundSection(0.2), {{2, 0, 1}, {5, 0, 1}});
  OdDbObjectId riser = addDuct(support::roundSection(0.2), {{2, 0, 1}, {2, 0, 4}});
};

TEST_F(EntityWriteBack, AChainTakesItsOuterSizeOnceAndKeepsWhatWasNotSized) {
  // An uninsulated chain has no thickness, which counts as 0.
  const double given = read<Chain>(inlet)->insulatorThickness();
  const double insulation = std::isnan(given) ? 0 : given;
  compute::RunRecords records;
  NSLLinkOutput link = chainResult(inlet, 0.9, 0);
  link.ID = Store::GetID(inlet.getHandle(), 0, 0);  // A link's result never reaches the drawing.
  // The inlet has size and wall, so it becomes 0.25 + 0.0006 = 0.2506 plus insulation, with the
  // wall added once and not for each side. The outlet's missing wall counts as 0, and the riser,
  // with no size, stays at 0.2.
  records.linkOutputs = {link, chainResult(inlet, 0.25, 0.0006), chainResult(outlet, 0.315, nan),
                         chainResult(riser, nan, 0.0006)};
  compute::updateDuctDimensions(*db, records);

  EXPECT_NEAR(read<Chain>(inlet)->sectionFirstDimension(), 0.2506 + insulation, 1e-12);
  EXPECT_NEAR(read<Chain>(outlet)->sectionFirstDimension(), 0.315 + insulation, 1e-12);
  EXPECT_DOUBLE_EQ(read<Chain>(riser)->sectionFirstDimension(), 0.2);
  // The second dimension was NaN in every result and must not be copied into a section.
  for (const OdDbObjectId& chain : {inlet, outlet, riser}) {
    EXPECT_TRUE(std::isfinite(read<Chain>(chain)->sectionSecondDimension()));
  }
}

TEST_F(EntityWriteBack, AJunctionTakesTheFittingThatWasComputed) {
  const OdDbObjectId tee = addTee();
  const compute::RunRecords records = teeResults(tee, true);
  compute::RunIndex index;
  index.build(records);
  compute::writeBackFittingResults(*db, records, index);
  EXPECT_EQ(read<Junction>(tee)->fittingType(), static_cast<JunctionFittingType>(23));
  ASSERT_NE(read<Junction>(tee)->ductFittingObj(riser), nullptr);
  EXPECT_EQ(read<Junction>(tee)->ductFittingObj(riser)->value, 0.9);
  EXPECT_EQ(read<Junction>(tee)->ductFittingObj(riser)->code, u"SD5-10");
}

TEST_F(EntityWriteBack, AFittingThatWasNotComputedKeepsTheDrawingsData) {
  const OdDbObjectId tee = addTee();
  // Gives the riser a coefficient of 0.4 beforehand, so that it can be told from the 0.9 in the
  // results. The fitting type must stay None too, even though the result says that it changed.
  writable<Junction>(tee)->kyUpdateAshraeFittingData(riser, DuctFittingRole::Branch, 1, 2, 3, u"Mine", u"", 0.4);
  const compute::RunRecords records = teeResults(tee, false);
  compute::RunIndex index;
  index.build(records);
  compute::writeBackFittingResults(*db, records, index);
  ASSERT_NE(read<Junction>(tee)->ductFittingObj(riser), nullptr);
  EXPECT_EQ(read<Junction>(tee)->ductFittingObj(riser)->value, 0.4);
  EXPECT_EQ(read<Junction>(tee)->fittingType(), JunctionFittingType::None);
}

}  // namespace

namespace {

using StartNode = KyHVACRSysNetworkStartNodeEntity;
using Fan = KyHVACRSysNetworkFanEntity;

TEST_F(EntityWriteBack, StartNodesAndFansDescribeTheirNetworkAndNodesGetNumbers) {
  const auto start = make<StartNode>();
  start->setLocation({0, 0, 1});
  const OdDbObjectId startId = append(start);
  const auto fan = make<Fan>();
  fan->setLocation({1, 0, 1});
  const OdDbObjectId fanId = append(fan);
  const std::uint64_t network = idOf(startId);

  compute::RunRecords records;
  // The second network deliberately takes the fan's id as its start node, to show what happens
  // when that object is of another kind: its description is left at the default, with ID 0.
  records.networkInputs = {{network, KY_FLOW_DIRECTION_SUPPLY, 293.15}, {idOf(fanId), KY_FLOW_DIRECTION_SUPPLY, 0}};
  // Descriptions are matched to networks by position, so the list is given its full size before
  // the call.
  records.postNetworkInputs.resize(2);
  // A start node, a fan and a vertex of a chain, all in the first network. That is why the fan's
  // efficiency is expected in the first description.
  for (const std::uint64_t node : {network, idOf(fanId), Store::GetID(inlet.getHandle(), 0)}) {
    PSANodeInput input;
    input.NetworkID = network;
    input.ID = node;
    records.postNodeInputs.push_back(input);
  }
  compute::describePostAnalysisNodes(*db, records);

  const PSANetworkInput& described = records.postNetworkInputs[0];
  EXPECT_EQ(described.ID, network);
  EXPECT_EQ(described.AirLeakageCoefficient, read<StartNode>(startId)->airLeakageCoefficient());
  EXPECT_EQ(described.WorkingTime, read<StartNode>(startId)->workingTime());
  EXPECT_TRUE(std::isnan(described.FanTotalPressure));  // The fan's pressure was not given.
  EXPECT_EQ(described.FanEfficiency, read<Fan>(fanId)->efficiency());
  EXPECT_EQ(records.postNetworkInputs[1].ID, 0u) << "a network whose start node is no start node keeps a default";

  EXPECT_FALSE(records.postNodeInputs[0].IsAFan);
  EXPECT_TRUE(records.postNodeInputs[1].IsAFan);
  EXPECT_TRUE(records.postNodeInputs[1].ShouldBeNumbered);
  EXPECT_FALSE(records.postNodeInputs[2].ShouldBeNumbered);  // A chain's vertex.

  // Numbers the nodes 1, 2, 3 in list order. The third belongs to a chain's vertex, which has no
  // node entity to hold it.
  for (std::size_t i = 0; i < records.postNodeInputs.size(); ++i) {
    PSANodeOutput output;
    output.ID = records.postNodeInputs[i].ID;
    output.NodeNumber = static_cast<std::int32_t>(i + 1);
    records.postNodeOutputs.push_back(output);
  }
  compute::writeNodeNumbers(*db, records);
  EXPECT_EQ(read<StartNode>(startId)->getNodeNumber(), 1);
  EXPECT_EQ(read<Fan>(fanId)->getNodeNumber(), 2);
}

}  // namespace

namespace {

// The drawing has no room at first, yet one entry is expected: the unassigned room, with the
// reserved id 0xFFFF and the name passed in.
TEST_F(EntityWriteBack, LevelsBottomToTopAndTheUnassignedRoomFirst) {
  compute::RunRecords records;
  compute::describeLevelsAndRooms(*db, u"Unassigned", records);
  ASSERT_EQ(records.levels.size(), 2u);
  EXPECT_EQ(records.levels[0].ID, idOf(ground));
  EXPECT_EQ(records.levels[1].ID, idOf(upper));
  ASSERT_EQ(records.rooms.size(), 1u);
  EXPECT_EQ(records.rooms[0].ID, 0xFFFFu);
  EXPECT_EQ(records.rooms[0].Name, u"Unassigned");

  append(make<KyHVACRSysRoomEntity>());
  // Emptied so that the count of 2 comes from this call alone: the unassigned room and the one
  // just added.
  records = {};
  compute::describeLevelsAndRooms(*db, u"Unassigned", records);
  EXPECT_EQ(records.rooms.size(), 2u);
}

}  // namespace
