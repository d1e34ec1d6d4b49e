/*
 * Models a tool that sits on a duct chain: its local loss, its records and filing, and its
 * picture. The loss comes either from one fitting or from a list of extra losses, as isMaterial_
 * decides, and both are kept and filed whichever is in use. The list's length is filed in a single
 * signed byte, so kySetItemData refuses a longer list before the base class takes the record. The
 * solid and the extents use the tool's own depth but take their cross-section from the host pipe,
 * so they follow the duct when its size changes.
 */
#include <base/text.h>
#include <coreentities/database/database.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <coreentities/records/list.h>
#include <ductentities/nodes/tool_entity.h>

#include <algorithm>
#include <numeric>

#include "ductentities/common/drawing.h"
#include "ductentities/common/entity_class.h"
#include "ductentities/nodes/node_drawing.h"

HVACR_DEFINE_CLASS(KyHVACRSysAirDuctChainToolEntity, u"KYHVACRSYSAIRDUCTHCHAINTOOLENTITY");

using FacetModeler::Body;
using LocalLossRecord = KyHVACRAshraeAirDuctChainAdditionalLocalLossDataList;

namespace {

/// The casing stands this far off the duct all round.
constexpr double kCasingClearance = KyThresholds::Cm;

std::size_t countOf(const KyItemDataList* head) {
  std::size_t count = 0;
  for ([[maybe_unused]] const LocalLossRecord* loss : recordsOf<LocalLossRecord>(head)) ++count;
  return count;
}

}  // namespace

// A tool that counts as material answers with the value of its fitting and ignores the list.
// Otherwise the list is added up, and an empty list gives 0. With a fitting of 1.2 and extra
// losses of 0.3 and 0.5, the answer is 1.2 in the first case and 0.8 in the second.
double KyHVACRSysAirDuctChainToolEntity::extraLocalLossSumCoefficient() const {
  if (isMaterial_) return fitting_.value;
  // The start value must be 0.0: its type is the type of the running sum, and an integer 0 would
  // cut off the fraction after every addition.
  return std::accumulate(localLosses_.begin(), localLosses_.end(), 0.0,
                         [](double sum, const LocalLoss& loss) { return sum + loss.value; });
}

std::int16_t KyHVACRSysAirDuctChainToolEntity::kySelectionPriority() const { return 2; }

// Records.

void KyHVACRSysAirDuctChainToolEntity::fillRecord(Record& record) const {
  KyHVACRSysAirDuctChainToolEntityData& own = record.data;
  base::copyText(own.description, description_);
  own.depth = depth_;
  fitting_.fill(own.fittingIsUserArchive, own.fitting);
  own.isIncludedInMaterialCount = isMaterial_;
  own.lenghtCorrection = extras_.lengthCorrection;
  own.extraLosses = extras_.losses;
  own.reservedValue1 = extras_.reserved1;
  own.reservedValue2 = extras_.reserved2;
  own.extraKv = extras_.kv;
  own.reservedFlag = extras_.reservedFlag;
  own.extraLocalLossCoefficient = extras_.localLossCoefficient;

  // The new chain is built completely before the record's old one is touched, so an allocation
  // that throws leaves the record with its old list.
  KyChainBuilder losses;
  for (std::size_t i = 0; i < localLosses_.size(); ++i) {
    LocalLossRecord* loss = losses.add(LocalLossRecord::AllocStructure(i));
    localLosses_[i].fill(loss->data.isUserArchive, loss->data.fitting);
  }
  // The record may already own a list from an earlier fill. It has to be freed before the pointer
  // is overwritten, or it would leak; release then hands the new chain over to the record.
  KyList::Free(own.extraLocalLosses);
  own.extraLocalLosses = losses.release();
}

void KyHVACRSysAirDuctChainToolEntity::kySetItemData(const KyItemDataList* record) {
  // Checked before anything changes: the count could not be filed.
  if (const Record* full = Record::cast(record); full && countOf(full->data.extraLocalLosses) > kMaxExtraLocalLosses)
    throw OdError(OdResult::kInvalidInput);
  KyHVACREntity::kySetItemData(record);
}

void KyHVACRSysAirDuctChainToolEntity::applyRecord(const Record& record) {
  const KyHVACRSysAirDuctChainToolEntityData& own = record.data;
  description_ = base::textOf(own.description);
  depth_ = own.depth;
  fitting_.apply(own.fittingIsUserArchive, own.fitting);
  isMaterial_ = own.isIncludedInMaterialCount;
  // Filled by position, so this order must follow the members of Extras; several neighbours are
  // plain numbers, and a swap would compile unnoticed.
  extras_ = {own.lenghtCorrection, own.extraLosses,  own.reservedValue1,           own.reservedValue2,
             own.extraKv,          own.reservedFlag, own.extraLocalLossCoefficient};
  localLosses_.clear();
  for (const LocalLossRecord* loss : recordsOf<LocalLossRecord>(own.extraLocalLosses)) {
    localLosses_.emplace_back().apply(loss->data.isUserArchive, loss->data.fitting);
  }
}

// Filing. The description is there twice, and the second is the one that counts.

void KyHVACRSysAirDuctChainToolEntity::writeData(OdDbDwgFiler& filer) const {
  // The count goes out as a signed byte, which ends at 127, so kMaxExtraLocalLosses must not be
  // raised beyond that. The losses follow the count in list order, and readData depends on this
  // whole sequence.
  filer.write(description_, description_, depth_, fitting_.isUserArchive, fitting_.familyID, fitting_.fittingID,
              static_cast<std::int8_t>(fitting_.fittingType), fitting_.code, fitting_.description, fitting_.value,
              isMaterial_, extras_, static_cast<std::int8_t>(localLosses_.size()));
  for (const LocalLoss& loss : localLosses_) {
    filer.write(loss.isUserArchive, loss.familyID, loss.fittingID, static_cast<std::int8_t>(loss.fittingType),
                loss.code, loss.description, loss.value);
  }
}

/// Takes nothing from data that makes no sense.
void KyHVACRSysAirDuctChainToolEntity::readData(OdDbDwgFiler& filer, std::int16_t) {
  // Everything is read into locals and moved into the members at the very end. If a read or the
  // check of the count throws, the tool keeps the state it had.
  OdString description;
  double depth = 0.0;
  KyAshraeFitting fitting;
  bool isMaterial = false;
  Extras extras;
  std::int8_t fittingType = 0;
  std::int8_t count = 0;
  // The description is read twice into the same variable, so the second copy replaces the first.
  filer.read(description, description, depth, fitting.isUserArchive, fitting.familyID, fitting.fittingID, fittingType,
             fitting.code, fitting.description, fitting.value, isMaterial, extras, count);
  // The fitting type is a signed byte in the file and unsigned in memory. A type of 200 is written
  // as -56 and this cast brings back 200.
  fitting.fittingType = static_cast<std::uint8_t>(fittingType);
  // This must come before the vector is sized: -1 cast to std::size_t would ask for an enormous
  // number of losses.
  if (count < 0) throw OdError(OdResult::kDamagedFile);
  std::vector<LocalLoss> losses(static_cast<std::size_t>(count));
  for (LocalLoss& loss : losses) {
    filer.read(loss.isUserArchive, loss.familyID, loss.fittingID, fittingType, loss.code, loss.description, loss.value);
    loss.fittingType = static_cast<std::uint8_t>(fittingType);
  }
  description_ = std::move(description);
  depth_ = depth;
  fitting_ = std::move(fitting);
  isMaterial_ = isMaterial;
  extras_ = extras;
  localLosses_ = std::move(losses);
}

// Legend.

KyBaseComponentPropertyForLegendAppObjDataList* KyHVACRSysAirDuctChainToolEntity::kyGetPropertiesForLegend() {
  return ductentities::makeLegendProperties(KY_ITEMTYPE, {1, 2, 3});
}

OdString KyHVACRSysAirDuctChainToolEntity::legendValue(std::uint16_t property, std::uint16_t) const {
  switch (property) {
    case 1: return description_;
    case 2: return ductentities::networkTypeText(networkType());
    case 3: return networkName();
    default: return ductentities::kNoValueText;
  }
}

// Drawing.

void KyHVACRSysAirDuctChainToolEntity::subViewportDraw(OdGiViewportDraw* draw) const {
  const ductentities::EntityTraitsScope traits(*this, draw);
  draw->traits().setSectionable(true);
  if (ductentities::isSchematic(*this)) {
    const double x = kyDatabase()->schematicDrawingSymbolNodeDimension4DiffuserJunctionPipeChainGuest();
    const Axis2Placement3D frame = placement();
    const OdGePoint3d& l = frame.location();
    const OdGeVector3d across = frame.refDirection() * (x / 8);
    const OdGeVector3d along = frame.axis() * (x / 2);
    // The first corner is repeated to close the outline. For a symbol dimension of 8 the rectangle
    // is 2 wide along the reference direction and 8 long along the duct's axis, centred on the
    // location.
    draw->geometry().polyline(
        {l + across - along, l - across - along, l - across + along, l + across + along, l + across - along});
  } else {
    ductentities::drawWorldBody(*this, draw);
  }
  KyBasePipeChainGuestEntity::subViewportDraw(draw);
}

// Builds the casing about the duct in the tool's own frame, a cylinder on a circular duct and a
// box on the other shapes. When a needed size is not positive the builder returns an empty body,
// and bodyOrSphere has to supply the replacement.
FacetModeler::Body KyHVACRSysAirDuctChainToolEntity::kyGetBodyOCS() const {
  assertReadEnabled();
  const double d1 = hostPipeFirstDimension();
  const double d2 = hostPipeSecondDimension();
  const PipeSectionShape shape = hostPipeShape();
  return ductentities::bodyOrSphere(*this, [&] {
    // The second dimension is tested for a rectangular duct alone, because the cylinder does not
    // use it.
    if (d1 <= 0 || depth_ <= 0 || (shape == PipeSectionShape::Rectangular && d2 <= 0)) return Body();
    const OdGeVector3d halfDepth = OdGeVector3d::kZAxis * (depth_ / 2);
    // The casing reaches equally far to both sides of the location: a depth of 0.4 runs from z =
    // 0.2 to z = -0.2.
    const OdGeLineSeg3d axis(OdGePoint3d::kOrigin + halfDepth, OdGePoint3d::kOrigin - halfDepth);
    return shape == PipeSectionShape::Circular
               ? KyNetElementDrawer::computeCylinderBody(axis, d1 / 2 + kCasingClearance)
               : KyNetElementDrawer::computeRectangularParallelepipedBody(axis, d1 + kCasingClearance,
                                                                          d2 + kCasingClearance);
  });
}

// Offers the location as an end point. Other snap modes succeed without adding a point, while a
// tool that is not persistent yet is refused.
OdResult KyHVACRSysAirDuctChainToolEntity::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&,
                                                             const OdGePoint3d&, const OdGeMatrix3d&,
                                                             OdArray<OdGePoint3d>& snapPoints) const {
  assertReadEnabled();
  if (!isPersistent()) return OdResult::kInvalidInput;
  if (mode == OdDb::kOsModeEnd) snapPoints.append(location());
  return OdResult::kOk;
}

/// The box about the tool in its own frame, with all eight corners so that a tool on a sloping duct is held whole.
OdResult KyHVACRSysAirDuctChainToolEntity::subGetGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  const Axis2Placement3D frame = placement();
  const double minimum = ductentities::kMinExtentsSide;
  // The minimum applies to the full side and is halved afterwards, so a tool without depth still
  // has an extent of kMinExtentsSide along the duct.
  const OdGeVector3d a = frame.axis() * (std::max(minimum, depth_) / 2);
  const OdGeVector3d r = frame.refDirection() * (std::max(minimum, hostPipeFirstDimension()) / 2);
  const OdGeVector3d c = frame.crossDirection() * (std::max(minimum, hostPipeSecondDimension()) / 2);
  for (const double i : {-1.0, 1.0}) {
    for (const double j : {-1.0, 1.0}) {
      for (const double k : {-1.0, 1.0}) extents.addPoint(frame.location() + a * i + r * j + c * k);
    }
  }
  return extents.isValidExtents() ? OdResult::kOk : OdResult::kInvalidExtents;
}
