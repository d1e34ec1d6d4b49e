/*
 * Draws the contents of blocks into a sketch, moved and coloured as the block's user requires.
 * Each block wraps the sketch it is given in one that applies its matrix, and its parts draw
 * through that wrapper. A part that is itself a block reference comes back to sketchBlock, so the
 * wrappers nest and the innermost matrix acts first. A list of the blocks in progress ends the
 * recursion.
 */
#include "platform/drawkit/entities/block_sketch.h"

#include <base/scope_exit.h>
#include <drawkit/database/block_table.h>

namespace drawkit {
namespace {

constexpr std::size_t kDeepestNesting = 64;
constexpr double kArrowHalfWidth = 1.0 / 6.0;

/// Passes everything on to another sketch, moved by a matrix.
class MovedSketch final : public Sketch {
 public:
  MovedSketch(Sketch& target, const OdGeMatrix3d& matrix) : target_(target), matrix_(matrix), outer_(target.color()) {
    // Starting from the target's colour lets parts without one of their own take that of the
    // enclosing reference.
    setColor(outer_);
  }
  // Output through target() leaves the last part's colour there, so the outer one is put back for
  // whatever the caller sketches next.
  ~MovedSketch() { target_.setColor(outer_); }

  void polyline(Points points) override { target().polyline(moved(points)); }
  void curve(Points points) override { target().curve(moved(points)); }
  void arc(const EllipticArc& arc) override { target().arc(arc.transformedBy(matrix_)); }

  void fill(std::span<const Loop> loops) override {
    std::vector<Loop> movedLoops;
    for (const Loop& loop : loops) movedLoops.push_back(moved(loop));
    target().fill(movedLoops);
  }

  void text(const TextLine& line) override {
    if (const auto movedLine = line.transformedBy(matrix_)) target().text(*movedLine);
  }

  // Insertion points of parts stop here and never reach the outer sketch.
  void insertionPoint(const OdGePoint3d& /*point*/) override {}

 private:
  Sketch& target() {
    // Colours set on this sketch are handed on just before each output.
    target_.setColor(color());
    return target_;
  }

  Loop moved(Points points) const {
    Loop result(points.begin(), points.end());
    for (OdGePoint3d& point : result) point.transformBy(matrix_);
    return result;
  }

  Sketch& target_;
  OdGeMatrix3d matrix_;
  OdCmColor outer_;
};

// A part set to ByLayer is treated as ByBlock, which keeps the current colour of the sketch.
OdCmColor colorAsPart(const OdDbEntity& part) { return part.color().isByLayer() ? OdCmColor::byBlock() : part.color(); }

}  // namespace

void sketchBlock(OdDbObjectId blockId, const OdGeMatrix3d& matrix, Sketch& sketch,
                 const AttributeSketcher& attributes) {
  // The blocks being sketched on this thread, outermost first. Other threads have their own list,
  // so they do not block each other.
  thread_local OdDbObjectIdArray enclosingBlocks;
  const auto block = blockId.openAs<OdDbBlockTableRecord>();
  // If A holds B and B holds A, the second A is skipped. The depth limit bounds long chains
  // without a cycle: inside 64 open blocks a further one adds nothing.
  if (!block || enclosingBlocks.contains(blockId) || enclosingBlocks.size() >= kDeepestNesting) return;
  enclosingBlocks.append(blockId);
  // Removes the id even when a part throws; otherwise the block would stay missing from later
  // sketches on this thread.
  const base::ScopeExit leave([] { enclosingBlocks.pop_back(); });

  MovedSketch moved(sketch, matrix);
  for (const OdDbObjectId id : block->ids()) {
    const auto part = id.openAs<OdDbSketchedEntity>();
    const auto definition = OdDbAttributeDefinition::cast(part);
    // Visibility is not checked on this branch, unlike in sketchPart, so that decision falls to
    // the given function.
    if (definition && attributes) {
      const SketchColorScope color(moved, colorAsPart(*part));
      attributes(*definition, moved);
    } else if (part) {
      sketchPart(*part, moved);
    }
  }
}

void sketchPart(const OdDbSketchedEntity& part, Sketch& sketch) {
  if (part.visibility() != OdDb::kVisible) return;
  const SketchColorScope color(sketch, colorAsPart(part));
  part.sketch(sketch);
}

OdGeMatrix3d fromBlockOrigin(OdDbObjectId blockId) {
  const auto block = blockId.openAs<OdDbBlockTableRecord>();
  return block ? OdGeMatrix3d::translation(-block->origin().asVector()) : OdGeMatrix3d();
}

void sketchArrow(const OdGePoint3d& tip, const OdGeVector3d& direction, const OdGeVector3d& normal, double size,
                 Sketch& sketch) {
  const OdGePoint3d tail = tip - direction * size;
  // The base is a third as wide as the arrow is long: size 6 puts the tail 6 behind the tip and
  // the corners 1 to either side.
  const OdGeVector3d side = normal.crossProduct(direction) * (size * kArrowHalfWidth);
  sketch.fillPolygon({tip, tail + side, tail - side});
}

}  // namespace drawkit
