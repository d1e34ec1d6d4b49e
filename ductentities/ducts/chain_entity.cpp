/*
 * Keeps what an air duct chain adds to a plain chain of points: sizes, insulation and temperature
 * that the user may set over those of product or project, a fitting for each vertex, and the
 * fitting used where the chain enters a plenum as a branch. The fittings lie in a list parallel to
 * the points, and the point handlers insert and erase in step with the base class. Elbows computed
 * from segments and fittings give the cut-back at inner points and the bend values in records.
 * Records and filed data both carry this state, and the order of writing and reading must stay the
 * same.
 */
#include <coreentities/database/database.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <ductentities/catalogue/duct_catalogue.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <tuple>

#include "ductentities/common/entity_class.h"

HVACR_DEFINE_CLASS(KyHVACRSysAirDuctChainEntity, u"KYHVACRSYSAIRDUCTCHAINENTITY");

namespace {

/// What -1e200 from the elbow computation says.
constexpr double kNoElbow = -1e200;

/// A count of up to this is filed in one byte; a larger one behind that byte's kLongCount.
constexpr std::int8_t kLongestShortCount = std::numeric_limits<std::int8_t>::max();
// Cannot be mistaken for a short count, since those run from 0 to 127.
constexpr std::int8_t kLongCount = -1;

// Example: 127 is written as the single byte 127, while 128 becomes the byte -1 followed by the
// 32-bit number 128.
void writeCount(OdDbDwgFiler& filer, std::size_t count) {
  if (count <= static_cast<std::size_t>(kLongestShortCount)) {
    filer.wrInt8(static_cast<std::int8_t>(count));
  } else {
    filer.wrInt8(kLongCount);
    filer.wrInt32(static_cast<std::int32_t>(count));
  }
}

/// Throws OdError(kDamagedFile) for a negative count, and for one that the rest of the data cannot hold.
std::size_t checkedCount(const OdDbDwgFiler& filer, std::int64_t count) {
  // Each entry takes at least one item, so a count above the items left must be wrong. Testing
  // here keeps a damaged number from sizing a huge list. The sign is tested first, because a
  // negative count would turn into a very large one in the unsigned comparison.
  if (count < 0 || static_cast<std::uint64_t>(count) > filer.itemsLeft()) throw OdError(OdResult::kDamagedFile);
  return static_cast<std::size_t>(count);
}

// Any negative byte other than -1 goes on to checkedCount and is refused there.
std::size_t readFittingCount(OdDbDwgFiler& filer) {
  const std::int8_t count = filer.rdInt8();
  return checkedCount(filer, count == kLongCount ? filer.rdInt32() : count);
}

// The field order is the file format; readFitting has to list the same fields in the same order.
void writeFitting(OdDbDwgFiler& filer, const KyHVACRAshraeAirDuctChainInternalJunctionObj& fitting) {
  filer.write(fitting.junctionType, fitting.ratioCurvatureRadius, fitting.isEnabled, fitting.isManualOverride,
              fitting.isUserArchive, fitting.familyID, fitting.fittingID, fitting.fittingType, fitting.code,
              fitting.description, fitting.value);
}

void readFitting(OdDbDwgFiler& filer, KyHVACRAshraeAirDuctChainInternalJunctionObj& fitting) {
  filer.read(fitting.junctionType, fitting.ratioCurvatureRadius, fitting.isEnabled, fitting.isManualOverride,
             fitting.isUserArchive, fitting.familyID, fitting.fittingID, fitting.fittingType, fitting.code,
             fitting.description, fitting.value);
}

/// The plenum when the chain sits on one of its branch outlets. The plenum's own walk over its faces numbers the
/// outlets as its layout does.
KyHVACRSysNetworkPlenumEntityPtr plenumWithBranch(const OdDbObjectId& nodeId, const OdDbObjectId& chainId) {
  const auto plenum = ductentities::entityOfKind<KyHVACRSysNetworkPlenumEntity>(nodeId);
  if (!plenum) return nullptr;
  // These four are filled in by isLinkedToPipeChain; only the usage matters here, the rest are
  // needed for the call.
  bool onFirstPoint = true;
  std::uint64_t outlet = 0;
  std::uint64_t face = 0;
  PlenumFaceUsage usage = PlenumFaceUsage::Unused;
  const bool linked = plenum->isLinkedToPipeChain(chainId, onFirstPoint, outlet, face, usage);
  // A plenum that the chain meets on a face not used for branches counts as no plenum.
  return linked && usage == PlenumFaceUsage::Branches ? plenum : nullptr;
}

}  // namespace

// The user's value and its flag.

void KyHVACRSysAirDuctChainEntity::UserValue::fill(KyUserValueFields& fields) const {
  // The flag goes out with the value, so a record can tell a typed number from a fallback.
  fields.value = value;
  fields.isUserSet = isUserSet;
}

void KyHVACRSysAirDuctChainEntity::UserValue::apply(const KyUserValueFields& fields) {
  value = fields.value;
  isUserSet = fields.isUserSet;
}

// Product and project.

KyHVACRAirDuctAppObj* KyHVACRSysAirDuctChainEntity::appComponentHVACR() const {
  assertReadEnabled();
  // Null when the chain has no product or one that is not an air duct, so callers must test it.
  return dynamic_cast<KyHVACRAirDuctAppObj*>(appComponent().get());
}

// The user's value wins, then the product's, then the stored value even though its flag is off.
// With 10 stored and 25 in the product, the answer is 25, or 10 once the flag is set or the
// product is missing. The member pointer picks the product field, so all limits share this one
// rule.
double KyHVACRSysAirDuctChainEntity::userOrProductValue(const UserValue& own,
                                                        double KyBasePipeAppObjData::*productValue) const {
  assertReadEnabled();
  if (own.isUserSet) return own.value;
  const KyHVACRAirDuctAppObj* product = appComponentHVACR();
  return product ? product->kyPipeData().*productValue : own.value;
}

double KyHVACRSysAirDuctChainEntity::sectionFirstDimensionMin() const {
  return userOrProductValue(firstDimensionMin_, &KyBasePipeAppObjData::minFirstDimension);
}

double KyHVACRSysAirDuctChainEntity::sectionFirstDimensionMax() const {
  return userOrProductValue(firstDimensionMax_, &KyBasePipeAppObjData::maxFirstDimension);
}

double KyHVACRSysAirDuctChainEntity::sectionSecondDimensionMin() const {
  return userOrProductValue(secondDimensionMin_, &KyBasePipeAppObjData::minSecondDimension);
}

double KyHVACRSysAirDuctChainEntity::sectionSecondDimensionMax() const {
  return userOrProductValue(secondDimensionMax_, &KyBasePipeAppObjData::maxSecondDimension);
}

double KyHVACRSysAirDuctChainEntity::insulatorThickness() const {
  return userOrProductValue(insulationThickness_, &KyBasePipeAppObjData::insulationThickness);
}

// Same precedence as userOrProductValue, but the fallback is the project setting, reached through
// the network's start node. Without a start node the stored value is returned; with a start node
// but no project the result is 0.
double KyHVACRSysAirDuctChainEntity::outgoingAirTemperature() const {
  assertReadEnabled();
  if (outgoingAirTemperature_.isUserSet) return outgoingAirTemperature_.value;
  const auto startNode = ductentities::entityOfKind<KyHVACRSysNetworkStartNodeEntity>(networkId());
  if (!startNode) return outgoingAirTemperature_.value;
  const KyHVACRSysAppObjDocument* project = KyHVACRSysAppObjDocument::of(startNode->kyDatabase());
  return project ? project->kyOutgoingAirTemperature() : 0.0;
}

// The branch into a plenum. Of a chain from one plenum to another, either end may be the branch.

KyHVACRSysNetworkPlenumEntityPtr KyHVACRSysAirDuctChainEntity::getConnectedPlenumAsBranch() const {
  assertReadEnabled();
  // The start point is asked first, so it decides if both ends are branches.
  if (auto plenum = plenumWithBranch(nodeIdOnStartPoint(), objectId())) return plenum;
  return plenumWithBranch(nodeIdOnEndPoint(), objectId());
}

double KyHVACRSysAirDuctChainEntity::getPlenumBranchLocalLossCoefficient() const {
  // A chain that is no plenum branch has no such loss, even if a branch fitting is still stored.
  const KyHVACRSysNetworkPlenumEntityPtr plenum = getConnectedPlenumAsBranch();
  if (!plenum) return 0.0;
  // The chain's own coefficient counts only under its override flag; otherwise the plenum's layout
  // supplies it.
  return overridesBranchFitting_ ? branchFitting_.value : plenum->branchLocalLossCoefficient();
}

// Vertex fittings.

bool KyHVACRSysAirDuctChainEntity::isInnerIndex(std::size_t innerIndex) const {
  // Inner indices leave out both end points: with 5 vertices, 0 to 2 are valid and stand for
  // vertices 1 to 3. Adding 2 on the left avoids subtracting from an unsigned size, which would
  // wrap for an empty list.
  return innerIndex + 2 < vertexFittings_.size();
}

const KyHVACRSysAirDuctChainEntity::VertexFitting& KyHVACRSysAirDuctChainEntity::getInternalJunction(
    std::size_t innerIndex) const {
  assertReadEnabled();
  // An index past the list throws here, whereas the setters below ignore it.
  return vertexFittings_.at(innerIndex + 1);
}

void KyHVACRSysAirDuctChainEntity::setInternalJunction(std::size_t innerIndex, const VertexFitting& fitting) {
  if (!isInnerIndex(innerIndex)) return;
  setField(vertexFittings_[innerIndex + 1], fitting);
  recordGraphicsModified();
}

// Changes only ratio and flags; junction type, codes and loss value stay as they were.
void KyHVACRSysAirDuctChainEntity::setInternalJunction(std::size_t innerIndex, double ratio, bool enabled,
                                                       bool manualOverride) {
  if (!isInnerIndex(innerIndex)) return;
  assertWriteEnabled();
  VertexFitting& fitting = vertexFittings_[innerIndex + 1];
  fitting.ratioCurvatureRadius = ratio;
  fitting.isEnabled = enabled;
  fitting.isManualOverride = manualOverride;
  recordGraphicsModified();
}

// Puts the fitting back to enabled, not overridden and without a junction type, with the default
// ratio and no loss.
void KyHVACRSysAirDuctChainEntity::resetInternalJunctionAshraeFittingData(std::size_t innerIndex) {
  if (!isInnerIndex(innerIndex)) return;
  assertWriteEnabled();
  VertexFitting& fitting = vertexFittings_[innerIndex + 1];
  fitting.junctionType = JunctionFittingType::None;
  fitting.ratioCurvatureRadius = VertexFitting::kDefaultRatio;
  fitting.isEnabled = true;
  fitting.isManualOverride = false;
  fitting.value = 0.0;
  recordGraphicsModified();
}

void KyHVACRSysAirDuctChainEntity::setInternalJunctionAshraeFittingData(
    std::size_t innerIndex, JunctionFittingType junctionType, std::int64_t familyID, std::int64_t fittingID,
    std::uint8_t fittingType, const std::u16string& code, const std::u16string& description, double value) {
  if (!isInnerIndex(innerIndex)) return;
  assertWriteEnabled();
  VertexFitting& fitting = vertexFittings_[innerIndex + 1];
  // Set apart from update, which takes only the computed fitting data. The curvature ratio is not
  // changed.
  fitting.junctionType = junctionType;
  fitting.update(KyAshraeFitting::computed(familyID, fittingID, fittingType, code, description, value));
  recordGraphicsModified();
}

double KyHVACRSysAirDuctChainEntity::getRatioCurvatureRadiusAt(std::size_t innerIndex) const {
  assertReadEnabled();
  // End points have no elbow, so they and unknown indices give 0.
  return isInnerIndex(innerIndex) ? vertexFittings_[innerIndex + 1].ratioCurvatureRadius : 0.0;
}

void KyHVACRSysAirDuctChainEntity::onPointAdded(std::size_t index, const KyLevelRelativeAxis2Placement3D& point) {
  KyBasePipeChainEntity::onPointAdded(index, point);
  // An index equal to the size appends. Adding a point at 1 turns the fittings a, b, c into a,
  // new, b, c, so that each later fitting stays with its own point.
  if (index <= vertexFittings_.size())
    vertexFittings_.insert(vertexFittings_.begin() + static_cast<std::ptrdiff_t>(index), VertexFitting());
}

void KyHVACRSysAirDuctChainEntity::onPointRemoved(std::size_t index) {
  KyBasePipeChainEntity::onPointRemoved(index);
  // The range is inclusive, so a single point is passed as both ends.
  eraseVertexFittings(index, index);
}

void KyHVACRSysAirDuctChainEntity::onPointsRemoved(std::size_t first, std::size_t last) {
  KyBasePipeChainEntity::onPointsRemoved(first, last);
  eraseVertexFittings(first, last);
}

// Both ends are included, while vector::erase stops before its second iterator; hence the + 1.
// Erasing 1 to 2 out of five leaves three. A range that does not fit wholly in the list removes
// nothing.
void KyHVACRSysAirDuctChainEntity::eraseVertexFittings(std::size_t first, std::size_t last) {
  if (first > last || last >= vertexFittings_.size()) return;
  vertexFittings_.erase(vertexFittings_.begin() + static_cast<std::ptrdiff_t>(first),
                        vertexFittings_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
}

// Cut-backs.

bool KyHVACRSysAirDuctChainEntity::computeElbowAt(std::size_t pointIndex, KyPipeChainElbow& elbow,
                                                  const OdGeTol& tol) const {
  // Valid only for an inner point, since it needs a segment on either side. The vertex's ratio is
  // asked for by inner index, hence pointIndex - 1. The elbow is handed back through the
  // reference, and the return value tells whether there is one.
  const double radius = KyNetworkElementUtilities::computePipeChainSegmentsCurvatureRadius(
      segmentAt(pointIndex - 1), segmentAt(pointIndex), locationLine(), sectionShape(), sectionFirstDimension(),
      sectionSecondDimension(), getPointAt(pointIndex).absolutePlacement(), getRatioCurvatureRadiusAt(pointIndex - 1),
      elbow, tol);
  // The exact comparison is intended: the number is a fixed marker, not a calculated radius.
  return radius != kNoElbow;
}

// How far the duct is cut back at a point to make room for what sits there. At an end the junction
// node answers; at an inner point the elbow does.
double KyHVACRSysAirDuctChainEntity::computePipeChainPointJunctionOffset(std::size_t pointIndex,
                                                                         const OdGeTol& tol) const {
  assertReadEnabled();
  const std::size_t points = nr_points();
  if (pointIndex == 0 || pointIndex + 1 == points) {
    // Node ids cannot be opened before the chain is in a database.
    if (!database()) return 0.0;
    const OdDbObjectId nodeId = pointIndex == 0 ? nodeIdOnStartPoint() : nodeIdOnEndPoint();
    const auto junction = KyBasePipeChainJunctionEntity::cast(nodeId.openObject().get());
    // An end without a junction is not cut back.
    return junction ? junction->computePipeChainJunctionOffsetFor(objectId(), KyThresholds::zero_CmTol) : 0.0;
  }
  if (pointIndex >= points || isDegenerate() || nr_segments() < 2) return 0.0;
  const OdGeLineSeg3d in = segmentAt(pointIndex - 1);
  const OdGeLineSeg3d out = segmentAt(pointIndex);
  // Segments of a millimetre or less are too short to carry an elbow.
  if (in.length() <= KyThresholds::Mm || out.length() <= KyThresholds::Mm) return 0.0;
  // A straight run needs no elbow, so nothing is cut back.
  if (in.direction().isParallelTo(out.direction(), tol)) return 0.0;
  KyPipeChainElbow elbow;
  // An elbow may use up to half of each neighbouring segment, which leaves the other half for the
  // next point. With segments of 100 and 30, an offset of 18 exceeds 15, so half the largest duct
  // dimension is used instead, such as 12 for a duct of 24. The same fallback serves when no elbow
  // can be computed.
  if (!computeElbowAt(pointIndex, elbow, tol) || elbow.offset > in.length() / 2 || elbow.offset > out.length() / 2)
    return KyNetworkElementUtilities::getPipeChainMaxDimension(this) / 2;
  return elbow.offset;
}

// Properties.

void KyHVACRSysAirDuctChainEntity::resetProperties(KyResetPropertyCategory category) {
  KyBasePipeChainEntity::resetProperties(category);
  assertWriteEnabled();
  // Clearing the flag is enough: userOrProductValue then turns to the product, and the old number
  // remains only as its fallback.
  if (includesCategory(category, KyResetPropertyCategory::SizingLimits)) {
    firstDimensionMin_.isUserSet = false;
    secondDimensionMin_.isUserSet = false;
  }
  // Insulation and air temperature are no sizing limits, so they are given up only in a full
  // reset.
  if (category == KyResetPropertyCategory::All) {
    insulationThickness_.isUserSet = false;
    outgoingAirTemperature_.isUserSet = false;
  }
}

void KyHVACRSysAirDuctChainEntity::kyNotifyAppObjDocumentChanges() {
  KyBasePipeChainEntity::kyNotifyAppObjDocumentChanges();
  const KyDbDatabase* drawing = kyDatabase();
  if (!drawing || !drawing->kyGetAppObjDocumentByModuleId(KyZAMModuleType::BaseObjects)) return;
  const KyHVACRAirDuctAppObj* product = appComponentHVACR();
  // A product without insulation says nothing about thickness, so the present value and its flag
  // are kept.
  if (!product || !product->kyHasInsulation()) return;
  assertWriteEnabled();
  // The product's thickness replaces a typed one and is also stored, so insulatorThickness still
  // has it as fallback if the product cannot be found later.
  insulationThickness_.value = product->kyPipeData().insulationThickness;
  insulationThickness_.isUserSet = false;
}

// Records.

void KyHVACRSysAirDuctChainEntity::fillRecord(Record& record) const {
  KyHVACRSysAirDuctChainEntityData& data = record.data;
  firstDimensionMin_.fill(data.firstDimensionMin);
  firstDimensionMax_.fill(data.firstDimensionMax);
  secondDimensionMin_.fill(data.secondDimensionMin);
  secondDimensionMax_.fill(data.secondDimensionMax);
  insulationThickness_.fill(data.insulationThickness);
  outgoingAirTemperature_.fill(data.outgoingAirTemperature);
  // Derived from the points and given for information; applyRecord does not take it back.
  data.length = length();
  data.sizingConstraints = sizingConstraints_;
  fillVertexFittings(data.vertexFittings);
  fillBranchFitting(data);
  fillResults(record);
}

void KyHVACRSysAirDuctChainEntity::fillVertexFittings(KyItemDataList*& slot) const {
  const std::size_t points = nr_points();
  // Fittings are matched to points by position, so with unequal counts no list is written rather
  // than a shifted one.
  if (vertexFittings_.size() != points) return;
  KyChainBuilder children;
  for (std::size_t k = 0; k < points; ++k) {
    const VertexFitting& fitting = vertexFittings_[k];
    const KyLevelRelativeAxis2Placement3D point = getPointAt(k);
    // The vertex number serves as the record's handle, and applyRecord uses it to find the fitting
    // again.
    auto& child = children.add(KyHVACRAshraeAirDuctChainInternalJunctionDataList::AllocStructure(k))->data;
    child.levelHandle = point.ownedLevelId().getHandle();
    child.relativeElevation = point.relativeLocation().z;
    child.curveAngle = getCurveAngle(k);
    child.junctionType = fitting.junctionType;
    child.ratioCurvatureRadius = fitting.ratioCurvatureRadius;
    fitting.fill(child.flags, child.fitting);
    KyPipeChainElbow elbow;
    const bool isInner = k > 0 && k + 1 < points;
    // Half the turning angle, so a right-angled bend gives 45 degrees. End points, and inner
    // points without an elbow, keep the value the record was allocated with.
    if (isInner && computeElbowAt(k, elbow, KyThresholds::zero_CmTol)) child.bendValue = elbow.turningAngle / 2;
  }
  children.storeIn(slot);
}

void KyHVACRSysAirDuctChainEntity::fillBranchFitting(KyHVACRSysAirDuctChainEntityData& data) const {
  const KyHVACRSysNetworkPlenumEntityPtr plenum = getConnectedPlenumAsBranch();
  // Tells the reader of the record whether the branch fields below were filled at all.
  data.isPlenumBranch = static_cast<bool>(plenum);
  if (!plenum) return;
  data.branchFittingIsManualOverride = overridesBranchFitting_;
  if (overridesBranchFitting_) {
    branchFitting_.fill(data.branchFittingIsUserArchive, data.branchFitting);
    return;
  }
  // Without an override the record shows the plenum's fitting, as that is the one in effect. It is
  // gathered in a local object so that the same fill serves both cases, and the chain's own branch
  // fitting stays untouched.
  KyAshraeFitting plenums;
  plenums.isUserArchive = plenum->branchFittingIsUserArchive();
  plenums.familyID = plenum->branchFittingFamilyID();
  plenums.fittingID = plenum->branchFittingID();
  plenums.fittingType = plenum->branchFittingType();
  plenums.code = plenum->branchFittingCode();
  plenums.description = plenum->branchFittingDescription();
  plenums.value = plenum->branchLocalLossCoefficient();
  plenums.fill(data.branchFittingIsUserArchive, data.branchFitting);
}

void KyHVACRSysAirDuctChainEntity::applyRecord(const Record& record) {
  const KyHVACRSysAirDuctChainEntityData& data = record.data;
  firstDimensionMin_.apply(data.firstDimensionMin);
  firstDimensionMax_.apply(data.firstDimensionMax);
  secondDimensionMin_.apply(data.secondDimensionMin);
  secondDimensionMax_.apply(data.secondDimensionMax);
  insulationThickness_.apply(data.insulationThickness);
  outgoingAirTemperature_.apply(data.outgoingAirTemperature);
  for (const auto* child : recordsOf<KyHVACRAshraeAirDuctChainInternalJunctionDataList>(data.vertexFittings)) {
    // A record may be older than the last change of points; children beyond the present list are
    // skipped.
    if (child->objectHandle >= vertexFittings_.size()) continue;
    VertexFitting& fitting = vertexFittings_[child->objectHandle];
    // Only the ratio and the fitting data come back. Level, elevation, angles and junction type
    // are not applied from here.
    fitting.ratioCurvatureRadius = child->data.ratioCurvatureRadius;
    fitting.apply(child->data.flags, child->data.fitting);
  }
  // Without a plenum fillBranchFitting left these fields unfilled, and applying them would
  // overwrite the stored fitting with blanks.
  if (getConnectedPlenumAsBranch()) {
    overridesBranchFitting_ = data.branchFittingIsManualOverride;
    branchFitting_.apply(data.branchFittingIsUserArchive, data.branchFitting);
  }
  sizingConstraints_ = data.sizingConstraints;
}

// Filing.

void KyHVACRSysAirDuctChainEntity::writeData(OdDbDwgFiler& filer) const {
  // The six values go out in the order in which readData collects and assigns them.
  filer.write(firstDimensionMin_, firstDimensionMax_, secondDimensionMin_, secondDimensionMax_, insulationThickness_,
              outgoingAirTemperature_);
  writeCount(filer, vertexFittings_.size());
  for (const VertexFitting& fitting : vertexFittings_) writeFitting(filer, fitting);
  // Flag and value stand first because readData takes them from every version, and the fields
  // after them only from version 2 on.
  filer.write(overridesBranchFitting_, branchFitting_.value, branchFitting_.isUserArchive, branchFitting_.code,
              branchFitting_.description, branchFitting_.familyID, branchFitting_.fittingID, branchFitting_.fittingType,
              sizingConstraints_);
  // A copy starts without labels, or it would move and erase those of its source.
  const auto& labels = filer.isCopying() ? std::map<OdDbObjectId, KyLegendLabel>() : labels_;
  filer.wrInt32(static_cast<std::int32_t>(labels.size()));
  // The count above covers these entries; each is a level id with its label's id and status.
  for (const auto& [levelId, label] : labels) filer.write(levelId, label.id, label.status);
}

// Read whole before it is taken, so that damaged data changes nothing.
void KyHVACRSysAirDuctChainEntity::readData(OdDbDwgFiler& filer, std::int16_t version) {
  // Filled by position, so the order must match both writeData and the std::tie below.
  std::array<UserValue, 6> values;
  for (UserValue& value : values) filer.read(value);
  std::vector<VertexFitting> fittings(readFittingCount(filer));
  for (VertexFitting& fitting : fittings) readFitting(filer, fitting);
  bool overridesBranchFitting = false;
  // Starts from the present fitting, because data before version 2 hold only the flag and the
  // value; the other fields then keep what they had.
  KyAshraeFitting branchFitting = branchFitting_;
  filer.read(overridesBranchFitting, branchFitting.value);
  if (version >= 2) {
    filer.read(branchFitting.isUserArchive, branchFitting.code, branchFitting.description, branchFitting.familyID,
               branchFitting.fittingID, branchFitting.fittingType);
  }
  PipeSizingConstraints sizingConstraints{};
  filer.read(sizingConstraints);
  // Reading replaces the labels: undo must not leave those of labels that are gone.
  std::map<OdDbObjectId, KyLegendLabel> labels;
  // Checked like the fitting count, so a damaged number cannot start a long loop.
  const std::size_t count = checkedCount(filer, filer.rdInt32());
  for (std::size_t i = 0; i < count; ++i) {
    OdDbObjectId levelId;
    KyLegendLabel label;
    filer.read(levelId, label.id, label.status);
    // If a level occurs twice, the later entry wins.
    labels[levelId] = label;
  }

  // tuple_cat turns the array into a tuple of six, which std::tie assigns member by member in the
  // order read.
  std::tie(firstDimensionMin_, firstDimensionMax_, secondDimensionMin_, secondDimensionMax_, insulationThickness_,
           outgoingAirTemperature_) = std::tuple_cat(values);
  // Replaces the whole list, so the number of fittings is the one filed and not that of the chain
  // before reading.
  vertexFittings_ = std::move(fittings);
  overridesBranchFitting_ = overridesBranchFitting;
  branchFitting_ = std::move(branchFitting);
  sizingConstraints_ = sizingConstraints;
  labels_ = std::move(labels);
}
