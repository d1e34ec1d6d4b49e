/*
 * Decides which owners and markers of a recording a pick shape selects. Each primitive goes
 * through the tracer, which clips it in world coordinates, then through the projection into pixels
 * and on to the shape's tests. Crossing modes ask whether any part touches, and window modes
 * whether all the visible parts are enclosed.
 */
#include "platform/drawkit/graphics/tracing/picker.h"

#include <algorithm>

namespace drawkit::graphics {

using recorded::Primitive;

template <class OnSegment, class OnFace>
void Picker::trace(const Primitive& primitive, OnSegment onSegment, OnFace onFace) {
  tracer_.traceEdges(primitive, [&](const Tracer::Segment& segment) {
    onSegment(projection_.toPixels(segment.from), projection_.toPixels(segment.to));
  });

  // Where faces do not count, a fill or a picture is still picked by its border.
  const bool wholeFace = facesCount_ || primitive.as<recorded::Text>();
  if (!wholeFace && !isFlatFill(primitive) && !primitive.as<recorded::Image>()) return;
  tracer_.traceFaces(primitive, [&](const Tracer::Face& face) {
    // Projects in place, in the tracer's own buffer. That works because the buffer is filled anew
    // for each face.
    for (OdGePoint3d& point : face.loops.points()) point = projection_.toPixels(point);
    if (wholeFace) {
      onFace(face.loops);
    } else {
      face.loops.forEachEdge(onSegment);
    }
  });
}

bool Picker::touches(const Primitive& primitive) {
  bool touched = false;
  trace(
      primitive, [&](const OdGePoint3d& from, const OdGePoint3d& to) { touched = touched || shape_.touches(from, to); },
      [&](const Loops& face) { touched = touched || shape_.touches(face); });
  return touched;
}

Picker::Verdict Picker::encloses(const Primitive& primitive) {
  Verdict verdict = Verdict::kUnseen;
  const auto judge = [&](const OdGePoint3d& from, const OdGePoint3d& to) {
    // A miss is final. Without any visible segment the verdict stays kUnseen, so parts that are
    // clipped away do not prevent a window from selecting the rest.
    if (verdict != Verdict::kMiss) verdict = shape_.encloses(from, to) ? Verdict::kHit : Verdict::kMiss;
  };
  trace(primitive, judge, [&](const Loops& face) { face.forEachEdge(judge); });
  return verdict;
}

std::vector<Picker::Hit> Picker::hitsIn(const OdGiRecording& recording) {
  std::vector<Hit> hits;
  for (const Primitive& primitive : recording.primitives) {
    if (primitive.traits.selectionFlags() & OdGiTraits::kIgnoredBySelection) continue;
    const Hit hit{primitive.owner, primitive.traits.selectionMarker()};
    if (shape_.isWindow()) {
      const Verdict verdict = encloses(primitive);
      // One visible primitive outside drops the hits already gathered. There is no early test with
      // reaches here, since skipping a distant primitive would hide its miss.
      if (verdict == Verdict::kMiss) return {};
      if (verdict == Verdict::kHit) hits.push_back(hit);
    } else if ((hits.empty() || hits.back() != hit) && reaches(primitive.bounds) && touches(primitive)) {
      hits.push_back(hit);
    }
  }
  // Equal hits need not be neighbours in the recording, and unique removes just neighbours.
  std::ranges::sort(hits);
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  return hits;
}

}  // namespace drawkit::graphics
