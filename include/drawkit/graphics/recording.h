#pragma once

#include <base/export.h>
#include <drawkit/geometry/extents.h>
#include <drawkit/graphics/camera.h>
#include <drawkit/graphics/draw_context.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// The shapes that a drawable drew, all in world coordinates.
namespace drawkit::recorded {

struct Polyline {
  std::vector<OdGePoint3d> points;
};

struct Polygon {
  std::vector<OdGePoint3d> points;
};

/// A circle, an ellipse or a part of one: center + u cos t + v sin t.
struct DUCT_API Arc {
  OdGePoint3d center;
  OdGeVector3d u;
  OdGeVector3d v;
  double startAngle = 0.0;
  double sweep = 0.0;

  double radius() const { return u.length(); }
  bool isClosed() const;
  OdGePoint3d pointAt(double angle) const;
};

struct Text {
  std::u16string text;
  OdGiFont font;
  OdGePoint3d position;
  /// What one capital's height measures along the baseline and upwards, width factor and slant included.
  OdGeVector3d right;
  OdGeVector3d up;
  /// The ink's box: lower left, lower right, upper right, upper left.
  std::vector<OdGePoint3d> box;

  double height() const { return up.length(); }
};

/// A shell, with the faces' planes and the edges' neighbours worked out.
struct Mesh {
  static constexpr std::int32_t kNoFace = -1;

  struct Face {
    std::int32_t listBegin = 0;  ///< The face and its holes, as a range of faceList.
    std::int32_t listEnd = 0;
    OdGeVector3d normal;
    OdCmEntityColor color;
  };
  /// Each edge once, however many faces share it. Invisible ones are left out.
  struct Edge {
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int32_t face = kNoFace;
    std::int32_t otherFace = kNoFace;
    std::optional<OdCmEntityColor> color;
    bool smooth = false;
  };

  std::vector<OdGePoint3d> vertices;
  std::vector<std::int32_t> faceList;
  std::vector<Face> faces;
  std::vector<Edge> edges;
  /// The faces enclose a volume and all turn outwards, so those that face away are hidden.
  bool solid = false;
};

struct Image {
  OdGiRasterImagePtr image;
  OdGePoint3d origin;
  OdGeVector3d u;
  OdGeVector3d v;
  OdGiImageAdjustment adjustment;

  std::array<OdGePoint3d, 4> corners() const { return {origin, origin + u, origin + u + v, origin + v}; }
};

/// The traits with "by layer" and "by block" resolved.
struct Look {
  OdCmEntityColor color;
  std::uint8_t alpha = OdCmTransparency::kOpaque;
  OdDb::LineWeight lineWeight = OdDb::kLineWeightDefault;
  std::shared_ptr<const std::vector<double>> dashes;  ///< Null for a solid line.
  double dashScale = 1.0;
  bool highlighted = false;
};

/// The recorded drawable, or a database object nested in it.
struct Owner {
  static constexpr std::int32_t kNone = -1;

  std::int32_t parent = kNone;
  OdDbStub* id = nullptr;
  std::shared_ptr<const OdGeMatrix3d> modelToWorld;  ///< Null when no transform was pushed.
};

struct Primitive {
  std::variant<Polyline, Polygon, Arc, Text, Mesh, Image> shape;
  OdGiTraits traits;  ///< As the drawable set them.
  Look look;
  OdGeExtents3d bounds;
  std::shared_ptr<const std::vector<OdGiClipPlane>> clip;  ///< The pushed clip, or null.
  std::int32_t owner = 0;

  template <class Shape>
  const Shape* as() const {
    return std::get_if<Shape>(&shape);
  }
};

}  // namespace drawkit::recorded

/// Everything that one drawable drew, in order. Views cache it, paint it and pick from it, and tests look at it:
///
///     const OdGiRecording drawn = odgiRecord(*fan, {.context = context, .viewportId = viewport});
///     EXPECT_THAT(drawn.all<drawkit::recorded::Arc>(), SizeIs(2));
struct OdGiRecording {
  /// What the drawable asked of the viewport, and so depends on.
  enum Dependency : std::uint8_t { kOnScale = 1, kOnOrientation = 2, kOnWholeView = 4 };

  std::vector<drawkit::recorded::Primitive> primitives;
  std::vector<drawkit::recorded::Owner> owners;  ///< The first is the drawable itself.
  OdGeExtents3d bounds;
  std::uint8_t dependencies = 0;

  /// The shapes of one kind.
  template <class Shape>
  std::vector<Shape> all() const {
    std::vector<Shape> shapes;
    for (const auto& primitive : primitives) {
      if (const Shape* shape = primitive.as<Shape>()) shapes.push_back(*shape);
    }
    return shapes;
  }
};

/// The view that a recording is made for. The default is a plan of 16 by 10 units, at 80 pixels a unit.
struct OdGiRecordingSetup {
  OdGiContext* context = nullptr;  ///< Without one, "by layer" is the foreground colour and lines are solid.
  OdDbStub* viewportId = nullptr;
  OdGsProjection projection{{.fieldWidth = 16.0, .fieldHeight = 10.0}, 1280, 800};
};

/// Draws a drawable as a view would. Its exceptions pass through.
DUCT_API OdGiRecording odgiRecord(const OdGiDrawable& drawable, const OdGiRecordingSetup& setup = {});
