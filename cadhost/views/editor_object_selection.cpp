// The working selection, and what a click does while no request waits.

#include <base/scope_exit.h>
#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/commands/command_context.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/levels/levels_manager.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/grip_manager.h>
#include <cadhost/views/ortho_manager.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/entities/base_entity.h>
#include <coreentities/viewports/viewport_extension.h>
#include <desktop/desktop.h>
#include <drawkit/database/entity.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/graphics/view.h>
#include <drawkit/runtime/error.h>

#include <array>
#include <limits>

namespace {

// The selection's own options: pick at the last point, once, keep the result highlighted, take objects of any space;
// with Shift what is found leaves the default set.
constexpr OdEd::Options kSelectAtLastPoint = 0x01;
constexpr OdEd::Options kSelectOnce = 0x08;
constexpr OdEd::Options kSelectRemoves = 0x20;
constexpr OdEd::Options kKeepHighlighted = 0x40;
constexpr OdEd::Options kAnySpace = 0x80;

bool isKeyHeld(int key) { return GetKeyState(key) < 0; }

// Restores a view's render mode when the pick is over.
class RenderModeScope {
 public:
  RenderModeScope(OdGsView& view, OdGsView::RenderMode mode) : view_(view), saved_(view.renderMode()) {
    view_.setRenderMode(mode);
  }
  ~RenderModeScope() { view_.setRenderMode(saved_); }
  RenderModeScope(const RenderModeScope&) = delete;
  RenderModeScope& operator=(const RenderModeScope&) = delete;

 private:
  OdGsView& view_;
  OdGsView::RenderMode saved_;
};

}  // namespace

OdSmartPtr<OdDbSelectionSet> KyEditorObject::WorkingSelectionSet() const { return userIO().GetWorkingSelectionSet(); }

void KyEditorObject::setSelection(OdDbSelectionSet* selection, bool notify) {
  userIO().SetWorkingSelectionSet(selection, notify);
  gripManager_->selectionChanged(selection);
}

bool KyEditorObject::ClearSelection(bool notify) {
  const OdDbSelectionSetPtr selection = WorkingSelectionSet();
  if (!selection || selection->numEntities() == 0) return false;

  bool unhighlighted = false;
  // Erased entities too, or an undo would bring them back highlighted.
  for (const OdDbSelectionSet::Entry& entry : *selection) {
    const auto entity = entry.id.openAs<OdDbEntity>(OdDb::kForRead, true);
    if (!entity) continue;
    if (entry.paths.empty()) {
      entity->highlight(false);
    } else {
      for (const OdDbFullSubentPath& path : entry.paths) entity->highlight(false, &path, false);
    }
    unhighlighted = true;
  }
  setSelection(OdDbSelectionSet::createObject(document_->Database()), notify);
  return unhighlighted;
}

void KyEditorObject::SelectEntities(const OdDbObjectIdArray& ids) {
  const OdDbSelectionSetPtr selection = OdDbSelectionSet::createObject(document_->Database());
  for (const OdDbObjectId& id : ids) {
    KyBaseEntity::kyHighlight(id, true);
    selection->append(id);
  }
  setSelection(selection, true);
}

bool KyEditorObject::OnMouseDown(const KyViewMouseEventArgs& event) {
  KyView* view = activeView();
  if (!view) return false;
  const bool shift = isKeyHeld(VK_SHIFT);
  const bool control = isKeyHeld(VK_CONTROL);
  const OdGePoint3d point = view->ToEyeToWorld(event.x, event.y);
  if (OdDbUserIO* io = commandIO()) io->setLastPoint(point);

  if (gripManager_->clickAt(event.x, event.y, shift)) return true;

  view->EnableMouseCursorVisible(false, MouseCursorType::Hidden);
  const bool orthoWasShown = ortho_->isShown();
  showOrtho(false);
  // The frame may end by an error, and the host may destroy the view while the frame waits for its corner.
  const base::ScopeExit restore([&] {
    if (document_->viewsManager().contains(view)) view->EnableMouseCursorVisible(true, MouseCursorType::Hidden);
    showOrtho(orthoWasShown);
  });

  OdDbObjectId picked;
  if (!shift && !control) {
    ClearSelection(false);
    picked = PickEntityAt(point);
  }
  OdDbSelectionSetPtr selection;
  if (!picked.isNull()) {
    selection = OdDbSelectionSet::createObject(document_->Database());
    selection->append(picked);
    KyBaseEntity::kyHighlight(picked, true);
  } else {
    try {
      selection = SelectByWindow(shift, control);
    } catch (const OdEdCancel&) {
      // Esc, or the window's going, while the frame waits for its second corner: the selection stays as the click
      // left it, which is no error of the click's.
      selection = WorkingSelectionSet();
    }
  }
  setSelection(selection, true);
  return true;
}

OdDbObjectId KyEditorObject::PickEntityAt(const OdGePoint3d& point) const {
  KyView* view = activeView();
  OdGsView* gsView = view ? view->gsView() : nullptr;
  if (!gsView) return {};

  OdDbObjectIdArray found;
  {
    // Faces count as hits.
    const RenderModeScope pickMode(*gsView, OdGsView::RenderMode::kHiddenLine);
    const OdGeVector3d reach(KyThresholds::Cm, KyThresholds::Cm, 0.0);
    const std::array corners{point - reach, point + reach};
    found = odgsPick(gsView->clientViewInfo().viewportObjectId, corners, OdDbSelectionMode::kCrossing);
  }

  OdDbObjectId best;
  int bestPriority = std::numeric_limits<int>::max();
  for (const OdDbObjectId& id : found) {
    const auto entity = id.openAs<KyBaseEntity>();
    if (!entity) continue;
    // The first of equal priorities stays.
    if (const int priority = entity->kySelectionPriority(); priority < bestPriority) {
      bestPriority = priority;
      best = id;
    }
  }
  return best;
}

OdSmartPtr<OdDbSelectionSet> KyEditorObject::SelectByWindow(bool shift, bool control) {
  if (!shift && !control) ClearSelection(false);
  OdDbCommandContext* context = commandContext();
  OdDbUserIO* io = commandIO();
  if (!context || !io) return OdDbSelectionSet::createObject(document_->Database());

  io->setPickfirst(nullptr);
  const KyEnhRectFrameScope selectionFrame(*context);
  const OdDbSelectionSetPtr previous = WorkingSelectionSet();
  OdEd::Options options = kSelectAtLastPoint | kSelectOnce | kKeepHighlighted | kAnySpace;
  if (shift) options |= kSelectRemoves;
  OdDbSelectionSetPtr result = io->select({}, options, previous.get());
  if (!result) throw OdError(OdResult::kNotThatKindOfClass);

  if (previous && (control || shift)) {
    for (const OdDbSelectionSet::Entry& entry : *previous) {
      if (result->isMember(entry.id)) continue;
      if (control) {
        // Ctrl adds, so nothing that was selected may go; with Shift as well the selection ends as it was.
        KyBaseEntity::kyHighlight(entry.id, true);
        result->append(entry.id);
      } else {
        KyBaseEntity::kyHighlight(entry.id, false);
      }
    }
  }
  return result;
}

bool KyEditorObject::OnMouseMove(const KyViewMouseEventArgs& event) {
  const OdResult hovered = gripManager_->hoverAt(event.x, event.y, isKeyHeld(VK_SHIFT));
  if (hovered == OdResult::kNothingToRedraw) return false;
  if (hovered != OdResult::kGripHandled) return true;
  // A hover function made its grip hot: the drag starts at once.
  const OdExGripDataPtrArray hot = gripManager_->collectHotGrips();
  if (hot.empty()) return false;
  gripManager_->prepareDrags(hot);
  gripManager_->runGripCommand();
  for (const OdExGripDataPtr& grip : hot) grip->setStatus(OdDbGripData::kWarmGrip);
  return true;
}

bool KyEditorObject::UserModelZToWorld(const OdGePoint3d& point, double& z) const {
  const KyView* view = activeView();
  auto* logic = dynamic_cast<KyBaseLogicDocument*>(document_->kyGetLogicDocumentById(KyZAMModuleType::BaseLogic));
  if (!view || !logic) return true;
  const KyLevelsManager levels(logic->levelsManager());
  const auto viewport = view->viewportId().openAs<OdDbViewportTableRecord>();
  const auto extension =
      viewport ? KyBaseViewportExtDicObject::kyGetExtDicObject(viewport.get(), OdDb::kForRead) : nullptr;
  if (!extension || !extension->enableLevelsOffset()) return true;
  return levels.userModelToWorld(extension->levelsOffset(), point.z, z);
}
