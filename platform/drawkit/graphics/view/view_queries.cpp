/*
 * Answers what lies under a pick shape and how far the shown graphics reach in eye coordinates.
 * Both queries take the drawing's recordings from the cache, then deal with the transient
 * drawables, which are recorded anew for the query. Selection works in two phases: all hits are
 * collected as self-contained paths, and only then is the reactor called.
 */
#include <algorithm>

#include "platform/drawkit/graphics/tracing/picker.h"
#include "platform/drawkit/graphics/view/view_state.h"

namespace drawkit::graphics {
namespace {

// A hit, with copies of all it needs: a reactor may change the drawing, and with it the recordings.
struct FoundPath {
  std::vector<recorded::Owner> steps;  // The leaf first.
  OdGsMarker marker;
  // Empty for a hit in the drawing. For a transient it holds a weak pointer, which may have
  // expired by the time the hit is reported.
  std::optional<std::weak_ptr<OdGsNode>> transientRoot;
};

void collectHits(Picker& picker, const OdGiRecording& recording, std::optional<std::weak_ptr<OdGsNode>> transientRoot,
                 std::vector<FoundPath>& found) {
  for (const Picker::Hit& hit : picker.hitsIn(recording)) {
    FoundPath& path = found.emplace_back(FoundPath{{}, hit.marker, transientRoot});
    // Walks from the hit owner up through its parents: with owner 2 whose parent is 0, and 0
    // having none, the steps are owners 2 and 0.
    for (std::int32_t owner = hit.owner; owner != recorded::Owner::kNone; owner = recording.owners[owner].parent) {
      path.steps.push_back(recording.owners[owner]);
    }
  }
}

OdGsSelectionReactor::Answer report(const FoundPath& path, OdGsSelectionReactor& reactor) {
  // The vector gets its full size at once, because the nodes point at one another and growth would
  // move them. They live only until the reactor returns.
  std::vector<OdGiPathNode> nodes(path.steps.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].parent = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
    nodes[i].persistentId = path.steps[i].id;
    nodes[i].modelToWorld = path.steps[i].modelToWorld.get();
  }
  nodes.front().marker = path.marker;
  if (path.transientRoot) {
    const auto node = path.transientRoot->lock();
    // An earlier answer of the reactor may have destroyed this drawable; its hit is passed over
    // and the rest still follow.
    if (!node) return OdGsSelectionReactor::Answer::kContinue;
    nodes.back().transientDrawable = node->drawable;
  }
  return reactor.selected(nodes.front());
}

// Measures what remains after clipping, by the ends of edge segments and the corners of faces, so
// parts that the clip cuts off do not widen the box.
void addEyeExtents(const OdGiRecording& recording, const OdGsProjection& projection, const ClipVolume& clip,
                   OdGeExtents3d& eyeBox) {
  const auto addPoint = [&](const OdGePoint3d& point) { eyeBox.addPoint(projection.toEye(point)); };
  Tracer tracer(projection, clip);
  for (const recorded::Primitive& primitive : recording.primitives) {
    tracer.traceEdges(primitive, [&](const Tracer::Segment& segment) {
      addPoint(segment.from);
      addPoint(segment.to);
    });
    tracer.traceFaces(primitive,
                      [&](const Tracer::Face& face) { std::ranges::for_each(face.loops.points(), addPoint); });
  }
}

}  // namespace

void ViewState::select(std::span<const OdGePoint2d> points, OdGsView::SelectionMode mode,
                       OdGsSelectionReactor& reactor) {
  const PickShape shape(points, mode);
  if (!shape.isValid()) return;
  const OdGsProjection current = projection();
  std::vector<FoundPath> found;

  const ClipVolume clip = drawingClip(current);
  Picker picker(shape, current, clip, renderMode_);
  // The box test spares recordings that the shape cannot reach from the exact search.
  for (const auto* recording : findInDrawing(current, [&](const OdGeExtents3d& box) { return picker.reaches(box); })) {
    collectHits(picker, *recording, std::nullopt, found);
  }

  // A drawable that fails here fails at the next paint too, which reports it.
  std::exception_ptr ignored;
  for (const DrawnTransient& drawn : drawTransients(current, ignored)) {
    // Transients differ in clip and render mode, so each needs a picker of its own.
    Picker ownPicker(shape, current, drawn.clip, drawn.mode);
    collectHits(ownPicker, drawn.recording, drawn.source.node, found);
  }

  for (const FoundPath& path : found) {
    // Hits of the drawing are reported before those of transients, and the first answer other than
    // kContinue ends the selection.
    if (report(path, reactor) != OdGsSelectionReactor::Answer::kContinue) break;
  }
}

OdGeExtents3d ViewState::eyeExtents() {
  const OdGsProjection current = projection();
  const OdGeMatrix3d worldToEye = current.camera().worldToEye();
  OdGeExtents3d eyeBox;
  const auto measure = [&](const OdGiRecording& recording) {
    // A recording whose bounds already lie within the box cannot enlarge it, so the costly tracing
    // is skipped: bounds from 2 to 5 add nothing to a box from 0 to 10.
    if (!eyeBox.contains(OdGeExtents3d(recording.bounds).transformBy(worldToEye))) {
      // This passes clip_ and not drawingClip(), so the projection's depth planes are not among
      // the clip planes.
      addEyeExtents(recording, current, clip_, eyeBox);
    }
  };

  for (const auto* recording : findInDrawing(current, [](const OdGeExtents3d&) { return true; })) measure(*recording);
  // Iterates over a copy, since a drawable may add or erase transients while it is recorded.
  for (const Transient& transient : std::vector(transients_)) {
    const auto node = transient.node.lock();
    // Without a model the type is kDirect, so passing the kMain test means that model is set
    // before it is read.
    if (node && transient.renderType() == OdGsModel::kMain && transient.model->countsInViewExtents()) {
      measure(odgiRecord(*node->drawable, recordingSetup(current)));
    }
  }
  return eyeBox;
}

}  // namespace drawkit::graphics
