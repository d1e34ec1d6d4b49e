#pragma once

#include <cadhost/commands/objects_command.h>
#include <coreentities/common/enumerations.h>
#include <drawkit/editor/command.h>

namespace support {

// While it lives, a test's command runs as a module's object command, in place of the module's own, which it puts back
// at the end. Declare it after the command.
class StandInCommand {
 public:
  StandInCommand(OdEdCommand& command, KyZAMModuleType module) : command_(command) {
    displaced_ =
        odedRegCmds()->lookupCmd(KyObjectsCommand::NAME, OdEdCommandStack::kAnyName | OdEdCommandStack::kOnlyInGroup,
                                 KyObjectsCommand::groupName(module));
    if (displaced_) odedRegCmds()->removeCmd(displaced_.get());
    odedRegCmds()->addCommand(&command_);
  }
  StandInCommand(const StandInCommand&) = delete;
  StandInCommand& operator=(const StandInCommand&) = delete;
  ~StandInCommand() {
    odedRegCmds()->removeCmd(&command_);
    if (displaced_) odedRegCmds()->addCommand(displaced_.get());
  }

 private:
  OdEdCommand& command_;
  OdEdCommandPtr displaced_;
};

}  // namespace support
