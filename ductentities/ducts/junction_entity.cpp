/*
 * Holds the state of a duct junction: its fitting type, the measures for elbows and transitions,
 * and one fitting per chain, found by the chain's id. The fittings are reset and then filled chain
 * by chain, and are handed on as records or filed with the drawing. The measures also decide how
 * far the chains are cut back at the junction. That computation leaves the bend of the last elbow
 * in bendValue_, which the record shows but which is neither filed nor taken back from a record.
 */
#include <coreentities/ducts/network_element_utilities.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>

#include <algorithm>
#include <numbers>

#include "ductentities/common/entity_class.h"

HVACR_DEFINE_CLASS(KyHVACRSysAirDuctChainJunctionEntity, u"KYHVACRSYSAIRDUCTCHAINJUNCTIONENTITY");

namespace {

// The computed radius is compared with this for exact equality, so it works as a marker and not as
// a limit.
constexpr double kNoElbow = -1e200;
// The elbow between the two chains of a junction is laid out about their middles.
constexpr PipeLocationLine kElbowLocationLine = PipeLocationLine::Middle;

// Returns a pointer into the vector, or null if the chain has no fitting. Adding, clearing or
// replacing fittings can leave the pointer dangling, so it should be used at once and not kept.
KyHVACRAshraeDuctFittingObj* fittingOf(std::vector<KyHVACRAshraeDuctFittingObj>& fittings,
                                       const OdDbObjectId& chainId) {
  const auto found = std::ranges::find(fittings, chainId, &KyHVACRAshraeDuctFittingObj::chainId);
  return found == fittings.end() ? nullptr : &*found;
}

// Equal within a millimetre, with the limit itself included. The second dimension counts for
// rectangular sections only, so two round ducts match whatever theirs hold.
bool sameSection(const KyPipeChainSegment& first, const KyPipeChainSegment& second) {
  if (first.sectionShape != second.sectionShape) return false;
  if (std::abs(first.sectionFirstDimension - second.sectionFirstDimension) > KyThresholds::Mm) return false;
  return first.sectionShape != PipeSectionShape::Rectangular ||
         std::abs(first.sectionSecondDimension - second.sectionSecondDimension) <= KyThresholds::Mm;
}

/// The segment seen from its far end, as the elbow computation takes the first of the two.
KyPipeChainSegment reversed(const KyPipeChainSegment& segment) {
  KyPipeChainSegment back = segment;
  const Axis2Placement3D& frame = segment.placement;
  // Half a turn about the cross direction reverses the axis and the reference direction and keeps
  // the cross direction, so the frame stays right-handed. The frame is read from the untouched
  // original, not from the copy being turned.
  back.placement.transformBy(OdGeMatrix3d::rotation(std::numbers::pi, frame.crossDirection(), frame.location()));
  back.line = OdGeLineSeg3d(segment.line.endPoint(), segment.line.startPoint());
  return back;
}

}  // namespace

// The type decides whether role labels are drawn and how a branch is named, so the graphics must
// be renewed with it.
void KyHVACRSysAirDuctChainJunctionEntity::setFittingType(JunctionFittingType type) {
  setField(fittingType_, type);
  recordGraphicsModified();
}

// The cast only lets both overloads share one search: nothing is changed, and the result is const
// again. It is null for a chain without a fitting.
const KyHVACRAshraeDuctFittingObj* KyHVACRSysAirDuctChainJunctionEntity::ductFittingObj(
    const OdDbObjectId& chainId) const {
  assertReadEnabled();
  return fittingOf(const_cast<std::vector<KyHVACRAshraeDuctFittingObj>&>(fittings_), chainId);
}

KyHVACRAshraeDuctFittingObj* KyHVACRSysAirDuctChainJunctionEntity::ductFittingObj(const OdDbObjectId& chainId) {
  assertReadEnabled();
  return fittingOf(fittings_, chainId);
}

// Needed before a new set of fittings is reported, because kyUpdateAshraeFittingData only adds or
// overwrites. Without it, fittings of chains that have left the junction would stay. Pointers
// obtained from ductFittingObj are invalid afterwards.
void KyHVACRSysAirDuctChainJunctionEntity::kyResetAshraeFittingData() {
  assertWriteEnabled();
  fittingType_ = JunctionFittingType::None;
  ratioCurvatureRadius_ = DEFAULT_FITTING_RATIOCURVETURERADIUS;
  transitionLength_ = DEFAULT_FITTING_TRANSITIONLENGTH;
  fittings_.clear();
  recordGraphicsModified();
}

// One call per chain. The first creates its fitting and a later one updates the same entry, so a
// chain reported twice still has one fitting and keeps its place in the order, which the numbers
// on labels and in records follow.
void KyHVACRSysAirDuctChainJunctionEntity::kyUpdateAshraeFittingData(const OdDbObjectId& chainId, DuctFittingRole role,
                                                                     std::int64_t familyID, std::int64_t fittingID,
                                                                     std::uint8_t fittingType,
                                                                     const std::u16string& code,
                                                                     const std::u16string& description, double value) {
  assertWriteEnabled();
  KyHVACRAshraeDuctFittingObj* fitting = fittingOf(fittings_, chainId);
  if (!fitting) {
    fitting = &fittings_.emplace_back();
    fitting->chainId = chainId;
  }
  fitting->update(role, KyAshraeFitting::computed(familyID, fittingID, fittingType, code, description, value));
  recordGraphicsModified();
}

// Cut-backs.

double KyHVACRSysAirDuctChainJunctionEntity::largestChainDimension() const {
  // Gives 0 when no linked chain opens as a duct chain.
  double largest = 0.0;
  for (const OdDbObjectId& chainId : linkedPipeChainIds()) {
    if (const auto chain = KyHVACRSysAirDuctChainEntity::cast(chainId.openObject().get()))
      largest = std::max(largest, KyNetworkElementUtilities::getPipeChainMaxDimension(chain.get()));
  }
  return largest;
}

// Two chains that meet in line share a transition, two that turn an elbow; any other meeting is the base's.
double KyHVACRSysAirDuctChainJunctionEntity::computePipeChainJunctionOffsetFor(const OdDbObjectId&,
                                                                               const OdGeTol& tol) const {
  // The chain's id is ignored: where this method finds a transition or an elbow, both chains are
  // cut back by the same length.
  assertReadEnabled();
  const OdDbObjectIdArray chainIds = linkedPipeChainIds();
  const auto generic = [this] { return KyNetworkElementUtilities::ComputePipeChainCuttingOffsetForJunction(this); };
  if (chainIds.size() != 2) return generic();

  const KyPipeChainSegment first = KyNetworkElementUtilities::computePipeSegmentForJunction(this, chainIds[0], {}, tol);
  const KyPipeChainSegment second =
      KyNetworkElementUtilities::computePipeSegmentForJunction(this, chainIds[1], {}, tol);
  const double firstLength = first.line.length();
  const double secondLength = second.line.length();
  // A segment of a millimetre or less has no dependable direction, and chains laid out on
  // different location lines don't meet axis to axis, so neither case is treated as a transition
  // or an elbow.
  if (firstLength <= KyThresholds::Mm || secondLength <= KyThresholds::Mm || first.locationLine != second.locationLine)
    return generic();
  const bool bothRound =
      first.sectionShape == PipeSectionShape::Circular && second.sectionShape == PipeSectionShape::Circular;
  // One pair of section axes must be parallel, or the two ducts are twisted against each other.
  // Two round ducts are exempt, as a turn about their own axis makes no difference.
  if (!first.placement.refDirection().isParallelTo(second.placement.refDirection(), tol) &&
      !first.placement.crossDirection().isParallelTo(second.placement.crossDirection(), tol) && !bothRound)
    return generic();

  // Each chain gives up half the transition, limited by the shorter segment. A transition of 300
  // between segments of 200 and 1000 cuts 100 from each.
  if (first.line.direction().isParallelTo(second.line.direction(), tol))
    return 0.5 * std::min({transitionLength_, firstLength, secondLength});

  // An elbow joins equal sections only: a change of size in a turn goes to the base's rule.
  if (!sameSection(first, second)) return generic();
  const KyPipeChainSegment back = reversed(first);
  KyPipeChainElbow elbow;
  const double radius = KyNetworkElementUtilities::computePipeChainSegmentsCurvatureRadius(
      back.line, second.line, kElbowLocationLine, first.sectionShape, first.sectionFirstDimension,
      first.sectionSecondDimension, back.placement, ratioCurvatureRadius_, elbow, tol);
  // An elbow that does not fit has no bend: what an earlier shape left must not stay.
  bendValue_.store(elbow.turningAngle / 2, std::memory_order_relaxed);
  // Without an elbow, or with one that needs more of a segment than its lengthFactor allows, half
  // the largest dimension is used. An offset of 600 on a segment of 1000 with factor 0.5 exceeds
  // 500, so ducts of 400 are cut back by 200.
  if (radius == kNoElbow || elbow.offset > firstLength * first.lengthFactor ||
      elbow.offset > secondLength * second.lengthFactor)
    return 0.5 * largestChainDimension();
  return elbow.offset;
}

// Records.

void KyHVACRSysAirDuctChainJunctionEntity::fillRecord(Record& record) const {
  KyHVACRSysAirDuctChainJunctionEntityData& data = record.data;
  data.fittingType = fittingType_;
  // The value is atomic because the const offset computation writes it, possibly while a record is
  // being filled. It stands alone, so relaxed order is enough.
  data.bendValue = bendValue_.load(std::memory_order_relaxed);
  data.ratioCurvatureRadius = ratioCurvatureRadius_;
  data.transitionLength = transitionLength_;
  KyChainBuilder children;
  std::uint8_t position = 0;
  // The index names the structure, while the position depends on the role: fittings in the order
  // branch, common, straight get positions 1, 0 and 2.
  for (std::size_t index = 0; index < fittings_.size(); ++index) {
    const KyHVACRAshraeDuctFittingObj& fitting = fittings_[index];
    auto& child = children.add(KyHVACRAshraeDuctFittingDataList::AllocStructure(index))->data;
    child.chainHandle = fitting.chainId.getHandle();
    // The common duct is 0, the others count from 1.
    child.position = fitting.role == DuctFittingRole::Common ? 0 : ++position;
    child.role = fitting.role;
    fitting.fill(child.flags, child.fitting);
  }
  children.storeIn(data.ductFittings);
}

// Adds and removes no fitting, and changes no role.
void KyHVACRSysAirDuctChainJunctionEntity::applyRecord(const Record& record) {
  const KyHVACRSysAirDuctChainJunctionEntityData& data = record.data;
  fittingType_ = data.fittingType;
  ratioCurvatureRadius_ = data.ratioCurvatureRadius;
  transitionLength_ = data.transitionLength;
  for (const auto* child : recordsOf<KyHVACRAshraeDuctFittingDataList>(data.ductFittings)) {
    // Children are matched by chain handle, not by index or position, so their order in the record
    // doesn't matter. One whose chain has no fitting here is passed over.
    const auto found = std::ranges::find_if(fittings_, [&](const KyHVACRAshraeDuctFittingObj& fitting) {
      return fitting.chainId.getHandle() == child->data.chainHandle;
    });
    if (found != fittings_.end()) found->apply(child->data.flags, child->data.fitting);
  }
}

// Filing.

void KyHVACRSysAirDuctChainJunctionEntity::writeData(OdDbDwgFiler& filer) const {
  // The order of these values, the count and the fittings is the file format: readData must take
  // them in the same order.
  filer.write(fittingType_, ratioCurvatureRadius_, transitionLength_);
  // Filed in a byte: a junction meets far fewer chains.
  filer.wrUInt8(static_cast<std::uint8_t>(std::min<std::size_t>(fittings_.size(), 255)));
  // The loop stops at the same limit as the count. With 300 fittings, 255 is written and 255
  // follow; one more would shift everything read after them.
  for (std::size_t index = 0; index < fittings_.size() && index < 255; ++index) filer.write(fittings_[index]);
}

// Reads everything into locals and assigns at the end, so a filer that throws midway leaves the
// junction as it was.
void KyHVACRSysAirDuctChainJunctionEntity::readData(OdDbDwgFiler& filer, std::int16_t) {
  JunctionFittingType fittingType{};
  double ratio = 0.0;
  double transition = 0.0;
  filer.read(fittingType, ratio, transition);
  // Creates as many default fittings as the count says, at most 255, and the loop fills each in
  // place. A count of 0 gives an empty list.
  std::vector<KyHVACRAshraeDuctFittingObj> fittings(filer.rdUInt8());
  for (KyHVACRAshraeDuctFittingObj& fitting : fittings) filer.read(fitting);
  fittingType_ = fittingType;
  ratioCurvatureRadius_ = ratio;
  transitionLength_ = transition;
  fittings_ = std::move(fittings);
}
