// The previews of the placement commands, as the mouse moves them: where they go, that they leave with their prompt,
// and pictures of them.

#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductnet/command_types.h>
#include <gmock/gmock.h>

#include "tests/ductnet/commands/hvacr_command_fixture.h"

namespace {

using namespace KyHVACRCommandType;

class PlacementPreviews : public support::HvacrCommandTest {
 protected:
  PlacementPreviews() {
    drawDuct({u"0,0", u"10,0"});
    showPlan(5, 0, 16);
  }
};

TEST_F(PlacementPreviews, EachPreviewLeavesWithItsPrompt) {
  struct Case {
    const char* name;
    std::uint16_t type;
    std::vector<std::u16string> before;  ///< Answers that lead to the prompt.
    std::size_t added;                   ///< What the prompt shows: the element, and an angle for an orientation.
  };
  const Case cases[] = {
      {"start node location", NetworkStartNode, {}, 1},
      {"start node orientation", NetworkStartNode, {u"3,3"}, 2},
      {"fan location", NetworkFan, {}, 1},
      {"fan orientation", NetworkFan, {u"3,3"}, 2},
      {"plenum location", NetworkPlenum, {}, 1},
      {"diffuser location", AirDiffuser, {}, 1},
      {"blockage location", AirDuctChainBlockage, {}, 1},
  };
  const std::size_t base = previewsShown();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t shown = 0;
    for (const std::u16string& answer : c.before) answers->type(answer);
    answers->then([&] {
      moveTo(4, 2);
      shown = previewsShown();
    });
    ASSERT_TRUE(run(c.type));
    // The request shows its own aids besides.
    EXPECT_GE(shown, base + c.added);
    EXPECT_EQ(previewsShown(), base);
    EXPECT_EQ(faults(), "");
  }
}

TEST_F(PlacementPreviews, AClickedFanLandsOnTheDuctAxisAndCutsIt) {
  answers->then([&] { moveTo(5, 0.3); }).then([&] { clickAt(5, 0.1); });
  ASSERT_TRUE(run(NetworkFan));
  const auto fans = idsOf<KyHVACRSysNetworkFanEntity>();
  ASSERT_EQ(fans.size(), 1u);
  const OdGePoint3d at = fans[0].openAs<KyHVACRSysNetworkFanEntity>()->location();
  EXPECT_NEAR(at.y, 0.0, 1e-9);
  EXPECT_NEAR(at.x, 5.0, 0.05);
  EXPECT_EQ(idsOf<KyBasePipeChainEntity>().size(), 2u);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(faults(), "");
}

TEST_F(PlacementPreviews, AClickedStartNodeTakesTheDuctEndWithoutBeingTurned) {
  answers->then([&] { clickAt(0.1, 0.05); });
  ASSERT_TRUE(run(NetworkStartNode));
  const auto starts = idsOf<KyHVACRSysNetworkStartNodeEntity>();
  ASSERT_EQ(starts.size(), 1u);
  {
    const auto start = starts[0].openAs<KyHVACRSysNetworkStartNodeEntity>();
    EXPECT_TRUE(start->location().isEqualTo(onLevel(0, 0), OdGeTol(1e-6)));
    EXPECT_FALSE(start->linkedPipeChainId().isNull());
  }
  // No orientation was asked for: the answers ended with the click.
  EXPECT_EQ(answers->pending(), 0u);
  EXPECT_EQ(faults(), "");
}

TEST_F(PlacementPreviews, PicturesOfEachPreview) {
  struct Case {
    const char* name;
    std::uint16_t type;
    double x, y;
  };
  const Case cases[] = {
      {"preview_start_node_on_duct_end", NetworkStartNode, 0.2, 0.1},
      {"preview_start_node_free", NetworkStartNode, 3, 3},
      {"preview_fan_on_duct", NetworkFan, 5, 0.2},
      {"preview_fan_at_duct_end", NetworkFan, 10.1, 0.1},
      {"preview_plenum_on_duct_end", NetworkPlenum, 10.1, 0.1},
      {"preview_diffuser_on_duct_end", AirDiffuser, 10.1, 0.0},
      {"preview_blockage_on_duct_end", AirDuctChainBlockage, 0.1, 0.0},
  };
  for (const Case& c : cases) {
    answers->then([&] {
      // A view hears of a move only when the pointer lands on another pixel.
      moveTo(c.x + 1, c.y + 1);
      moveTo(c.x, c.y);
      savePicture(c.name);
    });
    ASSERT_TRUE(run(c.type));
  }
  answers->type(u"3,3").then([&] {
    moveTo(5, 5);
    savePicture("preview_start_node_orientation");
  });
  ASSERT_TRUE(run(NetworkStartNode));
  EXPECT_EQ(faults(), "");
}

}  // namespace
