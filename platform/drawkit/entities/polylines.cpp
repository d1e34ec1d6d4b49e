/*
 * Sketches, transforms and files two kinds of polyline. The flat one keeps 2D vertices in its
 * entity plane; its sketch turns them into edges, fills a band along each edge that has width,
 * fills the corners between bands, and then sketches the edges themselves. The spatial one keeps
 * 3D points and sketches them as a single path.
 */
#include <drawkit/database/filer.h>
#include <drawkit/entities/polylines.h>

#include "platform/drawkit/entities/bulged_path.h"

using drawkit::PathEdge;
using drawkit::Sketch;

namespace {

constexpr std::int16_t kVersion = 1;
// A mitre is cut off where it would reach more than four half widths from its corner.
constexpr double kSharpestMitreCosine = -0.875;

/// The unit vector to the left of an edge, at one of its points.
OdGeVector3d leftOf(const PathEdge& edge, const OdGePoint3d& point, const OdGeVector3d& normal) {
  // On an arc, the axis u × v crossed with the radius gives the tangent, so the left side turns
  // along with the curve.
  const OdGeVector3d tangent =
      edge.arc ? edge.arc->u.crossProduct(edge.arc->v).normal().crossProduct(point - edge.arc->center)
               : edge.to - edge.from;
  return normal.crossProduct(tangent).normal();
}

void sketchBand(const PathEdge& edge, const OdGeVector3d& normal, Sketch& sketch) {
  const std::vector<OdGePoint3d> middle = edge.sample();
  // The right side runs forward from the front and the left side fills in from the back, so the
  // outline goes once around the band. With 2 samples, the left points land at indices 3 and 2.
  Sketch::Loop outline(2 * middle.size());
  for (std::size_t i = 0; i < middle.size(); ++i) {
    const double share = static_cast<double>(i) / static_cast<double>(middle.size() - 1);
    const double width = edge.startWidth + (edge.endWidth - edge.startWidth) * share;
    const OdGeVector3d left = leftOf(edge, middle[i], normal) * (width / 2.0);
    outline[i] = middle[i] - left;
    outline[outline.size() - 1 - i] = middle[i] + left;
  }
  sketch.fillPolygon(outline);
}

/// Fills the notch that two bands of one width leave on the outer side of their corner.
void sketchMitre(const PathEdge& in, const PathEdge& out, const OdGeVector3d& normal, Sketch& sketch) {
  const OdGePoint3d& corner = in.to;
  const OdGeVector3d before = leftOf(in, corner, normal);
  const OdGeVector3d after = leftOf(out, corner, normal);
  if (in.endWidth <= 0.0 || in.endWidth != out.startWidth || before.isParallelTo(after, OdGeTol(1e-6))) return;

  const bool turnsLeft = before.crossProduct(after).dotProduct(normal) > 0.0;
  // The notch lies to the right of a left turn, hence the negative reach.
  const double reach = (turnsLeft ? -in.endWidth : in.endWidth) / 2.0;
  const double cosine = before.dotProduct(after);
  // Dividing by 1 + cosine puts the tip where the outer sides meet: a right angle gives it length
  // 1.41, and a cosine of -0.875 would give 4. Sharper corners use the midpoint between the two
  // sides instead, which cuts the corner straight.
  const OdGeVector3d tip = (before + after) / (cosine > kSharpestMitreCosine ? 1.0 + cosine : 2.0);
  sketch.fillPolygon({corner, corner + before * reach, corner + tip * reach, corner + after * reach});
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbPolyline);

void OdDbPolyline::reset(bool reuse, std::size_t count) {
  assertWriteEnabled();
  vertices_.resize(reuse ? count : 0);
}

void OdDbPolyline::setPointAt(std::size_t index, const OdGePoint2d& point) { setField(vertices_[index].point, point); }

void OdDbPolyline::sketch(Sketch& sketch) const {
  const std::vector<PathEdge> edges = drawkit::edgesOf(vertices_, closed_, plane());
  // A polyline with vertices but no edges still leaves one point in the sketch.
  if (edges.empty() && !vertices_.isEmpty()) sketch.polyline(std::array{plane().evalPoint(vertices_.front().point)});
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (edges[i].startWidth <= 0.0 && edges[i].endWidth <= 0.0) continue;
    sketchBand(edges[i], normal(), sketch);
    if (closed_ || i + 1 < edges.size()) sketchMitre(edges[i], edges[(i + 1) % edges.size()], normal(), sketch);
  }
  drawkit::sketchEdges(edges, sketch);
}

OdResult OdDbPolyline::subTransformBy(const OdGeMatrix3d& matrix) {
  // Plane and vertices must move together: a refusal comes before the vertices change, and
  // otherwise the map carries them into the new plane.
  const std::optional<OdGeMatrix3d> map = transformPlane(matrix, drawkit::isPolygonal(vertices_));
  if (!map) return OdResult::kNotApplicable;
  drawkit::transformVertices(vertices_, *map);
  return OdResult::kOk;
}

OdResult OdDbPolyline::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbPlanarEntity::dwgInFields(filer), kVersion, vertices_, closed_);
}

void OdDbPolyline::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbPlanarEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, vertices_, closed_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDb3dPolyline);

void OdDb3dPolyline::sketch(Sketch& sketch) const {
  if (points_.isEmpty()) return;
  OdArray<OdGePoint3d> path = points_;
  // The closing point goes into a copy, so the stored points never repeat the first one.
  if (closed_) path.append(points_.front());
  sketch.polyline(path);
}

OdResult OdDb3dPolyline::subTransformBy(const OdGeMatrix3d& matrix) {
  for (OdGePoint3d& point : points_) point.transformBy(matrix);
  return OdResult::kOk;
}

OdResult OdDb3dPolyline::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, points_, closed_);
}

void OdDb3dPolyline::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, points_, closed_);
}
