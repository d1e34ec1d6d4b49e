#include <cadhost/backgrounds/level_commands.h>
#include <cadhost/commands/base_commands.h>
#include <cadhost/commands/objects_command.h>
#include <cadhost/object_commands/base_objects_command.h>
#include <cadhost/utilities/utilities_command.h>
#include <cadhost/views/view_commands.h>
#include <drawkit/editor/command.h>

#include <ranges>

// Each command is held as an OdStaticRxObject, so that the stack's references never delete it. The parameter class
// comes first: when it is registered already, nothing reaches the stack.
KyBaseCommands::KyBaseCommands() {
  KyObjectsCommandParam::rxInit();
  commands_.push_back(std::make_unique<KyBaseZoomCommand>());
  commands_.push_back(std::make_unique<KyBaseDollyCommand>());
  commands_.push_back(std::make_unique<KyBaseReferenceSystemCommand>());
  commands_.push_back(std::make_unique<OdStaticRxObject<KyBaseObjectsCommand>>());
  commands_.push_back(std::make_unique<KyBaseUtilitiesCommand>());
  commands_.push_back(std::make_unique<KyBase3DViewCommand>());
  commands_.push_back(std::make_unique<OdStaticRxObject<KyBaseLevelObjectsCommands>>());
  for (const auto& command : commands_) odedRegCmds()->addCommand(command.get());
}

KyBaseCommands::~KyBaseCommands() {
  for (const auto& command : commands_) odedRegCmds()->removeCmd(command.get());
  try {
    KyObjectsCommandParam::rxUninit();
  } catch (...) {
    // Someone has taken the class away already; there is nothing left to undo.
  }
  while (!commands_.empty()) commands_.pop_back();
}
