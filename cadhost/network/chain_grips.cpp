// The grips of a chain: a stretch grip at each vertex and a move grip at the middle of each segment.

#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/service/service.h>
#include <coreentities/ducts/network_element_utilities.h>

#include <numbers>

#include "cadhost/network/elements.h"
#include "cadhost/network/grip_moves.h"

namespace cadhost {

// Both arguments are keys of localized strings, not text to display. The caption comes first here,
// while the message box takes the text first, so the two change places in the call.
void showGripMoveWarning(std::u16string_view captionKey, std::u16string_view textKey) {
  const cadhostModule* module = cadhostModule::Instance();
  g_KyZAMBaseService.kyShowMessageBox(module->kyGetLocalizedString(OdString(textKey)),
                                      module->kyGetLocalizedString(OdString(captionKey)), MessageBoxButtons::Ok,
                                      MessageBoxIcon::Warning);
}

}  // namespace cadhost

namespace {

using Chain = KyBasePipeChainEntity;

constexpr std::u16string_view kCaption = u"strMovePipeChain_Caption";
constexpr std::u16string_view kInconsistentElement = u"strMovePipeChain_InconsistentNetworkElementDetect";
constexpr std::u16string_view kSegmentTooShort = u"strMovePipeChain_InvalidSegmentLength";
constexpr std::u16string_view kInconsistentPlacement = u"strMovePipeChain_InconsistentPointPlacement";

bool movesVertex(KyGripActionType type) {
  return type == KyGripActionType::Stretchable || type == KyGripActionType::DrivenStretchable;
}
bool movesSegment(KyGripActionType type) {
  return type == KyGripActionType::Movable || type == KyGripActionType::DrivenMovable;
}

// Only the start point is tested: a segment that starts at the invalid point stands for no segment
// at all.
bool isMissing(const OdGeLineSeg3d& segment) { return segment.startPoint().isEqualTo(OdGePoint3d::kInvalid); }

// Thrown by a step of a move to end the whole request with that result.
struct Stop {
  OdResult result;
};

}  // namespace

/// One request to move grips of a chain. Each grip is checked and moved in turn; a refusal ends the request and keeps
/// what the grips before it did.
class KyBaseNetworkManager::ChainGripMove {
 public:
  // The persistence flag, the database and the search radius are read once, before any grip moves,
  // so the grips of one request are all judged by the same values.
  ChainGripMove(KyBaseNetworkManager& manager, Chain* chain, const OdGeVector3d& offset, const OdGeTol& tol)
      : manager_(manager),
        chain_(chain),
        offset_(offset),
        tol_(tol),
        resident_(chain->isPersistent()),
        database_(chain->kyDatabase()),
        radius_(KyNetworkElementUtilities::computeSearchExtentsSideForPipeChain(chain, true)) {}

  // A zero offset is refused without a warning, and a chain without segments is invalid input.
  // Null entries are skipped, and so are grips whose index or action does not fit, so kOk does not
  // prove that something moved.
  OdResult run(const OdDbVoidPtrArray& appData) {
    if (offset_.isZeroLength(OdGeContext::gTol)) return OdResult::kGripMoveRefused;
    const std::size_t m = chain_->nr_segments();
    if (m == 0) return OdResult::kInvalidInput;
    try {
      // Each grip reads the chain as the grips before it left it. The segment count can be fixed
      // beforehand because moving points neither adds nor removes any.
      for (const void* data : appData) {
        const KyGripAppData* grip = KyGripAppData::fromAppData(data);
        if (grip) move(*grip, m);
      }
    } catch (const Stop& stop) {
      return stop.result;
    }
    return OdResult::kOk;
  }

 private:
  void move(const KyGripAppData& grip, std::size_t m) {
    // Index m is legal, since m segments have m + 1 points. The last point starts no segment, so
    // it is handled with the segment that ends there: with m = 3, indexes 0 to 2 pick their own
    // segments and index 3 picks segment 2. A move grip with index m does nothing.
    if (grip.index() < 0 || static_cast<std::size_t>(grip.index()) > m) return;
    const auto k = static_cast<std::size_t>(grip.index());
    const OdGeLineSeg3d segment = segmentAt(k == m ? m - 1 : k);
    if (k == m) {
      if (movesVertex(grip.actionType())) moveLastPoint(segment, m);
    } else if (movesVertex(grip.actionType())) {
      moveVertex(segment, k);
    } else if (movesSegment(grip.actionType())) {
      moveSegment(segment, k, m);
    }
  }

  // The order matters: checkEnd may slide x, so the lengths are measured after it, on the point
  // that will really be written.
  void moveVertex(const OdGeLineSeg3d& segment, std::size_t k) {
    OdGePoint3d x = segment.startPoint() + offset_;
    if (k == 0 && resident_) {
      // The end frame, turned to face out of the chain as a chain drawn onto the point would.
      Axis2Placement3D end = chain_->getPointAt(0).absolutePlacement();
      end.transformBy(manager_.computeRotationMatrix4PipeChainPoint(chain_, 0, x));
      end.transformBy(OdGeMatrix3d::rotation(std::numbers::pi, end.crossDirection(), end.location()));
      checkEnd(x, end);
    }
    // A vertex is shared by up to two segments, and each has its own minimum length, so both are
    // measured against their far points, which stay where they are.
    requireLonger(segment.endPoint() - x, k);
    if (k > 0) requireLonger(x - segmentAt(k - 1).startPoint(), k - 1);
    // The manager validates before it writes, so when it returns false the chain still has the
    // point at its former place.
    if (!manager_.updatePointOfPipeChain(chain_, x, k)) refuse(kInconsistentPlacement);
  }

  void moveLastPoint(const OdGeLineSeg3d& segment, std::size_t m) {
    OdGePoint3d x = segment.endPoint() + offset_;
    if (resident_) {
      // Unlike at the start, no half turn is needed here, because the axis of the last point
      // already faces out of the chain.
      Axis2Placement3D end = chain_->getPointAt(m).absolutePlacement();
      end.transformBy(manager_.computeRotationMatrix4PipeChainPoint(chain_, m, x));
      checkEnd(x, end);
    }
    requireLonger(x - segment.startPoint(), m - 1);
    if (!manager_.updatePointOfPipeChain(chain_, x, m)) refuse(kInconsistentPlacement);
  }

  // A chain with one segment has both ends checked here. Each end may slide by its own amount, so
  // the segment can change length although both points got the same offset: if only the start
  // slides 5 inwards, a length of 100 becomes 95. Hence the segment itself is measured too, not
  // just its neighbours.
  void moveSegment(const OdGeLineSeg3d& segment, std::size_t k, std::size_t m) {
    OdGePoint3d a = segment.startPoint() + offset_;
    OdGePoint3d b = segment.endPoint() + offset_;
    if (k == 0 && resident_) checkEnd(a, chain_->getPointAt(0).absolutePlacement());
    if (k + 1 == m && resident_) checkEnd(b, chain_->getPointAt(k).absolutePlacement());
    requireLonger(b - a, k);
    if (k > 0) requireLonger(a - segmentAt(k - 1).startPoint(), k - 1);
    if (k + 1 < m) requireLonger(segmentAt(k + 1).endPoint() - b, k + 1);
    if (!manager_.updateSegmentOfPipeChain(chain_, OdGeLineSeg3d(a, b), k)) refuse(kInconsistentPlacement);
  }

  // An end of a chain of the drawing must be consistent with what lies there, and slides along its axis onto the
  // element that it hooks to.
  void checkEnd(OdGePoint3d& x, const Axis2Placement3D& end) const {
    const OdGeVector3d axis = end.axis();
    if (!manager_.CheckPointIsValidForPipeChain(database_, x, axis, end.refDirection(), end.crossDirection(), radius_,
                                                chain_->objectId(), chain_->networkType(), chain_->locationLine(),
                                                tol_)) {
      refuse(kInconsistentElement);
    }
    // This starts at x and receives the point that the end hooks to. The element's index is
    // required by the call but not used afterwards.
    OdGePoint3d hooked = x;
    std::size_t index = kNoIndex;
    const OdDbObjectId element = manager_.HookPipeChainPointToConsistentNetworkElementAlongDir(
        database_, x, axis, end.refDirection(), end.crossDirection(), radius_, chain_->objectId(),
        chain_->networkType(), chain_->locationLine(), chain_->sectionShape(), chain_->sectionFirstDimension(),
        chain_->sectionSecondDimension(), hooked, index, tol_);
    if (element.isNull()) return;
    const OdGeVector3d unit = axis.normal(OdGeContext::gTol);
    // Only the part of the shift that lies along the axis is taken, since a sideways part would
    // turn the segment. With axis (1,0,0), x = (10,0,0) and hooked = (13,2,0), x becomes (13,0,0).
    x += unit * (hooked - x).dotProduct(unit);
  }

  void requireLonger(const OdGeVector3d& span, std::size_t segment) const {
    const double least = resident_ ? manager_.MinimumPipeChainSegmentLength(chain_, segment, KyThresholds::zero_CmTol)
                                   : KyThresholds::Cm;
    // A span of exactly the least length is refused. The negated comparison also refuses a length
    // that is not a number.
    if (!(span.length() > least)) refuse(kSegmentTooShort);
  }

  OdGeLineSeg3d segmentAt(std::size_t index) const {
    const OdGeLineSeg3d segment = chain_->segmentAt(index);
    // This ends the request as invalid input without a warning, whereas refuse reports a move that
    // the user may not make.
    if (isMissing(segment)) throw Stop{OdResult::kInvalidInput};
    return segment;
  }

  [[noreturn]] void refuse(std::u16string_view textKey) const {
    if (resident_) cadhost::showGripMoveWarning(kCaption, textKey);
    throw Stop{OdResult::kGripMoveRefused};
  }

  KyBaseNetworkManager& manager_;
  Chain* chain_;
  OdGeVector3d offset_;
  OdGeTol tol_;
  // True for a chain that is persistent. It turns on the end checks, the minimum lengths that
  // allow for junctions, and the warnings; for other chains a refusal is silent.
  bool resident_;
  const KyDbDatabase* database_;
  double radius_;
};

OdResult KyBaseNetworkManager::getGripPoints(const Chain* chain, OdDbGripDataPtrArray& grips, double, int,
                                             const OdGeVector3d&, int) const {
  const std::size_t n = chain->nr_points();
  // Written as i + 1 < n so that a chain without points cannot wrap below zero. Three points with
  // two long segments give five grips: stretch and move for index 0, the same for index 1, and a
  // stretch grip for index 2.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const KyLevelRelativeAxis2Placement3D start = chain->getPointAt(i);
    const KyLevelRelativeAxis2Placement3D end = chain->getPointAt(i + 1);
    const OdGePoint3d a = start.absoluteLocation();
    const OdGePoint3d b = end.absoluteLocation();
    // Grips on a segment this short would lie on one another.
    if (!(a.distanceTo(b) > KyThresholds::Cm)) continue;
    const KyGripAppData::DriveVectors drives = gripDriveVectorsOf(start.relativePlacement());
    const int index = static_cast<int>(i);
    const OdDbObjectId id = chain->objectId();
    grips.append(KyGripAppData::createDrivenStretchableGripPoint(id, a, start.ownedLevelId(), index, drives));
    grips.append(
        KyGripAppData::createDrivenMovableGripPoint(id, midPointOf(a, b), start.ownedLevelId(), index, drives));
    // The last point starts no segment, so its grip is added along with the last segment, under
    // the index that ChainGripMove takes for the end of the chain.
    if (i + 2 == n) {
      grips.append(KyGripAppData::createDrivenStretchableGripPoint(id, b, end.ownedLevelId(), index + 1, drives));
    }
  }
  return OdResult::kOk;
}

OdResult KyBaseNetworkManager::moveGripPointsAt(Chain* chain, const OdDbVoidPtrArray& appData,
                                                const OdGeVector3d& offset, int, const OdGeTol& tol) {
  return ChainGripMove(*this, chain, offset, tol).run(appData);
}
