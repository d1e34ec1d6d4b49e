/*
 * Draws, transforms, saves and loads four simple entities: a point, a line, an edged face and a
 * filled solid. Each one hands its geometry to a Sketch, and the face and the solid share one
 * helper for their edges. Saving writes the base class's fields first, then a version and the
 * entity's own fields. Loading takes them in that same order, so the two field lists of a class
 * must change together.
 */
#include <drawkit/database/filer.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/sketch.h>

namespace {

constexpr std::int16_t kVersion = 1;

// Edge i runs from corner i to the next, and the last one closes the loop. Bit i of `hiddenEdges`
// leaves it out: with 0b0100, only the edge from corner 2 to 3 is missing. Equal neighbours give
// no line, so a triangle stored with its last corner repeated yields three edges.
void sketchEdges(const OdDbFace::Corners& corners, std::uint8_t hiddenEdges, drawkit::Sketch& sketch) {
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const OdGePoint3d& next = corners[(i + 1) % corners.size()];
    if ((hiddenEdges >> i & 1) == 0 && corners[i] != next) sketch.line(corners[i], next);
  }
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbPoint);

void OdDbPoint::sketch(drawkit::Sketch& sketch) const { sketch.polyline({&position_, 1}); }

OdResult OdDbPoint::subTransformBy(const OdGeMatrix3d& matrix) {
  position_.transformBy(matrix);
  return OdResult::kOk;
}

OdResult OdDbPoint::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, position_);
}

void OdDbPoint::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, position_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbLine);

void OdDbLine::sketch(drawkit::Sketch& sketch) const { sketch.line(start_, end_); }

OdResult OdDbLine::subTransformBy(const OdGeMatrix3d& matrix) {
  start_.transformBy(matrix);
  end_.transformBy(matrix);
  return OdResult::kOk;
}

OdResult OdDbLine::subGetGripPoints(OdArray<OdGePoint3d>& points) const {
  points.push_back(start_);
  points.push_back(start_ + (end_ - start_) / 2.0);
  points.push_back(end_);
  return OdResult::kOk;
}

OdResult OdDbLine::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) {
  OdGePoint3d start = start_, end = end_;
  // Grip 0 moves the start, 2 the end and 1 both. Each move starts from the stored point, so the
  // indices 0 and 1 together, or a repeated index, shift an end by the offset just once. A bad
  // index returns before either end is set.
  for (const int index : indices) {
    if (index < 0 || index > 2) return OdResult::kInvalidInput;
    if (index != 2) start = start_ + offset;
    if (index != 0) end = end_ + offset;
  }
  setStartPoint(start);
  setEndPoint(end);
  return OdResult::kOk;
}

OdResult OdDbLine::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, start_, end_);
}

void OdDbLine::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, start_, end_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbFace);

void OdDbFace::sketch(drawkit::Sketch& sketch) const { sketchEdges(corners_, hiddenEdges_, sketch); }

OdResult OdDbFace::subTransformBy(const OdGeMatrix3d& matrix) {
  for (OdGePoint3d& corner : corners_) corner.transformBy(matrix);
  return OdResult::kOk;
}

OdResult OdDbFace::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, corners_, hiddenEdges_);
}

void OdDbFace::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, corners_, hiddenEdges_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbSolid);

void OdDbSolid::sketch(drawkit::Sketch& sketch) const {
  // The fill goes first and the outline follows, with no edge hidden.
  sketch.fillPolygon({corners_.begin(), corners_.end()});
  sketchEdges(corners_, 0, sketch);
}

OdResult OdDbSolid::subTransformBy(const OdGeMatrix3d& matrix) {
  for (OdGePoint3d& corner : corners_) corner.transformBy(matrix);
  return OdResult::kOk;
}

OdResult OdDbSolid::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, corners_);
}

void OdDbSolid::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, corners_);
}
