// Every HVACR command cancelled at each of its prompts in turn, by Esc and by the cancel keyword: the network stays
// sound, whatever was made can be undone, and nothing is left on the screen.

#include <cadhost/api/commands.h>
#include <cadhost/api/objects.h>
#include <cadhost/views/ucs.h>
#include <coreentities/records/view_records.h>
#include <drawkit/database/block_table.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/records/room_records.h>
#include <ductnet/command_types.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/ductnet/commands/hvacr_command_fixture.h"
#include "tests/support/network_invariants.h"

namespace {

using namespace KyHVACRCommandType;

constexpr char16_t kEscape = 27;

enum class Cancel { Escape, Keyword };

std::string nameOf(const testing::TestParamInfo<Cancel>& info) {
  return info.param == Cancel::Escape ? "ByEscape" : "ByKeyword";
}

// What a command is run on.
enum class Target { Nothing, Duct, Room };

struct Command {
  const char* name;
  std::uint16_t type;
  Target target;
  /// The answers that lead from one prompt to the next; the command is cancelled after each count of them.
  std::vector<std::u16string> answers;
  /// Whether the command asks at all.
  bool asks = true;
};

// A duct (0,0)-(10,0)-(10,3) and a room away from it; the view shows x from -3 to 13 and y from -5 to 5.
class CancelEverywhere : public support::HvacrCommandTest, public testing::WithParamInterface<Cancel> {
 protected:
  CancelEverywhere() {
    duct = drawDuct({u"0,0", u"10,0", u"10,3"});
    answers->type(u"20,20").type(u"24,20").type(u"24,23").type(u"20,23").type(u"KYPROFILE2DFINALIZEOUTERCONTOUR");
    EXPECT_TRUE(run(Room));
    const auto rooms = idsOf<KyHVACRSysRoomEntity>();
    if (!rooms.empty()) room = rooms.front();
    showPlan(5, 0, 16);
  }

  void cancel() {
    if (GetParam() == Cancel::Escape) {
      answers->then([this] { windows->keyPress(levelView(), kEscape); });
    } else {
      answers->type(u"KYCANCEL");
    }
  }
  OdDbObjectId targetOf(Target target) const {
    switch (target) {
      case Target::Duct: return duct;
      case Target::Room: return room;
      case Target::Nothing: break;
    }
    return {};
  }
  // Takes back what the command made, one step at a time; false when the drawing cannot be brought back.
  bool undoBackTo(const support::DrawingDump& before) {
    for (int step = 0; step < 8; ++step) {
      if (support::differences(before, support::dumpDrawing(database())).empty()) return true;
      KyUndo(drawing);
    }
    return support::differences(before, support::dumpDrawing(database())).empty();
  }

  OdDbObjectId duct;
  OdDbObjectId room;
};

INSTANTIATE_TEST_SUITE_P(ByEscapeAndKeyword, CancelEverywhere, testing::Values(Cancel::Escape, Cancel::Keyword),
                         nameOf);

TEST_P(CancelEverywhere, EachCommandAtEachPromptLeavesASoundNetworkAndAClearScreen) {
  ASSERT_FALSE(duct.isNull());
  ASSERT_FALSE(room.isNull());
  answers->dialogAnswer = DialogResult::Ok;
  // The host rises by 2 at a vertical step, and names the room that a room command asks for.
  answers->onRecord = [this](const char* callback, KyItemDataList* record) {
    if (auto* step = KyVerticalMoveEntitiesParamDataList::cast(record);
        step && std::string_view(callback) == "getDialogCommandParameters") {
      step->data.isAbsoluteValue = false;
      step->data.value = 2.0;
    }
    if (KyHVACRSysRoomEntityDataList::cast(record) && std::string_view(callback) == "getCommandParameters" &&
        record->objectHandle == 0) {
      record->objectHandle = std::uint64_t(room.getHandle());
    }
  };
  const Command commands[] = {
      {"start node", NetworkStartNode, Target::Nothing, {u"3,3"}},
      {"duct",
       AirDuctChain,
       Target::Nothing,
       {u"0,5", u"3,5", u"3,8", u"KYVERTICALTRACKING", u"KYDELLASTSEGMENTPIPE", u"KYENDCHAINPIPE", u"0,-3"}},
      {"diffuser", AirDiffuser, Target::Nothing, {u"5,5", u"6,6"}},
      {"fan", NetworkFan, Target::Nothing, {u"4,4"}},
      {"plenum", NetworkPlenum, Target::Nothing, {}},
      {"on-duct diffuser", AirDuctChainDiffuser, Target::Nothing, {u"3,0"}},
      {"tool", AirDuctChainTool, Target::Nothing, {u"3,0"}},
      {"room", Room, Target::Nothing, {u"1,2", u"3,2", u"3,4", u"1,4", u"KYPROFILE2DFINALIZEOUTERCONTOUR", u"5,2"}},
      {"blockage", AirDuctChainBlockage, Target::Nothing, {u"10,3"}},
      {"split", SplitAirDuctChain, Target::Duct, {}},
      {"curve editing", EditAirDuctCurveChain, Target::Duct, {u"10,0"}},
      {"merge", MergeAirDuctChain, Target::Duct, {u"5,5"}},
      {"rotate", RotateAirDuctChain, Target::Duct, {}, false},
      {"repair", RepairAirDuctChain, Target::Duct, {}, false},
      {"room footprint",
       EditRoomFootprint,
       Target::Room,
       {u"20,20", u"24,23", u"KYPROFILE2DADDINNERCONTOUR", u"21,21", u"22,21", u"22,22"}},
      {"room flow rates", RoomAirDiffuserFlowRates, Target::Room, {}, false},
  };
  const host::Handle level = drawing.currentLevel();
  const double workingPlane = drawing.record<KyBaseLevelObjectDataList>(level)->data.ucsOriginZOffset;
  const support::DrawingDump before = support::dumpDrawing(database());
  // The camera follows changes of the level, a chain's end can take the working plane's origin with it, and the
  // cursor's cross is part of the picture: all are put back at the same place for each look.
  KyUcs ucs;
  levelView()->GetUCS(ucs.origin, ucs.xAxis, ucs.yAxis);
  const auto look = [this, ucs] {
    levelView()->SetUCS(ucs);
    showPlan(5, 0, 16);
    moveTo(-2.5, -4.5);
    moveTo(-2, -4);
    return screen();
  };
  const std::vector<OdRgb> shown = look();
  const std::size_t previews = previewsShown();
  for (const Command& command : commands) {
    for (std::size_t given = 0; given <= command.answers.size(); ++given) {
      SCOPED_TRACE(testing::Message() << command.name << " after " << given << " answers");
      if (command.type == MergeAirDuctChain) KySelectEntity(drawing, duct.getHandle());
      for (std::size_t i = 0; i < given; ++i) answers->type(command.answers[i]);
      // The mouse over the plan, so that the prompt shows what it previews.
      std::size_t during = 0;
      answers->then([this, &during] {
        moveTo(4.5, 2.5);
        moveTo(4, 2);
        during = previewsShown();
      });
      cancel();
      ASSERT_TRUE(run(command.type, targetOf(command.target)));
      // A vertical step takes the working plane to its top, and the plane stays there when the command ends. It is
      // the user's to move, and not part of the network.
      if (const double offset = drawing.record<KyBaseLevelObjectDataList>(level)->data.ucsOriginZOffset;
          offset != workingPlane) {
        EXPECT_NEAR(offset, workingPlane + 2.0, 1e-9);
        EXPECT_EQ(command.type, AirDuctChain);
        drawing.modify<KyBaseLevelObjectDataList>(
            level, [workingPlane](KyBaseLevelObjectDataList& record) { record.data.ucsOriginZOffset = workingPlane; });
      }
      if (command.asks) {
        EXPECT_EQ(answers->pending(), 0u);
        EXPECT_GT(during, previews) << "the prompt shows what it asks for";
      } else {
        answers->clear();
      }
      // What was selected for the merge stays selected.
      if (command.type == MergeAirDuctChain) KySelectEntity(drawing, 0);
      EXPECT_THAT(messages(), testing::IsEmpty());
      EXPECT_EQ(faults(), "");
      EXPECT_EQ(previewsShown(), previews);
      EXPECT_TRUE(undoBackTo(before)) << testing::PrintToString(
          support::differences(before, support::dumpDrawing(database())));
      EXPECT_TRUE(look() == shown) << "something is left on the screen";
      EXPECT_EQ(faults(), "");
    }
  }
}

}  // namespace
