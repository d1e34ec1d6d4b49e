/*
 * Supplies a network's start node with its design values, its saved state and its picture. The
 * design values are not stored here: the getters look up the project document through the node's
 * database on every call, and some of them pick the supply or the return figure by the node's
 * network type. Side, type, name and user values are held in the node and move through records and
 * drawing filers. The side also scales the solid, the extents and the outlet that is set when the
 * pipe chain is unlinked.
 */
#include <base/numbers.h>
#include <base/text.h>
#include <coreentities/database/database.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/nodes/start_node_entity.h>
#include "ductentities/common/drawing.h"
#include "ductentities/common/entity_class.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ductentities/nodes/node_drawing.h"

HVACR_DEFINE_CLASS(KyHVACRSysNetworkStartNodeEntity, u"KYHVACRSYSNETWORKSTARTNODEENTITY");

using FacetModeler::Body;

namespace {

// The outlet diameter of a node just constructed. It holds until a section is set from elsewhere,
// for instance when setLinkedPipeChain gets a null id and works the diameter out from side_.
constexpr double kInitialOutletDiameter = 0.1875;
constexpr std::size_t kDerivedFlag = 4;  // the fifth pair's flag follows from its value

// The result can be null, so callers pass it to byKind or forAll, which test it, or test it
// themselves before use.
const KyHVACRSysAppObjDocument* projectOf(const KyBaseEntity& entity) {
  return KyHVACRSysAppObjDocument::of(entity.kyDatabase());
}

/// The supply or the return value of the project; `none` for no project or no kind.
template <class Value>
Value byKind(const KyHVACRSysAppObjDocument* project, NetworkType kind,
             Value (KyHVACRSysAppObjDocument::*supply)() const, Value (KyHVACRSysAppObjDocument::*extract)() const,
             Value none) {
  // Value is deduced from both getters and from the fallback, so the three must agree exactly: an
  // integer literal as fallback for a getter that returns double would not compile.
  if (!project) return none;
  switch (kind) {
    case NetworkType::Supply: return (project->*supply)();
    case NetworkType::Return: return (project->*extract)();
    default: return none;
  }
}

// Serves the settings that do not depend on the network type. Without a project the answer is 0.0,
// not the base::kNotSet that several of the byKind getters give, so a caller cannot tell a missing
// project from a setting of zero.
double forAll(const KyHVACRSysAppObjDocument* project, double (KyHVACRSysAppObjDocument::*value)() const) {
  return project ? (project->*value)() : 0.0;
}

}  // namespace

KyHVACRSysNetworkStartNodeEntity::KyHVACRSysNetworkStartNodeEntity() {
  // Both calls name the base class so that the override of setLinkedPipeChain below is bypassed.
  // With a null id that override would assert write access and size the outlet from side_ instead
  // of the initial diameter.
  KyBaseNetworkLeafNodeEntity::setLinkedPipeChain({}, true);
  KyBaseNetworkLeafNodeEntity::setOutletSectionData(PipeSectionShape::Circular, kInitialOutletDiameter, 0.0);
}

// Links the node to a chain, or unlinks it when the id is null. On unlinking, the caller's
// onFirstPoint is ignored and the stored end is kept, while the outlet falls back to a circle
// whose diameter is side_ times DEFAULT_OUTLETRADIUS_FACTOR. With a real id the outlet section is
// left alone here and both arguments go to the base class unchanged.
void KyHVACRSysNetworkStartNodeEntity::setLinkedPipeChain(const OdDbObjectId& chainId, bool onFirstPoint) {
  assertWriteEnabled();
  if (chainId.isNull()) {
    onFirstPoint = linkedOnFirstPipeChainPoint();
    setOutletSectionData(PipeSectionShape::Circular, side_ * DEFAULT_OUTLETRADIUS_FACTOR, 0.0);
  }
  KyBaseNetworkLeafNodeEntity::setLinkedPipeChain(chainId, onFirstPoint);
}

bool KyHVACRSysNetworkStartNodeEntity::isEnabled() const {
  return byKind(projectOf(*this), networkType_, &KyHVACRSysAppObjDocument::kyIsSupplyNetworkEnabled,
                &KyHVACRSysAppObjDocument::kyIsReturnNetworkEnabled, false);
}

AirDuctSizingMode KyHVACRSysNetworkStartNodeEntity::sizingMode() const {
  // Without a project, or for a type that is neither supply nor return, this gives the mode whose
  // underlying value is zero, as the enumeration has no counterpart here to base::kNotSet.
  return byKind(projectOf(*this), networkType_, &KyHVACRSysAppObjDocument::kySupplySizingMode,
                &KyHVACRSysAppObjDocument::kyReturnSizingMode, AirDuctSizingMode{});
}

double KyHVACRSysNetworkStartNodeEntity::referenceUnitLinearLossesPressureDrop() const {
  return byKind(projectOf(*this), networkType_,
                &KyHVACRSysAppObjDocument::kySupplyReferenceUnitLinearLossesPressureDrop,
                &KyHVACRSysAppObjDocument::kyReturnReferenceUnitLinearLossesPressureDrop, base::kNotSet);
}

double KyHVACRSysNetworkStartNodeEntity::flowVelocityMax() const {
  return byKind(projectOf(*this), networkType_, &KyHVACRSysAppObjDocument::kySupplyFlowVelocityMax,
                &KyHVACRSysAppObjDocument::kyReturnFlowVelocityMax, base::kNotSet);
}

double KyHVACRSysNetworkStartNodeEntity::flowVelocityMaxEndLinks() const {
  const KyHVACRSysAppObjDocument* project = projectOf(*this);
  // For supply, the separate limit for end links counts only while the supply network is sized by
  // constant pressure drop. In the other sizing modes the general supply maximum is returned, the
  // same figure as flowVelocityMax gives.
  const bool supplyHasOwnLimit = project && project->kySupplySizingMode() == AirDuctSizingMode::ConstantPressureDrop;
  return byKind(project, networkType_,
                supplyHasOwnLimit ? &KyHVACRSysAppObjDocument::kySupplyFlowVelocityMaxEndLinks
                                  : &KyHVACRSysAppObjDocument::kySupplyFlowVelocityMax,
                &KyHVACRSysAppObjDocument::kyReturnFlowVelocityMaxEndLinks, base::kNotSet);
}

// From here to systemLlifetime the getters read one project setting apiece, whatever the network
// type. Nothing is cached, so a change in the project shows at the next call.
double KyHVACRSysNetworkStartNodeEntity::outgoingAirTemperature() const {
  return forAll(projectOf(*this), &KyHVACRSysAppObjDocument::kyOutgoingAirTemperature);
}
double KyHVACRSysNetworkStartNodeEntity::supplyTemperature() const {
  return forAll(projectOf(*this), &KyHVACRSysAppObjDocument::kySupplyTemperature);
}
double KyHVACRSysNetworkStartNodeEntity::massIncreaseCoefficient() const {
  return forAll(projectOf(*this), &KyHVACRSysAppObjDocument::kyMassIncreaseCoefficient);
}
double KyHVACRSysNetworkStartNodeEntity::extraPressureDrop() const {
  return forAll(projectOf(*this), &KyHVACRSysAppObjDocument::kyExtraPressureDrop);
}
double KyHVACRSysNetworkStartNodeEntity::pressureDropIncreaseCoefficient() const {
  return forAll(projectOf(*this), &KyHVACRSysAppObjDocument::kyPressureDropIncreaseCoefficient);
}
double KyHVACRSysNetworkStartNodeEntity::airLeakageCoefficient() const {
  return forAll(projectOf(*this), &KyHVACRSysAppObjDocument::kyAirLeakageCoefficient);
}
double KyHVACRSysNetworkStartNodeEntity::ductCost() const {
  return forAll(projectOf(*this), &KyHVACRSysAppObjDocument::kyDuctCost);
}
double KyHVACRSysNetworkStartNodeEntity::electricEnergyCost() const {
  return forAll(projectOf(*this), &KyHVACRSysAppObjDocument::kyElectricEnergyCost);
}
double KyHVACRSysNetworkStartNodeEntity::installedElectricPowerCost() const {
  return forAll(projectOf(*this), &KyHVACRSysAppObjDocument::kyInstalledElectricPowerCost);
}
double KyHVACRSysNetworkStartNodeEntity::otherInitialCost() const {
  return forAll(projectOf(*this), &KyHVACRSysAppObjDocument::kyOtherInitialCost);
}
double KyHVACRSysNetworkStartNodeEntity::workingTime() const {
  return forAll(projectOf(*this), &KyHVACRSysAppObjDocument::kyWorkingTime);
}
double KyHVACRSysNetworkStartNodeEntity::systemLlifetime() const {
  return forAll(projectOf(*this), &KyHVACRSysAppObjDocument::kySystemLlifetime);
}

void KyHVACRSysNetworkStartNodeEntity::resetProperties(KyResetPropertyCategory category) {
  KyBaseNetworkLeafNodeEntity::resetProperties(category);
  // User values survive a reset of a single category. On a full reset just their flags are
  // cleared: the numbers stay in place, so readers must look at isSet before using value.
  if (category != KyResetPropertyCategory::All) return;
  assertWriteEnabled();
  for (UserValue& userValue : userValues_) userValue.isSet = false;
}

// Records. The kind and the name are filled by the network element's block from the two overrides.

void KyHVACRSysNetworkStartNodeEntity::fillRecord(Record& record) const { record.data.side = side_; }

// Takes the type and name from the network element's block and the rest from the node's own data.
// The side is taken without a range check, so zero or less can arrive here; kyGetBodyOCS then
// builds no box.
void KyHVACRSysNetworkStartNodeEntity::applyRecord(const Record& record) {
  const KyBaseNetworkElementEntityData& element = record.block<KyBaseNetworkElementEntityData>();
  networkType_ = element.networkType;
  networkName_ = base::textOf(element.networkName);

  const KyHVACRSysNetworkStartNodeEntityData& own = record.data;
  const std::array<std::pair<double, KyFlag>, 7> pairs{{{own.userValue1, own.userValueSet1},
                                                        {own.userValue2, own.userValueSet2},
                                                        {own.userValue3, own.userValueSet3},
                                                        {own.userValue4, own.userValueSet4},
                                                        {own.userValue5, own.userValueSet5},
                                                        {own.userValue6, own.userValueSet6},
                                                        {own.userValue7, own.userValueSet7}}};
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    userValues_[i].value = pairs[i].first;
    // The record's own flag for the fifth pair is ignored. A fifth value of 12.5 counts as set
    // even if its flag is off, and 0.0 counts as not set even if its flag is on. The other six
    // pairs trust their flags.
    userValues_[i].isSet = i == kDerivedFlag ? pairs[i].first != 0.0 : bool(pairs[i].second);
  }
  side_ = own.side;
}

void KyHVACRSysNetworkStartNodeEntity::writeData(OdDbDwgFiler& filer) const {
  // The order here is the file format: readData must name the same fields in the same order, or
  // every later value is read from the wrong place.
  filer.write(networkType_, networkName_, side_, userValues_);
}

void KyHVACRSysNetworkStartNodeEntity::readData(OdDbDwgFiler& filer, std::int16_t) {
  filer.read(networkType_, networkName_, side_, userValues_);
}

// Legend.

KyBaseComponentPropertyForLegendAppObjDataList* KyHVACRSysNetworkStartNodeEntity::kyGetPropertiesForLegend() {
  // These numbers are the property ids that legendValue switches on. An id added here without a
  // case there would show as kNoValueText.
  return ductentities::makeLegendProperties(KY_ITEMTYPE, {1, 2, 3});
}

OdString KyHVACRSysNetworkStartNodeEntity::legendValue(std::uint16_t property, std::uint16_t) const {
  switch (property) {
    case 1: return ductentities::networkTypeText(networkType_);
    case 2: return networkName_;
    case 3: return ductentities::nodeNumberText(getNodeNumber());
    default: return ductentities::kNoValueText;
  }
}

// Drawing.

namespace {

/// The plane of the symbol, in the node's own frame: u runs back from the location, v across.
const OdGeVector3d kSymbolU =
    KyHVACRSysNetworkStartNodeEntity::DEFAULT_AXIS.crossProduct(KyHVACRSysNetworkStartNodeEntity::DEFAULT_REF_DIRECTION)
        .normal();
const OdGeVector3d kSymbolV = KyHVACRSysNetworkStartNodeEntity::DEFAULT_AXIS;

}  // namespace

// Draws a flat symbol in a schematic view and the solid body otherwise, then adds a marker if no
// chain is linked, and finally lets the base class draw. The symbol is laid out in the node's own
// frame and each point is mapped by the matrix for this viewport, so sizes and offsets below are
// in that frame.
void KyHVACRSysNetworkStartNodeEntity::subViewportDraw(OdGiViewportDraw* draw) const {
  const ductentities::EntityTraitsScope traits(*this, draw);
  draw->traits().setSectionable(true);
  const bool schematic = ductentities::isSchematic(*this);
  const double symbolSize = schematic ? kyDatabase()->schematicDrawingSymbolNodeDimension() : 0.0;

  if (schematic) {
    const OdGeMatrix3d toView = computeTransformMatrix(draw->viewportObjectId());
    const KyColor color = kyEntityCOLORREF();
    const double a = symbolSize / 2;
    const OdGePoint3d o = OdGePoint3d::kOrigin;
    auto mapped = [&](const OdGePoint3d& point) { return toView * point; };

    const KyColor dark = ductentities::halved(color);
    draw->traits().setTrueColor({redOf(dark), greenOf(dark), blueOf(dark)});
    // The frame has three sides and stays open at the location, where the duct joins. With a
    // symbol size of 8, a is 4: the line starts at v = -4, runs back to u = -8, crosses to v = 4
    // and returns to u = 0.
    draw->geometry().polyline({mapped(o - kSymbolV * a), mapped(o - kSymbolU * symbolSize - kSymbolV * a),
                               mapped(o - kSymbolU * symbolSize + kSymbolV * a), mapped(o + kSymbolV * a)});

    const OdGePoint3d tip = o - kSymbolU * (1.5 * a);
    // Together with the 1.5 a above, this makes the arrowhead an equilateral triangle with sides
    // of a times the square root of 3. For a = 4 the head is 6 long and about 3.46 wide to either
    // side, and the shaft, 1 to either side, fills the remaining 2 up to the back of the frame.
    const double wing = a * std::sin(std::numbers::pi / 3);
    std::array<OdGePoint3d, 7> arrow{o,
                                     tip + kSymbolV * wing,
                                     tip + kSymbolV * (a / 4),
                                     o - kSymbolU * symbolSize + kSymbolV * (a / 4),
                                     o - kSymbolU * symbolSize - kSymbolV * (a / 4),
                                     tip - kSymbolV * (a / 4),
                                     tip - kSymbolV * wing};
    // On a return node the arrow is turned by half a circle about the middle of the frame, so it
    // stays inside the frame and points away from the location. The turn is made in the node's
    // frame and therefore has to come before the mapping to the view.
    const OdGeMatrix3d turn =
        networkType_ == NetworkType::Return
            ? OdGeMatrix3d::rotation(std::numbers::pi, kSymbolU.crossProduct(kSymbolV), o - kSymbolU * a)
            : OdGeMatrix3d::kIdentity;
    for (OdGePoint3d& point : arrow) point = mapped(turn * point);
    draw->traits().setTrueColor({redOf(color), greenOf(color), blueOf(color)});
    draw->traits().setFillType(OdGiFillType::kAlways);
    draw->geometry().polygon(arrow);
    // Filling is switched off again so that the marker and the base class's drawing below do not
    // inherit it.
    draw->traits().setFillType(OdGiFillType::kNever);
  } else {
    ductentities::drawWorldBody(*this, draw);
  }

  if (linkedPipeChainId().isNull()) {
    const ductentities::EntityTraitsScope red(*this, draw, ductentities::kUnlinkedColor);
    // The marker scales with what was drawn: a symbol size of 8 gives 0.5. For the solid, the side
    // is raised to at least KyThresholds::Cm first, so a node with no side still gets a marker of
    // some size.
    const double b = (schematic ? symbolSize : std::max(KyThresholds::Cm, side_)) / 16;
    const Axis2Placement3D frame = placement();
    const OdGePoint3d at =
        KyViewportHelpers::computeViewportDependentLocation(draw->viewportObjectId(), frame.location());
    if (schematic) {
      ductentities::drawLinkMarker(draw, at, b, frame.refDirection(), frame.axis(), frame.crossDirection());
    } else {
      ductentities::drawLinkMarker(draw, at, b, frame.refDirection(), frame.crossDirection(), frame.axis());
    }
  }
  KyBaseNetworkLeafNodeEntity::subViewportDraw(draw);
}

namespace {

/// The four arrows on the sides of a box of that side, which point along -Z, or along +Z on a return node.
Body sideArrows(double side, bool pointsBack) {
  // For a side of 1.6, l is 0.1, m is 0.05 and h is 0.775. The box in kyGetBodyOCS is side - m =
  // 1.55 wide, so h is exactly the distance of its faces from the axis and m is the thickness of
  // the arrows lying on them.
  const double l = side / 16;
  const double m = l / 2;
  const double h = (side - m) / 2;
  Body arrow = KyNetElementDrawer::computeArrowBody(side - l, m, OdGeVector3d::kYAxis);
  if (arrow.isNull()) return arrow;
  arrow.transform(OdGeMatrix3d::rotation(-std::numbers::pi / 2, OdGeVector3d::kYAxis));
  if (pointsBack) arrow.transform(OdGeMatrix3d::rotation(std::numbers::pi, OdGeVector3d::kYAxis));
  // Moves the arrow's middle to that of the box. For a side of 1.6 this is 0.75 + 0.1 = 0.85
  // behind the origin, halfway between the box's ends at 0.1 and 1.6.
  arrow.transform(OdGeMatrix3d::translation(-OdGeVector3d::kZAxis * ((side - l) / 2 + l)));
  const OdGeMatrix3d quarter = OdGeMatrix3d::rotation(std::numbers::pi / 2, OdGeVector3d::kZAxis);
  Body arrows;
  // The offsets differ between opposite faces because the arrow's thickness runs from 0 to m along
  // +Y, not evenly about zero. On +Y it starts at h, on -Y it must start at -(h + m). The quarter
  // turn is applied before the shift and carries +Y to -X, which is why h + m belongs to +X and h
  // to -X.
  for (const OdGeMatrix3d& place :
       {OdGeMatrix3d::translation(OdGeVector3d::kYAxis * h), OdGeMatrix3d::translation(-OdGeVector3d::kYAxis * (h + m)),
        OdGeMatrix3d::translation(OdGeVector3d::kXAxis * (h + m)) * quarter,
        OdGeMatrix3d::translation(-OdGeVector3d::kXAxis * h) * quarter}) {
    Body copy = arrow;
    copy.transform(place);
    arrows.append(copy);
  }
  return arrows;
}

}  // namespace

/// A box behind the location with arrows on its sides, and a stub of the outlet's section in front.
FacetModeler::Body KyHVACRSysNetworkStartNodeEntity::kyGetBodyOCS() const {
  assertReadEnabled();
  const KyColor full = ductentities::opaque(kyEntityCOLORREF());
  const KyColor dark = ductentities::halved(full);
  Body body;
  try {
    const double s = side_;
    const double l = s / 16;
    const double m = l / 2;
    const OdGeVector3d z = OdGeVector3d::kZAxis;
    if (s > 0) {
      // The box starts l behind the origin and leaves that gap for the outlet stub. A side of 1.6
      // gives a box from 0.1 to 1.6 behind the location.
      body = KyNetElementDrawer::computeRectangularParallelepipedBody(
          OdGeLineSeg3d(OdGePoint3d::kOrigin - z * l, OdGePoint3d::kOrigin - z * s), s - m, s - m);
    }
    if (!body.isNull()) {
      // The box is coloured before the arrows are appended, since colouring the joined body would
      // paint the arrows dark as well.
      body.setColor(dark);
      Body arrows = sideArrows(s, networkType_ == NetworkType::Return);
      arrows.setColor(full);
      body.append(arrows);

      // The stub stops KyThresholds::Mm short of the box, so the two solids do not share a face.
      const OdGeLineSeg3d stubAxis(OdGePoint3d::kOrigin, OdGePoint3d::kOrigin - z * (l - KyThresholds::Mm));
      body.append(ductentities::outletStub(*this, stubAxis, dark));
    }
  } catch (const OdError&) {
    // A half-built body is dropped when modelling fails, and soundOrSphere is given an empty one,
    // just as for a side that is not positive.
    body = Body();
  }
  return ductentities::soundOrSphere(std::move(body), dark);
}

OdResult KyHVACRSysNetworkStartNodeEntity::subGetGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  return ductentities::addCube(extents, location(), side_);
}
