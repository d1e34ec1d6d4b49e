/*
 * Grows a pipe chain vertex by vertex on an entity that the caller holds. makeStartPlacement or
 * placementFromHookedChain gives the first frame, and makeStartedChain turns it into a chain of
 * two points. A further vertex goes through validateNextPoint, which leaves the chain as it is,
 * and then through acceptNextPoint, which does not repeat those checks. No state is kept here
 * between calls: the number of points and the frames of the last ones tell how far the drawing has
 * come. Distances are measured between absolute locations, while points are stored relative to a
 * level, so a vertex that is moved gets its level computed again.
 */
#include "cadhost/pipe_commands/chain_building.h"

#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/network/network_manager.h>
#include <cadhost/service/service.h>
#include <cadhost/views/ucs.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/app_objects/app_object.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/levels/level_helpers.h>

namespace cadhost::pipes {
namespace {

// Not zero, so that a fresh trailing point already makes a segment with a direction before the
// cursor moves.
constexpr double kTrailingStep = 2.0 * KyThresholds::Cm;

OdGePoint3d locationOf(const KyBasePipeChainEntity* chain, std::size_t index) {
  return chain->getPointAt(index).absoluteLocation();
}

/// The frame of the last fixed point, turned so that its axis runs towards `point`.
Axis2Placement3D turnedTowards(const KyBasePipeChainEntity* chain, const OdGePoint3d& point) {
  // Needs at least one point, since n - 1 would wrap on an empty chain; validateNextPoint turns
  // that case away before it calls. With a single point, that point serves as the fixed one and as
  // the trailing one.
  const std::size_t n = chain->nr_points();
  const std::size_t last = n >= 2 ? n - 2 : 0;
  Axis2Placement3D frame = chain->getPointAt(last).absolutePlacement();
  const OdGeMatrix3d turn = KyNetworkElementUtilities::computePipeChainPlacementRotationMatrix(
      locationOf(chain, n - 1), point, frame.location(), frame.crossDirection());
  frame.transformBy(turn);
  return frame;
}

/// The frame of the active view's working plane, when its axes make one.
bool workingFrame(const KyViewsManager& views, KyUcs& ucs) {
  const KyView* view = views.ActiveKyView();
  if (!view) return false;
  // The caller's frame is overwritten even when the axes then fail the test, so it may be used
  // only after true.
  view->GetUCS(ucs.origin, ucs.xAxis, ucs.yAxis);
  return ucs.xAxis.isPerpendicularTo(ucs.yAxis, KyThresholds::zero_MicronTol);
}

}  // namespace

OdSharedPtr<KyBasePipeAppObj> pipeComponentOf(const KyDbDatabase* database, std::int64_t key) {
  // The cast gives null for a missing document as well as for one of another kind, and both end as
  // a null component.
  const auto* objects =
      dynamic_cast<const KyBaseAppObjDocument*>(database->kyGetAppObjDocumentByModuleId(KyZAMModuleType::BaseObjects));
  return objects ? objects->kyPipeComponentStorage().kyGetPipeComponent(key) : OdSharedPtr<KyBasePipeAppObj>();
}

DialogResult showWarning(const OdString& textKey, MessageBoxButtons buttons) {
  const cadhostModule* module = cadhostModule::Instance();
  return g_KyZAMBaseService.kyShowMessageBox(module->kyGetLocalizedString(textKey),
                                             module->kyGetLocalizedString(u"strCommandExecute_Caption"), buttons,
                                             MessageBoxIcon::Warning);
}

bool PointAxes::isFrame() const {
  // The comparisons with kInvalid come first, so that no angle is measured on an axis that was not
  // given. A default PointAxes is therefore no frame.
  return axis != OdGeVector3d::kInvalid && reference != OdGeVector3d::kInvalid && cross != OdGeVector3d::kInvalid &&
         axis.isPerpendicularTo(reference, KyThresholds::zero_MicronTol) &&
         axis.isPerpendicularTo(cross, KyThresholds::zero_MicronTol);
}

bool validateNextPoint(const KyDbDatabase* database, const KyBaseNetworkManager& manager,
                       const KyBasePipeChainEntity* chain, const OdGePoint3d& point, const PointAxes* axes,
                       bool askSplit, bool& split, const OdGeTol& tol) {
  // Cleared before any exit, so a refusal leaves it false. The caller has to look at both results:
  // true with `split` set means that the point is good, but only as part of a new chain.
  split = false;
  const std::size_t n = chain->nr_points();
  if (n == 0) return false;
  // Given axes replace the frame that would follow from the chain. The empty placement made in
  // that case is not read further down, where the same choice is made again.
  const Axis2Placement3D turned = axes ? Axis2Placement3D() : turnedTowards(chain, point);
  const PointAxes frame = axes ? *axes : PointAxes{turned.axis(), turned.refDirection(), turned.crossDirection()};
  if (!manager.CheckPointIsValidForPipeChain(
          database, point, frame.axis, frame.reference, frame.cross,
          KyNetworkElementUtilities::computeSearchExtentsSideForPipeChain(chain, true), OdDbObjectId(),
          chain->networkType(), chain->locationLine(), tol)) {
    showWarning(u"strCmdCreatePipeChain_InconsistentNetworkElementDetect");
    return false;
  }
  const std::size_t segments = chain->nr_segments();
  // The test for no segments must stay first: it keeps n - 2 and segments - 1 from wrapping. The
  // length runs from the last fixed point to the candidate, and one that just equals the minimum
  // is refused: with a minimum of 10, a point 10 away fails and one 10.1 away passes.
  if (segments == 0 || locationOf(chain, n - 2).distanceTo(point) <=
                           manager.MinimumPipeChainSegmentLength(chain, segments - 1, KyThresholds::zero_CmTol)) {
    showWarning(u"strCmdCreatePipeChain_InvalidSegmentLength");
    return false;
  }
  // With only the start and the trailing point there is no arriving run yet, hence no bend to
  // check.
  if (n <= 2) return true;

  // The turn at the last fixed point must be one that a bend can make.
  const OdGePoint3d corner = locationOf(chain, n - 2);
  bool consistent = false;
  if (axes || !corner.isEqualTo(point)) {
    const Axis2Placement3D bent =
        axes ? Axis2Placement3D(corner, axes->axis, axes->reference, axes->cross, true, KyThresholds::zero_MicronTol)
             : turned;
    // Compares the frame in which the run arrives with the one in which it would leave the corner.
    // In a chain A, B, trailing point, n is 3: A at index 0 gives the first and B at index 1 is
    // the corner.
    consistent = KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(
        chain->getPointAt(n - 3).absolutePlacement(), bent, tol);
  }
  if (consistent) return true;
  if (!askSplit) {
    showWarning(u"strCmdCreatePipeChain_InconsistentPointPlacement");
    return false;
  }
  if (showWarning(u"strCmdCreatePipeChain_InconsistentPointPlacementAskSplitPipeChain", MessageBoxButtons::YesNo) !=
      DialogResult::Yes) {
    return false;
  }
  split = true;
  return true;
}

bool acceptNextPoint(KyBaseNetworkManager& manager, KyBasePipeChainEntity* chain, const OdGePoint3d& point,
                     const PointAxes* axes) {
  const std::size_t n = chain->nr_points();
  if (n < 2) return false;
  if (axes) {
    // The corner keeps its place and takes the given axes; the trailing point then starts from the
    // same frame, so that the new run is straight between the two.
    KyLevelRelativeAxis2Placement3D fixed = chain->getPointAt(n - 2);
    fixed.setRelativePlacement(Axis2Placement3D(fixed.relativeLocation(), axes->axis, axes->reference, axes->cross,
                                                true, KyThresholds::zero_MicronTol));
    chain->updatePointAt(n - 2, fixed);
    KyLevelRelativeAxis2Placement3D trailing(manager.ComputeOwnedLevelIdOf(point), fixed.relativePlacement());
    trailing.setAbsoluteLocation(point);
    chain->updatePointAt(n - 1, trailing);
  } else if (!manager.UpdatePipeChainPoint(chain, point, n - 1)) {
    showWarning(u"strCmdCreatePipeChain_InconsistentPointPlacement");
    return false;
  }
  // Read again because either branch may have changed its frame. Only the level and the location
  // relative to it are replaced here.
  KyLevelRelativeAxis2Placement3D trailing = chain->getPointAt(n - 1);
  OdDbObjectId levelId;
  OdGePoint3d relative;
  manager.ComputeLevelAndRelativePointOf(point, levelId, relative);
  trailing.setOwnedLevelId(levelId);
  trailing.setRelativeLocation(relative);
  if (!chain->updatePointAt(n - 1, trailing)) return false;
  // This makes the accepted point the second-last, which is what the next call takes for the fixed
  // one: three points A, B, T become A, B, T and a new trailing point, with T now the corner.
  appendTrailingPoint(chain);
  return true;
}

void resetChainTail(KyBasePipeChainEntity* chain, const KyDbDatabase* database, const KyViewsManager& views) {
  const std::size_t n = chain->nr_points();
  if (n < 2) return;
  const auto onOwningLevel = [database](const Axis2Placement3D& absolute) {
    return KyLevelRelativeAxis2Placement3D::onOwningLevel(database, absolute);
  };
  Axis2Placement3D fixed;
  if (n > 2) {
    // The corner takes over the frame of the vertex before it, which undoes a turn tried there:
    // the run goes straight on.
    fixed = chain->getPointAt(n - 3).absolutePlacement().movedTo(locationOf(chain, n - 2));
  } else {
    KyUcs ucs;
    // A chain with only its start has no earlier frame to copy, so the working plane's x axis
    // gives the direction. Without a usable plane the chain stays as it was.
    if (!workingFrame(views, ucs)) return;
    fixed = Axis2Placement3D(locationOf(chain, 0), ucs.xAxis, ucs.yAxis, ucs.xAxis.crossProduct(ucs.yAxis), true,
                             KyThresholds::zero_MicronTol);
  }
  chain->updatePointAt(n - 2, onOwningLevel(fixed));
  chain->updatePointAt(n - 1, onOwningLevel(fixed.movedTo(fixed.location() + fixed.axis() * KyThresholds::Mm)));
}

KyLevelRelativeAxis2Placement3D makeStartPlacement(const OdGePoint3d& point, const KyDbDatabase* database,
                                                   const KyViewsManager& views) {
  KyUcs ucs;
  // makeStartedChain answers this invalid placement with null, so a caller may pass the result on
  // unchecked.
  if (!workingFrame(views, ucs)) return {OdDbObjectId(), Axis2Placement3D::INVALID_AXIS2PLACEMENT3D};
  OdDbObjectId levelId;
  OdGePoint3d relative;
  KyLevelHelpers::computeLevelAndRelativePointOf(database, point, levelId, relative);
  // Only the point is converted to the level; the axes go in as the view gives them.
  return {levelId, Axis2Placement3D(relative, ucs.xAxis, ucs.yAxis, ucs.xAxis.crossProduct(ucs.yAxis), true,
                                    KyThresholds::zero_MicronTol)};
}

bool placementFromHookedChain(const OdDbObjectId& elementId, std::size_t segment, const OdGePoint3d& point,
                              const KyDbDatabase* database, KyLevelRelativeAxis2Placement3D& placement) {
  const OdSmartPtr<KyBasePipeChainEntity> hooked = elementId.openAs<KyBasePipeChainEntity>();
  if (!hooked || hooked->nr_points() == 0) return false;
  // The largest index stands for no segment. It has to be handled before the range check below,
  // which would refuse it.
  if (segment == static_cast<std::size_t>(-1)) {
    // The start is tried first and wins when both ends are near. The end's own location is taken
    // over, not the given point, so the two chains meet exactly.
    for (const std::size_t end : {std::size_t{0}, hooked->nr_points() - 1}) {
      if (locationOf(hooked.get(), end).distanceTo(point) < KyThresholds::Mm) {
        placement = hooked->getPointAt(end);
        return true;
      }
    }
    return false;
  }
  if (segment >= hooked->nr_points()) return false;
  placement = KyLevelRelativeAxis2Placement3D::onOwningLevel(
      database, hooked->getPointAt(segment).absolutePlacement().movedTo(point));
  return true;
}

KyBasePipeChainEntityPtr makeStartedChain(const KyBaseNetworkManager& manager, const KyItemDataList* record,
                                          const KyLevelRelativeAxis2Placement3D& start) {
  if (!start.isValid()) return {};
  KyBasePipeChainEntityPtr chain = manager.CreatePipeChain(record);
  if (!chain) return {};
  // The order matters: appendTrailingPoint copies the last point, so the start must be in the
  // chain first. The result has the two points that acceptNextPoint and resetChainTail require.
  chain->appendPoint(start);
  appendTrailingPoint(chain.get());
  return chain;
}

void appendTrailingPoint(KyBasePipeChainEntity* chain) {
  // The chain must not be empty. The copy keeps level and frame, so the step runs along the axis
  // as seen from that level.
  KyLevelRelativeAxis2Placement3D trailing = chain->getPointAt(chain->nr_points() - 1);
  trailing.setRelativeLocation(trailing.relativeLocation() + trailing.axis() * kTrailingStep);
  chain->appendPoint(trailing);
}

bool moveEndPointAndExtend(KyBaseNetworkManager& manager, KyBasePipeChainEntity* chain, const OdGePoint3d& point,
                           bool append) {
  // No axes can be given and no message is shown here; the caller learns of a refusal from the
  // result alone.
  if (chain->nr_points() < 2 || !manager.UpdatePipeChainPoint(chain, point, chain->nr_points() - 1)) return false;
  KyLevelRelativeAxis2Placement3D last = chain->getPointAt(chain->nr_points() - 1);
  OdDbObjectId levelId;
  OdGePoint3d relative;
  manager.ComputeLevelAndRelativePointOf(point, levelId, relative);
  last.setOwnedLevelId(levelId);
  last.setRelativeLocation(relative);
  chain->updatePointAt(chain->nr_points() - 1, last);
  // Without `append` the moved point remains the last one, and no point is left to follow the
  // cursor.
  if (append) appendTrailingPoint(chain);
  return true;
}

OdGePoint3d projectOnWorkingPlane(const OdGePoint3d& point, const KyViewsManager& views) {
  const KyView* view = views.ActiveKyView();
  if (!view) return OdGePoint3d::kInvalid;
  KyUcs ucs;
  view->GetUCS(ucs.origin, ucs.xAxis, ucs.yAxis);
  OdGePoint3d projected;
  // Unlike workingFrame, this does not ask whether the axes are perpendicular; the caller has to
  // compare the result with kInvalid before using it.
  return ucs.plane().project(point, projected) ? projected : OdGePoint3d::kInvalid;
}

}  // namespace cadhost::pipes
