// The interactive drawing of duct chains: a first point, then next points, each becoming a vertex, until the chain is
// finished; then the next chain, until the user ends the command.

#include <cadhost/api/command_records.h>
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/commands/zoom.h>
#include <cadhost/document/document.h>
#include <cadhost/network/network_manager.h>
#include <cadhost/pipe_commands/constraints_track_manager.h>
#include <cadhost/pipe_commands/network_elements_commands.h>
#include <cadhost/pipe_commands/pipe_chain_tracker.h>
#include <cadhost/views/ucs.h>
#include <cadhost/views/vertical_tracking_manager.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/app_objects/app_object.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/records/view_records.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "cadhost/pipe_commands/chain_building.h"
#include "cadhost/pipe_commands/pipe_actions.h"
#include "cadhost/pipe_commands/working_plane.h"

using namespace cadhost::pipes;

namespace {

constexpr OdEd::Options kFirstPointInput = 0;
constexpr OdEd::Options kNextPointInput = 0x4480;
constexpr double kLevelsViewHalfSize = 2.0;  // metres around the point, when the levels view follows
constexpr double kHalfTurn = 3.14159265358979323846;

OdString localized(const OdString& key) { return cadhostModule::Instance()->kyGetLocalizedString(key); }

/// A point or what else the user answered.
struct Answer {
  enum class Kind { Point, Keyword, Text, Empty, Cancel };
  // An answer that nothing fills in counts as a cancel.
  Kind kind = Kind::Cancel;
  // Meaningful for Kind::Point alone.
  OdGePoint3d point;
  OdString text;  ///< The keyword or the typed text.
};

}  // namespace

// While a chain is drawn, its last point (index n - 1) is a trailing one that stands for the
// segment not yet accepted, and the point before it (n - 2) is the last fixed one. With four
// points, 0 to 2 are fixed and 3 trails. The methods count from the end by this rule, so code that
// adds or removes points must leave one trailing point behind.
class KyBaseNetworkElementsCommands::PipeChainsDrawing {
 public:
  PipeChainsDrawing(KyBaseNetworkElementsCommands& command, KyBaseNetworkManager& manager);
  ~PipeChainsDrawing();
  // Not copyable: the action updater holds `this`, and the destructor clears that updater.
  PipeChainsDrawing(const PipeChainsDrawing&) = delete;
  PipeChainsDrawing& operator=(const PipeChainsDrawing&) = delete;

  void run();

 private:
  // FirstPoint and NextPoint ask the user, ChainEnd puts the current chain away, and End leaves
  // the loop in run().
  enum class State { FirstPoint, NextPoint, ChainEnd, End };
  /// What a keyword at the next-point prompt leads to; nothing to ask again.
  using Step = std::optional<State>;

  State firstPoint();
  State nextPoint();
  State chainEnd();
  void end();

  /// Asks with a new tracker, the chain's last fixed point as its base when a chain is being drawn.
  Answer ask(const OdString& promptKey, OdEd::Options input, KyConstraintsPipeChainTrackManager& constraints);
  KyConstraintsPipeChainTrackManager makeConstraints(bool enabled) const;
  /// Nothing when the point is to be asked again, else where drawing goes on. The point is tracked with the
  /// constraints of the prompt that it answers, so that it lands where the prompt's guides showed it.
  Step takeNextPoint(OdGePoint3d point, KyConstraintsPipeChainTrackManager& constraints);
  Step onKeyword(const OdString& keyword);
  /// The point that a typed distance gives along the last segment; none when it is refused.
  std::optional<OdGePoint3d> pointAtTypedDistance(const OdString& text) const;
  void deleteLastSegment();
  void verticalStep();
  /// Stands the working plane of the 3D view upright at the last fixed point, or lays it flat again.
  bool toggleVerticalTrackingForChain();
  void goToLevel(const OdString& keyword);
  /// Adds a vertical segment from the last fixed point to the elevation; gives its top, or the invalid point.
  OdGePoint3d appendVerticalSegment(double z);
  /// The frame that the placement takes when it hooks along its axis to an element at `point`.
  bool hookPlacementAlongAxis(const Axis2Placement3D& placement, const OdGePoint3d& point,
                              KyLevelRelativeAxis2Placement3D& hooked) const;
  bool overlapsFirstHookedChain(const KyConstraintsPipeChainTrackManager& constraints) const;

  void setDrawingChain(bool drawing);

  KyBaseNetworkElementsCommands& command_;
  KyBaseNetworkManager& manager_;
  KyDocument& document_;
  KyDbDatabase* database_;
  KyViewsManager& views_;
  // Borrowed from the command, like options_; the constructor refuses a null one.
  KyBasePipeChainEntityDataList* chainData_;
  KyBaseCreatePipeChainEntityCommandOptionsEntityData* options_;
  OdDbObjectId dimStyleId_;
  OdDbObjectId lineTypeId_;
  // Lives as long as the command, so vertical tracking left on at the end of one chain is still on
  // for the next; chainEnd() checks for that.
  KyVerticalTrackingManager verticalTracking_;

  // Null between chains. firstPoint() fills it, and a split replaces it with the continuation.
  KyBasePipeChainEntityPtr chain_;
  // The element that the start was hooked to, kept for the overlap check on the first segment;
  // null for a free start.
  OdDbObjectId firstHookedId_;
  // Set by the confirm and cancel keywords: chainEnd() then ends the command instead of starting
  // another chain.
  bool stop_ = false;
  // A one-shot request: nextPoint() reads and clears it before it prompts, so a step that wants
  // constraints must set it again.
  bool constraintsForNextPrompt_ = false;
};

KyBaseNetworkElementsCommands::PipeChainsDrawing::PipeChainsDrawing(KyBaseNetworkElementsCommands& command,
                                                                    KyBaseNetworkManager& manager)
    : command_(command),
      manager_(manager),
      document_(*command.document()),
      database_(command.database()),
      views_(document_.viewsManager()),
      chainData_(static_cast<KyBasePipeChainEntityDataList*>(command.parameters())),
      options_(nullptr),
      verticalTracking_(&views_) {
  auto* options = static_cast<KyBaseCreatePipeChainEntityCommandOptionsEntityDataList*>(command.options());
  // Has to come before options_ is filled and *database_ is used below.
  if (!chainData_ || !options || !database_) throw OdError(OdResult::kInvalidInput);
  options_ = options->LastStructHeadData();
  // chainEnd() and end() restore the view from the saved frames, so frames left from before this
  // command are dropped first.
  clearSavedUcs();
  // The menu is built once for the command; the updaters set in ask() then show or hide its
  // entries.
  buildPipeActions(command.ctxActionsManager(), *database_);
  dimStyleId_ = database_->kyGetDimStyleIdByName(u"KyZAMBaseDimStyle0Name");
  lineTypeId_ = database_->kyGetLineTypeIdByName(u"KyZAMBaseDashedLine");
}

// The updaters set by ask() capture `this`, so the last one has to go before the object does, also
// when an exception leaves run().
KyBaseNetworkElementsCommands::PipeChainsDrawing::~PipeChainsDrawing() { command_.setCtxActionsUpdater({}); }

// Each state function returns the state that follows it, so the order of the steps lies in their
// return values.
void KyBaseNetworkElementsCommands::PipeChainsDrawing::run() {
  State state = State::FirstPoint;
  while (state != State::End) {
    switch (state) {
      case State::FirstPoint: state = firstPoint(); break;
      case State::NextPoint: state = nextPoint(); break;
      case State::ChainEnd: state = chainEnd(); break;
      case State::End: break;
    }
  }
  end();
}

void KyBaseNetworkElementsCommands::PipeChainsDrawing::setDrawingChain(bool drawing) {
  options_->isDrawingChain = drawing;
  command_.NotifyOptions();
}

// Built anew for each prompt, because it takes the chain as it stands then; before the first point
// that chain is null.
KyConstraintsPipeChainTrackManager KyBaseNetworkElementsCommands::PipeChainsDrawing::makeConstraints(
    bool enabled) const {
  return {database_, &manager_, &views_, chainData_, chain_.get(), enabled};
}

// Shows one prompt and turns the way it ended into an Answer: a point is returned by the host,
// while a keyword, typed text, empty input and cancel arrive as exceptions. Exceptions of other
// types pass through to the caller.
Answer KyBaseNetworkElementsCommands::PipeChainsDrawing::ask(const OdString& promptKey, OdEd::Options input,
                                                             KyConstraintsPipeChainTrackManager& constraints) {
  // Two points are the least that have a last fixed one at n - 2.
  const bool drawing = chain_ && chain_->nr_points() >= 2;
  // A preview that the last prompt left on a turn that cannot be built is put back before the next one starts.
  if (drawing &&
      !KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(chain_, KyThresholds::zero_CmTol)) {
    resetChainTail(chain_.get(), database_, views_);
  }
  // With five points the base is index 3; with two it is the start, index 0. Before a chain
  // exists, the user's last point serves instead.
  const OdGePoint3d base =
      drawing ? chain_->getPointAt(chain_->nr_points() - 2).absoluteLocation() : command_.userIO()->getLastPoint();
  // Created after the tail was put right, and alive until the prompt returns, since the prompt is
  // given a pointer to it.
  KyBasePipeChainEntityTracker tracker(chainData_, chain_.get(), database_, manager_, views_, verticalTracking_,
                                       constraints, base, dimStyleId_, lineTypeId_, adjustPointToWorkingPlane);
  if (drawing) {
    // This updater dereferences chain_, so it is installed just for prompts with a chain; the
    // other branch installs one that does not touch it.
    command_.setCtxActionsUpdater(
        [this] { updatePipeActions(command_.ctxActionsManager(), document_, verticalTracking_, *chain_); });
    // The next first-point prompt takes its base from getLastPoint(), so the host is told the last
    // fixed point here.
    command_.userIO()->setLastPoint(base);
  } else {
    command_.setCtxActionsUpdater([this] { hidePipeActions(command_.ctxActionsManager()); });
  }
  Answer answer;
  try {
    answer.point = command_.getPointWithCmdCtxActions(localized(promptKey), input, nullptr, &tracker, {}, true, true);
    answer.kind = Answer::Kind::Point;
  } catch (const OdEdKeyword& keyword) {
    answer.kind = Answer::Kind::Keyword;
    answer.text = keyword.keyword();
  } catch (const OdEdOtherInput& text) {
    answer.kind = Answer::Kind::Text;
    answer.text = text.string();
  } catch (const OdEdEmptyInput&) {
    answer.kind = Answer::Kind::Empty;
  } catch (const OdEdCancel&) {
    answer.kind = Answer::Kind::Cancel;
  }
  return answer;
}

// Starts a chain from one answer. A refused point returns FirstPoint, which resets the fields
// again and repeats the prompt; chain_ stays null until a start placement has been found.
KyBaseNetworkElementsCommands::PipeChainsDrawing::State KyBaseNetworkElementsCommands::PipeChainsDrawing::firstPoint() {
  setDrawingChain(false);
  chain_ = nullptr;
  firstHookedId_ = OdDbObjectId();

  KyConstraintsPipeChainTrackManager constraints = makeConstraints(false);
  const Answer answer = ask(u"strCmdCreatePipeChain_GetFirstPoint", kFirstPointInput, constraints);
  // A keyword other than confirm or cancel does not belong to this prompt. It is thrown on, so
  // that it leaves run() and reaches the code that called the command.
  if (answer.kind == Answer::Kind::Keyword && answer.text != KyObjectsCommand::CONFIRM_KEYWORD &&
      answer.text != KyObjectsCommand::CANCEL_KEYWORD) {
    throw OdEdKeyword(0, answer.text);
  }
  // Empty input, cancel, typed text and the two keywords let through above end the command here.
  if (answer.kind != Answer::Kind::Point) return State::End;

  OdGePoint3d point = answer.point;
  // Tracking has to come before the hookedElement() and hookedSegment() calls below, which tell
  // what this point was caught on.
  constraints.trackPoint(point);
  const auto& chainPart = chainData_->block<KyBasePipeChainEntityData>();
  const NetworkType type = chainData_->block<KyBaseNetworkElementEntityData>().networkType;
  // Without a component there is no section to size the search from, and the validity check is
  // skipped.
  if (const auto component = pipeComponentOf(database_, chainPart.componentKey)) {
    const double radius = KyNetworkElementUtilities::computeSearchExtentsSideForPipeChain(
        component->kySectionShape(), component->kySectionFirstDimension(), component->kySectionSecondDimension(), true);
    // The invalid vectors stand for a frame that does not exist yet: a single point has no
    // direction.
    if (!manager_.CheckPointIsValidForPipeChain(database_, point, OdGeVector3d::kInvalid, OdGeVector3d::kInvalid,
                                                OdGeVector3d::kInvalid, radius, OdDbObjectId(), type,
                                                chainPart.locationLine, KyThresholds::zero_CmTol)) {
      showWarning(u"strCmdCreatePipeChain_InconsistentNetworkElementDetect");
      return State::FirstPoint;
    }
  }
  point = adjustPointToWorkingPlane(point, views_, constraints, followPointWithUcs(views_));
  if (point == OdGePoint3d::kInvalid) return State::FirstPoint;
  KyLevelRelativeAxis2Placement3D start = makeStartPlacement(point, database_, views_);
  if (!start.isValid()) return State::FirstPoint;
  // A start on an existing chain takes its frame from that chain. If no frame can be found, the
  // plain start placement stays and firstHookedId_ remains null, which switches off the overlap
  // check later.
  if (constraints.hookedElement()) {
    KyLevelRelativeAxis2Placement3D hooked;
    if (placementFromHookedChain(constraints.hookedElement(), constraints.hookedSegment(), point, database_, hooked)) {
      start = hooked;
      firstHookedId_ = constraints.hookedElement();
    }
  }
  chain_ = makeStartedChain(manager_, chainData_, start);
  if (!chain_) return State::FirstPoint;
  // Set after the last return that could refuse the point, so the options do not report a chain
  // that was not started.
  setDrawingChain(true);
  stop_ = false;
  constraintsForNextPrompt_ = false;
  return State::NextPoint;
}

// Repeats the prompt until an answer gives a next state; an empty Step loops round to the next
// prompt.
KyBaseNetworkElementsCommands::PipeChainsDrawing::State KyBaseNetworkElementsCommands::PipeChainsDrawing::nextPoint() {
  for (;;) {
    // The flag is read, then cleared before the prompt, so that whatever the answer sets applies
    // to the following prompt and no further.
    KyConstraintsPipeChainTrackManager constraints = makeConstraints(constraintsForNextPrompt_);
    constraintsForNextPrompt_ = false;
    const Answer answer = ask(u"strCmdCreatePipeChain_GetNextPoint", kNextPointInput, constraints);
    switch (answer.kind) {
      case Answer::Kind::Point:
        if (const Step step = takeNextPoint(answer.point, constraints)) return *step;
        break;
      case Answer::Kind::Text:
        // A typed distance becomes a point and then passes the same checks as a picked one.
        if (const std::optional<OdGePoint3d> point = pointAtTypedDistance(answer.text)) {
          if (const Step step = takeNextPoint(*point, constraints)) return *step;
        }
        break;
      case Answer::Kind::Keyword:
        if (const Step step = onKeyword(answer.text)) return *step;
        break;
      case Answer::Kind::Empty:
      case Answer::Kind::Cancel:
        // Unlike the cancel keyword, these keep what has been drawn.
        command_.addPipeChainToModel(manager_, chain_.get(), true);
        // A chain that still has just its start and trailing point is not added by the call above,
        // so empty input right after the first point ends it with nothing stored.
        return State::ChainEnd;
    }
  }
}

// Takes a point through a fixed order: tracking, working plane, overlap, validation, then split or
// acceptance. Once validation has been tried, a refusal also resets the chain's tail, so that the
// next prompt does not start from the refused turn.
KyBaseNetworkElementsCommands::PipeChainsDrawing::Step KyBaseNetworkElementsCommands::PipeChainsDrawing::takeNextPoint(
    OdGePoint3d point, KyConstraintsPipeChainTrackManager& constraints) {
  if (!verticalTracking_.CheckTrackingView()) {
    showWarning(u"strCmdCreatePipeChain_NotAllowedVerticalTrackingView");
    return {};
  }
  constraints.trackPoint(point);
  bool hooked = false;
  // adjustPointToWorkingPlane() decides whether to call the callback, so `hooked` stays false when
  // it does not, even if the constraints found an element.
  point = adjustPointToWorkingPlane(point, views_, constraints,
                                    [&](const OdGePoint3d&) { hooked = !constraints.hookedElement().isNull(); });
  if (point == OdGePoint3d::kInvalid) return {};
  if (overlapsFirstHookedChain(constraints)) {
    showWarning(u"strCmdCreatePipeChain_PipeChainOverlapDetect");
    return {};
  }
  // `axes` points at this local, or is null when the three axes form no frame. Validation and
  // acceptance get the same pointer, so they judge and build the same turn.
  const PointAxes given{constraints.firstAxis(), constraints.secondAxis(), constraints.thirdAxis()};
  const PointAxes* axes = given.isFrame() ? &given : nullptr;
  bool split = false;
  if (!validateNextPoint(database_, manager_, chain_.get(), point, axes, hooked, split, KyThresholds::zero_CmTol)) {
    resetChainTail(chain_.get(), database_, views_);
    return {};
  }
  // A split stores the first part and goes on with a second chain that already reaches the point,
  // so acceptNextPoint() is not called for it.
  if (split) {
    KyBasePipeChainEntityPtr continuation = command_.finalizeCurrPipeChainAndMakeNewOne(manager_, chain_.get(), point);
    if (!continuation) {
      // The first part is in the drawing already: drawing it on would append it twice.
      return State::ChainEnd;
    }
    chain_ = continuation;
  } else if (!acceptNextPoint(manager_, chain_.get(), point, axes)) {
    resetChainTail(chain_.get(), database_, views_);
    return {};
  }
  // Drawing goes on after a free point if the option allows it. A point hooked to an element ends
  // the chain whatever the option says.
  if (!constraints.hookedElement() && options_->continueAfterFreePoint) return {};
  command_.addPipeChainToModel(manager_, chain_.get(), true);
  return State::ChainEnd;
}

// Catches a first segment that starts on a chain and comes back onto the same one. With more than
// one segment, or another element at its end, the answer is false without opening anything.
bool KyBaseNetworkElementsCommands::PipeChainsDrawing::overlapsFirstHookedChain(
    const KyConstraintsPipeChainTrackManager& constraints) const {
  if (!firstHookedId_ || firstHookedId_ != constraints.hookedElement() || chain_->nr_segments() != 1) return false;
  const OdSmartPtr<KyBasePipeChainEntity> first = firstHookedId_.openAs<KyBasePipeChainEntity>();
  KyNetworkElementUtilities::SegmentPairs pairs;
  return KyNetworkElementUtilities::checkCollisionBetween(first.get(), chain_.get(), pairs);
}

std::optional<OdGePoint3d> KyBaseNetworkElementsCommands::PipeChainsDrawing::pointAtTypedDistance(
    const OdString& text) const {
  const double distance = text.toDouble();
  const std::size_t segments = chain_->nr_segments();
  // The minimum itself is refused: if it is 0.1, then 0.1 fails and 0.11 passes. The test for no
  // segments comes first, since segments - 1 would wrap round at zero.
  if (segments == 0 ||
      manager_.MinimumPipeChainSegmentLength(chain_.get(), segments - 1, KyThresholds::zero_CmTol) >= distance) {
    showWarning(u"strCmdCreatePipeChain_InvalidDistance");
    return std::nullopt;
  }
  // The last segment runs from the last fixed point to the trailing one, so it gives the direction
  // of the preview.
  const OdGeLineSeg3d last = chain_->segmentAt(segments - 1);
  const OdGeVector3d along = last.endPoint() - last.startPoint();
  // Ends within a millimetre of each other give no reliable direction; this refusal shows no
  // warning.
  if (along.length() <= KyThresholds::Mm) return std::nullopt;
  // From (1, 2, 0) towards (4, 6, 0) the unit direction is (0.6, 0.8, 0), so a distance of 10
  // gives (7, 10, 0).
  return last.startPoint() + along.normal() * distance;
}

KyBaseNetworkElementsCommands::PipeChainsDrawing::Step KyBaseNetworkElementsCommands::PipeChainsDrawing::onKeyword(
    const OdString& keyword) {
  if (keyword == KyObjectsCommand::VERTICAL_TRACKING_KEYWORD) {
    verticalStep();
    return {};
  }
  if (keyword == KyBaseNetworkElementsCommands::ENDCHAIN_PIPE_KEYWORD) {
    command_.addPipeChainToModel(manager_, chain_.get(), true);
    return State::ChainEnd;
  }
  if (keyword == KyBaseNetworkElementsCommands::DEL_LASTSEGMENT_PIPE_KEYWORD) {
    deleteLastSegment();
    return {};
  }
  // Level keywords are this text followed by a number, so a substring test picks out the family
  // and goToLevel() finds the exact level.
  if (std::u16string_view(keyword).find(KyBaseNetworkElementsCommands::GOTOLEVEL_KEYWORD) !=
      std::u16string_view::npos) {
    goToLevel(keyword);
    return {};
  }
  if (keyword == KyObjectsCommand::CONFIRM_KEYWORD) {
    command_.addPipeChainToModel(manager_, chain_.get(), true);
    stop_ = true;
    return State::ChainEnd;
  }
  if (keyword == KyObjectsCommand::CANCEL_KEYWORD) {
    // Nothing is added here: chainEnd() drops the chain. Chains finished earlier, and the first
    // part of a split, stay in the drawing.
    stop_ = true;
    return State::ChainEnd;
  }
  // An unknown keyword changes nothing, and the prompt is repeated.
  return {};
}

// Removes the trailing point, so that the former last fixed point becomes the trailing one. With n
// = 4, point 3 goes, point 2 trails and point 1 is the last fixed one. The indices below still use
// the old n, hence n - 3 for the last fixed point and n - 2 for the trailing one.
void KyBaseNetworkElementsCommands::PipeChainsDrawing::deleteLastSegment() {
  // With only the start and the trailing point there is no segment to take back.
  const std::size_t n = chain_->nr_points();
  if (n < 3) return;
  chain_->removePointAt(n - 1);
  KyView* view = views_.ActiveKyView();
  if (!view) return;
  KyUcs ucs;
  view->GetUCS(ucs.origin, ucs.xAxis, ucs.yAxis);
  const OdGeVector3d normal = ucs.normal();
  const KyLevelRelativeAxis2Placement3D before = chain_->getPointAt(n - 3);
  // An axis perpendicular to the plane's normal lies in the working plane, so drawing can go on
  // without moving the plane.
  if (before.axis().isPerpendicularTo(normal, KyThresholds::zero_CmTol)) {
    // Point n - 4 is looked at from n = 5 up; for n = 3 the unsigned index would wrap round.
    // Constraints are asked for when that point lies more than a micron off the plane, so that the
    // chain came into the plane from outside it.
    constraintsForNextPrompt_ = n - 1 > 3 && [&] {
      OdGePoint3d onPlane;
      return ucs.plane().project(chain_->getPointAt(n - 4).absoluteLocation(), onPlane) &&
             onPlane.distanceTo(chain_->getPointAt(n - 4).absoluteLocation()) > KyThresholds::Micron;
    }();
    return;
  }
  // The segment taken back left the working plane: lay the plane through the point before it.
  const OdGePoint3d location = before.absoluteLocation();
  // In a section view the frame stays as it is; the chain's points are still reset below.
  if (view->ViewType() != ViewType::Section) {
    view->SetUCS(location, ucs.xAxis, ucs.yAxis);
    saveViewUcs(*view, {location, ucs.xAxis, ucs.yAxis});
    constraintsForNextPrompt_ = true;
  }
  const Axis2Placement3D frame(location, ucs.xAxis, ucs.yAxis, normal, true, KyThresholds::zero_MicronTol);
  // Both points get the plane's frame, and the trailing one is put 2 cm along its x axis, so that
  // the last segment has a length and a direction.
  chain_->updatePointAt(n - 3, KyLevelRelativeAxis2Placement3D::onOwningLevel(database_, frame));
  chain_->updatePointAt(n - 2, KyLevelRelativeAxis2Placement3D::onOwningLevel(
                                   database_, frame.movedTo(location + ucs.xAxis * (2.0 * KyThresholds::Cm))));
}

// What a vertical step means depends on the view: a 3D view turns its working plane, a level view
// asks for an elevation and adds a segment, and other views do nothing.
void KyBaseNetworkElementsCommands::PipeChainsDrawing::verticalStep() {
  KyView* view = views_.ActiveKyView();
  if (view && view->ViewType() == ViewType::View3D) {
    if (toggleVerticalTrackingForChain()) constraintsForNextPrompt_ = true;
    return;
  }
  if (!view || view->ViewType() != ViewType::Level) return;
  const KyRecordPtr<KyVerticalMoveEntitiesParamDataList> request(
      KyVerticalMoveEntitiesParamDataList::AllocStructure(0));
  request->InitVersionAndSize();
  const double current = chain_->getPointAt(chain_->nr_points() - 2).absoluteLocation().z;
  request->data.offersAbsoluteValue = true;
  request->data.isAbsoluteValue = true;
  request->data.currentElevation = current;
  request->data.value = 0.0;
  // The host fills the record in place, and may have relabelled it or changed its sizes.
  if (document_.CommandController().GetDialogCommandParameters(request.get()) != DialogResult::Ok ||
      !KyVerticalMoveEntitiesParamDataList::cast(request.get())) {
    // The chain has not been touched yet, so a declined dialog or a record that no longer passes
    // the cast leaves it as it was.
    return;
  }
  // From a current elevation of 3.0, a value of 1.5 means 1.5 when absolute and 4.5 when relative.
  const double z = request->data.isAbsoluteValue ? request->data.value : request->data.value + current;
  const OdGePoint3d top = appendVerticalSegment(z);
  if (top == OdGePoint3d::kInvalid) return;
  // The plane moves to the new height, so that the next points are drawn there and not at the old
  // elevation.
  view->SetUCS(top, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  saveViewUcs(*view, {top, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis});
  constraintsForNextPrompt_ = true;
}

// True means that tracking was toggled, not that it is now on; verticalStep() asks for constraints
// either way.
bool KyBaseNetworkElementsCommands::PipeChainsDrawing::toggleVerticalTrackingForChain() {
  const std::size_t n = chain_->nr_points();
  if (n < 2) return false;
  const auto saveActiveUcs = [this] {
    KyView* view = views_.ActiveKyView();
    if (!view || view->ViewType() == ViewType::Section) return;
    KyUcs ucs;
    view->GetUCS(ucs.origin, ucs.xAxis, ucs.yAxis);
    saveViewUcs(*view, ucs);
  };
  const bool switchingOn = !verticalTracking_.IsVerticalTrackingOn();
  // The frame is saved before tracking goes on and, at the end of the method, after it has gone
  // off, so that the upright frame is not what gets saved.
  if (switchingOn) saveActiveUcs();

  OdGeVector3d direction = OdGeVector3d::kZero;
  if (switchingOn) {
    // With no fixed segment yet, the start may still take its frame from an element found along
    // its axis. This has to happen before the direction is read below.
    if (n == 2) {
      KyLevelRelativeAxis2Placement3D first = chain_->getPointAt(0);
      const OdGePoint3d trailing = chain_->getPointAt(1).absoluteLocation();
      KyLevelRelativeAxis2Placement3D hooked;
      if (hookPlacementAlongAxis(first.absolutePlacement(), trailing, hooked)) {
        // The trailing point keeps its distance from the start, but at least 1 cm: 4 mm becomes 1
        // cm, 3 m stays 3 m.
        const double reach = std::max(KyThresholds::Cm, first.absoluteLocation().distanceTo(trailing));
        chain_->updatePointAt(0, hooked);
        chain_->updatePointAt(
            1, KyLevelRelativeAxis2Placement3D::onOwningLevel(
                   database_, hooked.absolutePlacement().movedTo(hooked.absoluteLocation() + hooked.axis() * reach)));
      }
    }
    // The segment that ends at the last fixed point has its direction stored at its beginning, n -
    // 3; with two points the start's own axis serves. Switching off passes a zero vector.
    direction = chain_->getPointAt(n > 2 ? n - 3 : 0).axis();
  }
  // Read after the hook above, which with two points rewrites this same point.
  const KyLevelRelativeAxis2Placement3D fixed = chain_->getPointAt(n - 2);
  verticalTracking_.ToggleVerticalTracking(fixed.absoluteLocation(), direction);

  if (n > 2) {
    const KyLevelRelativeAxis2Placement3D before = chain_->getPointAt(n - 3);
    const OdGeVector3d axis = before.axis();
    const OdGeVector3d reference = before.refDirection();
    const OdGePoint3d location = fixed.absoluteLocation();
    std::optional<Axis2Placement3D> frame;
    if (verticalTracking_.IsVerticalTrackingOn()) {
      // Upright, the last fixed point takes over the frame of the segment that arrives there. Axes
      // that are not square to each other leave the points unchanged.
      if (axis.isPerpendicularTo(reference, KyThresholds::zero_MicronTol)) {
        frame = Axis2Placement3D(location, axis, reference, axis.crossProduct(reference).normal(), true,
                                 KyThresholds::zero_MicronTol);
      }
    } else if (const KyView* view = views_.ActiveKyView()) {
      KyUcs ucs;
      view->GetUCS(ucs.origin, ucs.xAxis, ucs.yAxis);
      const OdGeVector3d normal = ucs.normal();
      // The plane's own axes are the fallback, kept when the segment before stands straight up
      // from the plane and so has no heading in it.
      OdGeVector3d d = ucs.xAxis;
      OdGeVector3d e = ucs.yAxis;
      OdGePoint3d ahead;
      // The axis is flattened onto the plane: (0.6, 0, 0.8) over a horizontal plane gives (0.6, 0,
      // 0), normalised to (1, 0, 0).
      if (!axis.isParallelTo(normal) && OdGePlane(location, normal).project(location + axis, ahead) &&
          ahead.distanceTo(location) > KyThresholds::Mm) {
        d = (ahead - location).normal();
      }
      // Carries over the arriving segment's orientation where possible: by its reference direction
      // if that lies in the plane, else from its cross direction if that one does.
      if (reference.isPerpendicularTo(normal)) {
        e = reference;
      } else if (before.crossDirection().isPerpendicularTo(normal)) {
        e = before.crossDirection().crossProduct(d);
      }
      // These sources can combine into axes that are not square; then no frame is set and the
      // points stay.
      if (d.isPerpendicularTo(e)) {
        frame = Axis2Placement3D(location, d, e, d.crossProduct(e).normal(), true, KyThresholds::zero_MicronTol);
      }
    }
    if (frame) {
      chain_->updatePointAt(n - 2, KyLevelRelativeAxis2Placement3D::onOwningLevel(database_, *frame));
      chain_->updatePointAt(n - 1, KyLevelRelativeAxis2Placement3D::onOwningLevel(
                                       database_, frame->movedTo(location + frame->axis() * (2.0 * KyThresholds::Cm))));
    }
  }
  if (!verticalTracking_.IsVerticalTrackingOn()) saveActiveUcs();
  return true;
}

// Finds the level by rebuilding the levels' keywords and comparing, so it depends on
// goToLevelKeyword() giving the same text as when the menu was built.
void KyBaseNetworkElementsCommands::PipeChainsDrawing::goToLevel(const OdString& keyword) {
  OdSmartPtr<KyBaseLevelObject> level;
  for (const OdDbObjectId& levelId : database_->kyGetSortedLevelIds(true)) {
    if (goToLevelKeyword(levelId) == keyword) {
      level = levelId.openAs<KyBaseLevelObject>();
      break;
    }
  }
  if (!level || chain_->nr_points() < 2) return;
  // The id is copied so that the level object can be released before the current level is changed.
  const OdDbObjectId levelId = level->objectId();
  const OdGePoint3d top = appendVerticalSegment(level->ucsOriginZcoord());
  level = nullptr;
  if (top == OdGePoint3d::kInvalid) return;
  KyView* view = views_.ActiveKyView();
  if (view && view->ViewType() != ViewType::Section) {
    view->SetUCS(top, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    saveViewUcs(*view, {top, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis});
  }
  constraintsForNextPrompt_ = true;
  // When the level is already current, the segment has been added and the rest, with its
  // notification, is skipped.
  if (levelId == database_->kyGetCurrentLevelId()) return;
  database_->kySetCurrentLevelId(levelId);
  if (const KyView* levels = views_.LevelsView()) {
    KyUcs ucs;
    levels->GetUCS(ucs.origin, ucs.xAxis, ucs.yAxis);
    OdGePoint3d onPlane;
    if (ucs.plane().project(top, onPlane)) {
      // With axes along x and y and the point at (10, 5), the window runs from (8, 3) to (12, 7),
      // a square of 4 m.
      const OdGeVector3d half = (ucs.xAxis + ucs.yAxis) * kLevelsViewHalfSize;
      zoomViewportToExtents(levels->viewportId(), onPlane - half, onPlane + half);
    }
  }
  command_.NotifyParameters();
}

bool KyBaseNetworkElementsCommands::PipeChainsDrawing::hookPlacementAlongAxis(
    const Axis2Placement3D& placement, const OdGePoint3d& point, KyLevelRelativeAxis2Placement3D& hooked) const {
  // Copied because the search below hands back in it the place where the element was met. Without
  // an element the search for a placement is not tried, and `hooked` keeps its value.
  OdGePoint3d hookPoint = point;
  std::size_t segment = KyConstraintsPipeChainTrackManager::kNoSegment;
  const OdDbObjectId id = manager_.HookPipeChainPointToConsistentNetworkElementAlongDir(
      database_, placement.location(), placement.axis(), placement.refDirection(), placement.crossDirection(),
      KyNetworkElementUtilities::computeSearchExtentsSideForPipeChain(chain_.get(), true), OdDbObjectId(),
      chain_->networkType(), chain_->locationLine(), chain_->sectionShape(), chain_->sectionFirstDimension(),
      chain_->sectionSecondDimension(), hookPoint, segment, KyThresholds::zero_CmTol);
  return id && placementFromHookedChain(id, segment, hookPoint, database_, hooked);
}

// Turns the trailing point into a fixed one at height z and adds a new trailing point. With three
// points, index 1 gets the vertical frame, index 2 moves to the top and becomes the last fixed
// point, and index 3 is appended. A refused elevation leaves the chain as it was.
OdGePoint3d KyBaseNetworkElementsCommands::PipeChainsDrawing::appendVerticalSegment(double z) {
  const std::size_t n = chain_->nr_points();
  if (n < 2) return OdGePoint3d::kInvalid;
  const OdGePoint3d last = chain_->getPointAt(n - 2).absoluteLocation();
  // Written as a negated "greater than", so that a NaN elevation is refused as well; a step of
  // exactly the minimum length is refused too.
  if (!(std::abs(last.z - z) >
        manager_.MinimumPipeChainSegmentLength(chain_.get(), chain_->nr_segments() - 1, KyThresholds::zero_CmTol))) {
    showWarning(u"strCmdCreatePipeChain_InvalidDistance");
    return OdGePoint3d::kInvalid;
  }
  const OdGePoint3d top(last.x, last.y, z);
  // Up when the step rises above the last fixed point, whatever the frame it had.
  const OdGeVector3d up = z > last.z ? OdGeVector3d::kZAxis : -OdGeVector3d::kZAxis;
  const auto turnedUp = [&up](const Axis2Placement3D& frame) {
    if (frame.axis().isCodirectionalTo(up, KyThresholds::zero_MicronTol)) return frame;
    Axis2Placement3D turned = frame;
    // An axis that points the opposite way is turned by half a turn about the reference direction,
    // which itself stays put: (0, 0, -1) becomes (0, 0, 1). Other axes go through the general
    // rotation below.
    if (frame.axis().isParallelTo(up, KyThresholds::zero_MicronTol)) {
      turned.transformBy(OdGeMatrix3d::rotation(kHalfTurn, frame.refDirection(), frame.location()));
    } else {
      turned.transformBy(KyNetworkElementUtilities::computePipeChainPlacementRotationMatrix(
          frame.location() + frame.axis(), frame.location() + up, frame.location(), frame.crossDirection()));
    }
    return turned;
  };
  KyLevelRelativeAxis2Placement3D fixed = chain_->getPointAt(n - 2);
  // The vertical segment continues the one before, so its frame is made from that segment's frame
  // and not from the fixed point's own.
  if (n > 2) {
    const Axis2Placement3D before = chain_->getPointAt(n - 3).absolutePlacement();
    fixed.setRelativePlacement(turnedUp(before).movedTo(fixed.relativeLocation()));
  } else {
    // A chain without a fixed segment first tries the frame of an element met along the start's
    // axis, then turns the result upright; the start's location is kept in both steps.
    KyLevelRelativeAxis2Placement3D hooked;
    if (hookPlacementAlongAxis(fixed.absolutePlacement(), top, hooked)) {
      fixed.setRelativePlacement(hooked.relativePlacement().movedTo(fixed.relativeLocation()));
    }
    const Axis2Placement3D frame = turnedUp(fixed.absolutePlacement());
    fixed.setRelativePlacement(frame.movedTo(fixed.relativeLocation()));
  }
  chain_->updatePointAt(n - 2, fixed);
  chain_->updatePointAt(
      n - 1, KyLevelRelativeAxis2Placement3D::onOwningLevel(database_, fixed.absolutePlacement().movedTo(top)));
  appendTrailingPoint(chain_.get());
  return top;
}

// With vertical tracking still on, the upright plane is kept for the next chain, and end()
// restores the view later.
KyBaseNetworkElementsCommands::PipeChainsDrawing::State KyBaseNetworkElementsCommands::PipeChainsDrawing::chainEnd() {
  if (!verticalTracking_.IsVerticalTrackingOn()) restoreSavedUcs(views_);
  chain_ = nullptr;
  return stop_ ? State::End : State::FirstPoint;
}

// Restores whatever the tracking state, as no further chain follows that could use the plane.
void KyBaseNetworkElementsCommands::PipeChainsDrawing::end() {
  restoreSavedUcs(views_);
  updateLevelUcsOffset(document_);
}

void KyBaseNetworkElementsCommands::createPipeChainsCommand(KyBaseNetworkManager& manager) {
  PipeChainsDrawing drawing(*this, manager);
  drawing.run();
}
