/*
 * Models a fan as a box that up to two duct chains leave. The box is drawn slightly smaller than
 * its nominal size, and a thin stub on each face fills the gap, shaped after the chain that leaves
 * there. Chains are matched to faces by casting a ray from the location towards the far end of
 * their first segment; the junction offset uses the same ray. Values set by the user are stored
 * with the entity, while calculated ones are fetched from the stored results when a record is
 * filled.
 */
#include <base/text.h>
#include <coreentities/database/database.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/geometry/plane.h>
#include <ductentities/nodes/fan_entity.h>

#include <algorithm>
#include <array>
#include <numbers>

#include "ductentities/common/drawing.h"
#include "ductentities/common/entity_class.h"
#include "ductentities/common/stored_results.h"
#include "ductentities/nodes/node_drawing.h"
#include "ductentities/nodes/node_flow.h"

HVACR_DEFINE_CLASS(KyHVACRSysNetworkFanEntity, u"KYHVACRSYSNETWORKFANENTITY");

using FacetModeler::Body;

namespace {

constexpr std::size_t kMaxChains = 2;
/// Of the box's size, what the stubs on its faces take.
constexpr double kStubFraction = 1.0 / 32;
// Must stay equal to 1 - 2 * kStubFraction, here 1 - 2/32, so that the stubs stand directly on the
// faces of the shrunken box.
constexpr double kStubPlaneFactor = 0.9375;
constexpr double kSymbolFactor = 0.85;

/// The plane of the symbol: u along the fan's own Z, v along X.
const OdGeVector3d kSymbolU =
    KyHVACRSysNetworkFanEntity::DEFAULT_AXIS.crossProduct(KyHVACRSysNetworkFanEntity::DEFAULT_REF_DIRECTION).normal();
const OdGeVector3d kSymbolV = KyHVACRSysNetworkFanEntity::DEFAULT_AXIS;

// Centred on the origin, so scaling it by the fan's size keeps the location in the middle of the
// box.
Body unitCube() {
  return KyNetElementDrawer::computeRectangularParallelepipedBody(
      OdGeLineSeg3d(OdGePoint3d(0, 0, -0.5), OdGePoint3d(0, 0, 0.5)), 1.0, 1.0);
}

/// Four half discs whose flat sides turn about the centre, as a fan's blades.
Body fanSymbolBody() {
  Body symbol;
  const Body blade = KyNetElementDrawer::computeSemiCircleBody(0.25, 1.0, OdGeVector3d::kZAxis);
  const std::array<std::pair<double, OdGeVector3d>, 4> places{{{0.0, {-0.25, 0, 0}},
                                                               {std::numbers::pi / 2, {0, -0.25, 0}},
                                                               {std::numbers::pi, {0.25, 0, 0}},
                                                               {3 * std::numbers::pi / 2, {0, 0.25, 0}}}};
  // The rotation applies first and the shift second. A blade of radius 0.25 shifted by 0.25
  // reaches 0.5 from the centre, so the symbol fits a unit square and scales like the other stubs.
  for (const auto& [angle, offset] : places) {
    Body copy = blade;
    copy.transform(OdGeMatrix3d::translation(offset) * OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis));
    symbol.append(copy);
  }
  return symbol;
}

/// The stub on one face: shaped after the chain that leaves there, or the fan's sign where none does.
Body sideFaceBody(PipeSectionShape shape, const OdGePlane& plane, double size, double thickness, bool mirror) {
  // Every shape is built in unit size from 0 to 1 along Z; the scaling below then makes it size
  // wide and thickness high.
  const OdGeLineSeg3d axis(OdGePoint3d::kOrigin, OdGePoint3d(0, 0, 1));
  Body stub;
  switch (shape) {
    case PipeSectionShape::Circular: stub = KyNetElementDrawer::computeCylinderBody(axis, 0.5); break;
    case PipeSectionShape::Rectangular:
      stub = KyNetElementDrawer::computeRectangularParallelepipedBody(axis, 1.0, 1.0);
      break;
    default:
      stub = fanSymbolBody();
      // Opposite faces look in opposite directions, so one of each pair gets the mirrored sign.
      if (mirror) stub.transform(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis)));
      break;
  }
  if (stub.isNull()) return stub;
  stub.transform(OdGeMatrix3d::scaling(OdGeScale3d(size, size, thickness)));
  const OdGeVector3d u = plane.xAxis();
  const OdGeVector3d v = plane.yAxis();
  // Stands the stub on the plane's origin. Taking the third axis as the cross product keeps the
  // frame right-handed, so the move does not mirror the shape.
  stub.transform(OdGeMatrix3d::alignCoordSys(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                                             OdGeVector3d::kZAxis, plane.origin(), u, v, u.crossProduct(v)));
  return stub;
}

}  // namespace

KyHVACRSysNetworkFanEntity::KyHVACRSysNetworkFanEntity() {
  setIsBondedToPipes(false);
  setBondedPipesMaxNr(kMaxChains);
}

// The base class resets for every category, but only All switches the user's overrides off. The
// values entered stay stored and are merely no longer marked as edited.
void KyHVACRSysNetworkFanEntity::resetProperties(KyResetPropertyCategory category) {
  KyBasePipeChainJunctionEntity::resetProperties(category);
  if (category != KyResetPropertyCategory::All) return;
  assertWriteEnabled();
  editFlowRate_ = editTotalPressure_ = editElectricPower_ = false;
}

// Records.

void KyHVACRSysNetworkFanEntity::fillRecord(Record& record) const {
  KyHVACRSysNetworkFanEntityData& own = record.data;
  own.width = size_.x;
  own.depth = size_.y;
  own.height = size_.z;
  base::copyText(own.description, description_);
  own.outletShape = outletShape_;
  own.outletFirstDimension = outletFirst_;
  own.outletSecondDimension = outletSecond_;
  own.editVolumetricFlowRate = editFlowRate_;
  own.volumetricFlowRateUser = userFlowRate_;
  own.editTotalPressure = editTotalPressure_;
  own.totalPressureUser = userTotalPressure_;
  own.editElectricPower = editElectricPower_;
  own.electricPowerUser = userElectricPower_;
  own.efficiency = efficiency_;
  own.electricMotorEfficiency = motorEfficiency_;

  const ductentities::StoredResults results(*this);
  // Without results the fields below get the defaults of an empty output; hasResults is what tells
  // these from calculated values.
  const std::optional<PSANetworkOutput> network = results.ofNetwork<PSANetworkOutput>();
  own.hasResults = network.has_value();
  const PSANetworkOutput found = network.value_or(PSANetworkOutput{});
  own.volumetricFlowRate = found.VolumetricFlowRate;
  own.totalPressure = found.TotalPressure;
  own.electricPower = found.ElectricPower;
  own.fanVelocity = found.FanVelocity;
  own.fanDynamicPressure = found.FanDynamicPressure;
  own.fanStaticPressure = found.FanStaticPressure;
  own.fanShaftPower = found.FanShaftPower;
}

// The calculated values and hasResults are not read back, since fillRecord takes them from the
// stored results each time.
void KyHVACRSysNetworkFanEntity::applyRecord(const Record& record) {
  const KyHVACRSysNetworkFanEntityData& own = record.data;
  size_ = {own.width, own.depth, own.height};
  description_ = base::textOf(own.description);
  outletShape_ = own.outletShape;
  outletFirst_ = own.outletFirstDimension;
  outletSecond_ = own.outletSecondDimension;
  editFlowRate_ = own.editVolumetricFlowRate;
  userFlowRate_ = own.volumetricFlowRateUser;
  editTotalPressure_ = own.editTotalPressure;
  userTotalPressure_ = own.totalPressureUser;
  editElectricPower_ = own.editElectricPower;
  userElectricPower_ = own.electricPowerUser;
  efficiency_ = own.efficiency;
  motorEfficiency_ = own.electricMotorEfficiency;
}

// Writing and reading both unpack filedData, so one list fixes the fields and their order for
// both.
void KyHVACRSysNetworkFanEntity::writeData(OdDbDwgFiler& filer) const {
  std::apply([&](const auto&... fields) { filer.write(fields...); }, filedData(*this));
}

void KyHVACRSysNetworkFanEntity::readData(OdDbDwgFiler& filer, std::int16_t) {
  std::apply([&](auto&... fields) { filer.read(fields...); }, filedData(*this));
}

// Legend.

KyBaseComponentPropertyForLegendAppObjDataList* KyHVACRSysNetworkFanEntity::kyGetPropertiesForLegend() {
  // Each number needs its case in legendValue.
  return ductentities::makeLegendProperties(KY_ITEMTYPE, {1, 2, 3, 4});
}

OdString KyHVACRSysNetworkFanEntity::legendValue(std::uint16_t property, std::uint16_t) const {
  switch (property) {
    case 1: return ductentities::networkTypeText(networkType());
    case 2: return networkName();
    case 3: return ductentities::flowRateText(ductentities::storedVolumeFlowRate(ductentities::StoredResults(*this)));
    case 4: return ductentities::nodeNumberText(getNodeNumber());
    default: return ductentities::kNoValueText;
  }
}

// Geometry.

double KyHVACRSysNetworkFanEntity::computePipeChainJunctionOffsetFor(const OdDbObjectId& chainId,
                                                                     const OdGeTol&) const {
  assertReadEnabled();
  // Zero stands for no offset: for a chain that is not linked here, or a box with a dimension that
  // is not positive.
  if (!isLinkedTo(chainId) || size_.x <= 0 || size_.y <= 0 || size_.z <= 0) return 0.0;
  Body box = unitCube();
  // The cube is scaled in the fan's own axes before it is placed; the other order would stretch it
  // along the world's axes.
  box.transform(placement().OCStoWCS() * OdGeMatrix3d::scaling(OdGeScale3d(size_.x, size_.y, size_.z)));
  const OdGePoint3d from = location();
  const OdGePoint3d far = KyNetworkElementUtilities::getLinkedPipeChainSegmentEndPointOutOf(
      chainId, getLinkOf(chainId).linkedOnFirstPipeChainPoint(), true);
  // Without a distinct far point the ray has no direction.
  if (!far.isFinite() || far.isEqualTo(from)) return 0.0;
  double nearest = 0.0;
  // Keeps the crossing closest to the location, with 0.0 meaning none found yet. For a width of
  // 0.6 and a chain leaving straight along the box's own X, the result is 0.3.
  for (const OdGePoint3d& crossing : box.intersectWith(OdGeRay3d(from, far))) {
    const double distance = from.distanceTo(crossing);
    if (nearest == 0.0 || distance < nearest) nearest = distance;
  }
  return nearest;
}

FacetModeler::Body KyHVACRSysNetworkFanEntity::kyGetBodyOCS() const {
  assertReadEnabled();
  const KyColor color = ductentities::opaque(kyEntityCOLORREF());
  const KyColor dark = ductentities::halved(color);
  const double w = size_.x;
  const double d = size_.y;
  const double h = size_.z;
  Body body;
  try {
    if (w > 0 && d > 0 && h > 0) {
      body = unitCube();
      // Leaves room for the stubs. A height of 0.64 shrinks to 0.6, so the faces lie at 0.3 either
      // side, and stubs of 0.02 bring the total back to 0.64.
      body.transform(OdGeMatrix3d::scaling(
          OdGeScale3d(w * (1 - 2 * kStubFraction), d * (1 - 2 * kStubFraction), h * (1 - 2 * kStubFraction))));
      body.setColor(dark);

      const double f = kStubPlaneFactor / 2;
      // The order matters: faces come in pairs of opposite sides, along Z, X and Y. The stub sizes
      // are looked up by k / 2 and the mirroring by k % 2.
      const std::array<OdGePlane, 6> faces{
          OdGePlane({0, 0, f * h}, OdGeVector3d::kZAxis), OdGePlane({0, 0, -f * h}, -OdGeVector3d::kZAxis),
          OdGePlane({f * w, 0, 0}, OdGeVector3d::kXAxis), OdGePlane({-f * w, 0, 0}, -OdGeVector3d::kXAxis),
          OdGePlane({0, f * d, 0}, OdGeVector3d::kYAxis), OdGePlane({0, -f * d, 0}, -OdGeVector3d::kYAxis)};

      // Each face takes the shape of the chain that leaves through it.
      std::array<PipeSectionShape, 6> shapes{};
      const OdGeMatrix3d toWorld = placement().OCStoWCS();
      const OdGePoint3d from = location();
      for (const OdDbObjectId& chainId : linkedPipeChainIds()) {
        const OdGePoint3d far = KyNetworkElementUtilities::getLinkedPipeChainSegmentEndPointOutOf(
            chainId, getLinkOf(chainId).linkedOnFirstPipeChainPoint(), true);
        if (!far.isFinite() || far.isEqualTo(from)) continue;
        const OdGeRay3d ray(from, far);
        std::optional<std::size_t> hit;
        double nearest = 0.0;
        // The planes are unbounded, so a slanted ray can cross several; the nearest crossing is
        // the face it leaves by. In a unit box the direction (2, 1, 0) meets the X plane at about
        // 0.52 and the Y plane at about 1.05, so X wins.
        for (std::size_t k = 0; k < faces.size(); ++k) {
          const OdGePlane plane(toWorld * faces[k].origin(), toWorld * faces[k].normal());
          OdGePoint3d crossing;
          if (!plane.intersectWith(ray, crossing)) continue;
          const double distance = from.distanceTo(crossing);
          if (!hit || distance < nearest) hit = k, nearest = distance;
        }
        const auto chain = chainId.openAs<KyBasePipeChainEntity>();
        // If two chains leave by the same face, the later one decides its shape. A chain that does
        // not open leaves the face as it was.
        if (hit && chain) shapes[*hit] = chain->sectionShape();
      }

      // One entry for each pair of faces: the size from the shorter side of the face, the
      // thickness from the dimension across it. A top face of 0.8 by 0.6 gets a size of 0.51.
      const std::array<std::pair<double, double>, 3> stubs{{{kSymbolFactor * std::min(d, w), h * kStubFraction},
                                                            {kSymbolFactor * std::min(d, h), w * kStubFraction},
                                                            {kSymbolFactor * std::min(h, w), d * kStubFraction}}};
      for (std::size_t k = 0; k < faces.size(); ++k) {
        const auto [size, thickness] = stubs[k / 2];
        Body stub = sideFaceBody(shapes[k], faces[k], size, thickness, k % 2 == 1);
        if (stub.isNull()) continue;
        stub.setColor(color);
        body.append(stub);
      }
    }
  } catch (const OdError&) {
    // A half-built box is discarded, so soundOrSphere receives an empty body.
    body = Body();
  }
  return ductentities::soundOrSphere(std::move(body), dark);
}

// Drawing.

void KyHVACRSysNetworkFanEntity::subViewportDraw(OdGiViewportDraw* draw) const {
  const ductentities::EntityTraitsScope traits(*this, draw);
  draw->traits().setSectionable(true);
  const bool schematic = ductentities::isSchematic(*this);
  if (schematic) {
    const double x = kyDatabase()->schematicDrawingSymbolNodeDimension();
    const OdGeMatrix3d toView = computeTransformMatrix(draw->viewportObjectId());
    const OdGePoint3d o = toView * OdGePoint3d::kOrigin;
    // Normalising removes any scale in the view matrix, so the symbol's size comes from the
    // drawing's setting alone.
    const OdGeVector3d u = (toView * kSymbolU).normal();
    const OdGeVector3d v = (toView * kSymbolV).normal();
    const OdGeVector3d normal = u.crossProduct(v);
    const double half = x / 2;
    draw->geometry().polyline({o - u * half - v * half, o - u * half + v * half, o + u * half + v * half,
                               o + u * half - v * half, o - u * half - v * half});

    const KyColor dark = ductentities::halved(kyEntityCOLORREF());
    const ductentities::EntityTraitsScope darker(*this, draw, dark);
    const double reach = kSymbolFactor * half;
    const double rho = reach / 2;
    // Each arc starts at the symbol's centre and sweeps half a turn to the end of its arm. With x
    // = 8, reach is 3.4 and rho 1.7: the first arc is centred 1.7 along u and ends at 3.4. The two
    // lines below close the half discs.
    const std::array<std::pair<OdGeVector3d, OdGeVector3d>, 4> blades{
        {{u * rho, -u}, {v * rho, -v}, {-u * rho, u}, {-v * rho, v}}};
    for (const auto& [offset, start] : blades)
      draw->geometry().circularArc(o + offset, rho, normal, start, std::numbers::pi);
    draw->geometry().line(o - u * reach, o + u * reach);
    draw->geometry().line(o - v * reach, o + v * reach);
  } else {
    ductentities::drawWorldBody(*this, draw);
  }

  {
    // The block ends the marker's trait changes before the base class draws.
    const KySubEntityTraitsSaver marker(draw);
    const OdGePoint3d at = KyViewportHelpers::computeViewportDependentLocation(draw->viewportObjectId(), location());
    OdGePoint3d origin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    const OdDbObjectId viewportId = draw->viewportObjectId();
    // Without a viewport the marker keeps the world's X and Y axes; with one it follows the axes
    // of that viewport's user coordinate system.
    if (!viewportId.isNull()) {
      const auto viewport = OdDbAbstractViewTableRecord::cast(viewportId.openObject());
      if (!viewport) throw OdError_NotThatKindOfClass();
      viewport->getUcs(origin, xAxis, yAxis);
    }
    const double r = schematic ? 0.0 : std::max(size_.y, size_.x) / 16;
    ductentities::drawLinkMarker(draw, at, r, xAxis, yAxis, xAxis.crossProduct(yAxis));
  }
  KyBasePipeChainJunctionEntity::subViewportDraw(draw);
}

/// About the location, without its depth or turn.
OdResult KyHVACRSysNetworkFanEntity::subGetGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  return ductentities::addCube(extents, location(), std::max(size_.x, size_.z));
}
