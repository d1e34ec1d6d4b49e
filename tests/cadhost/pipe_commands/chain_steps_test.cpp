// Vertical steps up and down from the chain being drawn, and the cut of that chain where it turns onto another one.

#include <base/format.h>
#include <cadhost/api/command_records.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/placement/level_relative_placement.h>
#include <coreentities/records/view_records.h>
#include <drawkit/database/block_table.h>
#include <gtest/gtest.h>

#include "tests/cadhost/pipe_commands/pipe_chains_fixture.h"
#include "tests/support/dialog_answers.h"

namespace {

using support::expectPoints;

class ChainSteps : public support::PipeChainsTest {
 protected:
  // The host's dialog for each vertical step answers with the next rise.
  void riseBy(std::vector<double> rises) { support::riseBy(*answers, std::move(rises)); }
  // The frames of the points of each duct, along their axes.
  std::vector<std::vector<OdGeVector3d>> axes() const {
    std::vector<std::vector<OdGeVector3d>> result;
    const OdDbBlockTableRecordPtr modelSpace = database().getModelSpaceId().safeOpenObject();
    for (OdDbObjectIterator it = modelSpace->newIterator(); !it.done(); it.step()) {
      const OdSmartPtr<KyBasePipeChainEntity> chain = it.objectId().openAs<KyBasePipeChainEntity>();
      if (!chain) continue;
      EXPECT_TRUE(
          KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(chain.get(), KyThresholds::zero_CmTol));
      std::vector<OdGeVector3d>& chainAxes = result.emplace_back();
      for (std::size_t i = 0; i < chain->nr_points(); ++i) chainAxes.push_back(chain->getPointAt(i).axis());
    }
    return result;
  }
  // Appends a duct through the points, in an edit of its own, as another command would have left it.
  void addDuct(const std::vector<OdGePoint3d>& points) {
    const OdSmartPtr<support::DrawnDuct> duct = support::DrawnDuct::createObject();
    const OdGeVector3d direction = points[1] - points[0];
    for (const OdGePoint3d& point : points) {
      duct->appendPoint(
          KyLevelRelativeAxis2Placement3D::onOwningLevel(&database(), {point, direction, direction.perpVector()}));
    }
    KyNetworkElementUtilities::CheckPipeChainPointConsistence(duct.get(), KyThresholds::zero_MicronTol);
    drawing.edit([&] {
      const OdDbBlockTableRecordPtr modelSpace = database().getModelSpaceId().safeOpenObject(OdDb::kForWrite);
      modelSpace->appendOdDbEntity(duct.get());
    });
  }
};

void expectAxes(const std::vector<OdGeVector3d>& actual, const std::vector<OdGeVector3d>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_TRUE(actual[i].isEqualTo(expected[i], OdGeTol(1e-9)))
        << "point " << i << " along " << actual[i].x << ", " << actual[i].y << ", " << actual[i].z;
  }
}

const OdGeVector3d kUp = OdGeVector3d::kZAxis;
const OdGeVector3d kDown = -OdGeVector3d::kZAxis;
const OdGeVector3d kAlong = OdGeVector3d::kXAxis;

struct Step {
  const char* name;
  std::vector<std::u16string> answers;
  std::vector<double> rises;
  std::vector<OdGePoint3d> points;
  std::vector<OdGeVector3d> axes;
};

void PrintTo(const Step& step, std::ostream* out) { *out << step.name; }

class VerticalSteps : public ChainSteps, public testing::WithParamInterface<Step> {};

const Step kSteps[] = {
    {"DownFromTheFirstPoint", {u"0,0", u"KYVERTICALTRACKING"}, {-2}, {{0, 0, 0}, {0, 0, -2}}, {kDown, kDown}},
    {"DownAfterARun",
     {u"0,0", u"4,0", u"KYVERTICALTRACKING"},
     {-2},
     {{0, 0, 0}, {4, 0, 0}, {4, 0, -2}},
     {kAlong, kDown, kDown}},
    // The second step starts where the first ended: from there it goes down, though not as far as the first rose.
    {"UpThenALittleWayDown",
     {u"0,0", u"4,0", u"KYVERTICALTRACKING", u"KYVERTICALTRACKING"},
     {2, -1},
     {{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {4, 0, 1}},
     {kAlong, kUp, kDown, kDown}},
};

INSTANTIATE_TEST_SUITE_P(UpAndDown, VerticalSteps, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<Step>& info) { return std::string(info.param.name); });

TEST_P(VerticalSteps, AStepGoesUpOrDownFromTheLastFixedPoint) {
  riseBy(GetParam().rises);
  for (const std::u16string& answer : GetParam().answers) answers->type(answer);
  answers->type(u"KYENDCHAINPIPE");
  draw();
  EXPECT_TRUE(messages().empty());
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  expectPoints(drawn[0], GetParam().points);
  expectAxes(axes()[0], GetParam().axes);
}

// A chain that starts on the top end of a duct going down takes that duct's frame, which points down into it: a step
// up from there turns it over.
TEST_F(ChainSteps, AStepUpFromTheTopOfADuctGoingDownPointsUp) {
  addDuct({{0, 0, elevation}, {0, 0, elevation - 2}, {3, 0, elevation - 2}});
  ASSERT_TRUE(axes()[0][0].isEqualTo(kDown, OdGeTol(1e-9)));
  riseBy({2});
  answers->type(u"0,0").type(u"KYVERTICALTRACKING").type(u"KYENDCHAINPIPE");
  draw();
  EXPECT_TRUE(messages().empty());
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 2u);
  expectPoints(drawn[1], {{0, 0, 0}, {0, 0, 2}});
  expectAxes(axes()[1], {kUp, kUp});
}

// A riser at (6, 2) from the plane up to 2; a chain that comes along X turns at (4, 0) up onto its middle, which no
// bend can do.
class TurnOntoARiser : public ChainSteps {
 protected:
  TurnOntoARiser() {
    addDuct({{6, 2, elevation}, {6, 2, elevation + 2}});
    answers->type(u"0,-3").type(u"0,0").type(u"4,0").type(u"6,2,1");
  }
};

TEST_F(TurnOntoARiser, AnsweringYesCutsTheChainThereAndGoesOnWithANewOne) {
  draw();
  EXPECT_EQ(messages(), std::vector<std::u16string>{
                            app.text(u"strCmdCreatePipeChain_InconsistentPointPlacementAskSplitPipeChain")});
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 3u);
  expectPoints(drawn[1], {{0, -3, 0}, {0, 0, 0}, {4, 0, 0}});
  expectPoints(drawn[2], {{4, 0, 0}, {6, 2, 1}});
}

TEST_F(TurnOntoARiser, AnsweringNoAsksAgain) {
  app.answerNextBox(DialogResult::No);
  answers->type(u"8,0");
  draw();
  EXPECT_EQ(messages().size(), 1u);
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 2u);
  expectPoints(drawn[1], {{0, -3, 0}, {0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
}

// Without a working plane whose axes are square the new chain cannot start; the first part is in the drawing already,
// once, and drawing starts again at a first point.
TEST_F(TurnOntoARiser, ACutWhoseNewChainCannotStartKeepsTheFirstPartOnce) {
  app.onMessageBox = [this](const host::MessageBox&) {
    levelView()->SetUCS({0, 0, elevation}, OdGeVector3d::kXAxis, OdGeVector3d(1, 1, 0).normal());
  };
  draw();
  app.onMessageBox = nullptr;
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(answers->pending(), 0u);
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 2u);
  expectPoints(drawn[1], {{0, -3, 0}, {0, 0, 0}, {4, 0, 0}});
}

}  // namespace
