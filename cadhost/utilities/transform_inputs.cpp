// What the user asks of a transform tool: the points of a move, rotation or mirror line, or the lift of a vertical
// move. Each answers the identity for "nothing to do".

#include <base/numbers.h>
#include <cadhost/commands/messages.h>
#include <cadhost/commands/objects_command.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/utilities/entities_transform_tracker.h>
#include <cadhost/utilities/utilities_command.h>
#include <cadhost/views/point_options.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/records/view_records.h>
#include <drawkit/database/database.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "cadhost/utilities/utilities_parts.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Ortho applies, a digit opens the host's text box, and the tracker shows its own dimension.
constexpr OdEd::Options kSecondPointOptions =
    KyPointOption::kOrtho | KyPointOption::kTypedNumbers | KyPointOption::kNoDimensionPreview;

OdGePoint3d onPlane(const OdGePlane& plane, const OdGePoint3d& point) {
  OdGePoint3d projected = point;
  plane.project(point, projected);
  return projected;
}

// The first point of a tool, and the plane in which it works: through that point, parallel to the working plane of
// the active view. Nothing without an active view.
struct Start {
  OdGePoint3d point;
  OdGePlane plane;
};

std::optional<Start> askStart(const cadhost::UtilitiesInput& input, const char16_t* prompt) {
  const OdGePoint3d point =
      input.io.getPoint(cadhost::localized(prompt), 0, nullptr, KyObjectsCommand::CANCEL_KEYWORD, nullptr);
  const KyView* view = input.document ? input.document->viewsManager().ActiveKyView() : nullptr;
  if (!view) return std::nullopt;
  return Start{point, OdGePlane(point, view->UcsPlane().normal())};
}

// Reads a point from typed text, or none.
using TypedPoint = std::function<std::optional<OdGePoint3d>(const OdString&)>;

// Asks for a point of the plane until it lies off the base point. Typed text that is no point goes to `typed`, which
// may give the point itself, and is asked again when it gives none; without `typed` it ends the tool as a cancel does.
OdGePoint3d askOffBase(const cadhost::UtilitiesInput& input, const char16_t* prompt, const OdGePoint3d& base,
                       EntitiesTransformTracker& tracker, const TypedPoint& typed = {}) {
  for (;;) {
    input.io.setLastPoint(base);
    std::optional<OdGePoint3d> point;
    try {
      point = onPlane(tracker.plane(), input.io.getPoint(cadhost::localized(prompt), kSecondPointOptions, nullptr,
                                                         KyObjectsCommand::CANCEL_KEYWORD, &tracker));
    } catch (const OdEdOtherInput& text) {
      if (!typed) throw;
      point = typed(text.string());
    }
    if (point && !point->isEqualTo(base)) return *point;
  }
}

// A typed angle in degrees, as a counter-clockwise turn in (0, 2π); 0 for one that cannot be used. It turns the way
// that the preview shows: clockwise while the preview shows more than half a turn.
double typedTurn(const OdString& text, double previewAngle) {
  const std::optional<double> degrees = base::parseLeadingNumber(text.c_str());
  if (!degrees) return 0.0;
  double turn = *degrees * std::numbers::pi / 180.0;
  if (turn > -kTwoPi && turn < 0.0) turn += kTwoPi;
  if (!(turn > 0.0 && turn < kTwoPi)) return 0.0;
  return previewAngle > std::numbers::pi ? kTwoPi - turn : turn;
}

}  // namespace

OdGeMatrix3d KyBaseUtilitiesCommand::GetMoveTransform(OdEdCommandContext* context, const OdDbObjectIdArray& ids) {
  const cadhost::UtilitiesInput input(context);
  const std::optional<Start> start = askStart(input, u"strCmdMoveEntities_GetBasePnt");
  if (!start) return OdGeMatrix3d::kIdentity;
  const OdGePoint3d& base = start->point;
  EntitiesTransformTracker tracker(ids, &input.database, DimensionStyleId(&input.database));
  tracker.setKind(EntitiesTransformTracker::kTranslation);
  tracker.setPlane(start->plane);
  tracker.SetStep(0, base);

  // A typed distance goes the way that the cursor shows.
  const auto alongCursor = [&](const OdString& text) -> std::optional<OdGePoint3d> {
    const std::optional<double> distance = base::parseLeadingNumber(text.c_str());
    const OdGePoint3d towards = tracker.secondPoint();
    if (!distance || towards.isEqualTo(base)) return std::nullopt;
    return base + (towards - base).normal() * *distance;
  };
  const OdGePoint3d destination =
      askOffBase(input, u"strCmdMoveEntities_GetDestinationPnt", base, tracker, alongCursor);
  return OdGeMatrix3d::translation(destination - base);
}

OdGeMatrix3d KyBaseUtilitiesCommand::GetVerticalMoveTransform(OdEdCommandContext* context,
                                                              const OdDbObjectIdArray& ids) {
  const cadhost::UtilitiesInput input(context);
  if (ids.isEmpty() || !input.document) return OdGeMatrix3d::kIdentity;

  // The current elevation is the first entity's, and an absolute one is offered only when all share it; when some
  // entity has none, it is 0 and only a lift is offered. An entity of no module has none: its sentinel must never
  // reach the host or the answer.
  std::optional<double> first;
  bool everyOneHasOne = true;
  bool shared = true;
  for (const OdDbObjectId& id : ids) {
    const OdDbObjectPtr object = id.openObject();
    if (!object) continue;
    const double z = ObjectZCoord(object);
    if (z == NO_ELEVATION) {
      everyOneHasOne = false;
      break;
    }
    if (!first) {
      first = z;
    } else if (std::abs(z - *first) > KyThresholds::Micron) {
      shared = false;
    }
  }
  const bool known = everyOneHasOne && first;
  const bool offersAbsolute = known && shared;
  const double current = known ? *first : 0.0;

  const KyRecordPtr<KyVerticalMoveEntitiesParamDataList> request(
      KyVerticalMoveEntitiesParamDataList::AllocStructure(0));
  request->InitVersionAndSize();
  request->data.offersAbsoluteValue = offersAbsolute;
  request->data.isAbsoluteValue = offersAbsolute;
  request->data.currentElevation = current;
  request->data.value = 0.0;
  // The host fills the record in place, and may have relabelled it or changed its sizes.
  if (input.document->CommandController().GetDialogCommandParameters(request.get()) != DialogResult::Ok ||
      !KyVerticalMoveEntitiesParamDataList::cast(request.get())) {
    return OdGeMatrix3d::kIdentity;
  }
  const double value = request->data.value;
  const double lift = request->data.isAbsoluteValue ? value - current : value;
  if (!std::isfinite(lift) || lift == 0.0) return OdGeMatrix3d::kIdentity;
  return OdGeMatrix3d::translation({0.0, 0.0, lift});
}

OdGeMatrix3d KyBaseUtilitiesCommand::GetRotateTransform(OdEdCommandContext* context, const OdDbObjectIdArray& ids) {
  const cadhost::UtilitiesInput input(context);
  const std::optional<Start> start = askStart(input, u"strCmdRotateEntities_GetBasePnt");
  if (!start) return OdGeMatrix3d::kIdentity;
  const OdGePoint3d& base = start->point;
  const OdGeVector3d n = start->plane.normal();
  EntitiesTransformTracker tracker(ids, &input.database, DimensionStyleId(&input.database));
  tracker.setKind(EntitiesTransformTracker::kRotation);
  tracker.setPlane(start->plane);
  tracker.SetStep(0, base);

  const OdGePoint3d reference = askOffBase(input, u"strCmdRotateEntities_GetPntOnRotationAxis", base, tracker);
  tracker.SetStep(1, reference);

  for (;;) {
    double angle = 0.0;
    input.io.setLastPoint(base);
    try {
      const OdGePoint3d point = onPlane(
          start->plane, input.io.getPoint(cadhost::localized(u"strCmdRotateEntities_GetAngle"), kSecondPointOptions,
                                          nullptr, KyObjectsCommand::CANCEL_KEYWORD, &tracker));
      if (!point.isEqualTo(base)) angle = (reference - base).angleTo(point - base, n);
    } catch (const OdEdOtherInput& text) {
      angle = typedTurn(text.string(), tracker.RotationAngle());
    }
    if (angle > 0.0 && angle < kTwoPi) return OdGeMatrix3d::rotation(angle, n, base);
  }
}

OdGeMatrix3d KyBaseUtilitiesCommand::GetMirrorTransform(OdEdCommandContext* context, const OdDbObjectIdArray& ids) {
  const cadhost::UtilitiesInput input(context);
  const std::optional<Start> start = askStart(input, u"strCmdMirrorEntities_GetStartPntOnSpecularLine");
  if (!start) return OdGeMatrix3d::kIdentity;
  const OdGePoint3d& first = start->point;
  EntitiesTransformTracker tracker(ids, &input.database, DimensionStyleId(&input.database));
  tracker.setKind(EntitiesTransformTracker::kMirroring);
  tracker.setPlane(start->plane);
  tracker.SetStep(0, first);

  askOffBase(input, u"strCmdMirrorEntities_GetEndPntOnSpecularLine", first, tracker);
  // The line as the preview showed it: the tracker has seen every cursor point and every typed one.
  const OdGeVector3d normal = (tracker.secondPoint() - first).crossProduct(start->plane.normal());
  if (normal.isZeroLength()) return OdGeMatrix3d::kIdentity;
  return OdGeMatrix3d::mirroring(OdGePlane(first, normal.normal()));
}
