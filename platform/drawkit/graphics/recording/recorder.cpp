/*
 * Plays a drawable and everything nested in it into a flat list of primitives in world
 * coordinates. Recorder hands itself to the drawable as its drawing target: draw opens a level for
 * each nested drawable, and the geometry calls transform their input, work out its bounds and end
 * in add. There the current traits are resolved against the level's inheritance, and the clip and
 * owner are attached. Traits, transforms and clips are shared state, which draw puts back when a
 * drawable is done.
 */
#include "platform/drawkit/graphics/recording/recorder.h"

#include <base/scope_exit.h>
#include <drawkit/geometry/angle.h>
#include <drawkit/geometry/elliptic_arc.h>
#include <drawkit/graphics/drawable.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/drawkit/graphics/recording/mesh_builder.h"
#include "platform/drawkit/graphics/recording/watched_viewport.h"

namespace drawkit::graphics {
namespace {

using namespace recorded;

// Anything farther out is a "no value" figure or the result of a fault, and would overflow once projected.
constexpr double kFarthestCoordinate = 1e18;
// Limits the recursion for long chains of different drawables, which the test for repeats does not
// stop.
constexpr std::size_t kDeepestNesting = 128;

// Nothing when there are no points, or one of them is unusable.
std::optional<OdGeExtents3d> boundsOf(std::span<const OdGePoint3d> points) {
  OdGeExtents3d bounds;
  for (const OdGePoint3d& point : points) {
    const double reach = std::abs(point.x) + std::abs(point.y) + std::abs(point.z);
    // Negated so that NaN, which fails any comparison, is refused too. The sum counts, not the
    // single coordinate: (6e17, 6e17, 0) reaches 1.2e18 and is refused.
    if (!(reach < kFarthestCoordinate)) return std::nullopt;
    bounds.addPoint(point);
  }
  if (points.empty()) return std::nullopt;
  return bounds;
}

std::vector<OdGePoint3d> transformed(std::span<const OdGePoint3d> points, const OdGeMatrix3d& matrix) {
  std::vector<OdGePoint3d> result;
  result.reserve(points.size());
  for (const OdGePoint3d& point : points) result.push_back(matrix * point);
  return result;
}

// The normal is rebuilt from vectors in the plane, which keeps it true under any transform.
OdGiClipPlane transformed(const OdGiClipPlane& plane, const OdGeMatrix3d& matrix) {
  const OdGeVector3d u = plane.normal.perpVector();
  const OdGeVector3d v = plane.normal.normal().crossProduct(u);
  // Stretching x by 2 turns the in-plane vector (1, -1, 0) into (2, -1, 0). The rebuilt normal
  // runs along (1, 2, 0), whereas the stretched normal (2, 1, 0) would no longer be perpendicular.
  const OdGeVector3d normal = (matrix * u).normal().crossProduct((matrix * v).normal()).normal();
  // A mirroring matrix flips the cross product. Comparing with the transformed normal keeps the
  // same side of the plane.
  return {matrix * plane.point, normal.dotProduct(matrix * plane.normal) < 0.0 ? -normal : normal};
}

class Recorder final : public OdGiWorldDraw, public OdGiViewportDraw, private OdGiGeometry {
 public:
  Recorder(const OdGiRecordingSetup& setup, LookResolver& looks)
      : setup_(setup), looks_(looks), viewport_(setup.projection, placement_.modelToWorld) {}

  OdGiRecording run(const OdGiDrawable& drawable) {
    // Entry 0 stands for the outermost drawable, so its level starts with owner 0, and addOwner
    // can rely on the list not being empty.
    recording_.owners.push_back({Owner::kNone, drawable.id(), nullptr});
    draw(&drawable);
    recording_.dependencies = viewport_.dependencies();
    // The result is moved out, so a Recorder serves for one run.
    return std::move(recording_);
  }

  OdGiTraits& traits() override { return traits_; }
  OdGiGeometry& geometry() override { return *this; }
  OdGiContext* context() const override { return setup_.context; }
  const OdGiViewport& viewport() const override { return viewport_; }
  OdDbStub* viewportObjectId() const override { return setup_.viewportId; }

 private:
  using ClipPlanes = std::shared_ptr<const std::vector<OdGiClipPlane>>;

  struct Placement {
    OdGeMatrix3d modelToWorld;
    std::vector<OdGeMatrix3d> outerTransforms;
    // Each entry holds all planes in force at its depth, outer ones included, so only the last one
    // matters.
    std::vector<ClipPlanes> clips;
  };

  // A drawable that is being drawn.
  struct Level {
    const OdGiDrawable* drawable;
    LookResolver::Inheritance inherited;
    std::int32_t owner;
  };

  void polyline(Points points) override { addPath<Polyline>(points, placement_.modelToWorld); }
  void polygon(Points points) override { addPath<Polygon>(points, placement_.modelToWorld); }
  // Eye coordinates bypass the model transform. Asking the watched viewport for the matrix also
  // notes that the recording depends on the view.
  void polylineEye(Points points) override { addPath<Polyline>(points, viewport_.eyeToWorld()); }
  void polygonEye(Points points) override { addPath<Polygon>(points, viewport_.eyeToWorld()); }

  void ellipticArc(const OdGePoint3d& center, const OdGeVector3d& u, const OdGeVector3d& v, double startAngle,
                   double sweep) override {
    if (!std::isfinite(startAngle) || !std::isfinite(sweep)) return;
    const OdGeMatrix3d& matrix = placement_.modelToWorld;
    const Arc arc{matrix * center, matrix * u, matrix * v, startAngle, std::clamp(sweep, -kTwoPi, kTwoPi)};
    // These points only test that the centre and axes are usable; the box itself comes from the
    // arc below.
    const OdGePoint3d axisEnds[] = {arc.center + arc.u, arc.center + arc.v};
    if (!boundsOf(axisEnds)) return;

    // Not the whole ellipse's box: a shallow arc would push the view's extents far out.
    OdGeExtents3d bounds;
    // The box is taken over a forward sweep: start 1 with sweep -0.5 becomes 0.5 with sweep 0.5.
    // The recorded arc keeps its sign.
    const double lowestAngle = std::min(startAngle, startAngle + arc.sweep);
    drawkit::EllipticArc{arc.center, arc.u, arc.v, lowestAngle, std::abs(arc.sweep)}.addTo(bounds);
    add(bounds, arc);
  }

  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
            std::u16string_view characters, const OdGiTextStyle& style) override {
    const OdGiTextMetrics ink = odgiMeasureText(characters, style);
    const OdGeMatrix3d& matrix = placement_.modelToWorld;
    const OdGePoint3d origin = matrix * position;
    const OdGeVector3d x = matrix * direction.normal();
    const OdGeVector3d y = matrix * normal.crossProduct(direction).normal();
    // Blank text has no ink, and its metrics give left and right as equal. Without an upward
    // direction there is nothing to set the letters on.
    if (ink.left == ink.right || y.isZeroLength()) return;

    // The ink's horizontal limits already include the slant, so y is used upright here, while the
    // text's own up vector leans.
    const auto at = [&](double along, double above) { return origin + x * along + y * above; };
    Text text{std::u16string(characters),
              style.font,
              origin,
              x * (style.height * style.widthFactor),
              (y + x * std::tan(style.oblique)) * style.height,
              {at(ink.left, ink.bottom), at(ink.right, ink.bottom), at(ink.right, ink.top), at(ink.left, ink.top)}};
    // Worked out in a statement of its own, because the call below moves the text away and
    // arguments have no fixed order of evaluation.
    const auto bounds = boundsOf(text.box);
    add(bounds, std::move(text));
  }

  void shell(const OdGiShell& shell) override {
    Mesh mesh = buildMesh(shell, placement_.modelToWorld);
    // The mesh carries its own colours beside the look, so "by layer" and "by block" must be
    // replaced here by the colour that the traits resolve to.
    const OdCmEntityColor own = looks_.resolve(traits_, levels_.back().inherited).look.color;
    const auto settle = [&](OdCmEntityColor& color) {
      if (color.isByLayer() || color.isByBlock()) color = own;
    };
    for (Mesh::Face& face : mesh.faces) settle(face.color);
    for (Mesh::Edge& edge : mesh.edges) {
      if (edge.color) settle(*edge.color);
    }
    // A single unusable vertex makes the bounds empty, and add then drops the whole mesh.
    const auto bounds = boundsOf(mesh.vertices);
    add(bounds, std::move(mesh));
  }

  void image(OdGiRasterImagePtr picture, const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
             const OdGiImageAdjustment& adjustment) override {
    if (!picture) return;
    const OdGeMatrix3d& matrix = placement_.modelToWorld;
    const Image image{std::move(picture), matrix * origin, matrix * u, matrix * v, adjustment};
    add(boundsOf(image.corners()), image);
  }

  void draw(const OdGiDrawable* drawable) override {
    // A block that refers to itself, as a damaged file may have it, must not recurse for ever.
    const auto isBeingDrawn = [&](const Level& level) { return level.drawable == drawable; };
    // Only drawables still open are compared, so the same block may be drawn many times one after
    // another.
    if (!drawable || levels_.size() >= kDeepestNesting || std::ranges::any_of(levels_, isBeingDrawn)) return;

    Level level{drawable, {}, 0};
    if (!levels_.empty()) {
      // Resolved before setAttributes changes the traits, so the level inherits what its parent
      // had set at this point.
      level.inherited = looks_.resolve(traits_, levels_.back().inherited);
      level.owner = levels_.back().owner;
    }
    level.inherited.look.highlighted |= drawable->isHighlighted();

    // Runs on early returns and exceptions as well, and undoes pushes that the drawable left open.
    // Erasing down to the old depth also suits the returns that come before the level was added.
    const base::ScopeExit restore([this, traits = traits_, placement = placement_, depth = levels_.size()]() mutable {
      traits_ = traits;
      // Assigned in place, because viewport_ holds a reference to the matrix inside placement_.
      placement_ = std::move(placement);
      levels_.erase(levels_.begin() + depth, levels_.end());
    });
    const std::uint32_t attributes = drawable->setAttributes(&traits_);
    // A frozen layer hides the drawable with all that is nested in it. A layer that is off is
    // tested in add, for each primitive's resolved layer.
    if (attributes & OdGiDrawable::kInvisible || looks_.layer(traits_.layer()).frozen) return;
    // Other nested drawables leave their primitives to the owner above them.
    if (!levels_.empty() && attributes & OdGiDrawable::kIsEntity && drawable->id()) {
      level.owner = addOwner(level.owner, drawable->id());
    }
    levels_.push_back(std::move(level));
    // viewportDraw is called only when worldDraw returns false.
    if (!drawable->worldDraw(this)) drawable->viewportDraw(this);
  }

  void pushTransform(const OdGeMatrix3d& matrix) override {
    // Keeping the outer matrix lets popTransform return to it exactly, without an inverse.
    placement_.outerTransforms.push_back(placement_.modelToWorld);
    placement_.modelToWorld *= matrix;
  }

  void popTransform() override {
    if (placement_.outerTransforms.empty()) return;
    placement_.modelToWorld = placement_.outerTransforms.back();
    placement_.outerTransforms.pop_back();
  }

  void pushClip(std::span<const OdGiClipPlane> planes) override {
    std::vector<OdGiClipPlane> all;
    // The outer planes are copied into a new list, since recorded primitives may share the old
    // one.
    if (!placement_.clips.empty()) all = *placement_.clips.back();
    for (const OdGiClipPlane& plane : planes) all.push_back(transformed(plane, placement_.modelToWorld));
    placement_.clips.push_back(std::make_shared<std::vector<OdGiClipPlane>>(std::move(all)));
  }

  void popClip() override {
    if (!placement_.clips.empty()) placement_.clips.pop_back();
  }

  std::int32_t addOwner(std::int32_t parent, OdDbStub* id) {
    std::shared_ptr<const OdGeMatrix3d> matrix;
    if (!placement_.outerTransforms.empty()) {
      // The entities of one block share their matrix.
      matrix = recording_.owners.back().modelToWorld;
      if (!matrix || *matrix != placement_.modelToWorld)
        matrix = std::make_shared<OdGeMatrix3d>(placement_.modelToWorld);
    }
    recording_.owners.push_back({parent, id, std::move(matrix)});
    return static_cast<std::int32_t>(recording_.owners.size()) - 1;
  }

  template <class Path>
  void addPath(Points points, const OdGeMatrix3d& toWorld) {
    Path path{transformed(points, toWorld)};
    const auto bounds = boundsOf(path.points);
    add(bounds, std::move(path));
  }

  template <class Shape>
  void add(const std::optional<OdGeExtents3d>& bounds, Shape shape) {
    const Level& level = levels_.back();
    LookResolver::Inheritance resolved = looks_.resolve(traits_, level.inherited);
    if (!bounds || looks_.layer(resolved.layer).off) return;
    // Primitives under the same clip share one list, and a null pointer means no clipping.
    const ClipPlanes clip = placement_.clips.empty() ? nullptr : placement_.clips.back();
    recording_.primitives.push_back({std::move(shape), traits_, std::move(resolved.look), *bounds, clip, level.owner});
    recording_.bounds.addExt(*bounds);
  }

  const OdGiRecordingSetup& setup_;
  LookResolver& looks_;
  Placement placement_;
  // Refers to placement_.modelToWorld, and so follows each push and pop.
  WatchedViewport viewport_;
  OdGiTraits traits_;
  std::vector<Level> levels_;
  OdGiRecording recording_;
};

}  // namespace

OdGiRecording record(const OdGiDrawable& drawable, const OdGiRecordingSetup& setup, LookResolver& looks) {
  return Recorder(setup, looks).run(drawable);
}

}  // namespace drawkit::graphics

// The recorder clamps sweeps to one turn, so a full ellipse has about 2 pi; the margin absorbs
// rounding.
bool drawkit::recorded::Arc::isClosed() const { return std::abs(sweep) >= kTwoPi - 1e-12; }

// The angle is the ellipse's parameter: with u = (2, 0) and v = (0, 1), pi/4 gives (1.41, 0.71)
// from the centre, not a point at 45 degrees.
OdGePoint3d drawkit::recorded::Arc::pointAt(double angle) const {
  return center + u * std::cos(angle) + v * std::sin(angle);
}

OdGiRecording odgiRecord(const OdGiDrawable& drawable, const OdGiRecordingSetup& setup) {
  drawkit::graphics::LookResolver looks(setup.context);
  return drawkit::graphics::record(drawable, setup, looks);
}
