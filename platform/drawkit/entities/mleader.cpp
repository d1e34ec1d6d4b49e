/*
 * Draws a leader that runs from a point to a block, with an optional dogleg and an arrowhead. The
 * content is sketched twice: once into the caller's sketch, and once into an outline that collects
 * its edges and text boxes. The path of the leader is then cut where it meets that outline, and
 * the arrowhead is laid along the first leg. Everything is measured as seen from above, in x and
 * y, with the end of the leader at the height of the content.
 */
#include <drawkit/database/filer.h>
#include <drawkit/entities/mleader.h>
#include <drawkit/geometry/line.h>

#include "platform/drawkit/entities/block_sketch.h"
#include "platform/drawkit/entities/sketch_uses.h"

using drawkit::Sketch;

namespace {

constexpr std::int16_t kVersion = 1;
constexpr double kTextClearance = 0.4;  // in heights of the text
// The dogleg's landing is searched from this far out, so the content must reach less far than this
// from its position.
constexpr double kFarAway = 1e6;

/// Learns the shape of a leader's content, as seen from above, to tell where a leader must stop.
class ContentOutline final : public Sketch {
 public:
  /// The first point of the outline on the way from one point to another.
  std::optional<OdGePoint2d> firstHit(const OdGePoint2d& from, const OdGePoint2d& to) const {
    std::optional<OdGePoint2d> first;
    // Drawn edges take precedence. The text box serves only when the content has no edges at all.
    for (const OdGeLineSeg2d& edge : edges_.empty() ? edgesAroundText() : edges_) {
      OdGePoint2d hit;
      if (!edge.intersectWith({from, to}, hit)) continue;
      if (!first || hit.distanceTo(from) < first->distanceTo(from)) first = hit;
    }
    // Without any outline there is nothing to stop at, so the way is open up to `to`. With an
    // outline but no hit the result is empty, which the caller takes to mean that the start lies
    // inside.
    return isEmpty() ? to : first;
  }

  void polyline(Points points) override {
    for (std::size_t i = 1; i < points.size(); ++i)
      edges_.emplace_back(points[i - 1].convert2d(), points[i].convert2d());
  }
  void curve(Points points) override { polyline(points); }
  void arc(const drawkit::EllipticArc& arc) override {
    Loop points;
    arc.sample(points);
    polyline(points);
  }
  void fill(std::span<const Loop> /*loops*/) override {}
  void text(const drawkit::TextLine& line) override {
    for (const OdGePoint3d& corner : drawkit::boxOf(line)) {
      // Text of height 2.5 gets a margin of 1.0 around its box.
      textBox_.addExt(OdGeExtents3d::around(corner, line.style.height * kTextClearance));
    }
  }
  void insertionPoint(const OdGePoint3d& /*point*/) override {}

 private:
  bool isEmpty() const { return edges_.empty() && !textBox_.isValidExtents(); }

  std::vector<OdGeLineSeg2d> edgesAroundText() const {
    if (!textBox_.isValidExtents()) return {};
    const auto corner = [&](int index) { return textBox_.corner(index).convert2d(); };
    return {{corner(0), corner(1)}, {corner(1), corner(3)}, {corner(3), corner(2)}, {corner(2), corner(0)}};
  }

  std::vector<OdGeLineSeg2d> edges_;
  OdGeExtents3d textBox_;
};

void sketchContent(const OdDbMLeader& leader, const OdDbMLeaderStyle& style, const OdGePoint3d& position,
                   Sketch& sketch) {
  if (style.contentType() != OdDbMLeaderStyle::kBlockContent) return;
  // The leader's own block overrides that of its style.
  const OdDbObjectId blockId = leader.blockContentId() ? leader.blockContentId() : style.blockId();
  const OdGeMatrix3d placement = OdGeMatrix3d::translation(position.asVector()) * drawkit::fromBlockOrigin(blockId);
  drawkit::sketchBlock(blockId, placement, sketch, [&](const OdDbAttributeDefinition& definition, Sketch& inBlock) {
    // One value serves every attribute definition of the block. Without it, each shows its own
    // text.
    definition.sketchValue(inBlock, leader.blockAttributeValue().value_or(definition.textString()));
  });
}

/// From the leader point to the content. Empty when that point lies within the content.
Sketch::Loop leaderPath(const OdGePoint3d& tip, const OdGePoint3d& position, const OdDbMLeaderStyle& style,
                        const ContentOutline& outline) {
  const OdGePoint2d middle = position.convert2d();
  // Needed with a dogleg too: it tells whether the leader point lies within the content, in which
  // case no leader is drawn.
  const std::optional<OdGePoint2d> direct = outline.firstHit(tip.convert2d(), middle);
  if (!direct) return {};
  if (!style.enableDogleg()) return {tip, {*direct, position.z}};

  const OdGeVector2d side(tip.x < position.x ? -1.0 : 1.0, 0.0);
  // Coming from far outside towards the middle, the first hit is the outer edge on the leader's
  // side. For content from x = -5 to 5 around 0, a tip at x = -20 and a dogleg of 2, the landing
  // is at -5 and the bend at -7. If the line misses the outline, the landing is the middle itself.
  const OdGePoint2d landing = outline.firstHit(middle + side * kFarAway, middle).value_or(middle);
  return {tip, {landing + side * style.doglegLength(), position.z}, {landing, position.z}};
}

void sketchArrowSymbol(const OdGePoint3d& tip, const OdGeVector3d& lastLeg, const OdDbMLeaderStyle& style,
                       Sketch& sketch) {
  const OdGeVector3d direction = lastLeg.orthoProject(OdGeVector3d::kZAxis).normal();
  const double size = style.arrowSize();
  // A leg that is vertical has no direction in the plane, and one shorter than the arrow has no
  // room for it. Both go without an arrowhead.
  if (direction.isZeroLength() || lastLeg.length() < size) return;
  if (!style.arrowSymbolId()) {
    drawkit::sketchArrow(tip, direction, OdGeVector3d::kZAxis, size, sketch);
    return;
  }
  const OdGeVector3d up = OdGeVector3d::kZAxis * size;
  // All three axes have the length `size`, which scales the block evenly. The cross product must
  // take the unit direction: with size 3 and the scaled one, its length would be 9 instead of 3.
  const auto placement = OdGeMatrix3d::coordSystem(tip, direction * size, up.crossProduct(direction), up);
  drawkit::sketchBlock(style.arrowSymbolId(), placement, sketch);
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbMLeaderStyle);

OdResult OdDbMLeaderStyle::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbObject::dwgInFields(filer), kVersion, contentType_, blockId_, arrowSymbolId_, arrowSize_,
                           breakSize_, dogleg_, doglegLength_);
}

void OdDbMLeaderStyle::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->writeFields(kVersion, contentType_, blockId_, arrowSymbolId_, arrowSize_, breakSize_, dogleg_, doglegLength_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbMLeader);

void OdDbMLeader::sketch(Sketch& sketch) const {
  OdDbMLeaderStylePtr style = styleId_.openAs<OdDbMLeaderStyle>();
  // A style that cannot be opened is replaced by a new one with default values.
  if (!style) style = OdDbMLeaderStyle::createObject();
  const OdGePoint3d position = shownPosition();
  sketch.insertionPoint(position);
  sketchContent(*this, *style, position, sketch);
  if (!leaderVisible_) return;

  ContentOutline outline;
  sketchContent(*this, *style, position, outline);
  const Sketch::Loop path = leaderPath(leaderPoint(), position, *style, outline);
  if (path.empty()) return;
  sketch.polyline(path);
  // A path that isn't empty has at least two points. The difference points from the next point out
  // to the tip, the way the arrow faces.
  sketchArrowSymbol(path[0], path[0] - path[1], *style, sketch);
}

OdResult OdDbMLeader::subTransformBy(const OdGeMatrix3d& matrix) {
  blockPosition_.transformBy(matrix);
  setLeaderPoint(matrix * leaderPoint());
  return OdResult::kOk;
}

OdResult OdDbMLeader::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, styleId_, blockId_, blockPosition_,
                           attributeValue_, leaderPoint_, leaderVisible_);
}

void OdDbMLeader::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, styleId_, blockId_, blockPosition_, attributeValue_, leaderPoint_, leaderVisible_);
}
