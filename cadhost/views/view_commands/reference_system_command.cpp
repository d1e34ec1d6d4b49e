#include <base/numbers.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/service/service.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/view.h>
#include <cadhost/views/view_commands.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/editor/user_io.h>
#include <drawkit/graphics/view.h>

#include <cmath>
#include <optional>

#include "cadhost/views/view_commands/ref_sys_trackers.h"
#include "cadhost/views/view_commands/view_of_viewport.h"

namespace {

constexpr char16_t kKeywords[] = u"Global ThreePoints Face Plane Zaxis";
enum Keyword { kGlobal, kThreePoints, kFace, kPlane, kZaxis };

constexpr char16_t kGuideLineTypeName[] = u"KyZAMBaseDashedLine";
constexpr char16_t kDimensionStyleName[] = u"KyZAMBaseDimStyle0Name";
// Neither snapped to the grid nor to objects, digits open a typed height, and the editor shows no distance of its own.
constexpr OdEd::Options kZAxisPointOptions = 0x4440;

// The view of the action was destroyed while a point was asked.
struct ViewGone {};

// What every action works on: the drawing, and the view that was active when the action began.
class Action {
 public:
  Action(OdDbCommandContext& context, OdDbUserIO& io)
      : io_(io), database_(KyDbDatabase::cast(context.database()).get()) {
    document_ = database_ ? database_->document() : nullptr;
    if (document_) view_ = document_->viewsManager().GetKyView(database_->activeViewportId());
  }

  KyDbDatabase* database() const { return database_; }
  KyView* view() const { return view_; }
  OdDbUserIO& io() const { return io_; }
  ViewType viewType() const { return view_->ViewType(); }
  OdDbObjectId viewportId() const { return view_->viewportId(); }

  void refuse(const char16_t* key) const {
    g_KyZAMBaseService.kyShowMessageBox(kyLocalized(key), kyLocalized(u"strCommandExecute_Caption"),
                                        MessageBoxButtons::Ok, MessageBoxIcon::Error);
  }
  void start() const { document_->CommandController().editorObject().ClearSelection(true); }

  // The working plane as it is now; the world's without a view on the screen.
  KyUcs initialSystem() const {
    const OdGsView* gsView = view_->gsView();
    return gsView ? KyUcs::of(gsView->clientViewInfo().viewportObjectId) : KyUcs{};
  }

  void checkView() const {
    if (!document_->viewsManager().contains(view_)) throw ViewGone();
  }
  bool answeredInView() const {
    checkView();
    return document_->viewsManager().GetKyView(database_->activeViewportId()) == view_;
  }
  // Asks until the answer comes from the action's view.
  OdGePoint3d pick(const char16_t* prompt, OdEd::Options options, OdEdPointTracker* tracker) const {
    for (;;) {
      const OdGePoint3d point = io_.getPoint(kyLocalized(prompt), options, nullptr, {}, tracker);
      if (answeredInView()) return point;
    }
  }

  void setUcs(const KyUcs& ucs) const {
    checkView();
    view_->SetUCS(ucs);
  }

  OdSmartPtr<KyBaseLevelObject> openCurrentLevel() const {
    return database_->kyGetCurrentLevelId().openAs<KyBaseLevelObject>(OdDb::kForWrite);
  }

 private:
  OdDbUserIO& io_;
  KyDbDatabase* database_;
  KyDocument* document_ = nullptr;
  KyView* view_ = nullptr;
};

void setGlobal(const Action& action) {
  if (!action.view() || action.viewType() == ViewType::Section) return action.refuse(u"strCmdUCSGlobalInvalidView");
  action.start();
  KyUcs ucs;
  if (action.viewType() == ViewType::Level) {
    if (const auto level = action.openCurrentLevel()) {
      level->setUCSOriginZOffset(0.0);
      ucs.origin.z = level->elevation();
    }
  }
  action.setUcs(ucs);
}

void setByThreePoints(const Action& action) {
  if (!action.view() || action.viewType() != ViewType::View3D)
    return action.refuse(u"strCmdUCSByThreePointInvalidView");
  action.start();
  KyUcs ucs = action.initialSystem();
  RefSysThreePntsTracker tracker(action.database());
  tracker.initialize(action.viewportId(), ucs.origin, ucs.xAxis, ucs.yAxis,
                     action.database()->kyGetLineTypeIdByName(kGuideLineTypeName));
  try {
    ucs.origin = action.pick(u"strCmdRefSysByThreePoints_GetOrigin", 0, &tracker);
    tracker.setOrigin(ucs.origin);
    while (!tracker.updateXAxis(
        action.pick(u"strCmdRefSysByThreePoints_GetPntOnPositiveXaxis", OdEd::kThrowEmptyInput, &tracker), true)) {
    }
    ucs.xAxis = tracker.xAxis();
    ucs.yAxis = tracker.yAxis();
    while (!tracker.updateYAxis(
        action.pick(u"strCmdRefSysByThreePoints_GetPntOnPositiveYaxis", OdEd::kThrowEmptyInput, &tracker))) {
    }
    ucs.xAxis = tracker.xAxis();
    ucs.yAxis = tracker.yAxis();
  } catch (const OdEdEmptyInput&) {
    // Enter keeps what has been built so far.
  }
  action.setUcs(ucs);
}

void setByPlane(const Action& action) {
  if (!action.view() || action.viewType() == ViewType::Section) return action.refuse(u"strCmdUCSByPlaneInvalidView");
  action.start();
  const bool levelView = action.viewType() == ViewType::Level;
  KyUcs ucs = action.initialSystem();
  RefSysThreePntsTracker tracker(action.database());
  tracker.initialize(action.viewportId(), ucs.origin, ucs.xAxis, ucs.yAxis,
                     action.database()->kyGetLineTypeIdByName(kGuideLineTypeName));
  try {
    ucs.origin = action.pick(u"strCmdRefSysByPlane_GetOrigin", 0, &tracker);
    tracker.setOrigin(ucs.origin);
    for (;;) {
      OdGePoint3d point = action.io().getPoint(kyLocalized(u"strCmdRefSysByPlane_GetPntOnPositiveXaxis"),
                                               OdEd::kThrowEmptyInput, nullptr, {}, &tracker);
      // A level view's plane is level with its origin.
      if (levelView) point.z = ucs.origin.z;
      if (action.answeredInView() && tracker.updateXAxis(point, true)) break;
    }
    ucs.xAxis = tracker.xAxis();
    ucs.yAxis = tracker.yAxis();
  } catch (const OdEdEmptyInput&) {
    // Enter keeps what has been built so far.
  }
  if (levelView) {
    // The level learns how far the plane lies above it. It is closed before the plane is set, since its change resets
    // the level view's plane.
    if (const auto level = action.openCurrentLevel()) level->setUCSOriginZOffset(ucs.origin.z - level->elevation());
  }
  action.setUcs(ucs);
}

// A typed height above the origin, with a decimal point whatever the locale; nothing for 0 and for what is no number.
std::optional<double> typedHeight(const OdString& text) {
  const std::optional<double> height = base::parseLeadingNumber(text);
  if (!height || *height == 0.0) return std::nullopt;
  return height;
}

void moveAlongZAxis(const Action& action) {
  if (!action.view() || action.viewType() != ViewType::View3D) return action.refuse(u"strCmdUCSByZAxisInvalidView");
  KyUcs ucs = action.initialSystem();
  if (!ucs.normal().isParallelTo(OdGeVector3d::kZAxis)) return action.refuse(u"strCmdUCSByZAxisInvalidUCS");
  action.start();
  RefSysNormalTracker tracker(action.database(), action.database()->kyGetDimStyleIdByName(kDimensionStyleName));
  tracker.initialize(action.viewportId(), ucs.origin, ucs.xAxis, ucs.yAxis,
                     action.database()->kyGetLineTypeIdByName(kGuideLineTypeName));
  try {
    ucs.origin = action.pick(u"strCmdRefSysByZaxis_GetOrigin", 0, &tracker);
    tracker.setOrigin(ucs.origin);
    OdGePoint3d candidate = ucs.origin;
    for (;;) {
      action.io().setLastPoint(ucs.origin);
      try {
        candidate = tracker.projectOnZAxis(action.io().getPoint(kyLocalized(u"strCmdRefSysByZaxis_GetPntOnZaxis"),
                                                                kZAxisPointOptions, nullptr, {}, &tracker));
      } catch (const OdEdOtherInput& typed) {
        if (const std::optional<double> height = typedHeight(typed.string()))
          candidate = ucs.origin + OdGeVector3d::kZAxis * *height;
      }
      if (action.answeredInView() && candidate.distanceTo(ucs.origin) > KyThresholds::Micron) break;
    }
    ucs.origin = candidate;
  } catch (const OdEdEmptyInput&) {
    // Enter keeps the origin that was picked.
  }
  action.setUcs(ucs);
}

}  // namespace

void KyBaseReferenceSystemCommand::execute(OdEdCommandContext* context) {
  auto* dbContext = dynamic_cast<OdDbCommandContext*>(context);
  if (!dbContext) throw OdError(OdResult::kNotThatKindOfClass);
  auto* io = dynamic_cast<OdDbUserIO*>(dbContext->userIO());
  if (!io) throw OdError(OdResult::kNotThatKindOfClass);

  const int keyword = io->getKeyword({}, kKeywords, OdEdUserIO::kNoDefaultKeyword, 0, nullptr);
  try {
    const Action action(*dbContext, *io);
    switch (keyword) {
      case kGlobal: setGlobal(action); break;
      case kThreePoints: setByThreePoints(action); break;
      case kPlane: setByPlane(action); break;
      case kZaxis: moveAlongZAxis(action); break;
      default: break;  // "Face" is offered, but does nothing.
    }
  } catch (const ViewGone&) {
    // Nothing changes in a view that is no more.
  } catch (const OdEdCancel&) {
    // Esc, and typed text where a point was asked, leave the plane as it was.
  }
  io->putString({});
}
