/*
 * Fills the area inside closed loops with solid faces or pattern strokes. The loops are flattened
 * to rings in the coordinates of the hatch plane, where nesting and strokes are worked out, and
 * the results are lifted into the world through plane(). Outlines with their arcs intact serve for
 * the extents and stand in for a pattern with too many strokes. Loops and pattern share the
 * plane's coordinates, so a transform must apply the same map to both.
 */
#include <drawkit/database/filer.h>
#include <drawkit/entities/hatch.h>

#include "platform/drawkit/entities/bulged_path.h"
#include "platform/drawkit/entities/hatch_pattern.h"
#include "platform/drawkit/entities/sketch_uses.h"

#include <algorithm>
#include <utility>

using drawkit::Ring;
using drawkit::Sketch;

namespace {

constexpr std::int16_t kVersion = 1;

/// The loops that enclose anything, as polygons.
std::vector<Ring> ringsOf(const OdDbHatch& hatch) {
  std::vector<Ring> rings;
  for (const OdDbHatch::Loop& loop : hatch.loops()) {
    Ring ring;
    for (const drawkit::PathEdge& edge : drawkit::edgesOf(loop, true, OdGePlane::kXYPlane)) {
      for (const OdGePoint3d& point : edge.sample()) ring.push_back(point.convert2d());
      // The last point of an edge is the first of the next, so it is dropped here. A square
      // samples 8 points and keeps 4.
      ring.pop_back();
    }
    if (ring.size() >= 3) rings.push_back(std::move(ring));
  }
  return rings;
}

void sketchLoops(const OdDbHatch& hatch, Sketch& sketch) {
  for (const OdDbHatch::Loop& loop : hatch.loops()) {
    drawkit::sketchEdges(drawkit::edgesOf(loop, true, hatch.plane()), sketch);
  }
}

void sketchFaces(const std::vector<Ring>& rings, const OdGePlane& plane, Sketch& sketch) {
  // A face lists its outer ring first and then its holes, and they go to fill() together so that
  // the holes can be left open.
  for (const std::vector<std::size_t>& face : drawkit::nestRings(rings)) {
    std::vector<Sketch::Loop> loops;
    for (const std::size_t ring : face) {
      Sketch::Loop& loop = loops.emplace_back();
      for (const OdGePoint2d& point : rings[ring]) loop.push_back(plane.evalPoint(point));
    }
    sketch.fill(loops);
  }
}

void transformPatternLine(OdDbHatch::PatternLine& line, const OdGeMatrix3d& map) {
  // The unit direction is mapped as a vector, and its new length is the stretch along the line.
  // Under a scale of 2, a dash of 0.5 becomes 1, a gap of -0.25 becomes -0.5, and a dot stays 0.
  const OdGeVector2d along = (map * OdGeVector3d(OdGeVector2d::fromAngle(line.angle), 0.0)).convert2d();
  line.angle = along.angle();
  // The base is mapped as a point and takes up translation; the offset is a difference and must
  // not.
  line.base = (map * OdGePoint3d(line.base, 0.0)).convert2d();
  line.offset = (map * OdGeVector3d(line.offset, 0.0)).convert2d();
  for (double& dash : line.dashes) dash *= along.length();
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbHatch);

void OdDbHatch::appendLoop(Loop loop) {
  assertWriteEnabled();
  loops_.append(std::move(loop));
}

void OdDbHatch::setPattern(const OdString& name, OdArray<PatternLine> lines) {
  setField(patternName_, name);
  pattern_ = std::move(lines);
}

void OdDbHatch::sketch(Sketch& sketch) const {
  const std::vector<Ring> rings = ringsOf(*this);
  const OdGePlane frame = plane();
  if (isSolidFill()) {
    sketchFaces(rings, frame, sketch);
  } else if (const auto strokes = drawkit::patternStrokes(rings, pattern_)) {
    for (const drawkit::Stroke& stroke : *strokes) {
      sketch.line(frame.evalPoint(stroke.from), frame.evalPoint(stroke.to));
    }
  } else {
    sketchLoops(*this, sketch);
  }
}

OdResult OdDbHatch::subTransformBy(const OdGeMatrix3d& matrix) {
  // One loop that is not polygonal decides for the whole hatch, as all loops share one plane and
  // one map.
  const bool polygonal = std::ranges::all_of(loops_, [](const Loop& loop) { return drawkit::isPolygonal(loop); });
  const std::optional<OdGeMatrix3d> map = transformPlane(matrix, polygonal);
  if (!map) return OdResult::kNotApplicable;
  for (Loop& loop : loops_) drawkit::transformVertices(loop, *map);
  for (PatternLine& line : pattern_) transformPatternLine(line, *map);
  return OdResult::kOk;
}

OdResult OdDbHatch::subGetGeomExtents(OdGeExtents3d& extents) const {
  // Taken from the outlines, so the box does not depend on the pattern or its limits.
  drawkit::ExtentsSketch box;
  sketchLoops(*this, box);
  return box.addTo(extents);
}

OdResult OdDbHatch::subGetOsnapPoints(OdDb::OsnapMode, std::int64_t, const OdGePoint3d&, const OdGePoint3d&,
                                      const OdGeMatrix3d&, OdArray<OdGePoint3d>&) const {
  // Reports success without adding a point, so a hatch offers nothing to snap to.
  return OdResult::kOk;
}

OdResult OdDbHatch::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbPlanarEntity::dwgInFields(filer), kVersion, loops_, patternName_, pattern_);
}

void OdDbHatch::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbPlanarEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, loops_, patternName_, pattern_);
}
