/*
 * Keeps the process's editor commands in one list of smart pointers and finds them by name,
 * ignoring case. Adding relies on the lookup to keep global names unique within a group.
 */
#include <drawkit/editor/command.h>

#include <base/text.h>
#include <drawkit/runtime/lifecycle.h>

#include <algorithm>

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdEdCommand);

void clearCommandStack() { odedRegCmds()->commands_.clear(); }

namespace {

const drawkit::StartupTask kForgetCommands{clearCommandStack, clearCommandStack};

}  // namespace

OdEdCommandStack* odedRegCmds() {
  // Never destroyed: static modules still remove their commands while the process ends.
  static auto* const stack = new OdEdCommandStack;
  return stack;
}

void OdEdCommandStack::addCommand(OdEdCommand* command) {
  if (!command) throw OdError(OdResult::kInvalidInput);
  // Two groups may use the same global name. Adding the same command twice does nothing, but a
  // different one under a taken name throws.
  const OdEdCommandPtr holder = lookupCmd(command->globalName(), kGlobalName | kOnlyInGroup, command->groupName());
  if (holder.get() == command) return;
  if (holder) throw OdError(OdResult::kDuplicateKey);
  commands_.emplace_back(command);
}

void OdEdCommandStack::removeCmd(OdEdCommand* command) {
  std::erase_if(commands_, [&](const OdEdCommandPtr& added) { return added.get() == command; });
}

OdEdCommandPtr OdEdCommandStack::lookupCmd(const OdString& name, int flags, const OdString& group) const {
  const auto found = std::ranges::find_if(commands_, [&](const OdEdCommandPtr& command) {
    // Without kOnlyInGroup the group is ignored, and the command added first wins. With neither
    // name flag nothing matches.
    if ((flags & kOnlyInGroup) && !base::equalsIgnoreCase(command->groupName(), group)) return false;
    return ((flags & kGlobalName) && base::equalsIgnoreCase(command->globalName(), name)) ||
           ((flags & kLocalName) && base::equalsIgnoreCase(command->localName(), name));
  });
  return found == commands_.end() ? nullptr : *found;
}

void OdEdCommandStack::executeCommand(OdEdCommand* command, OdEdCommandContext* context) {
  if (!command || !context) throw OdError(OdResult::kInvalidInput);
  // The temporary pointer keeps the command alive until it returns, even if it removes itself from
  // the stack meanwhile.
  OdEdCommandPtr(command)->execute(context);
}
