/*
 * Builds what a pipe chain shows: its body, its lines, its extents and its snap points. Body and
 * axis come from a ChainLayout made afresh for the viewport on each call, so nothing is cached
 * that could go stale. A schematic drawing gets only a polyline through the points and no layout
 * at all.
 */
#include <coreentities/database/database.h>
#include <coreentities/database/settings_object.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/helpers/scope_guards.h>

#include "platform/coreentities/ducts/chain_layout.h"
#include "platform/coreentities/entities/snap_points.h"

namespace {

constexpr std::int16_t kChainSelectionPriority = 4;
constexpr double kDefaultCurvatureRatio = 0.55;

void drawInLineType(OdGiViewportDraw* draw, const OdDbObjectId& lineTypeId, const std::vector<OdGePoint3d>& points) {
  // As a continuous line it would pass for an edge of the duct.
  if (!lineTypeId.isValid()) return;
  const KySubEntityTraitsSaver saver(draw);
  draw->traits().setLineType(lineTypeId.stub());
  draw->traits().setLineWeight(OdDb::kLineWeightThinnest);
  draw->geometry().polyline(points);
}

}  // namespace

double KyBasePipeChainEntity::getRatioCurvatureRadiusAt(std::size_t innerIndex) const {
  // The test for no segments comes first because nr_segments() - 1 would wrap round at zero. Three
  // segments have two inner points: indices 0 and 1 give 0.55, index 2 gives 0.
  return nr_segments() > 0 && innerIndex < nr_segments() - 1 ? kDefaultCurvatureRatio : 0.0;
}

double KyBasePipeChainEntity::computePipeChainPointJunctionOffset(std::size_t, const OdGeTol&) const { return 0.0; }

OdDbObjectId KyBasePipeChainEntity::dotLineTypeId() const { return dotLineTypeId_; }

void KyBasePipeChainEntity::setDotLineTypeId(const OdDbObjectId& lineTypeId) { setField(dotLineTypeId_, lineTypeId); }

std::int16_t KyBasePipeChainEntity::kySelectionPriority() const { return kChainSelectionPriority; }

FacetModeler::Body KyBasePipeChainEntity::kyGetBodyOCS() const {
  // Without a valid placement there is no frame to bring the body back to, so the result is empty.
  if (!levelRelativePlacement().isValid()) return {};
  FacetModeler::Body body = kyGetBodyWCS();
  // The body is made in world coordinates, and the inverse takes it into the chain's own frame.
  body.transform(computeTransformMatrix().inverse());
  return body;
}

FacetModeler::Body KyBasePipeChainEntity::kyGetBodyWCS(const OdDbObjectId& viewportId) const {
  return coreentities::ChainLayout(*this, viewportId).body();
}

void KyBasePipeChainEntity::subViewportDraw(OdGiViewportDraw* draw) const {
  if (isDegenerate()) return;
  const OdDbObjectId viewportId = draw->viewportObjectId();
  std::vector<OdGePoint3d> shownPoints;
  for (const KyLevelRelativeAxis2Placement3D& point : points_) {
    // Each point is shifted by its own level, since the points of one chain may belong to
    // different levels.
    shownPoints.push_back(point.absoluteLocation() + coreentities::levelShift(viewportId, point.ownedLevelId()));
  }

  const KySubEntityTraitsSaver saver(draw);
  if (const KyDbDatabase* drawing = kyDatabase(); drawing && drawing->asSchematicDrawing()) {
    draw->traits().setLineWeight(drawing->objectsSettings()->schematicDrawingPipeChainLineWeight());
    draw->geometry().polyline(shownPoints);
    // Leaves before the layout is built, as the body, the axis and the location line are not drawn
    // here.
    return;
  }

  const coreentities::ChainLayout layout(*this, viewportId);
  KyNetElementDrawer::drawBody(draw, layout.body());
  drawInLineType(draw, dashedLineTypeId(), layout.axis());
  // With the location line in the middle, only the axis above is drawn.
  if (locationLine_ != PipeLocationLine::Middle) drawInLineType(draw, dotLineTypeId_, shownPoints);
}

OdResult KyBasePipeChainEntity::subGetGeomExtents(OdGeExtents3d& extents) const {
  if (points_.empty()) return OdResult::kInvalidExtents;
  // The points go in first, so a chain that has points but no segment still gets extents. No level
  // shift of a viewport is applied, unlike in drawing.
  for (const KyLevelRelativeAxis2Placement3D& point : points_) extents.addPoint(point.absoluteLocation());
  for (std::size_t index = 0; index < nr_segments(); ++index) {
    extents.addExt(coreentities::uncutSegmentOf(*this, index).extents());
  }
  return OdResult::kOk;
}

OdResult KyBasePipeChainEntity::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pickPoint,
                                                  const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                                  OdArray<OdGePoint3d>& snapPoints) const {
  // A chain that is not persistent, such as one still being drawn, offers no snap points.
  if (!isPersistent()) return OdResult::kInvalidInput;
  std::vector<OdGeLineSeg3d> segments;
  for (std::size_t index = 0; index < nr_segments(); ++index) segments.push_back(segmentAt(index));
  coreentities::addSnapPointsOf(segments, mode, pickPoint, lastPoint, worldToEye, snapPoints);
  return OdResult::kOk;
}
