// The context menu of a document, while no object command waits or while none runs.

#include <cadhost/commands/objects_command.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/views/view.h>

namespace {

using Command = KyObjectsCommand;

// Builds a menu entry that carries a complete command line; `text` is the key of its caption.
KyBaseCmdCtxAction commandLine(std::uint16_t id, const char16_t* text, std::uint8_t order, const OdString& line,
                               KyZAMModuleType module = KyZAMModuleType::BaseLogic) {
  return {module, id, line, text, true, order, true, false};
}

OdString quickZoomLine(const OdGePoint2d& at, double factor) {
  // The casts match %d and cut the fraction off: (120.7, 45.2) with factor 0.5 gives "zoom
  // QuickZoom 120,45,0", a line break and "0.50000". The break separates the point from the
  // factor.
  return OdString::format(u"zoom QuickZoom %d,%d,%d\n%.5f", static_cast<int>(at.x), static_cast<int>(at.y), 0, factor);
}

}  // namespace

KyItemDataList* KyUserIO::GetCmdCtxActions() const {
  // Only the command started last is asked. If it is an objects command, its own menu replaces
  // this one; beneath any other command the idle menu is built.
  if (!runningCommands_.empty()) {
    if (const auto* command = dynamic_cast<const KyObjectsCommand*>(runningCommands_.back().get())) {
      return command->GetCmdCtxActions();
    }
  }

  KyBaseCmdCtxAction root = KyBaseCmdCtxAction::makeRootAction();
  // Without an active view the root stays without groups.
  if (const KyView* view = ActiveKyView()) {
    KyLogicDocument* logic = document_->kyGetLogicDocumentById(lastObjectModule_);
    // Repeating needs a module, a nonzero command and the module's logic in this document; if one
    // is missing, the group is left out.
    if (lastObjectModule_ != KyZAMModuleType::None && lastObjectCommand_ != 0 && logic) {
      KyBaseCmdCtxAction repeat = KyBaseCmdCtxAction::makeGroupAction(
          lastObjectModule_, Command::LASTOBJCMD_ACTION_GROUPID, true, Command::LASTOBJCMD_ACTION_GROUPID_ORDER, true);
      repeat.AddAction({lastObjectModule_, Command::LASTOBJCMD_ACTION_ACTION_ID, Command::LASTOBJCMD_KEYWORD,
                        logic->GetDefaultEntityCmdTextKeyword(lastObjectCommand_), true, 1, true, false});
      root.AddAction(std::move(repeat));
    }

    // Read while the menu is built, so the quick zooms keep this position even if the mouse moves
    // on to an entry.
    const OdGePoint2d at = view->lastMousePoint();
    KyBaseCmdCtxAction zoom = KyBaseCmdCtxAction::makeGroupAction(
        KyZAMModuleType::BaseLogic, Command::ZOOM_ACTION_GROUPID, true, Command::ZOOM_ACTION_GROUPID_ORDER, true);
    zoom.AddAction(commandLine(Command::QUICKZOOM_IN_ACTION_ID, u"strCmdQuickZoomIn", 1,
                               quickZoomLine(at, Command::QUICKZOOM_IN_FACTOR)));
    zoom.AddAction(commandLine(Command::QUICKZOOM_OUT_ACTION_ID, u"strCmdQuickZoomOut", 2,
                               quickZoomLine(at, Command::QUICKZOOM_OUT_FACTOR)));
    zoom.AddAction(commandLine(Command::QUICKZOOM_WINDOW_ACTION_ID, u"strCmdQuickZoomWindow", 3, u"zoom Window"));
    root.AddAction(std::move(zoom));
  }
  return root.kyGetItemData();
}
