#include <cadhost/document/document.h>
#include <cadhost/views/view.h>
#include <cadhost/views/view_commands.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/editor/user_io.h>
#include "cadhost/views/view_commands/view_of_viewport.h"
#include "cadhost/views/view_commands/view_trackers.h"

namespace {

// Hides the cross-hair of the active view for the length of a pan, and shows it again at the end, also when it was
// hidden before. The view may be gone by then.
class HiddenCursor {
 public:
  explicit HiddenCursor(KyDocument* document) : document_(document) {
    KyView* view = document_ ? document_->viewsManager().ActiveKyView() : nullptr;
    if (!view) return;
    view_ = view;
    if (view->IsMouseCursorVisible()) {
      view->EnableMouseCursorVisible(false, MouseCursorType::Panning);
      view->Refresh();
    }
  }
  ~HiddenCursor() {
    if (view_ && document_->viewsManager().contains(view_))
      view_->EnableMouseCursorVisible(true, MouseCursorType::Hidden);
  }
  HiddenCursor(const HiddenCursor&) = delete;
  HiddenCursor& operator=(const HiddenCursor&) = delete;

 private:
  KyDocument* document_;
  KyView* view_ = nullptr;
};

// The record keeps the camera, for the drawing's file and for undo.
void storeView(const OdDbObjectId& viewportId) {
  const OdDbObjectPtr viewport = viewportId.openObject(OdDb::kForWrite);
  kyStoreView(viewport.get(), kyGsViewOf(viewport.get()));
}

}  // namespace

void KyBaseDollyCommand::execute(OdEdCommandContext* context) {
  auto* dbContext = dynamic_cast<OdDbCommandContext*>(context);
  if (!dbContext) throw OdError(OdResult::kNotThatKindOfClass);
  auto* io = dynamic_cast<OdDbUserIO*>(dbContext->userIO());
  if (!io) throw OdError(OdResult::kNotThatKindOfClass);
  OdDbDatabase* database = dbContext->database();
  const OdDbObjectId viewportId = database->activeViewportId();
  const auto* drawing = KyDbDatabase::cast(database).get();

  RTDollyTracker tracker;
  const OdString prompt = kyLocalized(u"strCommandExecute_PressESC");
  const HiddenCursor hidden(drawing ? drawing->document() : nullptr);
  try {
    for (;;) {
      const OdGePoint3d base = io->getPoint(prompt, kyDragBaseOptions, nullptr, {}, &tracker);
      tracker.start(viewportId, base);
      io->getPoint(prompt, kyDragOptions, nullptr, {}, &tracker);
      tracker.stop();
    }
  } catch (const OdEdCancel&) {
    // Esc, Enter and typed text end the pan.
  } catch (...) {
    storeView(viewportId);
    throw;
  }
  storeView(viewportId);
  io->putString({});
}
