/*
 * Draws a small cube in the lower left corner of a view and turns clicks on its faces, edges and
 * corners into view changes. The parts follow the view presets: each nonzero component of a
 * preset's eye direction gives the part one quad. Every draw recomputes pixel size, center and
 * quads into data_, and setValue tests the pointer against that stored geometry, so a cube has to
 * be drawn before it can be hit.
 */
#include <cadhost/views/navigation_cube.h>
#include <cadhost/views/view.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/helpers/triangle.h>
#include <drawkit/graphics/view.h>

#include <algorithm>
#include <cmath>

#include "cadhost/views/view_presets.h"

namespace {

constexpr double kHalfEdge = 30.0;      // Pixels: the cube is 60 across.
constexpr double kInnerHalf = 18.0;     // Of a face's middle square.
constexpr double kCornerOffset = 57.2;  // From the view's lower left corner to the cube's centre.
constexpr double kHitHalf = 26.0;       // Half of the square that takes clicks.
constexpr double kLabelHeight = 12.0;
constexpr double kMaxPixelsPerUnit = 5000.0;

// The face of a cube along axis `axis`, on the side `sign`, with the two other coordinates in the given ranges.
// Stored clockwise seen from outside, so that read backwards it runs counter-clockwise.
Ky3DCube::Quad faceQuad(const OdGePoint3d& center, int axis, double sign, double a, const double (&low)[3],
                        const double (&high)[3]) {
  // The next two axes in cyclic order turn counter-clockwise about +axis; swapping them on the
  // negative side keeps the same winding seen from outside. For axis 2 and sign 1, u is X and v is
  // Y.
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  if (sign < 0.0) std::swap(u, v);
  const auto point = [&](double cu, double cv) {
    double c[3];
    c[axis] = sign * a;
    c[u] = cu;
    c[v] = cv;
    return center + OdGeVector3d(c[0], c[1], c[2]);
  };
  Ky3DCube::Quad quad;
  quad.corners = {point(low[u], high[v]), point(high[u], high[v]), point(high[u], low[v]), point(low[u], low[v])};
  double n[3] = {0.0, 0.0, 0.0};
  n[axis] = sign;
  quad.normal = OdGeVector3d(n[0], n[1], n[2]);
  return quad;
}

// The faces of a part, in the order Z, Y, X.
constexpr int kFaceOrder[3] = {2, 1, 0};

double component(const OdGeVector3d& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// In each label direction cross up equals normal, so the letter is not mirrored when read from
// outside the cube.
struct Label {
  char16_t letter;
  OdGeVector3d normal;
  OdGeVector3d direction;
  OdGeVector3d up;
};

}  // namespace

Ky3DCube::Ky3DCube(KyView* view)
    : KyDrawableBase(OdGsModel::kTopmost, OdGsRenderMode::kFlatShadedWithWireframe, Placement::kInOwnView),
      view_(view) {
  const auto& presets = ky_views::viewPresets();
  for (int part = 0; part < kNoPart; ++part) {
    const OdGeVector3d& eye = presets[static_cast<std::size_t>(part)].eye;
    // An eye of (0, 0, 1) gives one quad, (1, 0, 1) two and (1, 1, 1) three. update3DCubeData
    // writes by index without resizing, so it must skip exactly the zero components left out here.
    const int faces = (eye.x != 0.0) + (eye.y != 0.0) + (eye.z != 0.0);
    data_.parts[static_cast<std::size_t>(part)].resize(static_cast<std::size_t>(faces));
  }
}

OdSmartPtr<Ky3DCube> Ky3DCube::createObject(KyView* view) { return drawkit::create<Ky3DCube>(view); }

bool Ky3DCube::update3DCubeData(const OdGiViewportDraw& draw) const {
  const OdGiViewport& viewport = draw.viewport();
  const OdGeVector2d pixels = viewport.pixelsPerUnit(OdGePoint3d::kOrigin, true);
  // On false data_ keeps its former values and the caller draws nothing.
  if (pixels.x > kMaxPixelsPerUnit || pixels.x == 0.0) return false;
  const double p = 1.0 / pixels.x;
  const OdGiViewport::Corners corners = viewport.corners();
  const OdGePoint3d eyeCenter(corners.lowerLeft.x + kCornerOffset * p, corners.lowerLeft.y + kCornerOffset * p, 0.0);
  const OdGsView* hostView = view_ ? view_->gsView() : nullptr;
  // setValue uses the matrix of the same host view, which keeps the drawn cube and the tested one
  // in the same place.
  const OdGeMatrix3d eyeToWorld = hostView ? hostView->viewingMatrix().inverse() : viewport.eyeToWorld();
  data_.pixelSize = p;
  data_.center = eyeToWorld * eyeCenter;

  const double a = kHalfEdge * p, b = kInnerHalf * p;
  const auto& presets = ky_views::viewPresets();
  for (int part = 0; part < kNoPart; ++part) {
    const OdGeVector3d& eye = presets[static_cast<std::size_t>(part)].eye;
    double low[3], high[3];
    for (int axis = 0; axis < 3; ++axis) {
      const double d = component(eye, axis);
      // At one unit per pixel a component of 0 spans -18 to 18, 1 spans 18 to 30 and -1 spans -30
      // to -18. Min and max keep low below high on the negative side.
      low[axis] = d == 0.0 ? -b : std::min(d * b, d * a);
      high[axis] = d == 0.0 ? b : std::max(d * b, d * a);
    }
    std::size_t quad = 0;
    for (const int axis : kFaceOrder) {
      const double d = component(eye, axis);
      if (d == 0.0) continue;
      data_.parts[static_cast<std::size_t>(part)][quad++] = faceQuad(data_.center, axis, d, a, low, high);
    }
  }
  return true;
}

void Ky3DCube::subViewportDraw(OdGiViewportDraw* draw) const {
  if (!isVisible() || !update3DCubeData(*draw)) return;
  const KySubEntityTraitsSaver saver(draw);
  const double p = data_.pixelSize, h = kLabelHeight * p;
  using V = OdGeVector3d;
  static const Label labels[] = {
      {u'T', V::kZAxis, V::kXAxis, V::kYAxis},   {u'B', -V::kZAxis, -V::kXAxis, V::kYAxis},
      {u'N', V::kYAxis, -V::kXAxis, V::kZAxis},  {u'S', -V::kYAxis, V::kXAxis, V::kZAxis},
      {u'W', -V::kXAxis, -V::kYAxis, V::kZAxis}, {u'E', V::kXAxis, V::kYAxis, V::kZAxis},
  };
  draw->traits().setTrueColor({255, 255, 255});
  for (const Label& label : labels) {
    // Steps back half a letter height along the baseline and down, to set the letter around the
    // middle of its face.
    const OdGePoint3d position =
        data_.center + label.normal * (kHalfEdge * p) - label.direction * (h / 2.0) - label.up * (h / 2.0);
    const char16_t text[] = {label.letter, 0};
    draw->geometry().text(position, label.normal, label.direction, text, OdGiTextStyle{.height = h});
  }

  OdGiShell shell;
  for (int part = 0; part < kNoPart; ++part) {
    const OdCmEntityColor color = part == data_.hovered ? OdCmEntityColor(0, 255, 0) : OdCmEntityColor(200, 200, 200);
    for (const Quad& quad : data_.parts[static_cast<std::size_t>(part)]) {
      // Quads share no vertices, because each has its own normal and colour; the third quad
      // therefore starts at vertex 8.
      const auto first = static_cast<std::int32_t>(shell.vertices.size());
      for (int corner = 3; corner >= 0; --corner) {
        shell.vertices.push_back(quad.corners[static_cast<std::size_t>(corner)]);
        shell.vertexNormals.push_back(quad.normal);
        shell.vertexColors.push_back(color);
        shell.edgeColors.push_back({255, 255, 255});
        shell.edgeVisibility.push_back(OdGiEdgeVisibility::kVisible);
      }
      shell.addFace({first, first + 1, first + 2, first + 3});
    }
  }
  draw->geometry().shell(shell);
}

// Finds the part under the point and, unless hoverOnly is set, switches the view to it. The
// highlight is cleared first, so a miss on any path leaves no part marked. The graphics model is
// not invalidated here.
bool Ky3DCube::setValue(const OdGePoint3d& point, bool hoverOnly) {
  data_.hovered = kNoPart;
  const OdGsView* view = view_ ? view_->gsView() : nullptr;
  if (!view || data_.pixelSize <= 0.0) return false;
  const OdGeMatrix3d toEye = view->viewingMatrix();
  const OdGePoint3d eyePoint = toEye * point, eyeCenter = toEye * data_.center;
  const double half = kHitHalf * data_.pixelSize;
  // A cheap test in eye coordinates comes first: whatever reaches more than 26 pixels sideways or
  // upwards from the center takes no clicks.
  if (std::fabs(eyePoint.x - eyeCenter.x) > half || std::fabs(eyePoint.y - eyeCenter.y) > half) return false;

  const OdGeMatrix3d toWorld = toEye.inverse();
  OdGePoint3d origin;
  OdGeVector3d direction;
  if (view->isPerspective()) {
    origin = view->position();
    direction = toWorld * OdGePoint3d(eyePoint.x, eyePoint.y, view->projectionMatrix()(2, 3)) - origin;
  } else {
    // In a parallel view the ray starts at eye depth 0, the depth of the cube's center, and runs
    // towards the camera, so the visible faces lie ahead of it.
    origin = toWorld * OdGePoint3d(eyePoint.x, eyePoint.y, 0.0);
    direction = view->position() - view->target();
  }
  if (direction.isZeroLength()) return false;
  direction = direction.normal();

  int winner = kNoPart;
  double nearest = 0.0;
  for (int part = 0; part < kNoPart; ++part) {
    for (const Quad& quad : data_.parts[static_cast<std::size_t>(part)]) {
      const auto& c = quad.corners;
      // The two triangles split the quad along the diagonal from corner 0 to corner 2.
      for (const Triangle3d& triangle : {Triangle3d{c[0], c[1], c[2]}, Triangle3d{c[2], c[3], c[0]}}) {
        const std::optional<double> t = TriangleUtilities::intersectRay(triangle, origin, direction);
        // The comparison is strict, so where two parts meet at the same distance the one with the
        // lower index wins.
        if (t && (winner == kNoPart || *t < nearest)) {
          winner = part;
          nearest = *t;
        }
      }
    }
  }
  if (winner == kNoPart) return false;
  data_.hovered = winner;
  // The part index is used directly as the view type, so the order of the presets must match that
  // of ViewType3D.
  if (!hoverOnly) view_->SetViewType3D(static_cast<ViewType3D>(winner));
  return true;
}
