/*
 * Draws contours, profiles, labels and reference lines through the drawkit geometry interface, and
 * copies text into fixed buffers. Contours pass through pointsOf, which facets them and carries
 * them into space, before they become a polyline or a shell. Labels that adapt to the zoom are
 * measured with odgiMeasureText and laid out by hand, while labels of a fixed height are built as
 * an OdDbMText. Filled shapes set their traits in the scope of a KySubEntityTraitsSaver.
 */
#include <base/text.h>
#include <coreentities/helpers/geometric_utilities.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/helpers/utilities.h>
#include <drawkit/entities/mtext.h>

#include <algorithm>

namespace {

using FacetModeler::Contour2D;

// In heights of a capital.
constexpr double kLinePitch = 1.6;
constexpr double kLabelMargin = 0.5;

// The contour itself is not changed: a faceted copy supplies the vertices, in their order along
// the contour.
std::vector<OdGePoint3d> pointsOf(const Contour2D& contour, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                  const OdGeVector3d& yAxis) {
  const Contour2D faceted = contour.faceted();
  std::vector<OdGePoint3d> points;
  for (const OdGePoint2d& vertex : faceted.vertices()) {
    points.push_back(KyGeometricUtilities::ToXYZ(vertex, origin, xAxis, yAxis));
  }
  return points;
}

void fillWithAlpha(OdGiTraits& traits, std::uint8_t alpha) {
  traits.setFillType(OdGiFillType::kAlways);
  traits.setTransparency(OdCmTransparency::fromAlpha(alpha));
}

// The middle attachment makes the location the center of the text, which DrawCircleTextLabel needs
// to keep the text inside its circle.
OdDbMTextPtr makeText(const OdString& contents, double height) {
  const OdDbMTextPtr text = drawkit::create<OdDbMText>();
  text->setContents(contents);
  text->setTextHeight(height);
  text->setAttachment(OdDb::kMiddleCenter);
  return text;
}

}  // namespace

// The capacity is fixed at base::kTextCapacity, so a shorter buffer must not be passed in.
void KyUtilities::MapString(std::u16string_view text, char16_t* buffer) {
  if (buffer) base::copyText(buffer, base::kTextCapacity, text);
}

void KyUtilities::DrawPolylineOf(OdGiGeometry& geometry, const Contour2D& contour, const OdGePoint3d& origin,
                                 const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) {
  std::vector<OdGePoint3d> points = pointsOf(contour, origin, xAxis, yAxis);
  if (points.empty()) return;
  // Faceted vertices do not repeat the start, so a closed triangle needs a fourth point to get its
  // last side. An open contour stays as it is.
  if (contour.isClosed()) points.push_back(points.front());
  geometry.polyline(points);
}

// Wraps the contour in a profile without holes, so both overloads build their shell in the same
// way.
void KyUtilities::DrawShellOf(OdGiGeometry& geometry, const Contour2D& contour, const OdGePoint3d& origin,
                              const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, OdGiEdgeVisibility edges) {
  DrawShellOf(geometry, FacetModeler::Profile2D(contour), origin, xAxis, yAxis, edges);
}

// Collects the outline and its holes into one shell and sends it in a single call. The outline has
// to come first in the profile, because the order alone tells it from a hole.
void KyUtilities::DrawShellOf(OdGiGeometry& geometry, const FacetModeler::Profile2D& profile, const OdGePoint3d& origin,
                              const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, OdGiEdgeVisibility edges) {
  OdGiShell shell;
  for (const Contour2D& contour : profile) {
    const bool isOutline = shell.faceList.empty();
    const std::vector<OdGePoint3d> points = pointsOf(contour, origin, xAxis, yAxis);
    if (points.size() < 3) {
      // A degenerate outline cancels the drawing, since otherwise the next hole would be taken for
      // the outline.
      if (isOutline) return;
      continue;
    }
    std::vector<std::int32_t> corners;
    for (const OdGePoint3d& point : points) {
      // Corners are indices into the vertex list of the whole shell, so those of a hole go on from
      // where the previous contour ended.
      corners.push_back(static_cast<std::int32_t>(shell.vertices.size()));
      shell.vertices.push_back(point);
    }
    isOutline ? shell.addFace(corners) : shell.addHole(corners);
  }
  // Each contour adds as many edges as vertices, so an outline of 4 with a hole of 3 needs 7
  // entries.
  shell.edgeVisibility.assign(shell.vertices.size(), edges);
  // Still empty when the profile has no contours.
  if (!shell.vertices.empty()) geometry.shell(shell);
}

// Lays the lines out around a center in units of the text height, with vectors that already carry
// that height, so the block scales as a whole with the zoom.
void KyUtilities::DrawLabel(OdGiViewportDraw* draw, const std::vector<OdString>& lines, const OdGePoint3d& position,
                            const KyLabelStyle& style) {
  if (lines.empty()) return;
  const OdGiViewport& viewport = draw->viewport();
  const double pixelsPerUnit = viewport.pixelsPerUnit(position).y;
  // Written as a negation so that NaN is turned away as well as zero and negative scales. The
  // scale is a divisor below.
  if (!(pixelsPerUnit > 0.0)) return;
  // The height is limited in pixels and then turned back into drawing units. At 10 pixels per
  // unit, a height of 2 is 20 pixels; with a maximum of 15 it becomes 1.5 units. If the limits
  // cross, the minimum wins.
  const OdGiTextStyle textStyle{std::max(style.minPixels, std::min(style.height * pixelsPerUnit, style.maxPixels)) /
                                pixelsPerUnit};

  std::vector<double> widths;
  // Dividing by the height gives widths in the same unit as the line pitch and the margin.
  for (const OdString& line : lines) widths.push_back(odgiMeasureText(line, textStyle).advance / textStyle.height);
  const double halfWidth = std::ranges::max(widths) / 2;
  // One capital for the first line and one pitch for each further line: three lines give (1 + 1.6
  // * 2) / 2 = 2.1.
  const double halfHeight = (1 + kLinePitch * static_cast<double>(lines.size() - 1)) / 2;

  const OdGeVector3d normal = viewport.viewDirection();
  const OdGeVector3d up = viewport.cameraUpVector() * textStyle.height;
  // This vector is as long as the text is high, because the up vector was scaled before the cross
  // product.
  const OdGeVector3d right = up.crossProduct(normal);
  // Without centering, the position marks the left edge of the lines at mid-height, so the center
  // moves right by half the widest line.
  const OdGePoint3d center = style.centered ? position : position + right * halfWidth;

  // The background goes first so that the text is drawn over it, and the saver's scope ends before
  // the text.
  if (style.backgroundAlpha > 0) {
    const KySubEntityTraitsSaver saver(draw);
    fillWithAlpha(draw->traits(), style.backgroundAlpha);
    const OdGeVector3d side = right * (halfWidth + kLabelMargin);
    const OdGeVector3d top = up * (halfHeight + kLabelMargin);
    draw->geometry().polygon({center - side - top, center + side - top, center + side + top, center - side + top});
  }
  for (std::size_t index = 0; index < lines.size(); ++index) {
    // A centered line starts half its own width left of the center. Otherwise the lines share the
    // left edge of the widest one.
    const double left = style.centered ? widths[index] / 2 : halfWidth;
    // The first baseline is one capital below the top. Two lines have a half height of 1.3, so
    // their baselines are at 0.3 and -1.3.
    const double baseline = halfHeight - 1 - kLinePitch * static_cast<double>(index);
    draw->geometry().text(center - right * left + up * baseline, normal, right.normal(), lines[index], textStyle);
  }
}

// The strip is spanned at right angles to the view direction, so it turns with the view and keeps
// its width in drawing units.
void KyUtilities::DrawScaleRefLine(OdGiViewportDraw* draw, const OdGePoint3d& from, const OdGePoint3d& to, double width,
                                   bool withTicks, std::uint8_t alpha) {
  constexpr double kTickLengthInWidths = 8.0;
  const OdGeVector3d across = draw->viewport().viewDirection().crossProduct(to - from);
  // Covers coinciding ends and a line seen end-on, for which normal() would have no direction to
  // give.
  if (across.isZeroLength()) return;
  const OdGeVector3d side = across.normal() * (width / 2);
  // Ticks come before the saver and the fill, so they are drawn with the traits the caller has
  // set.
  if (withTicks) {
    for (const OdGePoint3d& end : {from, to}) {
      draw->geometry().line(end - side * kTickLengthInWidths, end + side * kTickLengthInWidths);
    }
  }
  const KySubEntityTraitsSaver saver(draw);
  fillWithAlpha(draw->traits(), alpha);
  draw->geometry().polygon({from - side, to - side, to + side, from + side});
}

void KyUtilities::DrawCircleTextLabel(OdGiCommonDraw* draw, const OdString& text, const OdGePoint3d& center,
                                      KyColor color, const OdGeVector3d& xDirection, const OdGeVector3d& yDirection,
                                      double height, std::uint8_t discAlpha) {
  const OdGeVector3d normal = xDirection.crossProduct(yDirection);
  // Parallel or zero axes span no plane for the circle, and the negated test also refuses a height
  // that is NaN.
  if (normal.isZeroLength() || !(height > 0.0)) return;
  const OdDbMTextPtr label = makeText(text, height);
  label->setLocation(center);
  label->setNormal(normal);
  label->setDirection(xDirection);
  label->setColor(OdCmColor::fromRgb(color));
  // The diagonal of the text is the smallest diameter that holds its corners, and half a text
  // height is added as margin. A text of 3 by 4 with height 4 gives (5 + 2) / 2 = 3.5.
  const double radius = (label->actualSize().length() + height * kLabelMargin) / 2;

  {
    const KySubEntityTraitsSaver saver(draw);
    draw->traits().setTrueColor(label->color());
    // The circle is drawn twice, first as an unfilled ring and then as a disc, so that the disc's
    // transparency does not apply to the ring.
    draw->traits().setFillType(OdGiFillType::kNever);
    draw->geometry().circle(center, radius, normal);
    fillWithAlpha(draw->traits(), discAlpha);
    draw->geometry().circle(center, radius, normal);
  }
  // Comes last so that the text lies over the disc.
  draw->geometry().draw(label);
}

// Measures the same kind of text that DrawCircleTextLabel draws, so the size agrees with the drawn
// label.
OdGeVector2d KyUtilities::getLabelDimensions(const OdString& text, double height) {
  return makeText(text, height)->actualSize();
}
