#pragma once

#include <base/export.h>
#include <drawkit/editor/command.h>

/// "LevelCmds": moves a level one place up or down the stack, with its ducts and its background, as one undo step.
/// It asks for a keyword ("CloneAndAddLevelAbove", which does nothing, "MoveLevelDown" or "MoveLevelUp") and then
/// for the level's handle. Any failure undoes the whole move; nothing reaches the caller but the input's own errors.
class DUCT_API KyBaseLevelObjectsCommands : public OdEdCommand {
 public:
  OdString groupName() const override { return u"KyLevelCmds"; }
  OdString globalName() const override { return u"LevelCmds"; }
  void execute(OdEdCommandContext* context) override;
};
