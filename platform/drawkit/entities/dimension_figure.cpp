/*
 * Turns the geometry of a dimension into extension lines, a dimension line with arrows, and text.
 * DimensionLayout works out the frame of the text once, in its constructor, and the sketch methods
 * then read it without changing it. Places on the dimension line are given as shares from 0 to 1,
 * which lets straight and circular lines take the same path. DimensionFigure::ofAngle prepares the
 * circular case, and the layout relies on its arc starting at angle 0.
 */
#include "platform/drawkit/entities/dimension_figure.h"

#include <drawkit/geometry/plane.h>

#include "platform/drawkit/entities/block_sketch.h"
#include "platform/drawkit/entities/text_layout.h"

#include <cmath>
#include <utility>

namespace drawkit {
namespace {

// In heights of the text, so that a preview that sets only that height keeps its look at any zoom.
constexpr double kArrowSize = 1.0;
constexpr double kTextGap = 0.4;
// An extension line starts this far from its origin and runs kExtensionOvershoot past the
// dimension line. With a unit of 2, that is 0.5 and 1.
constexpr double kExtensionOffset = 0.25;
constexpr double kExtensionOvershoot = 0.5;

constexpr std::int16_t kTextInLine = 0;
constexpr std::int16_t kTextOutside = 2;
constexpr std::int16_t kFillWithColor = 2;

/// A dimension that is by layer is on the layer of its entity, like all of its parts.
OdCmColor partColor(OdCmColor color) { return color.isByLayer() ? OdCmColor::byBlock() : color; }

class DimensionLayout {
 public:
  DimensionLayout(const DimensionFigure& figure, const OdDbDimVariables& variables, const OdString& text,
                  const std::optional<OdGePoint3d>& textPosition)
      : figure_(figure),
        variables_(variables),
        unit_(variables.dimtxt * variables.effectiveScale()),
        frame_(letteringOf(variables.dimtxsty, unit_)),
        text_(text, frame_.style) {
    frame_.normal = figure.normal;
    frame_.direction = readingDirection();
    // Has to come last: defaultTextPosition() uses up() and reachAlong(), which read the normal
    // and direction set above. A given position is projected onto the plane of the dimension line.
    frame_.position = textPosition ? textPosition->orthoProject({pointAt(0.5), figure.normal}) : defaultTextPosition();
  }

  void sketchExtensionLines(Sketch& sketch) const {
    const SketchColorScope color(sketch, partColor(variables_.dimclre));
    for (const std::size_t side : {0U, 1U}) {
      const OdGeVector3d reach = figure_.ends[side] - figure_.origins[side];
      // Leaves out a line too short to show beyond its offset, which also keeps a zero vector from
      // being normalized below.
      if (reach.length() <= unit_ * kExtensionOffset) continue;
      const OdGeVector3d step = reach.normal() * unit_;
      sketch.line(figure_.origins[side] + step * kExtensionOffset, figure_.ends[side] + step * kExtensionOvershoot);
    }
  }

  void sketchDimensionLine(Sketch& sketch) const {
    const SketchColorScope color(sketch, partColor(variables_.dimclrd));
    // A share of the line, not a length. A gap of 0.25 leaves the stretches 0 to 0.25 and 0.75 to
    // 1; from 0.5 on, both stretches vanish and the arrows remain.
    const double gap = halfGap();
    const double size = unit_ * kArrowSize;
    // Arrows that do not fit between the extension lines point at them from outside.
    const double outward = length() >= 2.0 * size ? 1.0 : -1.0;
    if (!variables_.dimsd1) {
      sketchStretch(0.0, 0.5 - gap, sketch);
      sketchArrow(pointAt(0.0), tangentAt(0.0) * -outward, figure_.normal, size, sketch);
    }
    if (!variables_.dimsd2) {
      sketchStretch(0.5 + gap, 1.0, sketch);
      sketchArrow(pointAt(1.0), tangentAt(1.0) * outward, figure_.normal, size, sketch);
    }
  }

  void sketchText(Sketch& sketch) const {
    // The background goes down before the letters, which would otherwise be covered by it.
    if (variables_.textFill == kFillWithColor) {
      const SketchColorScope color(sketch, partColor(variables_.textFillColor));
      const OdGeVector3d x = frame_.direction * halfSize().x;
      const OdGeVector3d y = up() * halfSize().y;
      const OdGePoint3d& middle = frame_.position;
      sketch.fillPolygon({middle - x - y, middle + x - y, middle + x + y, middle - x + y});
    }
    const SketchColorScope color(sketch, partColor(variables_.dimclrt));
    sketch.insertionPoint(frame_.position);
    text_.sketch(sketch, frame_, OdDb::kMiddleCenter);
  }

 private:
  // The measurement of an arc is its sweep in radians, so the radius turns it into a length: 90
  // degrees at radius 10 give about 15.7.
  double length() const { return figure_.measurement() * (figure_.arc ? figure_.arc->u.length() : 1.0); }

  /// The dimension line runs from share 0 to share 1.
  OdGePoint3d pointAt(double share) const {
    if (figure_.arc) return figure_.arc->pointAt(figure_.arc->sweep * share);
    return figure_.ends[0] + (figure_.ends[1] - figure_.ends[0]) * share;
  }

  OdGeVector3d tangentAt(double share) const {
    if (figure_.arc) return figure_.normal.crossProduct(pointAt(share) - figure_.arc->center).normal();
    return (figure_.ends[1] - figure_.ends[0]).normal();
  }

  void sketchStretch(double from, double to, Sketch& sketch) const {
    // Also drops the NaN or infinite shares that halfGap() yields for a line of no length.
    if (!(from < to)) return;
    if (const auto& arc = figure_.arc) {
      sketch.arc({arc->center, arc->u, arc->v, arc->sweep * from, arc->sweep * (to - from)});
    } else {
      sketch.line(pointAt(from), pointAt(to));
    }
  }

  /// Along the dimension line, read from below or from the right.
  OdGeVector3d readingDirection() const {
    const OdGeVector3d xAxis = figure_.normal.perpVector();
    if (variables_.dimtih) return xAxis;
    const OdGeVector3d along = tangentAt(0.5);
    // Adding a quarter turn moves the directions to keep into the range 0 to 180 degrees. A line
    // at 60 degrees gives 150 and stays, one at 135 gives 225 and is turned round. The small term
    // settles vertical lines: 90 degrees stays and 270 is flipped to 90.
    const double angle = normalizedAngle(xAxis.angleTo(along, figure_.normal) + kHalfPi - 1e-6);
    return angle < kPi ? along : -along;
  }

  OdGeVector3d up() const { return frame_.normal.crossProduct(frame_.direction); }

  OdGeVector2d halfSize() const { return text_.size() / 2.0 + OdGeVector2d(1.0, 1.0) * (unit_ * kTextGap); }

  /// How far the text's box reaches from its middle along a unit vector.
  double reachAlong(const OdGeVector3d& direction) const {
    // Sums the projections of both half sides of the box. For half sides of 3 and 1, the reach is
    // 3 along the text and 1 across it.
    return std::abs(direction.dotProduct(frame_.direction)) * halfSize().x +
           std::abs(direction.dotProduct(up())) * halfSize().y;
  }

  OdGePoint3d defaultTextPosition() const {
    const OdGePoint3d middle = pointAt(0.5);
    if (variables_.dimtad == kTextInLine) return middle;
    const OdGePoint3d inside = figure_.arc ? figure_.arc->center : midPointOf(figure_.origins[0], figure_.origins[1]);
    // Outside means away from the origins, or from the centre of an arc. If the middle coincides
    // with that point there is no such side, and the upward side of the text decides instead.
    const bool outside = variables_.dimtad == kTextOutside && !middle.isEqualTo(inside);
    OdGeVector3d across = figure_.normal.crossProduct(tangentAt(0.5));
    if (across.dotProduct(outside ? middle - inside : up()) < 0.0) across.negate();
    // Moves the text until its box, with the gap included, just touches the line.
    return middle + across * reachAlong(across);
  }

  /// The share of the dimension line that is left out on each side of its middle, where the text lies on it.
  double halfGap() const {
    // Text counts as lying on the line when its middle is within half its height of the middle of
    // the line.
    const bool covered = frame_.position.distanceTo(pointAt(0.5)) < text_.size().y / 2.0;
    return covered ? reachAlong(tangentAt(0.5)) / length() : 0.0;
  }

  // Both references point to arguments of sketchDimension, so a layout must not outlive that call.
  // The members below are initialized in this order, each from the one before: unit_, frame_,
  // text_.
  const DimensionFigure& figure_;
  const OdDbDimVariables& variables_;
  double unit_;
  TextLine frame_;
  TextBlock text_;
};

}  // namespace

double DimensionFigure::measurement() const { return arc ? arc->sweep : ends[0].distanceTo(ends[1]); }

std::optional<DimensionFigure> DimensionFigure::ofAngle(const OdGePoint3d& center, std::array<OdGeVector3d, 2> rays,
                                                        const OdGePoint3d& arcPoint, const OdGeVector3d& normal) {
  const OdGeVector3d toArc = arcPoint - center;
  if (toArc.isZeroLength() || rays[0].isZeroLength() || rays[1].isZeroLength()) return std::nullopt;
  if (rays[0].isCodirectionalTo(rays[1])) return std::nullopt;
  // Angles are taken counterclockwise about the normal. With rays at 0 and 90 degrees, an arc
  // point at 45 keeps the order and a sweep of 90. One at 200 lies beyond the second ray, so the
  // rays are swapped and the sweep becomes 270.
  if (rays[0].angleTo(toArc, normal) > rays[0].angleTo(rays[1], normal)) std::swap(rays[0], rays[1]);

  const OdGeVector3d u = rays[0].normal() * toArc.length();
  const EllipticArc arc{center, u, normal.crossProduct(u), 0.0, rays[0].angleTo(rays[1], normal)};
  // The tips of the rays become the origins, so the lengths of the rays that a caller passes
  // matter here, though not for the arc.
  return DimensionFigure{{center + rays[0], center + rays[1]}, {arc.startPoint(), arc.endPoint()}, arc, normal};
}

void sketchDimension(const DimensionFigure& figure, const OdDbDimVariables& variables, const OdString& text,
                     const std::optional<OdGePoint3d>& textPosition, Sketch& sketch) {
  const DimensionLayout layout(figure, variables, text, textPosition);
  layout.sketchExtensionLines(sketch);
  layout.sketchDimensionLine(sketch);
  layout.sketchText(sketch);
}

}  // namespace drawkit
