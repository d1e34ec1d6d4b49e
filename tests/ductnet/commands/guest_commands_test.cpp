// Placing on-duct diffusers and tools by command, by click, typed point and typed distance, as a host does.

#include <base/text.h>
#include <cadhost/api/documents.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductentities/records/chain_diffuser_records.h>
#include <ductentities/records/tool_records.h>
#include <ductnet/command_types.h>
#include <gmock/gmock.h>

#include <string_view>

#include "tests/ductnet/commands/hvacr_command_fixture.h"

namespace {

using namespace KyHVACRCommandType;
using Diffuser = KyHVACRSysAirDuctChainDiffuserEntity;
using Tool = KyHVACRSysAirDuctChainToolEntity;

// Each test starts with one duct of two segments: segment 0 runs from (0, 0) to (10, 0) and
// segment 1 from there to (10, 6).
class GuestCommands : public support::HvacrCommandTest {
 protected:
  GuestCommands() {
    duct = drawDuct({u"0,0", u"10,0", u"10,6"});
    // The view spans x from -3 to 13, so the points of the duct that the mouse goes to lie within
    // its width.
    showPlan(5, 2, 16);
  }

  // Opens the guests through their common base, tools and diffusers alike. The order is that of
  // idsOf, so index i is the i-th guest still in the drawing, counted from the oldest.
  std::vector<OdSmartPtr<KyBasePipeChainGuestEntity>> guests() const {
    std::vector<OdSmartPtr<KyBasePipeChainGuestEntity>> found;
    for (const OdDbObjectId& id : idsOf<KyBasePipeChainGuestEntity>()) {
      found.push_back(id.openAs<KyBasePipeChainGuestEntity>());
    }
    return found;
  }

  OdDbObjectId duct;
};

// Where each guest sits, in the order they were made: on the duct's axis, with its section, listed by the duct.
TEST_F(GuestCommands, ToolsAndDiffusersSitOnTheDuctByClickAndByTypedDistance) {
  answers->then([&] { moveTo(3, 0.4); }).then([&] { clickAt(3, 0.1); });
  // From the nearer end of the segment under the preview, towards the preview.
  answers->then([&] { moveTo(8, 0.2); }).type(u"2");
  // The preview at x = 8 is nearer to (10, 0) than to (0, 0), so the typed 2 counts back from the
  // corner and gives (8, 0).
  answers->type(u"KYCONFIRM");
  ASSERT_TRUE(run(AirDuctChainTool));
  // The preview lies beside segment 1, 2 units from its end (10, 6) and 4 from the corner. The
  // typed 0.5 therefore counts down from (10, 6) and gives (10, 5.5).
  answers->then([&] { moveTo(10.2, 4); }).type(u"0.5").type(u"KYCANCEL");
  ASSERT_TRUE(run(AirDuctChainDiffuser));
  EXPECT_TRUE(messages().empty());
  // An answer left over would mean that a command ended before its last prompt.
  EXPECT_EQ(answers->pending(), 0u);

  {
    const auto placed = guests();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_TRUE(Tool::cast(placed[0]) && Tool::cast(placed[1]));
    EXPECT_TRUE(Diffuser::cast(placed[2]));
    // A click falls on a whole pixel, so x is only known to about a pixel's width. The y is exact
    // although the click was at 0.1, because the guest is put on the duct's axis.
    EXPECT_NEAR(placed[0]->location().x, 3.0, 0.05);
    EXPECT_NEAR(placed[0]->location().y, 0.0, 1e-9);
    EXPECT_TRUE(placed[1]->location().isEqualTo(onLevel(8, 0), OdGeTol(1e-9)));
    EXPECT_TRUE(placed[2]->location().isEqualTo(onLevel(10, 5.5), OdGeTol(1e-9)));
    // The two tools sit on the first segment and the diffuser on the second.
    const std::uint64_t segments[] = {0, 0, 1};
    const auto chain = duct.openAs<KyBasePipeChainEntity>();
    for (std::size_t i = 0; i < placed.size(); ++i) {
      SCOPED_TRACE(i);
      // The link is checked from both sides: the guest names its duct and segment, and the duct
      // lists the guest.
      EXPECT_EQ(placed[i]->hostPipeChainId(), duct);
      EXPECT_EQ(placed[i]->hostPipeChainSegmentIdx(), segments[i]);
      EXPECT_TRUE(chain->containsGuest(placed[i]->objectId()));
      EXPECT_DOUBLE_EQ(placed[i]->hostPipeFirstDimension(), chain->sectionFirstDimension());
      EXPECT_DOUBLE_EQ(placed[i]->hostPipeSecondDimension(), chain->sectionSecondDimension());
    }
  }
  EXPECT_EQ(faults(), "");

  // One undo step per element.
  for (std::size_t left : {2u, 1u, 0u}) {
    // The two tools came from one command and still go one at a time: 3 guests become 2, 1 and 0.
    // The faults are looked for after each step, as a duct could otherwise go on listing a guest
    // that is gone.
    KyUndo(drawing);
    EXPECT_EQ(guests().size(), left);
    EXPECT_EQ(faults(), "");
  }
}

TEST_F(GuestCommands, ATypedDistanceNeedsAPreviewOnADuctAndAPositiveNumber) {
  // Off every duct the typed distance has nothing to count from; then zero, no number and a negative one.
  answers->then([&] { moveTo(5, 5); }).type(u"2");
  // The preview is on the duct here, so only the typed text can be the reason that nothing is
  // placed.
  answers->then([&] { moveTo(4, 0.2); }).type(u"0").type(u"many").type(u"-1").type(u"KYCONFIRM");
  ASSERT_TRUE(run(AirDuctChainTool));
  // Each unusable answer was taken and the prompt went on, up to the KYCONFIRM that ends the
  // command.
  EXPECT_EQ(answers->pending(), 0u);
  EXPECT_TRUE(guests().empty());
  EXPECT_TRUE(messages().empty());
}

// Each refused point shows its own text as a warning, appends nothing and asks for the next element.
TEST_F(GuestCommands, WhereAGuestDoesNotFitItIsRefusedWithItsText) {
  // This tool at (5, 0) is the obstacle for the first two cases. It takes up length along the
  // duct: a tool 0.8 away from it, at 4.2, is refused too.
  answers->type(u"5,0").type(u"KYCONFIRM");
  ASSERT_TRUE(run(AirDuctChainTool));
  ASSERT_EQ(guests().size(), 1u);
  // A command, the point it must refuse and the key of the text it must show.
  struct Case {
    std::uint16_t type;
    const char16_t* point;
    const char16_t* key;
  };
  const Case cases[] = {
      {AirDuctChainDiffuser, u"5.3,0", u"strCmdCreateAirDuctDiffuser_LocationOnOtherGuests"},
      {AirDuctChainTool, u"4.2,0", u"strCmdCreateAirDuctTool_LocationOnOtherGuests"},
      // The elbow at the corner takes the duct's end.
      {AirDuctChainTool, u"9.8,0", u"strCmdCreateAirDuctTool_LocationNoAirDuctFound"},
      {AirDuctChainDiffuser, u"10,0.05", u"strCmdCreateAirDuctDiffuser_LocationNoAirDuctFound"},
      {AirDuctChainDiffuser, u"5,4", u"strCmdCreateAirDuctDiffuser_LocationNoAirDuctFound"},
      {AirDuctChainTool, u"5,4", u"strCmdCreateAirDuctTool_LocationNoAirDuctFound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::ToUtf8String(c.key));
    // One run takes both points: the refused one, then (7, 0), which is free in every case.
    answers->type(c.point).type(u"7,0").type(u"KYCONFIRM");
    ASSERT_TRUE(run(c.type));
    // The boxes are taken out here, so each round counts only its own.
    const std::vector<host::MessageBox> boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, app.text(c.key));
    EXPECT_EQ(boxes[0].caption, app.text(u"strCommandExecute_Caption"));
    EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Warning);
    // The next element went where the user asked.
    {
      const auto placed = guests();
      // The two are the tool at (5, 0) and the element just placed.
      ASSERT_EQ(placed.size(), 2u);
      EXPECT_TRUE(placed[1]->location().isEqualTo(onLevel(7, 0), OdGeTol(1e-9)));
    }
    EXPECT_EQ(faults(), "");
    // Takes back the element at (7, 0), so the next case again finds only the tool at (5, 0).
    KyUndo(drawing);
  }
}

using support::giveNetworkType;

TEST_F(GuestCommands, AGuestOfAnotherNetworkIsRefusedInADuct) {
  // The start node makes the duct part of a supply network. The type must be set before the
  // command runs, since it is written into the record during the run.
  giveNetworkType(*answers, NetworkType::Supply);
  answers->type(u"0,0");
  ASSERT_TRUE(run(NetworkStartNode));
  // Replaces the supply handler, so the guests below come as return elements.
  giveNetworkType(*answers, NetworkType::Return);
  const std::pair<std::uint16_t, const char16_t*> cases[] = {
      {AirDuctChainDiffuser, u"strCmdCreateAirDuctDiffuser_LocationInvalid"},
      {AirDuctChainTool, u"strCmdCreateAirDuctTool_LocationInvalid"},
  };
  for (const auto& [type, key] : cases) {
    answers->type(u"5,0").type(u"KYCONFIRM");
    ASSERT_TRUE(run(type));
    // The whole list is compared: one refusal, one text.
    EXPECT_EQ(messages(), std::vector<std::u16string>{app.text(key)});
  }
  EXPECT_TRUE(guests().empty());
  // The same point takes a tool of the duct's own type, which shows that the type was the reason
  // for the refusals and not the place.
  giveNetworkType(*answers, NetworkType::Supply);
  answers->type(u"5,0").type(u"KYCONFIRM");
  ASSERT_TRUE(run(AirDuctChainTool));
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(guests().size(), 1u);
  EXPECT_EQ(faults(), "");
}

TEST_F(GuestCommands, TheHostsParametersShapeTheNextElement) {
  // The handler is called with other records and callbacks too, so it checks both before it writes
  // the depth.
  answers->onRecord = [](const char* callback, KyItemDataList* record) {
    if (auto* tool = KyHVACRSysAirDuctChainToolEntityDataList::cast(record);
        tool && std::string_view(callback) == "getCommandParameters") {
      tool->data.depth = 2.5;
    }
  };
  // The parameters are read after the preview is up and before the point is given, so the new
  // depth must reach a command already under way.
  answers->then([&] { moveTo(4, 0.2); }).type(u"KYREADPARAMS").type(u"4,0").type(u"KYCONFIRM");
  ASSERT_TRUE(run(AirDuctChainTool));
  {
    const auto placed = guests();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_DOUBLE_EQ(Tool::cast(placed[0])->depth(), 2.5);
  }
  EXPECT_EQ(faults(), "");
}

// Esc at each prompt, with and without a preview on a duct: nothing half made, nothing left on the screen.
TEST_F(GuestCommands, CancelAtAnyPromptLeavesASoundNetworkAndNoPreview) {
  // What the view shows between commands is the baseline, so the checks count only what a command
  // adds.
  const std::size_t base = previewsShown();
  for (const std::uint16_t type : {AirDuctChainDiffuser, AirDuctChainTool}) {
    for (const bool onDuct : {false, true}) {
      // The last digit of the trace tells the two cases apart: 1 on the duct, 0 off it.
      SCOPED_TRACE(type * 10 + onDuct);
      std::size_t shown = 0;
      // The count is taken inside the answer, while the prompt is open, because the previews are
      // gone once run returns. No further answer is queued, so the next request is cancelled.
      answers->then([&] {
        moveTo(onDuct ? 4 : 4.2, onDuct ? 0.2 : 3);
        shown = previewsShown();
      });
      ASSERT_TRUE(run(type));
      // The element and its distance along the duct.
      EXPECT_GE(shown, base + 2);
      // An exact match: a single preview left behind would also raise the baseline for the rounds
      // that follow.
      EXPECT_EQ(previewsShown(), base);
      EXPECT_TRUE(guests().empty());
      EXPECT_TRUE(messages().empty());
      EXPECT_EQ(faults(), "");
    }
  }
}

TEST_F(GuestCommands, PicturesOfTheGuestPreviews) {
  struct Case {
    const char* name;
    std::uint16_t type;
    double x, y;
    double width;  ///< Of the view: a diffuser's grid is small.
  };
  // Each kind is shown once on the duct and once beside it.
  const Case cases[] = {
      {"preview_tool_on_duct", AirDuctChainTool, 3, 0.3, 16},
      {"preview_tool_off_duct", AirDuctChainTool, 4, 3, 16},
      {"preview_duct_diffuser_on_duct", AirDuctChainDiffuser, 10.3, 2, 3},
      {"preview_duct_diffuser_off_duct", AirDuctChainDiffuser, 8.5, 2, 3},
  };
  for (const Case& c : cases) {
    showPlan(c.x, c.y, c.width);
    // The picture has to be taken while the prompt is open. The pointer goes aside first, so that
    // the second move lands on another pixel and the view hears of it.
    answers->then([&] {
      moveTo(c.x + 0.1, c.y + 0.1);
      moveTo(c.x, c.y);
      savePicture(c.name);
    });
    ASSERT_TRUE(run(c.type));
  }
  EXPECT_EQ(faults(), "");
}

}  // namespace
