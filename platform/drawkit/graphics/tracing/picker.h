#pragma once

#include <vector>

#include "platform/drawkit/graphics/tracing/pick_shape.h"
#include "platform/drawkit/graphics/tracing/tracer.h"

namespace drawkit::graphics {

/// Tests recordings against one shape.
class Picker {
 public:
  struct Hit {
    std::int32_t owner;
    OdGsMarker marker;

    auto operator<=>(const Hit&) const = default;
  };

  Picker(const PickShape& shape, const OdGsProjection& projection, const ClipVolume& clip, OdGsRenderMode mode)
      : shape_(shape), projection_(projection), tracer_(projection, clip), facesCount_(showsFaces(mode)) {}

  /// False when nothing inside the world box can be hit.
  bool reaches(const OdGeExtents3d& box) const { return !isClippedAway(projection_.toPixels(box), shape_.bounds()); }

  /// Each owner and marker that is hit, once. A window hits all that is seen of a recording, or nothing.
  std::vector<Hit> hitsIn(const OdGiRecording& recording);

 private:
  enum class Verdict { kUnseen, kMiss, kHit };

  bool touches(const recorded::Primitive& primitive);
  Verdict encloses(const recorded::Primitive& primitive);
  /// Passes on the primitive's segments and pickable faces, in pixels.
  template <class OnSegment, class OnFace>
  void trace(const recorded::Primitive& primitive, OnSegment onSegment, OnFace onFace);

  const PickShape& shape_;
  const OdGsProjection& projection_;
  Tracer tracer_;
  bool facesCount_;
};

}  // namespace drawkit::graphics
