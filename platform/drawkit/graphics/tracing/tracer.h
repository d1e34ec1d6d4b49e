#pragma once

#include <drawkit/graphics/model.h>
#include <drawkit/graphics/recording.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/drawkit/graphics/tracing/clipping.h"

namespace drawkit::graphics {

/// The half-spaces that limit what a view shows. Normals are unit vectors.
struct ClipVolume {
  std::vector<OdGiClipPlane> planes;
  bool outlinesCuts = false;

  bool operator==(const ClipVolume& other) const {
    return outlinesCuts == other.outlinesCuts &&
           std::ranges::equal(planes, other.planes, [](const OdGiClipPlane& a, const OdGiClipPlane& b) {
             return a.point == b.point && a.normal == b.normal;
           });
  }
};

inline bool showsFaces(OdGsRenderMode mode) { return mode >= OdGsRenderMode::kHiddenLine; }

/// Whether the primitive is an area of plain colour, which shows in every render mode.
bool isFlatFill(const recorded::Primitive& primitive);

/// Breaks recorded primitives down into what one view sees of them: clipped segments and faces, in world coordinates.
/// Painting, picking and extents all go through it, and so agree.
class Tracer {
 public:
  struct Segment {
    OdGePoint3d from;
    OdGePoint3d to;
    double distance;  ///< Of `from` along its curve, for dashes.
    OdCmEntityColor color;
    bool hasFaceColor;  ///< An edge of a shell that has no colour of its own.
  };
  struct Face {
    Loops& loops;         ///< The receiver may change them.
    OdGeVector3d normal;  ///< Of a shell's face; zero for other shapes.
    OdCmEntityColor color;
  };
  using SegmentSink = std::function<void(const Segment&)>;
  using FaceSink = std::function<void(const Face&)>;

  /// With `skipHidden`, the far side of an opaque solid that no plane cuts is left out.
  Tracer(const OdGsProjection& projection, const ClipVolume& clip, bool skipHidden = false)
      : projection_(projection), clip_(clip), skipHidden_(skipHidden) {}

  /// Curves, outlines, a shell's edges, silhouettes and cuts. Text and images have none.
  void traceEdges(const recorded::Primitive& primitive, const SegmentSink& sink);
  /// A shell's faces, a flat fill, the box of a text, the area of an image.
  void traceFaces(const recorded::Primitive& primitive, const FaceSink& sink);
  /// One face for each character of a text.
  void traceGlyphs(const recorded::Primitive& primitive, const FaceSink& sink);

 private:
  /// Finds the planes that cut the primitive. False when nothing of it is left.
  bool findCuttingPlanes(const recorded::Primitive& primitive);
  std::span<const OdGePoint3d> cornersOf(const recorded::Arc& arc);
  bool facesViewer(const recorded::Mesh& mesh, const recorded::Mesh::Face& face) const;
  bool hidesFarSide(const recorded::Primitive& primitive) const;
  void loadFace(const recorded::Mesh& mesh, const recorded::Mesh::Face& face);

  void tracePath(std::span<const OdGePoint3d> points, bool closed, OdCmEntityColor color, const SegmentSink& sink);
  void traceMeshEdges(const recorded::Primitive& primitive, const SegmentSink& sink);
  void traceCuts(const recorded::Mesh& mesh, const SegmentSink& sink);
  void emit(const Segment& segment, const SegmentSink& sink) const;
  void emit(std::span<const OdGePoint3d> outline, OdCmEntityColor color, const FaceSink& sink);
  void emit(const Face& face, const FaceSink& sink) const;

  const OdGsProjection& projection_;
  const ClipVolume& clip_;
  bool skipHidden_;
  std::vector<OdGiClipPlane> cutting_;
  std::vector<OdGePoint3d> arcCorners_;
  Loops loops_;
};

}  // namespace drawkit::graphics
