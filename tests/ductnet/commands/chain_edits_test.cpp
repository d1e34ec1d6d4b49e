// Cutting a duct that carries tools and bends by command and merging it again from either side, turning its section
// and repairing it, through the HVACR object command with typed points and with clicks.

#include <base/format.h>
#include <cadhost/api/commands.h>
#include <cadhost/api/objects.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_guest_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductnet/command_types.h>
#include <gmock/gmock.h>

#include <numbers>
#include <tuple>

#include "tests/ductnet/commands/hvacr_command_fixture.h"

namespace {

using namespace KyHVACRCommandType;

constexpr double kQuarterTurn = std::numbers::pi / 2;

enum class Input { Typed, Clicked };
/// Which part the merge is run on: the one that keeps the duct's start, or the other.
enum class Side { First, Second };

using Case = std::tuple<Input, Side>;

std::string nameOf(const testing::TestParamInfo<Case>& info) {
  return std::string(std::get<0>(info.param) == Input::Typed ? "Typed" : "Clicked") +
         (std::get<1>(info.param) == Side::First ? "OnTheFirstPart" : "OnTheSecondPart");
}

// Where a tool is and what it sits on.
struct Seat {
  OdGePoint3d at;
  OdDbObjectId host;
  std::uint64_t segment;
};

// A duct (0,3)-(0,0)-(10,0)-(10,3): 10 m between its two bends, each bend with a ratio of its own, and tools at x = 2
// and x = 8.
class ToolsAndBends : public support::HvacrCommandTest {
 protected:
  ToolsAndBends() {
    showPlan(5, 1.5, 16);
    duct = drawDuct({u"0,3", u"0,0", u"10,0", u"10,3"});
    drawing.edit([&] {
      const auto chain = duct.openAs<KyHVACRSysAirDuctChainEntity>(OdDb::kForWrite);
      chain->setInternalJunction(0, kFirstBendRatio, true, true);
      chain->setInternalJunction(1, kSecondBendRatio, true, true);
    });
    answers->type(u"2,0").type(u"8,0").type(u"KYCONFIRM");
    EXPECT_TRUE(run(AirDuctChainTool));
    tools = idsOf<KyBasePipeChainGuestEntity>();
  }

  std::vector<Seat> seats() const {
    std::vector<Seat> result;
    for (const OdDbObjectId& id : tools) {
      const auto tool = id.openAs<KyBasePipeChainGuestEntity>();
      result.push_back({tool->positionOnPipeChainAxis(), tool->hostPipeChainId(), tool->hostPipeChainSegmentIdx()});
    }
    return result;
  }
  // Each tool is where it was, on the duct that holds that point, on the segment that holds it.
  void expectToolsInPlace() const {
    const std::vector<Seat> now = seats();
    ASSERT_EQ(now.size(), 2u);
    for (std::size_t i = 0; i < now.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(now[i].at.isEqualTo(onLevel(i == 0 ? 2 : 8, 0), OdGeTol(1e-6)));
      const auto host = now[i].host.openAs<KyBasePipeChainEntity>();
      ASSERT_TRUE(host);
      ASSERT_LT(now[i].segment, host->nr_segments());
      const OdGeLineSeg3d segment = host->axisSegmentAt(now[i].segment);
      EXPECT_TRUE(segment.isOn(now[i].at, OdGeTol(1e-6)));
    }
  }
  // The ratio of the bend at each corner where a duct turns, whichever duct has it now.
  std::vector<std::pair<OdGePoint3d, double>> bends() const {
    std::vector<std::pair<OdGePoint3d, double>> result;
    for (const OdDbObjectId& id : idsOf<KyHVACRSysAirDuctChainEntity>()) {
      const auto chain = id.openAs<KyHVACRSysAirDuctChainEntity>();
      for (std::size_t inner = 0; inner + 2 < chain->nr_points(); ++inner) {
        const OdGePoint3d corner = chain->getPointAt(inner + 1).absoluteLocation();
        const OdGeVector3d in = corner - chain->getPointAt(inner).absoluteLocation();
        const OdGeVector3d out = chain->getPointAt(inner + 2).absoluteLocation() - corner;
        if (in.isCodirectionalTo(out)) continue;
        result.emplace_back(corner, chain->getInternalJunction(inner).ratioCurvatureRadius);
      }
    }
    return result;
  }
  void expectBendsWithTheirData() const {
    const auto now = bends();
    ASSERT_EQ(now.size(), 2u);
    for (const auto& [at, ratio] : now) {
      if (at.isEqualTo(onLevel(0, 0), OdGeTol(1e-6))) {
        EXPECT_DOUBLE_EQ(ratio, kFirstBendRatio);
      } else {
        EXPECT_TRUE(at.isEqualTo(onLevel(10, 0), OdGeTol(1e-6))) << at.x << ", " << at.y;
        EXPECT_DOUBLE_EQ(ratio, kSecondBendRatio);
      }
    }
  }
  // The frames of every point of every duct.
  std::vector<Axis2Placement3D> frames() const {
    std::vector<Axis2Placement3D> result;
    for (const OdDbObjectId& id : idsOf<KyBasePipeChainEntity>()) {
      const auto chain = id.openAs<KyBasePipeChainEntity>();
      for (std::size_t i = 0; i < chain->nr_points(); ++i) result.push_back(chain->getPointAt(i).absolutePlacement());
    }
    return result;
  }

  static constexpr double kFirstBendRatio = 0.75;
  static constexpr double kSecondBendRatio = 1.5;
  OdDbObjectId duct;
  std::vector<OdDbObjectId> tools;
};

class ChainEdits : public ToolsAndBends, public testing::WithParamInterface<Case> {
 protected:
  void point(double x, double y) {
    if (std::get<0>(GetParam()) == Input::Typed) {
      answers->type(base::format(u"%g,%g", x, y));
    } else {
      clickNext(x, y);
    }
  }
};

INSTANTIATE_TEST_SUITE_P(ByInputAndSide, ChainEdits,
                         testing::Combine(testing::Values(Input::Typed, Input::Clicked),
                                          testing::Values(Side::First, Side::Second)),
                         nameOf);

TEST_P(ChainEdits, ACutDuctMergedAgainKeepsItsToolsAndItsBends) {
  ASSERT_EQ(tools.size(), 2u);
  ASSERT_EQ(faults(), "");
  expectToolsInPlace();

  point(5, 0);
  ASSERT_TRUE(run(SplitAirDuctChain, duct));
  EXPECT_THAT(messages(), testing::IsEmpty());
  EXPECT_EQ(answers->pending(), 0u);
  const std::vector<OdDbObjectId> parts = idsOf<KyHVACRSysAirDuctChainEntity>();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(faults(), "");
  expectToolsInPlace();
  EXPECT_NE(seats()[0].host, seats()[1].host);
  expectBendsWithTheirData();

  const bool onFirst = std::get<1>(GetParam()) == Side::First;
  const OdDbObjectId target = onFirst ? parts[0] : parts[1];
  const double other = onFirst ? 6.5 : 3.5;
  KySelectEntity(drawing, target.getHandle());
  point(other, 0);
  ASSERT_TRUE(run(MergeAirDuctChain, target));
  EXPECT_THAT(messages(), testing::IsEmpty());
  EXPECT_EQ(answers->pending(), 0u);
  ASSERT_EQ(idsOf<KyHVACRSysAirDuctChainEntity>(), std::vector<OdDbObjectId>{target});
  EXPECT_TRUE(idsOf<KyHVACRSysAirDuctChainJunctionEntity>().empty());
  EXPECT_EQ(faults(), "");
  // The cut stays as a vertex where the duct runs straight on.
  EXPECT_EQ(target.openAs<KyBasePipeChainEntity>()->nr_points(), 5u);
  expectToolsInPlace();
  EXPECT_EQ(seats()[0].host, target);
  EXPECT_EQ(seats()[1].host, target);
  expectBendsWithTheirData();

  // The merge is one step, the cut another.
  KyUndo(drawing);
  EXPECT_EQ(idsOf<KyHVACRSysAirDuctChainEntity>().size(), 2u);
  EXPECT_EQ(faults(), "");
  expectToolsInPlace();
  KyUndo(drawing);
  EXPECT_EQ(idsOf<KyHVACRSysAirDuctChainEntity>(), std::vector<OdDbObjectId>{duct});
  EXPECT_EQ(faults(), "");
  expectToolsInPlace();
  expectBendsWithTheirData();
}

TEST_F(ToolsAndBends, FourQuarterTurnsRestoreTheSectionAndRepairLeavesASoundDuctAlone) {
  const std::vector<Axis2Placement3D> before = frames();
  const OdGeVector3d firstReference = before.front().refDirection();
  for (int turn = 1; turn <= 4; ++turn) {
    SCOPED_TRACE(turn);
    ASSERT_TRUE(run(RotateAirDuctChain, duct));
    const OdGeVector3d expected = OdGeVector3d(firstReference).rotateBy(turn * kQuarterTurn, before.front().axis());
    EXPECT_TRUE(frames().front().refDirection().isEqualTo(expected, OdGeTol(1e-9)));
    EXPECT_EQ(faults(), "");
  }
  const std::vector<Axis2Placement3D> turned = frames();
  ASSERT_EQ(turned.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_TRUE(turned[i].isEqualTo(before[i], OdGeTol(1e-9), OdGeTol(1e-9))) << "point " << i;
  }
  expectToolsInPlace();

  ASSERT_TRUE(KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(
      duct.openAs<KyBasePipeChainEntity>().get(), KyThresholds::zero_CmTol));
  ASSERT_TRUE(run(RepairAirDuctChain, duct));
  const std::vector<Axis2Placement3D> repaired = frames();
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_TRUE(repaired[i].isEqualTo(before[i], OdGeTol(1e-12), OdGeTol(1e-12))) << "point " << i;
  }
  expectToolsInPlace();
  expectBendsWithTheirData();
  EXPECT_THAT(messages(), testing::IsEmpty());
  EXPECT_EQ(faults(), "");

  // Each turn was a step of its own; the repair, which changed nothing, left none.
  KyUndo(drawing);
  const OdGeVector3d threeTurns = OdGeVector3d(firstReference).rotateBy(3 * kQuarterTurn, before.front().axis());
  EXPECT_TRUE(frames().front().refDirection().isEqualTo(threeTurns, OdGeTol(1e-9)));
}

}  // namespace
