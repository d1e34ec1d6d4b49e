/*
 * Turns recorded primitives into calls on a Canvas. paint() drops those whose box misses the
 * canvas's reach, forgets earlier depth, and lets a Painter go through the rest, either in their
 * order or in passes that depend on depth. For a primitive, the Tracer delivers faces, glyphs or
 * segments in drawing coordinates; the Painter picks an ink, converts them to pixels, clips them
 * to the canvas's bounds and hands them on.
 */
#include "platform/drawkit/graphics/paint/painter.h"

#include <algorithm>
#include <cmath>

namespace drawkit::graphics {
namespace {

using recorded::Look;
using recorded::Primitive;

// Unlike the blues, reds and greens that networks are drawn in.
constexpr OdRgb kHighlight = odRgb(255, 214, 90);
constexpr double kLineWeightPerPixel = 25.0;
constexpr double kWidestLine = 12.0;
constexpr double kShortestDashPeriod = 2.0;
constexpr double kSmallestLegibleText = 2.5;

// The light comes over the viewer's left shoulder, so the three sides of a box differ from any direction.
constexpr OdGeVector3d kLightInEyeSpace{-0.32, 0.58, 0.75};
constexpr double kAmbientLight = 0.3;
// How far the light reaches around a body, so that its shadow side keeps its shape.
constexpr double kLightWrap = 0.5;
constexpr double kEdgeBrightness = 0.3;

// `share` of the way from one colour to the other.
OdRgb mixed(OdRgb from, OdRgb to, double share) {
  // The 0.5 rounds to the nearest value. The share must lie between 0 and 1, or the result may not
  // fit a byte.
  const auto mix = [&](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a + (b - a) * share + 0.5); };
  return odRgb(mix(odRed(from), odRed(to)), mix(odGreen(from), odGreen(to)), mix(odBlue(from), odBlue(to)));
}

// The cap is needed because kLightInEyeSpace is slightly longer than 1, so a face turned straight
// to the light can come out a little brighter than 1.
OdRgb dimmed(OdRgb color, double brightness) { return mixed(0, color, std::min(brightness, 1.0)); }

// A shell that is lit and hides what is behind it, where the render mode shows faces.
bool isBody(const Primitive& primitive) { return primitive.as<recorded::Mesh>() && !isFlatFill(primitive); }

// Keeps references to the canvas, projection and style, which must outlive it. The light is turned
// into world space once, to be compared with the normals of faces there.
class Painter {
 public:
  Painter(Canvas& canvas, const OdGsProjection& projection, const ClipVolume& clip, const PaintStyle& style)
      : canvas_(canvas),
        projection_(projection),
        style_(style),
        shaded_(style.mode >= OdGsRenderMode::kFlatShaded),
        tracer_(projection, clip, showsFaces(style.mode)),
        light_(projection.camera().eyeToWorld() * kLightInEyeSpace) {}

  // Later primitives cover earlier ones. The methods for images, flat fills and text return at
  // once when given another kind, so a primitive can be passed to them all.
  void paintInOrder(std::span<const Primitive* const> primitives) {
    for (const Primitive* primitive : primitives) {
      paintImage(*primitive);
      paintFlatFill(*primitive);
      paintEdges(*primitive);
      paintText(*primitive);
    }
  }

  // Opaque bodies come first, since all the rest is tested against their depth. Pictures are backgrounds.
  void paintWithDepth(std::span<const Primitive* const> primitives) {
    const auto isOpaque = [](const Primitive* primitive) { return primitive->look.alpha == OdCmTransparency::kOpaque; };
    for (const Primitive* primitive : primitives) paintImage(*primitive);
    for (const Primitive* primitive : primitives) {
      if (isOpaque(primitive)) paintSurfaces(*primitive);
    }
    // Translucent faces are tested against the opaque ones but hide nothing themselves, so edges
    // and text behind them still show.
    for (const Primitive* primitive : primitives) {
      if (!isOpaque(primitive)) paintSurfaces(*primitive);
    }
    // Without shading, faces have the background's colour, and edges are all that shows of a body.
    // The comparison relies on the order of the render modes. Whatever is not a body keeps its
    // edges in every mode.
    const bool bodiesHaveEdges = !shaded_ || style_.mode >= OdGsRenderMode::kFlatShadedWithWireframe;
    for (const Primitive* primitive : primitives) {
      if (bodiesHaveEdges || !isBody(*primitive)) paintEdges(*primitive);
    }
    for (const Primitive* primitive : primitives) paintText(*primitive);
  }

 private:
  OdRgb areaColor(OdCmEntityColor color, const Look& look) const {
    const OdRgb own = color.rgb(style_.palette);
    return look.highlighted ? mixed(own, kHighlight, 0.65) : own;
  }

  OdRgb lit(OdRgb color, const Tracer::Face& face) const {
    // The face then serves only to hide what is behind it.
    if (!shaded_) return style_.background;
    // The inside of a duct that is open or cut is lit like an outside.
    const bool turnedAway = face.normal.dotProduct(projection_.towardsViewer(face.loops[0][0])) < 0.0;
    const double incidence = face.normal.dotProduct(turnedAway ? -light_ : light_);
    // Light fades out at an incidence of -0.5 rather than 0. An incidence of 1 gives full
    // brightness; at 0, direct is 0.33 and the brightness 0.3 + 0.7 * 0.19 = 0.43; from -0.5 down
    // only the ambient 0.3 remains.
    const double direct = std::max(incidence + kLightWrap, 0.0) / (1.0 + kLightWrap);
    return dimmed(color, kAmbientLight + (1.0 - kAmbientLight) * direct * std::sqrt(direct));
  }

  // Overwrites the loops it is given and returns them, so whatever needs drawing coordinates must
  // be worked out first. It may leave them empty when the face lies outside the canvas.
  const Loops& toPixels(Loops& loops) const {
    for (OdGePoint3d& point : loops.points()) point = projection_.toPixels(point);
    clipLoops(loops, canvas_.bounds());
    return loops;
  }

  void paintSurfaces(const Primitive& primitive) {
    const bool body = isBody(primitive);
    if (!body && !isFlatFill(primitive)) return;
    tracer_.traceFaces(primitive, [&](const Tracer::Face& face) {
      const OdRgb color = areaColor(face.color, primitive.look);
      // lit() reads a point of the face in drawing coordinates, so the ink has to be ready before
      // toPixels() changes the loops.
      const Ink ink{body ? lit(color, face) : color, primitive.look.alpha};
      canvas_.surface(toPixels(face.loops), ink);
    });
  }

  void paintFlatFill(const Primitive& primitive) {
    if (!isFlatFill(primitive)) return;
    tracer_.traceFaces(primitive, [&](const Tracer::Face& face) {
      const Ink ink{areaColor(face.color, primitive.look), primitive.look.alpha};
      // With the even-odd rule, a loop inside another cuts a hole, whichever way it runs.
      canvas_.fill(toPixels(face.loops), ink, Canvas::FillRule::kEvenOdd);
    });
  }

  void paintImage(const Primitive& primitive) {
    const auto* image = primitive.as<recorded::Image>();
    if (!image) return;
    recorded::Image inPixels = *image;
    inPixels.origin = projection_.toPixels(image->origin);
    // A side is a direction and can't be projected alone, so its end point is projected and the
    // origin subtracted.
    inPixels.u = projection_.toPixels(image->origin + image->u) - inPixels.origin;
    inPixels.v = projection_.toPixels(image->origin + image->v) - inPixels.origin;
    tracer_.traceFaces(primitive, [&](const Tracer::Face& face) {
      canvas_.image(toPixels(face.loops), inPixels, primitive.look.alpha);
    });
  }

  void paintText(const Primitive& primitive) {
    const auto* text = primitive.as<recorded::Text>();
    if (!text) return;
    Ink ink{areaColor(primitive.look.color, primitive.look), primitive.look.alpha};
    // The ink is captured by reference, so the lower alpha set for small text below takes effect
    // here too. One depth test at the centre of the area's box decides for the whole area: it is
    // painted entirely or not at all.
    const auto paintArea = [&](const Tracer::Face& face) {
      const Loops& area = toPixels(face.loops);
      if (!area.empty() && !canvas_.isHidden(area.bounds().center()))
        canvas_.fill(area, ink, Canvas::FillRule::kNonZero);
    };
    // Compares the height on the screen, in pixels. Text too small gets a third of its alpha, 85
    // instead of 255.
    if (text->height() * projection_.scaleAt(text->position) >= kSmallestLegibleText) {
      tracer_.traceGlyphs(primitive, paintArea);
    } else {
      // A faint bar looks the same as the letters would.
      ink.alpha /= 3;
      tracer_.traceFaces(primitive, paintArea);
    }
  }

  // A weight of 30 gives ceil(1.2) = 2 pixels. Weights of 25 or less give 1, and beyond 300 the
  // width stays at 12.
  int widthOf(const Look& look) const {
    const double weight = style_.lineWeights ? std::ceil(static_cast<int>(look.lineWeight) / kLineWeightPerPixel) : 1.0;
    return static_cast<int>(std::clamp(weight, 1.0, kWidestLine));
  }

  void paintEdges(const Primitive& primitive) {
    const Look& look = primitive.look;
    const bool body = isBody(primitive);
    // The tint of its faces is enough to mark a shaded body.
    const int width = widthOf(look) + (look.highlighted && !(body && shaded_) ? 1 : 0);
    tracer_.traceEdges(primitive, [&](const Tracer::Segment& segment) {
      OdRgb color = look.highlighted ? kHighlight : segment.color.rgb(style_.palette);
      // Edges in the colour of the faces would vanish among them, so they are darkened to 0.3 of
      // it.
      if (body && shaded_ && segment.hasFaceColor) color = dimmed(color, kEdgeBrightness);
      paintSegment(segment, look, {color, look.alpha}, width);
    });
    // The edges of one primitive form one stroke, so translucent ones don't darken where they
    // meet. Ending it here puts wide lines on the canvas before anything else is painted, and lets
    // the next primitive tint the same pixels again.
    canvas_.endStroke();
  }

  void paintSegment(const Tracer::Segment& segment, const Look& look, Ink ink, int width) {
    const OdGePoint3d start = projection_.toPixels(segment.from);
    const OdGePoint3d end = projection_.toPixels(segment.to);
    const auto seen = clipSegment(start, end, canvas_.bounds());
    if (!seen) return;
    const OdGePoint3d from = onCanvas(between(start, end, seen->from));
    const OdGePoint3d to = onCanvas(between(start, end, seen->to));
    if (!look.dashes) return canvas_.line(from, to, ink, width);

    // Dashes are measured in drawing units along the whole curve, so the pattern runs on across
    // segments and doesn't shift when the start is clipped. With distance 10, length 8 and 0.25 to
    // 1 in view, the stretch is 12 to 18.
    const double length = segment.from.distanceTo(segment.to);
    paintDashes(from, to, {segment.distance + length * seen->from, segment.distance + length * seen->to}, look, ink,
                width);
  }

  // Rounding can leave the clipped end of a very long line far off.
  OdGePoint3d onCanvas(const OdGePoint3d& point) const {
    // This is 24 pixels, so even the widest line, if clamped there, stays off the canvas.
    const double slack = 2.0 * kWidestLine;
    return {std::clamp(point.x, -slack, canvas_.width() + slack), std::clamp(point.y, -slack, canvas_.height() + slack),
            point.z};
  }

  // `along` is the stretch of the curve, in drawing units, that lies between the two pixels.
  void paintDashes(const OdGePoint3d& from, const OdGePoint3d& to, Interval along, const Look& look, Ink ink,
                   int width) {
    double period = 0.0;
    for (const double dash : *look.dashes) period += std::abs(dash) * look.dashScale;
    const double length = along.to - along.from;
    const double periodInPixels = period / length * (to - from).convert2d().length();
    // Dashes too dense to tell apart become a solid line. Written this way round, the test also
    // catches a stretch of no length, where the period is infinite or not a number, and a period
    // of 0, with which the loop below would never advance.
    if (!(periodInPixels >= kShortestDashPeriod && std::isfinite(periodInPixels))) {
      return canvas_.line(from, to, ink, width);
    }
    // Starts at the beginning of the period that the stretch begins in, so `at` may be negative.
    // For dashes 3 and -2 and a stretch from 12 to 22, it starts at -2 and draws 0 to 1, 3 to 6
    // and 8 to 10.
    for (double at = -std::fmod(along.from, period); at < length;) {
      for (const double dash : *look.dashes) {
        const double next = at + std::abs(dash) * look.dashScale;
        // Negative entries are gaps. A dash that ended before the stretch is skipped, and one that
        // crosses either end is cut there.
        if (dash >= 0.0 && next >= 0.0 && at < length) {
          const double first = std::max(at / length, 0.0);
          canvas_.line(between(from, to, first), between(from, to, std::min(next / length, 1.0)), ink, width);
        }
        at = next;
      }
    }
  }

  Canvas& canvas_;
  const OdGsProjection& projection_;
  const PaintStyle& style_;
  bool shaded_;
  Tracer tracer_;
  OdGeVector3d light_;
};

}  // namespace

void paint(Canvas& canvas, std::span<const OdGiRecording* const> recordings, const OdGsProjection& projection,
           const ClipVolume& clip, const PaintStyle& style) {
  std::vector<const Primitive*> inSight;
  for (const OdGiRecording* recording : recordings) {
    for (const Primitive& primitive : recording->primitives) {
      // The box is tested in pixels against reach(), so with a limit set only what can touch the
      // limited rectangle is traced. The order of the recordings is kept, as paintInOrder() relies
      // on it.
      if (!isClippedAway(projection.toPixels(primitive.bounds), canvas.reach())) inSight.push_back(&primitive);
    }
  }
  // Depth left by an earlier call must not hide what is painted now.
  canvas.forgetDepth();
  Painter painter(canvas, projection, clip, style);
  if (showsFaces(style.mode)) {
    painter.paintWithDepth(inSight);
  } else {
    painter.paintInOrder(inSight);
  }
}

}  // namespace drawkit::graphics
