// The interactive placement of a background picture: where it goes, and the line of known length that scales it.

#include <cadhost/commands/messages.h>
#include <cadhost/document/document.h>
#include <cadhost/object_commands/base_objects_command.h>
#include <cadhost/object_commands/raster_image_entity_tracker.h>
#include <cadhost/service/service.h>
#include <cadhost/views/views_manager.h>

#include "cadhost/object_commands/placement_plane.h"
#include "cadhost/object_commands/undo_guard.h"

namespace {

struct Request {
  const char16_t* promptKey;
  OdEd::Options options;
};

// Typed text that is no point ends the placement. The end of the line is snapped and kept square from its start;
// the grips are taken up where they are, without snapping.
Request requestFor(eCmdRasterImageStates state) {
  switch (state) {
    case kRasterImageLocation: return {u"strCmdCreateRasterImage_GetLocation", 0x40000000};
    case kRasterImageRefLineStart: return {u"strKyCadParamRasterImageRefLineStartPnt", 0x40000000};
    case kRasterImageRefLineEnd: return {u"strKyCadParamRasterImageRefLineEndPnt", 0x40004080};
    default: return {u"strKyCadParamRasterImageEditRefLine", 0x40000040};
  }
}

bool isEditingRefLine(eCmdRasterImageStates state) {
  return state == kRasterImageEditRefLine || state == kRasterImageDragRefLineEnd;
}

// Moves the end of the line under the hot grip, if any. False when no grip is hot.
bool moveHotEnd(KyBaseRasterImageEntityTracker& tracker, const OdGePoint3d& point) {
  const std::optional<int> hot = tracker.hotGripIdx();
  if (!hot) return false;
  if (*hot == 0) {
    tracker.setP0(point);
  } else {
    tracker.setP1(point);
  }
  tracker.updateGripPoints();
  return true;
}

// What a click does in each step.
void click(KyBaseRasterImageEntityTracker& tracker, const OdGePoint3d& point) {
  switch (tracker.state()) {
    case kRasterImageLocation:
      tracker.setLocationPoint(point);
      tracker.setState(kRasterImageRefLineStart);
      break;
    case kRasterImageRefLineStart:
      tracker.setP0(point);
      tracker.setState(kRasterImageRefLineEnd);
      break;
    case kRasterImageRefLineEnd:
      tracker.setP1(point);
      tracker.updateGripPoints();
      tracker.setState(kRasterImageEditRefLine);
      break;
    case kRasterImageEditRefLine:
      tracker.setHotGripIdx(tracker.hoverGripIdx());
      if (moveHotEnd(tracker, point)) tracker.setState(kRasterImageDragRefLineEnd);
      break;
    case kRasterImageDragRefLineEnd:
      moveHotEnd(tracker, point);
      // The grip is put down.
      tracker.setHotGripIdx(std::nullopt);
      tracker.setState(kRasterImageEditRefLine);
      break;
    case kRasterImageConfirmed: break;
  }
}

}  // namespace

bool KyBaseObjectsCommand::placeRasterImage(KyRasterImagePlacement& placement, KyView* view, bool editMode) {
  auto* parameters = KyBaseRasterImageEntityDataList::cast(this->parameters());
  if (!parameters) throw OdError(OdResult::kInvalidInput);
  KyViewsManager& views = document()->viewsManager();
  KyBaseRasterImageEntityTracker tracker(placement.imageDefId, placement.origin, placement.u, placement.v, parameters,
                                         &views);
  if (editMode) {
    tracker.setP0(placement.refStart);
    tracker.setP1(placement.refEnd);
    tracker.updateGripPoints();
    tracker.setState(kRasterImageEditRefLine);
  }

  UndoGuard guard(*this);
  const OdString keywords = OdString::format(u"%s %s %s", READ_PARAMS_KEYWORD, CONFIRM_KEYWORD, CANCEL_KEYWORD);
  while (tracker.state() != kRasterImageConfirmed) {
    const Request request = requestFor(tracker.state());
    OdGePoint3d point;
    try {
      point = getPointWithReadParams(cadhost::localized(request.promptKey), request.options, nullptr, keywords,
                                     &tracker, [&] { tracker.updateParams(); });
    } catch (const OdEdKeyword& keyword) {
      if (keyword.keyword() == CANCEL_KEYWORD) throw;
      // While the line is still being drawn its far end follows the cursor, so a confirmation would take wherever
      // the mouse happens to be: it counts only once the line is fixed.
      if (keyword.keyword() == CONFIRM_KEYWORD && isEditingRefLine(tracker.state()) &&
          tracker.isRasterImageFullyDefined()) {
        guard.complete();
        tracker.setState(kRasterImageConfirmed);
      }
      continue;
    }
    if (views.ActiveKyView() != view) {
      g_KyZAMBaseService.kyShowMessageBox(cadhost::localized(u"strCmdCreateRasterImage_NoLevelsViewActive"),
                                          cadhost::localized(u"strCommandExecute_Caption"), MessageBoxButtons::Ok,
                                          MessageBoxIcon::Warning);
      continue;
    }
    click(tracker, cadhost::onPlacementPlane(*view, point));
  }

  placement.scaleFactor = tracker.scaleFactor();
  placement.origin = tracker.locationPoint();
  placement.refStart = tracker.p0();
  placement.refEnd = tracker.p1();
  return guard.isCompleted();
}
