// The room commands of the HVACR object command: drawing rooms, editing a room's footprint, and the host's dialog of
// a room's diffuser flow rates. Footprints are drawn with the base profile editor, which the editing loop here drives
// from the answers of the user and of the host's context menu and options.

#include <base/scope_exit.h>
#include <cadhost/document/document.h>
#include <cadhost/profile_editor/profile_2d_tracker.h>
#include <cadhost/service/service.h>
#include <cadhost/views/point_options.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/helpers/geometric_utilities.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/levels/level_helpers.h>
#include <drawkit/database/block_table.h>
#include <drawkit/geometry/plane.h>
#include <ductentities/air/room_entity.h>
#include <ductnet/command_types.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/logic_document.h>
#include <ductnet/records.h>
#include <ductnet/rooms_manager.h>

#include <vector>

#include "ductnet/commands/command_messages.h"
#include "ductnet/commands/objects_commands.h"

namespace {

using FacetModeler::Profile2D;
using Editor = KyBaseProfile2DTracker;
using RoomOptions = KyHVACRSysCreateEditRoomEntityCommandOptionsEntityData;

// Runs an interactive loop in which the user draws or edits a room footprint on a level's plan,
// and stores the result in a room. roomFootprintTracker asks for a point, a keyword or a cancel,
// and hands the answer to usePoint, serveKeyword or serveEscape. These change the editor's state
// and say whether the loop goes on. A separate `ended` flag tells room creation whether to stop or
// to start another room. Menu visibility and the options record are worked out from the same
// editor, and the host's requests come back through that record. The flow rate command uses no
// editor; it only fills a record for the dialog.
constexpr auto kModule = KyZAMModuleType::HVACRLogic;
// Together with kModule this finds the group again after it has been moved into the menu.
constexpr std::uint16_t kFootprintGroupId = 100;
constexpr std::uint32_t kHighlightColor = 0xff00ffff;
constexpr std::uint32_t kPreviewColor = 0xff0000ff;
constexpr std::uint8_t kDrawingMode = 1;
constexpr std::uint8_t kEditingMode = 2;

// These words link a menu entry to its branch in serveKeyword. A keyword in the table without a
// branch there would be thrown out of the editor and end the command.
constexpr char16_t kAddPointToSelectedSegmentKeyword[] = u"KYPROFILE2DADDPOINTTOSELSEGM";
constexpr char16_t kRemoveSelectedPointKeyword[] = u"KYPROFILE2DREMOVESELPOINT";
constexpr char16_t kRemoveSelectedSegmentKeyword[] = u"KYPROFILE2DREMOVESELSEGM";
constexpr char16_t kRemoveLastPointKeyword[] = u"KYPROFILE2DREMOVELASTPOINT";
constexpr char16_t kResetSelectedContourKeyword[] = u"KYPROFILE2DRESETSELCONTOUR";
constexpr char16_t kFinalizeOuterContourKeyword[] = u"KYPROFILE2DFINALIZEOUTERCONTOUR";
constexpr char16_t kAddInnerContourKeyword[] = u"KYPROFILE2DADDINNERCONTOUR";
constexpr char16_t kFinalizeInnerContourKeyword[] = u"KYPROFILE2DFINALIZEINNERCONTOUR";
constexpr char16_t kRemoveInnerContourKeyword[] = u"KYPROFILE2DREMOVEINNERCONTOUR";

// The actions of the footprint editor, in the order of the menu; each is shown only while it can be done.
struct FootprintAction {
  // The menu updater looks the entry up by this number, so it must be unique in the table. It does
  // not set the place in the menu.
  std::uint16_t id;
  const char16_t* keyword;
  const char16_t* textKey;
  // True for entries that make no sense while a new room is drawn, since that ends as soon as the
  // outer contour is closed.
  bool onlyWhenEditing;
  bool (*available)(const Editor& editor);
};

// The position in the table gives the place in the menu. Removing the last point has id 5 but
// stands fourth, so it is given order 4. The two finalize entries share one label and differ in
// the contour they ask about: true for the outer one, false for a hole.
const FootprintAction kFootprintActions[] = {
    {1, kAddPointToSelectedSegmentKeyword, u"strCmdCreateRoom_Profile2DAddPointToSelectedSegment", true,
     [](const Editor& e) { return e.canAddPointToSelectedSegm(); }},
    {2, kRemoveSelectedPointKeyword, u"strCmdCreateRoom_Profile2DRemoveSelectedPoint", true,
     [](const Editor& e) { return e.canRemoveSelectedPoint(); }},
    {3, kRemoveSelectedSegmentKeyword, u"sstrCmdCreateRoom_Profile2DRemoveSelectedSegm", true,
     [](const Editor& e) { return e.canRemoveSelectedSegm(); }},
    {5, kRemoveLastPointKeyword, u"strCmdCreateRoom_Profile2DRemoveLastPoint", false,
     [](const Editor& e) { return e.canRemoveLastPoint(); }},
    {4, kResetSelectedContourKeyword, u"strCmdCreateRoom_Profile2DResetSelectedContour", false,
     [](const Editor& e) { return e.canResetSelectedContour(); }},
    {6, kFinalizeOuterContourKeyword, u"strCmdCreateRoom_Profile2DFinalizeContour", false,
     [](const Editor& e) { return e.canFinalizeContour(true); }},
    {7, kAddInnerContourKeyword, u"strCmdCreateRoom_Profile2DAddInnerContour", true,
     [](const Editor& e) { return e.canAddInnerContour(); }},
    {8, kFinalizeInnerContourKeyword, u"strCmdCreateRoom_Profile2DFinalizeContour", true,
     [](const Editor& e) { return e.canFinalizeContour(false); }},
    {9, kRemoveInnerContourKeyword, u"strCmdCreateRoom_Profile2DRemoveInnerContour", true,
     [](const Editor& e) { return e.canRemoveInnerContour(); }},
};

using ductnet::localized;

[[noreturn]] void fail(const char16_t* key) { throw OdError(localized(key)); }

void warnInvalidContour() { ductnet::warn(u"strCmdCreateRoom_Profile2DInvalid"); }

// The active view, which must be a level's plan; throws the text of `key` otherwise.
KyView* levelViewOrFail(const KyDocument* document, const char16_t* key) {
  KyView* view = document ? document->viewsManager().ActiveKyView() : nullptr;
  if (!view || view->ViewType() != ViewType::Level) fail(key);
  return view;
}

KyHVACRSysRoomEntityPtr roomOf(KyDbDatabase* database, std::uint64_t handle, OdDb::OpenMode mode = OdDb::kForRead) {
  // A zero handle means that the host named no room, and gives an empty pointer for the caller to
  // test.
  if (!database || handle == 0) return {};
  return database->getOdDbObjectId(OdDbHandle(handle)).openAs<KyHVACRSysRoomEntity>(mode);
}

// A point on the border does not count. For a square from (0, 0) to (4, 4), (2, 2) passes and (4,
// 2) does not.
bool liesStrictlyInside(const Profile2D& profile, const OdGePoint2d& point) {
  bool onBorder = false;
  return profile.contains(point, &onBorder, FacetModeler::FMGeGbl::gTol) && !onBorder;
}

OdString promptFor(const Editor& editor) {
  switch (editor.state()) {
    case Editor::kAddNewPoint: return localized(u"strCmdCreateRoom_Profile2DAddNewPoint");
    case Editor::kSelect:
      // A negative index means that no contour is selected yet.
      return localized(editor.selectedContourIdx() < 0 ? u"strCmdCreateRoom_Profile2DSelectContour"
                                                       : u"strCmdCreateRoom_Profile2DSelectPointOrEdge");
    case Editor::kModifyPoint: return localized(u"strCmdCreateRoom_Profile2DModifyPoint");
    default: return localized(u"strCmdCreateRoom_Profile2DModifySegment");
  }
}

// Gives the host the same conditions that the menu entries use, so both offer the same actions.
// One finalize flag covers the outer contour and a hole; closeSelectedContour later tells them
// apart by the selection.
void writeOptions(const Editor& editor, bool editExisting, RoomOptions& options) {
  options.mode = editor.state() == Editor::kAddNewPoint ? kDrawingMode : kEditingMode;
  options.removeLastPoint.available = editor.canRemoveLastPoint();
  options.resetSelectedContour.available = editor.canResetSelectedContour();
  options.finalizeContour.available =
      editor.canFinalizeContour(true) || (editExisting && editor.canFinalizeContour(false));
  options.addPointToSelectedSegment.available = editExisting && editor.canAddPointToSelectedSegm();
  options.removeSelectedPoint.available = editExisting && editor.canRemoveSelectedPoint();
  options.addInnerContour.available = editExisting && editor.canAddInnerContour();
  options.removeInnerContour.available = editExisting && editor.canRemoveInnerContour();
}

// A picked point, as the editor's state takes it.
void usePoint(Editor& editor, const OdGePoint3d& point) {
  // The footprint is two-dimensional, so the height of the picked point is dropped.
  const OdGePoint2d onPlane = point.convert2d(OdGePlane::kXYPlane);
  switch (editor.state()) {
    case Editor::kAddNewPoint: editor.enqueuePoint(onPlane); break;
    case Editor::kSelect:
      // What lies under the point decides, also when no cursor moved there before the click.
      editor.setValue(point);
      // The order decides what a click means: a grip starts a drag, else another contour is
      // selected, else an edge of the selected contour. A click on none of these clears the
      // selection.
      if (editor.selectedGripPointIdx() >= 0) {
        editor.setState(editor.isSelectedGripSegment() ? Editor::kModifySegment : Editor::kModifyPoint);
      } else if (editor.changeProfileContourSelection()) {
        // The selected contour has just changed, so the same point is given to the editor again to
        // be judged against the new one.
        editor.setValue(point);
      } else if (editor.selectableEdgeIdx() < 0) {
        editor.clearSelection();
      } else {
        editor.changeProfileContourEdgeSelection();
      }
      break;
    case Editor::kModifyPoint:
      // A refused position leaves the state alone, so the drag goes on and the user can pick
      // another point.
      if (editor.updateSelectedPoint(onPlane)) editor.setState(Editor::kSelect);
      break;
    case Editor::kModifySegment:
      if (editor.updateSelectedSegment(onPlane)) editor.setState(Editor::kSelect);
      break;
    default: break;
  }
}

// What the loop does next.
enum class Next { kGoOn, kEnd };

// For a new room the closed outer contour is the whole footprint, and the loop ends without
// setting `ended`, so that the next room can follow. When editing, the loop goes back to
// selecting.
Next closeOuterContour(Editor& editor, bool editExisting) {
  if (!editor.finalizeOuterContour()) {
    warnInvalidContour();
    return Next::kGoOn;
  }
  if (!editExisting) return Next::kEnd;
  editor.setState(Editor::kSelect);
  return Next::kGoOn;
}

Next closeInnerContour(Editor& editor) {
  const bool closed = editor.finalizeInnerContour();
  if (!closed) warnInvalidContour();
  // A hole that cannot be closed is gone, and there is nothing left to draw.
  if (closed || editor.selectedContourIdx() < 0) editor.setState(Editor::kSelect);
  return Next::kGoOn;
}

Next closeSelectedContour(Editor& editor, bool editExisting) {
  return editor.innerContourIsSelected() ? closeInnerContour(editor) : closeOuterContour(editor, editExisting);
}

void backToSelectingIf(Editor& editor, bool done) {
  if (done) editor.setState(Editor::kSelect);
}

// A request byte that the host set is cleared, and answered true.
bool takeRequest(KyRoomCommandAction& action) {
  if (!action.requested) return false;
  // The record outlives this pass of the loop. A request left set would be served again at the
  // next options keyword.
  action.requested = false;
  return true;
}

// Serves at most one request per call, the first in the order of the branches. The editor's state
// picks the set that is looked at: drawing requests while points are added, editing requests while
// selecting. During a drag neither set is read.
Next serveOptionRequests(Editor& editor, bool editExisting, RoomOptions& options) {
  if (editor.state() == Editor::kAddNewPoint) {
    if (takeRequest(options.removeLastPoint)) {
      editor.removeLastPoint();
    } else if (takeRequest(options.resetSelectedContour)) {
      editor.resetContour();
    } else if (takeRequest(options.finalizeContour)) {
      return closeSelectedContour(editor, editExisting);
    }
  } else if (editor.state() == Editor::kSelect) {
    if (takeRequest(options.addPointToSelectedSegment)) {
      editor.splitSelectedSegm();
    } else if (takeRequest(options.removeSelectedPoint)) {
      editor.removeSelectedPoint();
    } else if (takeRequest(options.addInnerContour)) {
      // The state changes only when the hole was really begun; otherwise the user stays in
      // selection.
      if (editor.addInnerContour()) editor.setState(Editor::kAddNewPoint);
    } else if (takeRequest(options.removeInnerContour)) {
      if (editor.innerContourIsSelected()) backToSelectingIf(editor, editor.removeInnerContour());
    }
  }
  return Next::kGoOn;
}

// The answers that are words. One that the editor does not know is thrown on.
Next serveKeyword(Editor& editor, const OdEdKeyword& answer, bool editExisting, RoomOptions& options, bool& ended) {
  const OdString& keyword = answer.keyword();
  if (keyword == kAddPointToSelectedSegmentKeyword) {
    // The menu gives no point of its own, so the last mouse position tells where the new vertex
    // goes.
    editor.addPointToSelectedSegm(editor.mousePnt());
  } else if (keyword == kRemoveSelectedPointKeyword) {
    backToSelectingIf(editor, editor.removeSelectedPoint());
  } else if (keyword == kRemoveSelectedSegmentKeyword) {
    backToSelectingIf(editor, editor.removeSelectedSegm());
  } else if (keyword == kRemoveLastPointKeyword) {
    editor.removeLastPoint();
  } else if (keyword == kResetSelectedContourKeyword) {
    editor.resetContour();
  } else if (keyword == kFinalizeOuterContourKeyword) {
    return closeOuterContour(editor, editExisting);
  } else if (keyword == kAddInnerContourKeyword) {
    if (editor.addInnerContour()) editor.setState(Editor::kAddNewPoint);
  } else if (keyword == kFinalizeInnerContourKeyword) {
    return closeInnerContour(editor);
  } else if (keyword == kRemoveInnerContourKeyword) {
    backToSelectingIf(editor, editor.removeInnerContour());
  } else if (keyword == KyObjectsCommand::READ_PARAMS_KEYWORD) {
    // The host has filled the parameters; the footprint does not depend on them.
  } else if (keyword == KyObjectsCommand::READ_OPTIONS_KEYWORD) {
    return serveOptionRequests(editor, editExisting, options);
  } else if (keyword == KyObjectsCommand::ERASE_KEYWORD) {
    // One key erases the smallest thing selected: a point before a segment, and a segment before a
    // whole hole. Only the first that can be removed goes.
    if (editor.canRemoveSelectedPoint()) {
      backToSelectingIf(editor, editor.removeSelectedPoint());
    } else if (editor.canRemoveSelectedSegm()) {
      backToSelectingIf(editor, editor.removeSelectedSegm());
    } else if (editor.canRemoveInnerContour()) {
      backToSelectingIf(editor, editor.removeInnerContour());
    }
  } else if (keyword == KyObjectsCommand::CONFIRM_KEYWORD) {
    // Confirming while points are still being added first closes the open contour. If that fails
    // the user is warned and keeps drawing, with `ended` still false.
    if (editor.state() == Editor::kAddNewPoint) {
      const bool closed =
          editor.innerContourIsSelected() ? editor.finalizeInnerContour() : editor.finalizeOuterContour();
      if (!closed) {
        warnInvalidContour();
        return Next::kGoOn;
      }
    }
    // Unlike closing a contour, which finishes one room, confirming also stops the command from
    // starting another.
    ended = true;
    return Next::kEnd;
  } else if (keyword == KyObjectsCommand::CANCEL_KEYWORD) {
    editor.resetProfile();
    ended = true;
    return Next::kEnd;
  } else {
    // This runs inside the loop's own handler, so the loop's other catch clause does not see it.
    // It leaves roomFootprintTracker, and executeCommandType ends the command quietly.
    throw answer;
  }
  return Next::kGoOn;
}

// Escape steps back: out of a drag, out of a selection, out of a hole being drawn, or out of the editor.
Next serveEscape(Editor& editor, bool& ended) {
  switch (editor.state()) {
    case Editor::kAddNewPoint:
      if (editor.innerContourIsSelected()) {
        editor.finalizeInnerContour();
        editor.setState(Editor::kSelect);
        return Next::kGoOn;
      }
      // Escape tries to keep what was drawn. If the outer contour closes, the loop ends with
      // `ended` false, so the room is taken and another can begin.
      if (editor.outerContourIsSelected() && !editor.finalizeOuterContour()) {
        // The vertices must be counted before the reset below. With none, Escape ends the command;
        // with two that form no contour, they are dropped and a new room is started.
        ended = editor.selectedContourNumVerts() == 0;
        editor.resetProfile();
      }
      return Next::kEnd;
    case Editor::kModifyPoint:
    case Editor::kModifySegment:
      editor.cancelDragging();
      editor.setState(Editor::kSelect);
      return Next::kGoOn;
    case Editor::kSelect:
      // With nothing selected there is no step left to undo, so Escape leaves the editor and the
      // footprint as edited is taken.
      if (editor.selectedContourIdx() < 0) return Next::kEnd;
      editor.clearSelection();
      return Next::kGoOn;
    default: return Next::kEnd;
  }
}

// The one face of a valid region; a region of several faces is reported valid and left as it was.
bool takeFootprint(const Profile2D& edited, Profile2D& profile) {
  if (!edited.isValidRegion(FacetModeler::FMGeGbl::gTol)) return false;
  std::vector<Profile2D> faces;
  // With several faces the result is still true and `profile` keeps what the caller put in it: an
  // empty profile for a new room, the old footprint for an edited one.
  if (edited.getFaces(faces, FacetModeler::FMGeGbl::gTol) && faces.size() == 1) profile = faces.front();
  return true;
}

}  // namespace

bool KyHVACRSysObjectsCommands::roomFootprintTracker(bool editExisting, Profile2D& profile, const KyView* view,
                                                     const std::uint32_t& color, bool& ended) {
  auto* record = KyHVACRSysCreateEditRoomEntityCommandOptionsEntityDataList::cast(options());
  if (!record) throw OdError(OdResult::kNotApplicable);
  // A reference into the options record, so what writeOptions stores is what NotifyOptions
  // announces, and the host's request flags are read from the same place. The record must stay in
  // place until the loop is over.
  RoomOptions& roomOptions = record->data;

  KyBaseCmdCtxAction group = KyBaseCmdCtxAction::makeGroupAction(kModule, kFootprintGroupId, true, 1, true);
  // Counts the entries from 1 in table order, which makes the order of the table the order of the
  // menu.
  std::uint8_t order = 1;
  for (const FootprintAction& action : kFootprintActions) {
    group.AddAction(
        KyBaseCmdCtxAction(kModule, action.id, action.keyword, localized(action.textKey), false, order++, true, true));
  }
  // The group is moved away here, so from now on it has to be looked up in the root action, as the
  // updater does.
  ctxActionsManager().rootAction().AddAction(std::move(group));

  const OdDbObjectId levelId = getCurrentLevelId();
  KyViewsManager& views = document()->viewsManager();
  // The drawing plane lies at the level's room height, with its axes along X and Y. Plan
  // coordinates of a picked point are therefore footprint coordinates.
  Editor editor(profile, &views, view, levelId, OdGePoint3d(0, 0, KyLevelHelpers::getLevelRoomHeight(levelId)),
                OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, color, kHighlightColor, kPreviewColor);

  setCtxActionsUpdater([this, &editor, editExisting] {
    KyBaseCmdCtxAction* group = ctxActionsManager().rootAction().GetAction(kModule, kFootprintGroupId);
    if (!group) return;
    for (const FootprintAction& action : kFootprintActions) {
      if (KyBaseCmdCtxAction* item = group->GetAction(kModule, action.id)) {
        // An entry is shown when both tests pass. While a new room is drawn, an editing entry
        // stays hidden whatever the editor could do.
        item->setVisible((editExisting || !action.onlyWhenEditing) && action.available(editor));
      }
    }
  });
  // The updater holds a reference to `editor`. This guard is declared after the editor and so runs
  // before it is destroyed, also when a keyword or an error leaves the loop by exception.
  const base::ScopeExit dropUpdater([this] { setCtxActionsUpdater(nullptr); });
  const auto updateOptions = [&] {
    writeOptions(editor, editExisting, roomOptions);
    NotifyOptions();
  };
  // Options are also sent when the editor itself reports a selected point, not only between two
  // prompts.
  editor.pointSelectedCallback = updateOptions;
  ended = false;

  for (Next next = Next::kGoOn; next == Next::kGoOn;) {
    updateOptions();
    const OdString prompt = promptFor(editor);
    if (KyView* active = views.ActiveKyView()) active->Refresh();
    OdEd::Options inputOptions = 0;
    // A base point exists only when a contour has vertices and the user is drawing or dragging.
    // Only then is ortho input offered and the last point set from it.
    if (editor.state() != Editor::kSelect && editor.selectedContourNumVerts() > 0) {
      inputOptions = KyPointOption::kOrtho;
      userIO()->setLastPoint(editor.basePoint());
    }
    try {
      const OdGePoint3d point = getPointWithCmdCtxActions(prompt, inputOptions, nullptr, &editor,
                                                          KyObjectsCommand::ERASE_KEYWORD, true, true);
      // A point picked in another view is ignored, and the loop asks again.
      if (views.ActiveKyView() == view) usePoint(editor, point);
    } catch (const OdEdKeyword& keyword) {
      next = serveKeyword(editor, keyword, editExisting, roomOptions, ended);
    } catch (const OdEdCancel&) {
      next = serveEscape(editor, ended);
    }
  }
  views.UpdateAllViews();
  return takeFootprint(editor.profile(), profile);
}

// Prepares the records once, then makes one room per pass. Every failed check in the loop uses
// continue, which leads back to the test of `ended`: an unusable footprint starts a new drawing
// unless the user has asked to stop.
void KyHVACRSysObjectsCommands::createRoomEntity() {
  KyView* view = levelViewOrFail(document(), u"strCmdCreateRoom_NoLevelsViewActive");
  const OdDbObjectId levelId = getCurrentLevelId();
  if (levelId.isNull()) return;
  auto* logic = dynamic_cast<KyHVACRSysLogicDocument*>(logicDocument());
  if (!logic) throw OdError(OdResult::kNotApplicable);
  KyHVACRSysRoomsManager& rooms = logic->roomsManager();
  KyDbDatabase* drawing = database();

  ClearSelection();
  useDefaultParameters(KyHVACRCommandType::Room);
  // If the defaults gave no record of the room type, one is made by the rooms manager. The lines
  // below use the cast result without a test and rely on this.
  if (!KyHVACRSysRoomEntityDataList::cast(parameters())) {
    setParameters(KyRecordPtr<>(KyHVACRSysRoomsManager::getDefaultEntityData(KyHVACRItemType::Room, drawing)));
  }
  auto* record = KyHVACRSysRoomEntityDataList::cast(parameters());
  const KyBaseAppObjDocument* project = drawing->kyGetBaseAppObjDocument();
  record->block<KyBaseEntityData>().levelHandle = levelId.getHandle();
  auto& roomData = record->block<KyBaseRoomEntityData>();
  if (project) roomData.appRoomKey = project->kyRoomsStorage().kyGetFirstAvailableAppRoomKey();
  roomData.useDefNetHeight = true;
  roomData.netHeight = KyLevelHelpers::getLevelRoomHeight(levelId);
  // The level, key and height must be in the record before the host is told of it.
  NotifyParameters();
  useDefaultOptions(KyHVACRCommandType::Room);
  if (!KyHVACRSysCreateEditRoomEntityCommandOptionsEntityDataList::cast(options())) {
    setOptions(KyRecordPtr<>(KyHVACRSysRoomsManager::getDefaultOptions(KyHVACRItemType::Room, drawing)));
  }
  KyHVACRSysCreateEditRoomEntityCommandOptionsEntityDataList::cast(options())->data.mode = kDrawingMode;

  for (bool ended = false; !ended;) {
    // The application room of the record goes to the first room drawn; each later one takes the next free one.
    auto& key = KyHVACRSysRoomEntityDataList::cast(parameters())->block<KyBaseRoomEntityData>().appRoomKey;
    // `key` refers into the parameter record, so the new value is what the next room is created
    // from. If the first room took the record's key, the second pass finds a room linked to it and
    // moves on to the first free one. Without a project the key is left alone.
    if (project && namesAppRoom(key) && project->kyRoomsStorage().kyGetAppRoomLinkedRoomId(key)) {
      key = project->kyRoomsStorage().kyGetFirstAvailableAppRoomKey();
    }
    // The room is made before its footprint because the editor draws in the room's colour. It is
    // not in the drawing until it is appended at the end, so an abandoned pass leaves no room
    // behind.
    const KyHVACRSysRoomEntityPtr room = rooms.CreateHVARCSysRoom(parameters());
    Profile2D footprint;
    if (!roomFootprintTracker(false, footprint, view, room->kyEntityCOLORREF(), ended)) continue;
    OdGePoint2d inside;
    if (!KyGeometricUtilities::GetPointInsideClosedHoledProfile(footprint, inside)) continue;
    if (!rooms.FinalizeRoomData(room.get(), footprint, inside)) continue;
    // The undo step starts only after every check has passed, so a rejected footprint adds none.
    MarkUndoRecord();
    // The user may have changed the parameters in the host while drawing, so they are fetched
    // again and given to the room just before it is appended.
    GetParameters();
    room->kySetItemData(parameters());
    const OdDbBlockTableRecordPtr modelSpace = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    modelSpace->appendOdDbEntity(room.get());
  }
}

// The room can come from the request or from the host. Its footprint is edited as a copy, and the
// room itself is written only after the editor has returned a valid region.
void KyHVACRSysObjectsCommands::editRoomEntityFootprint(const OdDbObjectId& objectId) {
  KyView* view = levelViewOrFail(document(), u"strCmdEditRoom_NoLevelsViewActive");
  auto* logic = dynamic_cast<KyHVACRSysLogicDocument*>(logicDocument());
  if (!logic) throw OdError(OdResult::kNotApplicable);

  setParameters(makeRecord<KyHVACRSysRoomEntityDataList>());
  GetParameters();
  // Zero stands for no room named, and roomOf turns it into an empty pointer.
  const std::uint64_t handle = parameters() ? parameters()->objectHandle : 0;
  OdDbObjectId roomId;
  Profile2D footprint;
  std::uint32_t color = 0;
  {
    // The inner block limits how long the room is open for reading. Footprint and colour are
    // copied out, and the pointer is released before the room is opened for writing further down.
    KyHVACRSysRoomEntityPtr room = objectId.openAs<KyHVACRSysRoomEntity>();
    if (!room) room = roomOf(database(), handle);
    if (!room) fail(u"strCmdEditRoom_RoomNotSelected");
    roomId = room->objectId();
    footprint = room->footprint();
    color = room->kyEntityCOLORREF();
  }

  ClearSelection();
  if (auto* record = KyHVACRSysRoomEntityDataList::cast(parameters())) {
    // The host is shown the room being edited, also when the request gave it rather than the host.
    record->objectHandle = std::uint64_t(roomId.getHandle());
    record->block<KyBaseEntityData>().isBeingEdited = true;
  }
  NotifyParameters();
  useDefaultOptions(KyHVACRCommandType::EditRoomFootprint);
  if (!KyHVACRSysCreateEditRoomEntityCommandOptionsEntityDataList::cast(options())) {
    setOptions(KyRecordPtr<>(KyHVACRSysRoomsManager::getDefaultOptions(KyHVACRItemType::Room, database())));
  }
  KyHVACRSysCreateEditRoomEntityCommandOptionsEntityDataList::cast(options())->data.mode = kEditingMode;
  NotifyOptions();

  // The stored room is made invisible while the editor draws its footprint, so that the old
  // outline does not lie under the new one.
  const KyVisibilitySaver hidden(roomId, OdDb::kInvisible);
  bool ended = false;
  // An invalid result returns before an undo step is marked or the room is opened for writing.
  if (!roomFootprintTracker(true, footprint, view, color, ended)) return;
  MarkUndoRecord();
  // The room is opened again by its id, since the first pointer was given up before the editing
  // loop.
  const KyHVACRSysRoomEntityPtr room = roomId.openAs<KyHVACRSysRoomEntity>(OdDb::kForWrite);
  if (!room) return;
  OdGePoint2d location = room->location().convert2d();
  // The room's own location is kept when it still lies inside. Otherwise the second call replaces
  // it with a point inside the new footprint. For a footprint from (0, 0) to (10, 10), a location
  // of (5, 5) stays, while (12, 5) is replaced.
  if (liesStrictlyInside(footprint, location) ||
      KyGeometricUtilities::GetPointInsideClosedHoledProfile(footprint, location)) {
    logic->roomsManager().FinalizeRoomData(room.get(), footprint, location);
  }
}

// The host is asked for a room only when the given id opens none.
void KyHVACRSysObjectsCommands::manageRoomAirDiffuserFlowRates(const OdDbObjectId& objectId) {
  KyHVACRSysRoomEntityPtr room = objectId.openAs<KyHVACRSysRoomEntity>();
  if (!room) {
    setParameters(makeRecord<KyHVACRSysRoomEntityDataList>());
    GetParameters();
    const std::uint64_t handle = parameters() ? parameters()->objectHandle : 0;
    if (handle == 0) fail(u"strCmdManageAirDiffuserFlowRates_RoomNotSelected");
    room = roomOf(database(), handle);
    if (!room) fail(u"strCmdManageAirDiffuserFlowRate_RoomNotSelected");
  }
  // The dialog is shown the room as it is, with the flow of each of its diffusers.
  setParameters(KyRecordPtr<>(room->kyGetItemData()));
  // The record now holds what the dialog shows, so the room is released first and is not kept open
  // while the dialog is up.
  room = nullptr;
  GetParametersByDialog(false);
}
