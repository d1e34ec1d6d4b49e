/*
 * Breaks recorded primitives into segments, faces and glyph shapes in world coordinates, and hands
 * each to a sink. Every trace begins with findCuttingPlanes, which rejects a primitive outside the
 * clip volume and leaves in cutting_ the planes that emit and hidesFarSide rely on. Curves and
 * letters are refined by their size in pixels. Faces share the buffer loops_ and arcs share
 * arcCorners_, so a sink must use what it gets during the call.
 */
#include "platform/drawkit/graphics/tracing/tracer.h"

#include <drawkit/geometry/angle.h>

#include <algorithm>
#include <cmath>

#include "platform/drawkit/graphics/recording/mesh_builder.h"
#include "platform/drawkit/graphics/resources/glyphs.h"

namespace drawkit::graphics {

using namespace recorded;

namespace {

constexpr double kArcErrorInPixels = 0.1;
constexpr double kFewestSidesPerQuarter = 4.0;
constexpr double kMostSidesPerQuarter = 2048.0;
constexpr double kTallestCoarseText = 24.0;
// A face seen exactly edge-on counts as turned away, whichever way its normal was rounded.
constexpr double kEdgeOn = 1e-9;

}  // namespace

bool isFlatFill(const Primitive& primitive) {
  if (primitive.traits.fillType() != OdGiFillType::kAlways) return false;
  // A mesh counts as flat only if its flags ask for filling in wireframe too.
  if (primitive.as<Mesh>()) return (primitive.traits.drawFlags() & OdGiTraits::kFillInWireframe) != 0;
  const Arc* arc = primitive.as<Arc>();
  // An open arc encloses no area, so its fill type is ignored.
  return primitive.as<Polygon>() || (arc && arc->isClosed());
}

void Tracer::traceEdges(const Primitive& primitive, const SegmentSink& sink) {
  if (!findCuttingPlanes(primitive)) return;
  const OdCmEntityColor color = primitive.look.color;
  if (const auto* polyline = primitive.as<Polyline>()) {
    // A lone point is traced as closed, which gives one segment from the point to itself instead
    // of nothing.
    tracePath(polyline->points, polyline->points.size() == 1, color, sink);
  } else if (const auto* polygon = primitive.as<Polygon>()) {
    tracePath(polygon->points, true, color, sink);
  } else if (const auto* arc = primitive.as<Arc>()) {
    // Not closed even for a full circle, because the last corner already lies on the first.
    tracePath(cornersOf(*arc), false, color, sink);
  } else if (const auto* mesh = primitive.as<Mesh>()) {
    traceMeshEdges(primitive, sink);
    if (clip_.outlinesCuts && primitive.traits.sectionable()) traceCuts(*mesh, sink);
  }
}

void Tracer::traceFaces(const Primitive& primitive, const FaceSink& sink) {
  if (!findCuttingPlanes(primitive)) return;
  const OdCmEntityColor color = primitive.look.color;
  if (const auto* mesh = primitive.as<Mesh>()) {
    const bool nearSideOnly = hidesFarSide(primitive);
    for (const Mesh::Face& face : mesh->faces) {
      if (nearSideOnly && !facesViewer(*mesh, face)) continue;
      loadFace(*mesh, face);
      emit({loops_, face.normal, face.color}, sink);
    }
  } else if (const auto* text = primitive.as<Text>()) {
    // Text is represented here by its box. Its letters come from traceGlyphs.
    emit(text->box, color, sink);
  } else if (const auto* image = primitive.as<Image>()) {
    emit(image->corners(), color, sink);
  } else if (isFlatFill(primitive)) {
    const auto* polygon = primitive.as<Polygon>();
    emit(polygon ? std::span(polygon->points) : cornersOf(*primitive.as<Arc>()), color, sink);
  }
}

void Tracer::traceGlyphs(const Primitive& primitive, const FaceSink& sink) {
  const Text* text = primitive.as<Text>();
  if (!text || !findCuttingPlanes(primitive)) return;
  // The height in pixels decides, so the same text changes to the fine contours when zoomed in
  // past 24 pixels.
  const bool small = text->height() * projection_.scaleAt(text->position) <= kTallestCoarseText;
  OdGePoint3d pen = text->position;
  for (const Glyph* glyph : glyphsOf(text->text, text->font)) {
    loops_.clear();
    for (const auto& contour : small ? glyph->coarse : glyph->fine) {
      // Glyph points are in units of the text's right and up vectors, which carry size, slant and
      // rotation.
      for (const Glyph::Point& point : contour) loops_.add(pen + text->right * point.x + text->up * point.y);
      loops_.closeLoop();
    }
    emit({loops_, {}, primitive.look.color}, sink);
    // Advances after glyphs without contours too, so a space emits nothing but still takes its
    // room.
    pen += text->right * glyph->advance;
  }
}

bool Tracer::findCuttingPlanes(const Primitive& primitive) {
  cutting_.clear();
  // Keeps just the planes that cut the box, so that primitives well inside pass through emit
  // without clipping. The search ends at the first plane that hides everything, which leaves
  // cutting_ incomplete, so callers must stop when the result is false.
  const auto leavesSomething = [&](const OdGiClipPlane& plane) {
    const Side side = sideOf(primitive.bounds, plane);
    if (side == Side::kCut) cutting_.push_back(plane);
    return side != Side::kOutside;
  };
  return std::ranges::all_of(clip_.planes, leavesSomething) &&
         (!primitive.clip || std::ranges::all_of(*primitive.clip, leavesSomething));
}

// Whole quarters put corners on a circle's axes, so that its extents come out exact.
std::span<const OdGePoint3d> Tracer::cornersOf(const Arc& arc) {
  const double radius = std::max(arc.u.length(), arc.v.length()) * projection_.scaleAt(arc.center);
  // A chord spanning an angle t strays from its arc by about radius * t * t / 8. Solved for the
  // allowed error, a radius of 80 pixels gives 10 * 1.571 = 15.7, rounded up to 16 sides a quarter
  // and 64 for a circle.
  const double wanted = kHalfPi * std::sqrt(radius / (8.0 * kArcErrorInPixels));
  const double perQuarter = std::ceil(std::clamp(wanted, kFewestSidesPerQuarter, kMostSidesPerQuarter));
  // Rounds to nearest, so that a tiny error in the sweep does not add a side to a whole number of
  // quarters. Even the shortest arc gets one side.
  const int sides = std::max(1, static_cast<int>(std::lround(perQuarter * std::abs(arc.sweep) / kHalfPi)));
  arcCorners_.clear();
  for (int i = 0; i <= sides; ++i) arcCorners_.push_back(arc.pointAt(arc.startAngle + arc.sweep * i / sides));
  return arcCorners_;
}

bool Tracer::facesViewer(const Mesh& mesh, const Mesh::Face& face) const {
  // The entry at listBegin itself is passed over. One corner is enough, since the face is plane.
  const OdGePoint3d& corner = mesh.vertices[mesh.faceList[face.listBegin + 1]];
  return face.normal.dotProduct(projection_.towardsViewer(corner)) > kEdgeOn;
}

bool Tracer::hidesFarSide(const Primitive& primitive) const {
  // The far side can be skipped only if nothing lets the viewer see into the body: it must be
  // solid, opaque and not cut open by a plane. This reads cutting_, so findCuttingPlanes must have
  // run, and the primitive must be a mesh.
  return skipHidden_ && cutting_.empty() && primitive.as<Mesh>()->solid &&
         primitive.look.alpha == OdCmTransparency::kOpaque;
}

void Tracer::loadFace(const Mesh& mesh, const Mesh::Face& face) {
  loops_.clear();
  forEachLoop(mesh, face, [&](std::span<const std::int32_t> loop) {
    for (const std::int32_t index : loop) loops_.add(mesh.vertices[index]);
    loops_.closeLoop();
  });
}

void Tracer::tracePath(std::span<const OdGePoint3d> points, bool closed, OdCmEntityColor color,
                       const SegmentSink& sink) {
  // A closed path has one more segment, from the last point back to the first.
  const std::size_t count = closed ? points.size() : points.size() - 1;
  double distance = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const OdGePoint3d& to = points[(i + 1) % points.size()];
    emit({points[i], to, distance, color, false}, sink);
    // Summed over the unclipped points, so the distance along the path does not depend on what is
    // hidden.
    distance += points[i].distanceTo(to);
  }
}

void Tracer::traceMeshEdges(const Primitive& primitive, const SegmentSink& sink) {
  const Mesh& mesh = *primitive.as<Mesh>();
  const bool nearSideOnly = hidesFarSide(primitive);
  for (const Mesh::Edge& edge : mesh.edges) {
    const Mesh::Face& face = mesh.faces[edge.face];
    if (edge.smooth || nearSideOnly) {
      const int facing = facesViewer(mesh, face) + facesViewer(mesh, mesh.faces[edge.otherFace]);
      // With both faces turned away the edge is on the far side. A smooth edge between two visible
      // faces is left out as well, so it shows just where one face is seen and the other is not,
      // along the outline of the body.
      if (facing == 0 || (edge.smooth && facing == 2)) continue;
    }
    emit({mesh.vertices[edge.from], mesh.vertices[edge.to], 0.0, edge.color.value_or(face.color), !edge.color}, sink);
  }
}

void Tracer::traceCuts(const Mesh& mesh, const SegmentSink& sink) {
  for (const OdGiClipPlane& plane : cutting_) {
    for (const Mesh::Face& face : mesh.faces) {
      // Loaded again for every plane and not clipped first, because cutThrough needs the whole
      // face. The segments are then clipped by all cutting planes in emit, where the tolerance
      // keeps them on the plane that made them.
      loadFace(mesh, face);
      const std::vector<OdGePoint3d> ends = cutThrough(loops_, face.normal, plane);
      for (std::size_t i = 0; i + 1 < ends.size(); i += 2) emit({ends[i], ends[i + 1], 0.0, face.color, false}, sink);
    }
  }
}

void Tracer::emit(const Segment& segment, const SegmentSink& sink) const {
  if (cutting_.empty()) return sink(segment);
  const auto kept = clipSegment(segment.from, segment.to, cutting_);
  if (!kept) return;
  Segment part = segment;
  part.from = between(segment.from, segment.to, kept->from);
  part.to = between(segment.from, segment.to, kept->to);
  // A segment that starts at distance 10, is 8 long and loses its first quarter goes on at 12, so
  // a pattern along the path stays in place.
  part.distance += segment.from.distanceTo(part.from);
  sink(part);
}

void Tracer::emit(std::span<const OdGePoint3d> outline, OdCmEntityColor color, const FaceSink& sink) {
  loops_.clear();
  for (const OdGePoint3d& point : outline) loops_.add(point);
  loops_.closeLoop();
  emit({loops_, {}, color}, sink);
}

void Tracer::emit(const Face& face, const FaceSink& sink) const {
  // Clips the shared buffer itself, which the face refers to, so the unclipped loops are gone
  // afterwards and must be loaded again for another use.
  clipLoops(face.loops, cutting_);
  if (!face.loops.empty()) sink(face);
}

}  // namespace drawkit::graphics
