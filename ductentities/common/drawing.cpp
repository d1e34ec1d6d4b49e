#include "ductentities/common/drawing.h"

#include <coreentities/database/database.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <coreentities/viewports/viewport_helpers.h>

#include <algorithm>

namespace ductentities {

using FacetModeler::Body;

// saver_ is made before the body runs, so it sees the traits as they were before these changes.
EntityTraitsScope::EntityTraitsScope(const KyBaseEntity& entity, OdGiViewportDraw* draw, KyColor color) : saver_(draw) {
  draw->traits().setLayer(entity.layerId().stub());
  draw->traits().setTrueColor({redOf(color), greenOf(color), blueOf(color)});
  draw->traits().setFillType(OdGiFillType::kNever);
}

bool isSchematic(const KyBaseEntity& entity) {
  const KyDbDatabase* drawing = entity.kyDatabase();
  return drawing && drawing->asSchematicDrawing();
}

bool isSound(const Body& body) { return !body.isNull() && body.isClosed(); }

Body bodyOrSphere(const KyBaseEntity& entity, const std::function<Body()>& build) {
  Body body;
  try {
    body = build();
  } catch (const OdError&) {
    // The sphere shows the failure.
  }
  // A throw leaves the body empty, so this one test covers both a failed build and an unsound
  // result.
  if (!isSound(body))
    body = KyNetElementDrawer::computeSphereBody(OdGePoint3d::kOrigin, KyNetElementDrawer::DEFAULT_RADIUS);
  // Coloured after the replacement, so that the sphere gets the entity's colour too.
  const KyColor color = entity.kyEntityCOLORREF();
  body.setColor(makeColor(redOf(color), greenOf(color), blueOf(color)));
  return body;
}

void drawWorldBody(const KyBaseEntity& entity, OdGiViewportDraw* draw) {
  const Body body = entity.kyGetBodyWCS(draw->viewportObjectId());
  if (isSound(body)) KyNetElementDrawer::drawBody(draw, body);
}

void drawSearchSphere(const KyBaseEntity& entity, OdGiViewportDraw* draw, const OdGePoint3d& center) {
  if (!entity.showSearchExtents() || KyViewportHelpers::getViewportLevelOffsetEnabled(draw->viewportObjectId())) return;
  OdGeExtents3d extents;
  const bool measured = entity.getGeomExtents(extents) == OdResult::kOk;
  // Without measurable extents the sphere is KyThresholds::Cm across.
  const double diagonal = measured ? extents.minPoint().distanceTo(extents.maxPoint()) : KyThresholds::Cm;

  const EntityTraitsScope blue(entity, draw, makeColor(0, 0, 255));
  KyNetElementDrawer::drawBody(draw, KyNetElementDrawer::computeSphereBody(center, diagonal / 2));
}

OdResult addCube(OdGeExtents3d& extents, const OdGePoint3d& center, double side) {
  // Half the side goes each way from the centre. A side of zero still puts the corners 2.5 times
  // KyThresholds::Cm away along each axis.
  const double half = std::max(kMinExtentsSide, side) / 2;
  const OdGeVector3d toCorner(half, half, half);
  extents.addPoint(center - toCorner);
  extents.addPoint(center + toCorner);
  return extents.isValidExtents() ? OdResult::kOk : OdResult::kInvalidExtents;
}

}  // namespace ductentities
