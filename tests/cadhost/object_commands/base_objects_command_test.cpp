// The dispatcher of the base module's object command: where it is found, what it needs, and its small commands.

#include <cadhost/commands/objects_command.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/object_commands/base_objects_command.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/sections/section_entity.h>
#include <drawkit/editor/command.h>
#include <drawkit/editor/selection_set.h>

#include "tests/cadhost/object_commands/object_command_fixture.h"

namespace support {
namespace {

using BaseObjectsCommand = ObjectCommandTest;

TEST_F(BaseObjectsCommand, IsTheObjectCommandOfTheBaseModuleOnly) {
  const auto lookUp = [](KyZAMModuleType module) {
    // The search is confined to the module's group, so the same command name can give a different
    // result for each module.
    return odedRegCmds()->lookupCmd(KyObjectsCommand::NAME, OdEdCommandStack::kAnyName | OdEdCommandStack::kOnlyInGroup,
                                    KyObjectsCommand::groupName(module));
  };
  const OdEdCommandPtr base = lookUp(KyZAMModuleType::BaseLogic);
  ASSERT_TRUE(base);
  EXPECT_NE(dynamic_cast<KyBaseObjectsCommand*>(base.get()), nullptr);
  // The cast gives null both when nothing is found and when the command is of another class;
  // either satisfies the test.
  EXPECT_EQ(dynamic_cast<KyBaseObjectsCommand*>(lookUp(KyZAMModuleType::HVACRLogic).get()), nullptr);
}

TEST_F(BaseObjectsCommand, ItsCommandsNeedALevelView) {
  const struct {
    std::uint16_t type;
    const char16_t* error;
  } cases[] = {
      {KyBaseCommandType::InsertSection, u"strCmdCreateSection_NoLevelsViewActive"},
      {KyBaseCommandType::InsertBlockRef, u"strCmdCreateBlockRef_NoLevelsViewActive"},
      {KyBaseCommandType::InsertRasterImage, u"strCmdCreateRasterImage_NoLevelsViewActive"},
      {KyBaseCommandType::CalibrateRasterImage, u"strCmdCalibrateRasterImage_NoLevelsViewActive"},
  };
  // Replaces the level view that the fixture's constructor made active.
  document().viewsManager().SetActiveView(windows->view(ViewType::View3D));
  const std::size_t entitiesBefore = entities<OdDbEntity>().size();
  for (const auto& each : cases) {
    run(each.type);
    // `messages` empties the list as it reads it, so each round sees only the error of its own
    // command.
    EXPECT_EQ(messages(), std::vector<std::u16string>{app.text(each.error)}) << each.type;
  }
  EXPECT_EQ(entities<OdDbEntity>().size(), entitiesBefore);
  EXPECT_EQ(answers->texts().size(), std::size(cases)) << "nothing was asked, and each run cleared the prompt";
}

TEST_F(BaseObjectsCommand, ClearsTheSelectionAndIgnoresUnknownTypes) {
  const OdDbObjectId line = addLine(onLevel(0, 0), onLevel(1, 1));
  document().SelectEntities({line});
  // Read after the selection is made, so that only notices from the command itself can raise the
  // count.
  const int notices = answers->selectionNotices();
  run(KyBaseCommandType::ClearSelection);
  EXPECT_EQ(document().CommandController().GetWorkingSelectionSet()->numEntities(), 0u);
  EXPECT_GT(answers->selectionNotices(), notices);

  // The run before emptied the selection, so it is made again; otherwise there would be nothing to
  // show that it is kept.
  document().SelectEntities({line});
  // `run` also expects the command to report success, so an unknown type has to be accepted
  // quietly: no failure, no message and the line still selected.
  run(9);
  EXPECT_EQ(document().CommandController().GetWorkingSelectionSet()->numEntities(), 1u);
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace support
