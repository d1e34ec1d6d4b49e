/*
 * Draws the plenum as a solid body or, in schematic display, as a plan rectangle, with a symbol on
 * top for each outlet that may be linked. Sizes, face frames and recess depth come from PlenumBox,
 * while the outlets come from the entity's list, which runs face by face in the same order. The
 * body is built in the plenum's own coordinates; outlines, labels and symbols are instead
 * transformed for the viewport being drawn. Face labels appear only on a selected plenum that has
 * a size.
 */
#include <coreentities/database/database.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <coreentities/helpers/utilities.h>
#include <ductentities/nodes/plenum_entity.h>

#include <algorithm>
#include <array>
#include <numbers>

#include "ductentities/common/drawing.h"
#include "ductentities/nodes/node_drawing.h"
#include "ductentities/nodes/plenum_layout.h"

using ductentities::PlenumBox;
using FacetModeler::Body;

namespace {

// Indexed by the face number k that PlenumBox and drawFaceLabels use, so the entries must keep the
// order of PlenumFace.
const std::array<const char16_t*, kPlenumFaceCount> kFaceLabels{u"F\\H0.5x;\\S ^S",  u"F\\H0.5x;\\S ^I",
                                                                u"F\\H0.5x;\\S ^L1", u"F\\H0.5x;\\S ^L2",
                                                                u"F\\H0.5x;\\S ^L3", u"F\\H0.5x;\\S ^L4"};
/// Of a branch symbol's outer circle, against its inner one.
constexpr double kBranchRingFactor = 1.0625;

/// For each outlet that a used face has laid out, in list order.
template <class Visit>
void forEachPlacedOutlet(const KyHVACRSysNetworkPlenumEntity& plenum, const PlenumFaceUsages& faces, Visit visit) {
  // The index counts through all faces without restarting, because the entity keeps one flat
  // outlet list. It advances even for an outlet that is missing or not enabled, so skipping one
  // does not shift those after it.
  std::uint64_t index = 0;
  for (std::size_t k = 0; k < kPlenumFaceCount; ++k) {
    for (std::size_t i = 0; i < faces[k].outletCount(); ++i, ++index) {
      const std::optional<KyBaseNetworkNodeOutlet> outlet = plenum.getOutlet(index);
      if (outlet && outlet->isEnabledToBeLinked()) visit(*outlet, faces[k].usage);
    }
  }
}

/// Unfilled, whatever the view fills.
void drawUnfilled(OdGiViewportDraw* draw) {
  draw->traits().setFillType(OdGiFillType::kNever);
  if (draw->regenType() == OdGiRegenType::kStandardDisplay) {
    // Only these two flags are cleared; the other draw flags keep their values.
    draw->traits().setDrawFlags(draw->traits().drawFlags() &
                                ~std::uint32_t(OdGiTraits::kFillInWireframe | OdGiTraits::kFillPolygons));
  }
}

}  // namespace

/// Built anew on every call, so that threads may ask for it at once.
FacetModeler::Body KyHVACRSysNetworkPlenumEntity::kyGetBodyOCS() const {
  assertReadEnabled();
  const KyColor color = ductentities::opaque(kyEntityCOLORREF());
  const PlenumBox layout = box();
  Body body;
  try {
    if (layout.hasSize()) {
      const double m = layout.connectorDepth();
      OdGeMatrix3d shift;
      // The box is shortened by m at each used face but built around the origin, so each unused
      // face pulls it outward by m / 2. With side2 400, m 40 and only Top used, it is 360 long and
      // moves 20 towards Bottom: it then reaches 200 there and 160 towards Top. Where both or
      // neither of two opposite faces are used, nothing moves along that direction.
      for (std::size_t k = 0; k < kPlenumFaceCount; ++k) {
        if (!layout.isUsed(k)) shift *= OdGeMatrix3d::translation(-PlenumBox::frameOf(k, layout).axis * (m / 2));
      }
      auto inset = [&](PlenumFace a, PlenumFace b) {
        return (layout.isUsed(std::size_t(a)) ? m : 0.0) + (layout.isUsed(std::size_t(b)) ? m : 0.0);
      };
      const double e = side2_ - inset(PlenumFace::Top, PlenumFace::Bottom);
      body = KyNetElementDrawer::computeRectangularParallelepipedBody(
          OdGeLineSeg3d(OdGePoint3d(0, 0, -e / 2), OdGePoint3d(0, 0, e / 2)),
          side1_ - inset(PlenumFace::Lateral2, PlenumFace::Lateral4),
          depth_ - inset(PlenumFace::Lateral1, PlenumFace::Lateral3), DEFAULT_REF_DIRECTION);
      if (!body.isNull()) {
        if (shift != OdGeMatrix3d::kIdentity) body.transform(shift);
        body.setColor(color);
        // The connectors stand in the recess between the box and its faces.
        forEachPlacedOutlet(*this, faces_, [&](const KyBaseNetworkNodeOutlet& outlet, PlenumFaceUsage usage) {
          const Axis2Placement3D& at = outlet.relativePlacement();
          // Common outlets have their axis pointing into the plenum and branch outlets out of it,
          // so the sign makes both reach inward. The connector stops a millimetre short of the
          // recess depth.
          const double reach = (usage == PlenumFaceUsage::Common ? 1.0 : -1.0) * (m - KyThresholds::Mm);
          const OdGeLineSeg3d axis(at.location() + at.axis() * reach, at.location());
          Body connector =
              outlet.sectionShape() == PipeSectionShape::Rectangular
                  ? KyNetElementDrawer::computeRectangularParallelepipedBody(
                        axis, outlet.sectionFirstDimension(), outlet.sectionSecondDimension(), at.refDirection())
                  : KyNetElementDrawer::computeCylinderBody(axis, outlet.sectionFirstDimension() / 2);
          // This leaves only the current connector out; the remaining outlets are still visited.
          if (connector.isNull()) return;
          connector.setColor(outlet.isLinked() ? color : ductentities::kUnlinkedColor);
          body.append(connector);
        });
      }
    }
  } catch (const OdError&) {
    // What was built so far stands.
  }
  // The sphere takes the plenum's own colour, so a plenum whose body fails can still be seen.
  return ductentities::soundOrSphere(std::move(body), color);
}

void KyHVACRSysNetworkPlenumEntity::subViewportDraw(OdGiViewportDraw* draw) const {
  assertReadEnabled();
  const ductentities::EntityTraitsScope traits(*this, draw);
  draw->traits().setSectionable(true);
  const PlenumBox layout = box();
  if (ductentities::isSchematic(*this)) {
    const KySubEntityTraitsSaver unfilled(draw);
    drawUnfilled(draw);
    // In plan: side1 along the plenum's X, depth along its Y.
    const OdGeMatrix3d toView = computeTransformMatrix(draw->viewportObjectId());
    // The lower limit keeps the rectangle from collapsing to a line or point when a side is zero.
    const OdGeVector3d u = OdGeVector3d::kXAxis * std::max(KyThresholds::Mm, side1_ / 2);
    const OdGeVector3d v = OdGeVector3d::kYAxis * std::max(KyThresholds::Mm, depth_ / 2);
    const OdGePoint3d o = OdGePoint3d::kOrigin;
    draw->geometry().polyline(
        {toView * (o - u - v), toView * (o - u + v), toView * (o + u + v), toView * (o + u - v), toView * (o - u - v)});
  } else {
    ductentities::drawWorldBody(*this, draw);
    // The size check is a precondition of drawFaceLabels, which dereferences areaOf without
    // testing it; areaOf returns nothing for a plenum without size.
    if (selected() && layout.hasSize()) drawFaceLabels(draw);
  }
  {
    // Symbols get a saver scope of their own because drawUnfilled changes the traits of whatever
    // is drawn after it.
    const KySubEntityTraitsSaver symbols(draw);
    drawUnfilled(draw);
    drawOutletSymbols(draw);
  }
  KyBaseNetworkAdvancedNodeEntity::subViewportDraw(draw);
}

/// Only on the faces that look towards the viewer.
void KyHVACRSysNetworkPlenumEntity::drawFaceLabels(OdGiViewportDraw* draw) const {
  const PlenumBox layout = box();
  const double m = layout.connectorDepth();
  const OdGeMatrix3d toView = computeTransformMatrix(draw->viewportObjectId());
  const OdGeVector3d viewDirection = draw->viewport().viewDirection().normal();
  const OdGeVector3d up = draw->viewport().cameraUpVector().normal();
  // The smallest side, less a recess at both ends, sets the text height for all six labels so that
  // they match. An inner size of 320 gives a height of 40 and an edge margin of 60.
  const double inner = std::min({side1_ - 2 * m, side2_ - 2 * m, depth_ - 2 * m});
  const double h = inner / 8;
  const double t = 1.5 * h;
  const KyColor color = kyEntityCOLORREF();
  for (std::size_t k = 0; k < kPlenumFaceCount; ++k) {
    const PlenumBox::FaceFrame frame = PlenumBox::frameOf(k, layout);
    const PlenumBox::FaceArea area = *layout.areaOf(k);
    const OdGeVector3d axis = -frame.axis;
    const OdGeVector3d reference = -frame.reference;
    // On a used face the label goes back to the recessed box, where the connectors start; on an
    // unused face it goes back only a millimetre.
    const double delta = layout.isUsed(k) ? m : KyThresholds::Mm;
    const OdGePoint3d point =
        toView * (OdGePoint3d::kOrigin + axis * (area.halfDistance - delta) -
                  reference * (area.dim1 / 2 - area.offset1 - t) - frame.cross * (area.dim2 / 2 - area.offset2 - t));
    const OdGeVector3d x1 = (toView * axis).normal();
    const OdGeVector3d y1 = (toView * reference).normal();
    const OdGePoint3d q = point + x1 * KyThresholds::Cm;
    const OdGeVector3d w = x1.crossProduct(y1).normal();
    // The angle is measured around the up vector over a full turn, so a face turned slightly the
    // other way comes out near 360 degrees. Hence the two ranges: 10 and 350 degrees both pass,
    // 120 does not.
    const double facing = x1.angleTo(viewDirection, up);
    if (!(facing < std::numbers::pi / 2 || facing > 3 * std::numbers::pi / 2)) continue;
    const double tilt = w.angleTo(up, x1);
    // Reversing both text directions turns the label by half a turn. Reversing only one would
    // mirror it.
    const double sigma = tilt < std::numbers::pi / 2 || tilt > 3 * std::numbers::pi / 2 ? 1.0 : -1.0;
    // On the face, a centimetre out, upright for the viewer.
    KyUtilities::DrawCircleTextLabel(draw, kFaceLabels[k], q, color, y1 * sigma, w * sigma, h, 75);
  }
}

/// A cross in a circle where a chain may link; on a branch also a second cross and a ring.
void KyHVACRSysNetworkPlenumEntity::drawOutletSymbols(OdGiViewportDraw* draw) const {
  const OdGeMatrix3d toView = computeTransformMatrix(draw->viewportObjectId());
  const KyColor color = kyEntityCOLORREF();
  forEachPlacedOutlet(*this, faces_, [&](const KyBaseNetworkNodeOutlet& outlet, PlenumFaceUsage usage) {
    Axis2Placement3D at = outlet.relativePlacement();
    at.transformBy(toView, true);
    const KyColor ink = outlet.linkedPipeChainId().isNull() ? ductentities::kUnlinkedColor : color;
    draw->traits().setTrueColor({redOf(ink), greenOf(ink), blueOf(ink)});
    // The shorter side of a rectangular section limits the symbol, so that its circle follows the
    // narrow dimension.
    const double size = outlet.sectionShape() == PipeSectionShape::Rectangular
                            ? std::min(outlet.sectionFirstDimension(), outlet.sectionSecondDimension())
                            : outlet.sectionFirstDimension();
    const double r = DEFAULT_OUTLETSYMBOLRADIUS_FACTOR * 0.5 * size;
    const OdGePoint3d& l = at.location();
    ductentities::drawLinkMarker(draw, l, r, at.refDirection(), at.crossDirection(), at.axis());
    if (usage == PlenumFaceUsage::Branches) {
      // An eighth of a turn about the outlet's axis puts the second cross midway between the
      // strokes of the first.
      const OdGeMatrix3d eighth = OdGeMatrix3d::rotation(std::numbers::pi / 4, at.axis());
      draw->geometry().line(l - (eighth * at.refDirection()).normal() * r,
                            l + (eighth * at.refDirection()).normal() * r);
      draw->geometry().line(l - (eighth * at.crossDirection()).normal() * r,
                            l + (eighth * at.crossDirection()).normal() * r);
      draw->geometry().circle(l, kBranchRingFactor * r, at.axis());
    }
  });
}
