// How a junction looks, and what legends show of it.
#include <coreentities/database/database.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/helpers/utilities.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <drawkit/database/viewport_table.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>

#include <algorithm>
#include <array>

#include "ductentities/common/drawing.h"

namespace {

/// A junction whose chains do not fit together shows it.
constexpr KyColor kInvalidGeometryColor = 0xFF0000FF;
// Of the largest duct, the size of the centre mark and of the role labels, and how far those stand off the duct.
constexpr double kCentreMarkFactor = 0.0625;
// The factor applies to the larger dimension of the chain being labelled: a duct of 400 by 200
// gets text 140 high.
constexpr double kLabelHeightFactor = 0.35;
// Measured from the duct's axis, of the full dimension across. At 400 the face lies at 200 and the
// label at 202, just outside the face and not in its plane. A factor of 0.5 would put both at the
// same depth.
constexpr double kLabelOffFaceFactor = 0.505;
constexpr std::uint8_t kLabelDiscAlpha = 75;

/// The fittings whose ducts get their role written beside them.
bool hasRoleLabels(JunctionFittingType type) {
  switch (type) {
    case JunctionFittingType::Enlargement:
    case JunctionFittingType::Reduction:
    case JunctionFittingType::Elbow:
    case JunctionFittingType::IrregularThreeWay:
    case JunctionFittingType::TeeWithBranch:
    case JunctionFittingType::DividingTee:
    case JunctionFittingType::IrregularFourWay:
    case JunctionFittingType::Cross:
    case JunctionFittingType::Manifold: return true;
    default: return false;
  }
}

// For a shape other than rectangular the first dimension alone counts, so whatever the second one
// holds has no influence on the mark's size.
double largestDimensionOf(const KyHVACRSysAirDuctChainEntity& chain) {
  return chain.sectionShape() == PipeSectionShape::Rectangular
             ? std::max(chain.sectionFirstDimension(), chain.sectionSecondDimension())
             : chain.sectionFirstDimension();
}

/// The plane in which a viewport's user draws. OdError(kNotThatKindOfClass) for a viewport that is no viewport record.
struct UserPlane {
  OdGeVector3d x;
  OdGeVector3d y;
  OdGeVector3d normal;
};

// Takes the axes of the viewport's user coordinate system and builds the normal as x cross y. The
// origin is needed for the call only: the symbols are centred on the junction, so just the
// directions matter.
UserPlane userPlaneOf(OdGiViewportDraw* draw) {
  const auto viewport = OdDbViewportTableRecord::cast(OdDbObjectId(draw->viewportObjectId()).openObject().get());
  if (!viewport) throw OdError(OdResult::kNotThatKindOfClass);
  OdGePoint3d origin;
  UserPlane plane;
  viewport->getUcs(origin, plane.x, plane.y);
  plane.normal = plane.x.crossProduct(plane.y).normal();
  return plane;
}

/// Whether a side vector faces the viewer.
bool facesViewer(const OdGeVector3d& side, OdGiViewportDraw* draw) {
  // The comparison is strict: a side seen exactly edge-on gives 0 and counts as turned away, so no
  // label is drawn on it.
  return side.dotProduct(draw->viewport().viewDirection()) > 0;
}

}  // namespace

// Draws the schematic symbol or the body, and then whatever the base adds. The inner block ends
// the life of the traits scope before the base draws.
void KyHVACRSysAirDuctChainJunctionEntity::subViewportDraw(OdGiViewportDraw* draw) const {
  assertReadEnabled();
  {
    // Geometry is checked at each draw, so the warning colour appears and goes with the state of
    // the junction and is not kept in the entity.
    const KyColor color = KyNetworkElementUtilities::IsValidGeometry(this, KyThresholds::zero_CmTol)
                              ? kyEntityCOLORREF()
                              : kInvalidGeometryColor;
    const ductentities::EntityTraitsScope traits(*this, draw, color);
    if (ductentities::isSchematic(*this)) {
      schematicShapeDrawing(draw, kyDatabase()->schematicDrawingSymbolNodeDimension4DiffuserJunctionPipeChainGuest());
    } else {
      bodyShapeDrawing(draw, color);
    }
  }
  KyBasePipeChainJunctionEntity::subViewportDraw(draw);
}

// Draws a circle of diameter symbolSize in the user's plane, around the location adjusted to this
// viewport. A size of 300 gives a radius of 150 and two crossing lines of 300 each.
void KyHVACRSysAirDuctChainJunctionEntity::schematicShapeDrawing(OdGiViewportDraw* draw, double symbolSize) const {
  const UserPlane plane = userPlaneOf(draw);
  const OdGePoint3d centre =
      KyViewportHelpers::computeViewportDependentLocation(OdDbObjectId(draw->viewportObjectId()), location());
  draw->geometry().circle(centre, symbolSize / 2, plane.normal);
  // At a centimetre or less the cross is left out and the circle stands alone.
  if (symbolSize <= KyThresholds::Cm) return;
  for (const OdGeVector3d& axis : {plane.x, plane.y})
    draw->geometry().line(centre - axis * (symbolSize / 2), centre + axis * (symbolSize / 2));
}

// Draws the fitting's body, then role labels if the junction is selected and its type has them,
// and last a centre mark scaled to the largest linked duct.
void KyHVACRSysAirDuctChainJunctionEntity::bodyShapeDrawing(OdGiViewportDraw* draw, KyColor color) const {
  const FacetModeler::Body body =
      KyNetElementDrawer::computePipeChainJunctionDrawableBodyForViewportDraw(this, draw, KyThresholds::zero_CmTol);
  // Without a body the labels and the centre mark are still drawn, so the junction remains
  // visible.
  if (!body.isNull()) KyNetElementDrawer::drawBody(draw, body);
  if (selected() && hasRoleLabels(fittingType_)) drawRoleLabels(draw, color);

  // Starting from a centimetre keeps the mark from shrinking to nothing when no linked chain can
  // be opened or all are tiny.
  double largest = KyThresholds::Cm;
  for (const OdDbObjectId& chainId : linkedPipeChainIds()) {
    if (const auto chain = KyHVACRSysAirDuctChainEntity::cast(chainId.openObject().get()))
      largest = std::max(largest, largestDimensionOf(*chain));
  }
  // Half the length of each cross line and also the circle's radius: a largest dimension of 400
  // gives 25, so the mark is 50 across.
  const double mark = kCentreMarkFactor * largest;
  const UserPlane plane = userPlaneOf(draw);
  const OdGePoint3d centre =
      KyViewportHelpers::computeViewportDependentLocation(OdDbObjectId(draw->viewportObjectId()), location());
  for (const OdGeVector3d& axis : {plane.x, plane.y}) draw->geometry().line(centre - axis * mark, centre + axis * mark);
  draw->geometry().circle(centre, mark, plane.normal);
}

// Numbers branches and divergences separately, each from 1, in the order of fittings_. That order
// therefore decides which duct is called the first branch.
void KyHVACRSysAirDuctChainJunctionEntity::drawRoleLabels(OdGiViewportDraw* draw, KyColor color) const {
  int branches = 0;
  int divergences = 0;
  for (const KyHVACRAshraeDuctFittingObj& fitting : fittings_) {
    // The test comes before the counters: of three branches whose second is no longer linked, the
    // remaining two are numbered 1 and 2, without a gap.
    if (getLinkOf(fitting.chainId).linkedPipeChainId().isNull()) continue;
    OdString text;
    switch (fitting.role) {
      case DuctFittingRole::Common: text = ductentities::localized(u"strCommonDuctFittingLabel"); break;
      case DuctFittingRole::Straight: text = ductentities::localized(u"strStraightDuctFittingLabel"); break;
      // An elbow has its own text without a number, and the branch counter isn't advanced for it.
      case DuctFittingRole::Branch:
        // The host's text is a pattern for the number: the safe formatter checks it.
        text = fittingType_ == JunctionFittingType::Elbow
                   ? ductentities::localized(u"strElbowDuctFittingLabel")
                   : OdString::format(ductentities::localized(u"strBranchDuctFittingLabel"), ++branches);
        break;
      case DuctFittingRole::Divergence:
        text = OdString::format(ductentities::localized(u"strDivergenceDuctFittingLabel"), ++divergences);
        break;
      default: text = ductentities::kNoValueText; break;
    }
    drawChainLabel(draw, fitting.chainId, text, color);
  }
}

// Writes the text on those sides of the duct that face the viewer, just beyond the junction.
// Nothing is drawn if the chain doesn't open or its outlet has no valid placement, as the
// directions below would then mean nothing.
void KyHVACRSysAirDuctChainJunctionEntity::drawChainLabel(OdGiViewportDraw* draw, const OdDbObjectId& chainId,
                                                          const OdString& text, KyColor color) const {
  const auto chain = KyHVACRSysAirDuctChainEntity::cast(chainId.openObject().get());
  if (!chain) return;
  const KyBaseLinkedPipeChainSegmentOutlet link = getLinkOf(chainId);
  const Axis2Placement3D& frame = link.outGoingPipeChainSegmentPlacement();
  if (!frame.isValid()) return;
  const double first = chain->sectionFirstDimension();
  // A duct that isn't rectangular uses its first dimension both ways, so its labels stand equally
  // far off on all four sides.
  const double second =
      chain->sectionShape() == PipeSectionShape::Rectangular ? chain->sectionSecondDimension() : first;
  const double height = kLabelHeightFactor * std::max(first, second);
  const OdGeVector2d size = KyUtilities::getLabelDimensions(text, height);
  // The chain may meet the junction with its first or its last point, and the cut-back below has
  // to be asked for that end.
  const std::size_t point = link.linkedOnFirstPipeChainPoint() ? 0 : chain->nr_points() - 1;
  // The anchor lies on the duct's axis, past the cut-back by the larger side of the text. With a
  // cut-back of 150 and a text of 200 by 140 it is 350 from the junction.
  const OdGePoint3d anchor =
      location() + frame.axis() * (chain->computePipeChainPointJunctionOffset(point, KyThresholds::zero_CmTol) +
                                   std::max(size.x, size.y));
  // Each direction is paired with the dimension measured along it: the first along refDirection,
  // the second along crossDirection. Swapping them would sink labels into a flat duct. At 400 by
  // 200 the distances from the axis are 202 and 101.
  const std::array<std::pair<OdGeVector3d, double>, 4> sides{{{frame.refDirection(), first},
                                                              {-frame.refDirection(), first},
                                                              {frame.crossDirection(), second},
                                                              {-frame.crossDirection(), second}}};
  const OdGeVector3d up = draw->viewport().cameraUpVector();
  for (const auto& [side, across] : sides) {
    if (!facesViewer(side, draw)) continue;
    // Perpendicular to both the side and the duct's axis, so it lies in the face and serves as the
    // upward direction of the text.
    const OdGeVector3d normal = side.crossProduct(frame.axis()).normal();
    // Turns the text by half a turn when its upward direction points down on the screen. Both
    // directions change sign together, since changing one alone would mirror the text. Exactly
    // level counts as upright.
    const double upright = normal.dotProduct(up) >= 0 ? 1.0 : -1.0;
    KyUtilities::DrawCircleTextLabel(draw, text, anchor + side * (kLabelOffFaceFactor * across), color,
                                     frame.axis() * upright, normal * upright, height, kLabelDiscAlpha);
  }
}

// Legend.

namespace {

// As with the chain's legend, the same numbers are used for the list and for the switch in
// legendValue, so the two must change together.
enum JunctionProperty : std::uint16_t { kNetworkKind = 2, kNetworkName = 3, kNodeNumber = 4 };

}  // namespace

KyBaseComponentPropertyForLegendAppObjDataList* KyHVACRSysAirDuctChainJunctionEntity::kyGetPropertiesForLegend() {
  return ductentities::makeLegendProperties(KY_ITEMTYPE, {kNetworkKind, kNetworkName, kNodeNumber});
}

// Everything comes from the junction itself and none of it from stored results, so these texts
// don't depend on a calculation. An unknown property shows the no-value text.
OdString KyHVACRSysAirDuctChainJunctionEntity::legendValue(std::uint16_t property, std::uint16_t) const {
  switch (property) {
    case kNetworkKind: return ductentities::networkTypeText(networkType());
    case kNetworkName: return networkName();
    case kNodeNumber: return ductentities::nodeNumberText(getNodeNumber());
    default: return ductentities::kNoValueText;
  }
}
