// Object commands run through KyExecuteCommandObject: their runs, records, keywords and context menus.

#include <cadhost/api/base_commands.h>
#include <cadhost/api/command_records.h>
#include <cadhost/api/commands.h>
#include <cadhost/commands/objects_command.h>
#include <cadhost/modules/logic_document.h>
#include <coreentities/records/level_entity_records.h>
#include <drawkit/database/block_table.h>

#include "tests/cadhost/commands/command_fixture.h"
#include "tests/support/screen.h"
#include "tests/support/stand_in_command.h"

namespace support {
namespace {

constexpr auto kModule = KyZAMModuleType::BaseLogic;
constexpr std::uint16_t kSection = KyBaseCommandType::InsertSection;

// Stands in for the base module's object command, whose body a test writes.
class ProbeObjectsCommand : public KyObjectsCommand {
 public:
  using Body = std::function<void(ProbeObjectsCommand& command, std::uint16_t commandType)>;

  // May be empty: a run then only notes the object id.
  Body body;
  OdDbObjectId lastObjectId;

  KyZAMModuleType moduleType() const override { return kModule; }

  using KyObjectsCommand::CancelUndoRecord;
  using KyObjectsCommand::ctxActionsManager;
  using KyObjectsCommand::GetParametersByDialog;
  using KyObjectsCommand::getPointWithCmdCtxActions;
  using KyObjectsCommand::getPointWithReadParams;
  using KyObjectsCommand::MarkUndoRecord;
  using KyObjectsCommand::parameters;
  using KyObjectsCommand::setCtxActionsUpdater;
  using KyObjectsCommand::useDefaultParameters;

  // Asks with the two read keywords switched off, so the list holds the given keywords and then
  // the default actions.
  OdGePoint3d point(const OdString& keywords = {}) {
    return getPointWithCmdCtxActions(u"Where:", 0, nullptr, nullptr, keywords, false, false);
  }

 protected:
  void executeCommandType(std::uint16_t commandType, const OdDbObjectId& objectId) override {
    lastObjectId = objectId;
    if (body) body(*this, commandType);
  }
};

// A point tracker that follows the host's changes to the records.
class FollowingTracker : public OdStaticRxObject<OdEdPointTracker>, public KyReadParamsAndOptionsTracker {
 public:
  void setValue(const OdGePoint3d&) override {}
  void updateParams() override { ++parameterUpdates; }
  void updateOptions() override { ++optionUpdates; }
  int parameterUpdates = 0;
  int optionUpdates = 0;
};

class PlainTracker : public OdEdPointTracker {
 public:
  void setValue(const OdGePoint3d&) override {}
};

class ObjectsCommandTest : public CommandTest {
 protected:
  ObjectsCommandTest() {
    // Notes the name of each record callback in order, so tests can count and compare them.
    answers.onRecord = [this](const char* callback, KyItemDataList*) { records.emplace_back(callback); };
  }

  // Runs the probe with a body and gives how the body's request ended.
  Outcome run(const std::function<std::u16string(ProbeObjectsCommand&)>& request, std::uint16_t type = kSection) {
    Outcome outcome{u"not run"};
    // The body refers to locals of run, so it is cleared below before they go.
    command.body = [&](ProbeObjectsCommand& self, std::uint16_t) {
      outcome = outcomeOf([&] { return request(self); });
    };
    EXPECT_TRUE(KyExecuteCommandObject(drawing, kModule, type, 0));
    command.body = nullptr;
    return outcome;
  }

  KyLogicDocument& logic() const { return *document().kyGetLogicDocumentById(kModule); }

  // Declared before standIn_, which is built from it, so that it is made earlier and destroyed
  // later.
  OdStaticRxObject<ProbeObjectsCommand> command;
  std::vector<std::string> records;

 private:
  // A base module's own object command makes way for the probe while the test runs.
  support::StandInCommand standIn_{command, kModule};
};

TEST_F(ObjectsCommandTest, PointRequestsOfferTheActionsAfterTheCommandsKeywords) {
  struct Case {
    std::u16string answer;
    std::function<OdGePoint3d(ProbeObjectsCommand&)> request;
    std::u16string outcome;
  };
  // The default actions are three zooms, KYCONFIRM and KYCANCEL, at 0 to 4. Undo ahead of them
  // moves KYCONFIRM from 3 to 4, and the two read keywords move KYCANCEL from 4 to 6. When the
  // command itself offers KYCONFIRM at 0, the zooms take 1 to 3 and KYCANCEL again 4.
  const std::vector<Case> cases = {
      {u"KYCANCEL", [](auto& self) { return self.point(); }, u"keyword KYCANCEL 4"},
      {u"KYCONFIRM", [](auto& self) { return self.point(u"Undo"); }, u"keyword KYCONFIRM 4"},
      {u"KYCANCEL", [](auto& self) { return self.getPointWithCmdCtxActions(u"", 0, nullptr, nullptr, {}, true, true); },
       u"keyword KYCANCEL 6"},
      // A keyword that is the start of a longer one of the list is offered all the same.
      {u"KYCANCEL", [](auto& self) { return self.point(u"KYCANCELLED"); }, u"keyword KYCANCEL 5"},
      // One that the command offers itself is not offered again after it.
      {u"KYCANCEL", [](auto& self) { return self.point(u"KYCONFIRM"); }, u"keyword KYCANCEL 4"},
  };
  for (const Case& each : cases) {
    answers.type(each.answer);
    EXPECT_EQ(run([&](auto& self) { return textOf(each.request(self)); }), Outcome{each.outcome});
  }
}

TEST_F(ObjectsCommandTest, QuickZoomsAreServedAndThePointAskedAgain) {
  const Screen screen(*document().Database());
  screen.showPlan({0.0, 0.0, 0.0}, 20.0);
  double zoomedIn = 0.0;
  // The step in the middle runs while the second prompt waits, after zooming in and before zooming
  // out.
  answers.type(u"KYQUICKZOOMIN").then([&] { zoomedIn = screen.view().fieldWidth(); }).type(u"KYQUICKZOOMOUT");
  answers.type(u"KYQUICKZOOMWINDOW").type(u"0,0").type(u"4,4").type(u"2,3");
  EXPECT_EQ(run([](auto& self) { return textOf(self.point()); }), Outcome{u"2,3,0"});
  // One prompt comes at the start and one after each of the three zooms; the corners of the window
  // do not use this text.
  EXPECT_EQ(std::ranges::count(answers.texts(), u"Where:"), 4);
  EXPECT_TRUE(answers.said(u"Specify the opposite corner:"));
  EXPECT_NEAR(zoomedIn, 5.0, 1e-9);
  // The window is 4 by 4 and the view has the proportion 20 to 12.5. The height of 4 must fit, so
  // the width becomes 4 * 1.6 = 6.4.
  EXPECT_NEAR(screen.view().fieldWidth(), 4.0 * 20.0 / 12.5, 1e-6);
}

TEST_F(ObjectsCommandTest, ReadingTheRecordsDuringAPointRequest) {
  answers.press(KyRequestReadCommandParameters).type(u"1,1");
  int handled = 0;
  // The handler serves the read request and the wait goes on to 1,1, so the body never sees the
  // keyword.
  EXPECT_EQ(run([&](auto& self) {
              return textOf(self.getPointWithReadParams(u"", 0, nullptr, {}, nullptr, [&] { ++handled; }));
            }),
            Outcome{u"1,1,0"});
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(std::ranges::count(records, "getCommandParameters"), 1);

  FollowingTracker tracker;
  answers.press(KyRequestReadCommandParameters).press(KyRequestReadCommandOptions).type(u"2,2");
  // A tracker that can follow is told of both readings, and the request goes on by itself to 2,2.
  EXPECT_EQ(run([&](auto& self) {
              return textOf(self.getPointWithCmdCtxActions(u"", 0, nullptr, &tracker, {}, true, true));
            }),
            Outcome{u"2,2,0"});
  EXPECT_EQ(tracker.parameterUpdates, 1);
  EXPECT_EQ(tracker.optionUpdates, 1);

  // A tracker that cannot follow leaves the keyword to the body, after the host has filled the record.
  OdStaticRxObject<PlainTracker> plain;
  answers.press(KyRequestReadCommandParameters);
  EXPECT_EQ(
      run([&](auto& self) { return textOf(self.getPointWithCmdCtxActions(u"", 0, nullptr, &plain, {}, true, false)); }),
      Outcome{u"keyword KYREADPARAMS 0"});
  // The list is not cleared between the runs, so one reading of the parameters from each of the
  // three makes 3.
  EXPECT_EQ(std::ranges::count(records, "getCommandParameters"), 3);
}

TEST_F(ObjectsCommandTest, ThePartsOfARunBecomeTheDefaultsOfItsCommand) {
  EXPECT_EQ(run([](auto& self) {
              self.useDefaultParameters(kSection);
              // The change is made in the record of the run; afterwards the defaults of the logic
              // document hold 7.5 too.
              KyBaseSectionEntityDataList::cast(self.parameters())->data.clipDepth = 7.5;
              return std::u16string();
            }),
            Outcome{u""});
  const auto* defaults = KyBaseSectionEntityDataList::cast(logic().GetDefaultEntityCmdParams(kSection));
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->data.clipDepth, 7.5);
  EXPECT_EQ(records.back(), "notifyCommandOptions");
  EXPECT_EQ(answers.texts().back(), u"");

  // A run that sets no record, and one whose type has no defaults, change none.
  run([](auto&) { return std::u16string(); });
  // The type that counts is that of the run, 99, not kSection, from which the record was loaded.
  run(
      [](auto& self) {
        self.useDefaultParameters(kSection);
        return std::u16string();
      },
      99);
  EXPECT_EQ(KyBaseSectionEntityDataList::cast(logic().GetDefaultEntityCmdParams(kSection))->data.clipDepth, 7.5);
}

TEST_F(ObjectsCommandTest, ADialogThatIsNotAcceptedEndsTheCommand) {
  answers.dialogAnswer = DialogResult::Cancel;
  // A dialog answered with Cancel ends the request with an error, here code 2. An accepted one
  // hands its result back, 6 for Yes.
  EXPECT_EQ(run([](auto& self) { return base::format(u"%d", self.GetParametersByDialog(true)); }), Outcome{u"error 2"});
  answers.dialogAnswer = DialogResult::Yes;
  EXPECT_EQ(run([](auto& self) { return base::format(u"%d", self.GetParametersByDialog(true)); }), Outcome{u"6"});
}

TEST_F(ObjectsCommandTest, ARunStartedDuringTheWaitHasRecordsOfItsOwn) {
  KyItemDataList* outerRecord = nullptr;
  command.body = [&](ProbeObjectsCommand& self, std::uint16_t type) {
    self.useDefaultParameters(type);
    // Only the outer run goes on to wait. The inner one, of type InsertBlockRef, has set up its
    // own record by now and must leave 1,1 to the outer request.
    if (type != kSection) return;
    outerRecord = self.parameters();
    self.point();
    // The same command object served the inner run in the meantime, so the outer record must be in
    // place again before the body continues.
    EXPECT_EQ(self.parameters(), outerRecord);
  };
  answers.then([&] { KyExecuteCommandObject(drawing, kModule, KyBaseCommandType::InsertBlockRef, 0); });
  answers.type(u"1,1");
  EXPECT_TRUE(KyExecuteCommandObject(drawing, kModule, kSection, 0));
  // Without this, a null record before and after the wait would pass as equal.
  EXPECT_NE(outerRecord, nullptr);
}

TEST_F(ObjectsCommandTest, UndoMarksAreTakenBackOnlyWhenSet) {
  const bool hadUndo = document().Database()->hasUndo();
  run([&](auto& self) {
    // No mark has been set in this run, so this must change nothing.
    self.CancelUndoRecord();
    return std::u16string();
  });
  EXPECT_EQ(document().Database()->hasUndo(), hadUndo);
  run([&](auto& self) {
    self.MarkUndoRecord();
    addLine(5.0);
    // The mark was set before the line was added, so the line goes away again and model space ends
    // empty.
    self.CancelUndoRecord();
    return std::u16string();
  });
  const auto space = document().Database()->getModelSpaceId().openAs<OdDbBlockTableRecord>();
  EXPECT_TRUE(space->ids().empty());
}

TEST_F(ObjectsCommandTest, TheLastNewObjectCommandCanBeRepeated) {
  std::vector<std::pair<KyZAMModuleType, std::uint16_t>> repeated;
  answers.onLastCommandObject = [&](KyZAMModuleType module, std::uint16_t type) {
    repeated.emplace_back(module, type);
    return true;
  };
  run([](auto&) { return std::u16string(); });
  // The run above had the object handle 0, so it counts as one for a new object and is remembered.
  // The host is handed its module and type to start it again.
  EXPECT_TRUE(answers.execute(u"KYLASTOBJCMD"));
  ASSERT_EQ(repeated.size(), 1u);
  EXPECT_EQ(repeated[0], std::pair(kModule, kSection));

  // One on an existing object is not remembered.
  const OdDbObjectId line = addLine(1.0);
  // The handle of the line reaches the command as the matching object id.
  EXPECT_TRUE(KyExecuteCommandObject(drawing, kModule, KyBaseCommandType::InsertBlockRef, line.getHandle()));
  EXPECT_EQ(command.lastObjectId, line);
  answers.execute(u"KYLASTOBJCMD");
  EXPECT_EQ(repeated.back(), std::pair(kModule, kSection));
  // No object command stands for this module number, so the call gives false.
  EXPECT_FALSE(KyExecuteCommandObject(drawing, static_cast<KyZAMModuleType>(0x99), 1, 0));
}

}  // namespace
}  // namespace support
