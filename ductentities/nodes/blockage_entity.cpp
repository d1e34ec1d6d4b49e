/*
 * Models the blockage that closes the end of a duct chain, with a section, a depth and one link.
 * The body runs from the location along the negative Z axis: a short outlet stub first, then the
 * cap. Drawing uses that body, or a flat symbol in schematic mode, and adds a link marker on top.
 * The smaller dimension of the section sets the size of the marker, the extents and the outlet of
 * an unlinked blockage.
 */
#include <coreentities/database/database.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <ductentities/nodes/blockage_entity.h>

#include <algorithm>

#include "ductentities/common/drawing.h"
#include "ductentities/common/entity_class.h"
#include "ductentities/nodes/node_drawing.h"

HVACR_DEFINE_CLASS(KyHVACRSysAirDuctChainBlockageEntity, u"KYHVACRSYSAIRDUCTCHAINBLOCKAGEENTITY");

using FacetModeler::Body;

namespace {

constexpr double kInitialOutletDiameter = 0.28125;

}  // namespace

// The base versions are called by name because the override of setLinkedPipeChain would, for a
// null chain, replace the outlet with one derived from the section.
KyHVACRSysAirDuctChainBlockageEntity::KyHVACRSysAirDuctChainBlockageEntity() {
  KyBaseNetworkLeafNodeEntity::setLinkedPipeChain({}, true);
  KyBaseNetworkLeafNodeEntity::setOutletSectionData(PipeSectionShape::Circular, kInitialOutletDiameter, 0.0);
}

void KyHVACRSysAirDuctChainBlockageEntity::setSectionData(PipeSectionShape shape, double first, double second) {
  setField(section_, KyPipeSection{shape, first, second});
}

// A rectangle of 0.6 by 0.4 gives 0.4; for any other shape only the first dimension counts.
double KyHVACRSysAirDuctChainBlockageEntity::referenceDimension() const {
  return section_.isRectangular() ? std::min(section_.first, section_.second) : section_.first;
}

// A null id unlinks. The end passed in is then ignored in favour of the one linked before, and the
// outlet goes back to a circle sized from the section.
void KyHVACRSysAirDuctChainBlockageEntity::setLinkedPipeChain(const OdDbObjectId& chainId, bool onFirstPoint) {
  assertWriteEnabled();
  if (chainId.isNull()) {
    onFirstPoint = linkedOnFirstPipeChainPoint();
    setOutletSectionData(PipeSectionShape::Circular, referenceDimension() * DEFAULT_OUTLETRADIUS_FACTOR, 0.0);
  }
  KyBaseNetworkLeafNodeEntity::setLinkedPipeChain(chainId, onFirstPoint);
}

// Records: the section follows the duct, so a record gives only the depth.

void KyHVACRSysAirDuctChainBlockageEntity::fillRecord(Record& record) const {
  record.data.sectionShape = section_.shape;
  record.data.sectionFirstExternalDimension = section_.first;
  record.data.sectionSecondExternalDimension = section_.second;
  record.data.depth = depth_;
}

void KyHVACRSysAirDuctChainBlockageEntity::applyRecord(const Record& record) { depth_ = record.data.depth; }

// readData must name the same fields in the same order.
void KyHVACRSysAirDuctChainBlockageEntity::writeData(OdDbDwgFiler& filer) const { filer.write(section_, depth_); }

void KyHVACRSysAirDuctChainBlockageEntity::readData(OdDbDwgFiler& filer, std::int16_t) { filer.read(section_, depth_); }

KyBaseComponentPropertyForLegendAppObjDataList* KyHVACRSysAirDuctChainBlockageEntity::kyGetPropertiesForLegend() {
  // These numbers are the cases of legendValue; one without a case there shows the text for no
  // value.
  return ductentities::makeLegendProperties(KY_ITEMTYPE, {1, 2, 3});
}

OdString KyHVACRSysAirDuctChainBlockageEntity::legendValue(std::uint16_t property, std::uint16_t) const {
  switch (property) {
    case 1: return ductentities::networkTypeText(networkType());
    case 2: return networkName();
    case 3: return ductentities::nodeNumberText(getNodeNumber());
    default: return ductentities::kNoValueText;
  }
}

void KyHVACRSysAirDuctChainBlockageEntity::subViewportDraw(OdGiViewportDraw* draw) const {
  const ductentities::EntityTraitsScope traits(*this, draw);
  draw->traits().setSectionable(true);
  const bool schematic = ductentities::isSchematic(*this);
  const double symbolSize =
      schematic ? kyDatabase()->schematicDrawingSymbolNodeDimension4DiffuserJunctionPipeChainGuest() : 0.0;
  const Axis2Placement3D frame = placement();
  const OdGeVector3d& r = frame.refDirection();
  const OdGeVector3d& c = frame.crossDirection();

  if (schematic) {
    const OdGePoint3d& l = frame.location();
    const double half = symbolSize / 2;
    if (section_.shape == PipeSectionShape::Circular) {
      draw->geometry().circle(l, half, frame.axis());
    } else {
      // The first corner is repeated at the end to close the square.
      draw->geometry().polyline({l + r * half - c * half, l - r * half - c * half, l - r * half + c * half,
                                 l + r * half + c * half, l + r * half - c * half});
    }
  } else {
    ductentities::drawWorldBody(*this, draw);
  }

  {
    // The marker has its own block so that its colour ends before the base class draws.
    const bool linked = !linkedPipeChainId().isNull();
    const ductentities::EntityTraitsScope marker(*this, draw,
                                                 linked ? kyEntityCOLORREF() : ductentities::kUnlinkedColor);
    OdGePoint3d at = frame.location();
    // The outlet stub starts at the location itself, so the marker is lifted a little off that
    // face.
    if (!schematic) at += frame.axis() * KyThresholds::Mm;
    at = KyViewportHelpers::computeViewportDependentLocation(draw->viewportObjectId(), at);
    const double b = (schematic ? symbolSize : referenceDimension()) / 16;
    ductentities::drawLinkMarker(draw, at, b, r, c, frame.axis());
  }
  KyBaseNetworkLeafNodeEntity::subViewportDraw(draw);
}

FacetModeler::Body KyHVACRSysAirDuctChainBlockageEntity::kyGetBodyOCS() const {
  assertReadEnabled();
  const KyColor color = ductentities::opaque(kyEntityCOLORREF());
  Body body;
  try {
    const bool rectangular = section_.isRectangular();
    // The second dimension matters only for a rectangle, so a circular section may leave it zero.
    if (section_.first > 0 && depth_ > 0 && (!rectangular || section_.second > 0)) {
      const OdGeVector3d z = OdGeVector3d::kZAxis;
      // With a depth of 0.16, e is 0.01: the stub spans 0 to -0.01 and the cap -0.01 to -0.15, so
      // the two meet without overlapping.
      const double e = depth_ / 16;
      const OdGeLineSeg3d capAxis(OdGePoint3d::kOrigin - z * e, OdGePoint3d::kOrigin - z * (depth_ - e));
      // The box takes full side lengths but the cylinder a radius, hence the half.
      body = rectangular
                 ? KyNetElementDrawer::computeRectangularParallelepipedBody(capAxis, section_.first, section_.second)
                 : KyNetElementDrawer::computeCylinderBody(capAxis, section_.first / 2);
      if (!body.isNull()) {
        body.setColor(color);
        const OdGeLineSeg3d stubAxis(OdGePoint3d::kOrigin, OdGePoint3d::kOrigin - z * e);
        const Body stub = ductentities::outletStub(*this, stubAxis, color);
        if (!stub.isNull()) body.append(stub);
      }
    }
  } catch (const OdError&) {
    // Drops whatever was built before the error. The empty body then goes to soundOrSphere, as it
    // does when a dimension is not positive.
    body = Body();
  }
  return ductentities::soundOrSphere(std::move(body), color);
}

OdResult KyHVACRSysAirDuctChainBlockageEntity::subGetGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  return ductentities::addCube(extents, location(), referenceDimension());
}
