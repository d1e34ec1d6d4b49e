// The dispatcher of the base module's object command, and what its creation commands begin with.

#include <cadhost/api/base_commands.h>
#include <cadhost/commands/messages.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/object_commands/base_objects_command.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <desktop/desktop.h>

// Runs the command body that belongs to a type number and ends it in one place, whatever it
// throws. A cancel or an unhandled keyword ends it silently, while an error is shown to the user
// and the undo record is cancelled. Bodies can therefore report failure by throwing OdError, as
// requireLevelView does for commands that need a level view.
void KyBaseObjectsCommand::executeCommandType(std::uint16_t commandType, const OdDbObjectId& /*objectId*/) {
  try {
    switch (commandType) {
      case KyBaseCommandType::InsertSection: insertSection(); break;
      case KyBaseCommandType::InsertBlockRef: insertBlockRefBackground(); break;
      case KyBaseCommandType::InsertRasterImage: insertRasterImageBackground(); break;
      case KyBaseCommandType::CalibrateRasterImage: calibrateRasterImage(); break;
      case KyBaseCommandType::ClearSelection: ClearSelection(); break;
      default: break;
    }
  } catch (const OdEdKeyword&) {
    // A keyword that the body did not take ends it, as a cancel does.
  } catch (const OdEdCancel&) {
  } catch (const OdError& error) {
    OutputDebugStringW(error.description().c_str());
    cadhost::showCommandError(error.description());
    CancelUndoRecord();
  } catch (...) {
    cadhost::showCommandError(cadhost::localized(u"strCommandExecute_UndefinedError"));
    CancelUndoRecord();
  }
}

// The selection is cleared before the check, so it is gone even when this throws. A view that is
// returned is never null.
KyView* KyBaseObjectsCommand::requireLevelView(const char16_t* noLevelViewKey) {
  ClearSelection();
  KyView* view = document() ? document()->viewsManager().ActiveKyView() : nullptr;
  if (!view || view->ViewType() != ViewType::Level) throw OdError(cadhost::localized(noLevelViewKey));
  return view;
}

// Makes the same check without throwing or touching the selection.
bool KyBaseObjectsCommand::isLevelViewActive() const {
  const KyView* view = document() ? document()->viewsManager().ActiveKyView() : nullptr;
  return view && view->ViewType() == ViewType::Level;
}
