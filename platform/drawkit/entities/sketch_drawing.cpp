/*
 * Draws an entity by passing its sketch on to the graphics interface. The drawing sketch copies
 * the traits when it is made, sets colour and fill type before each shape, and puts the copy back
 * when it goes out of scope, so nothing it sets outlasts the entity's sketch.
 */
#include <drawkit/graphics/draw_context.h>

#include "platform/drawkit/entities/sketch_uses.h"

#include <numeric>

namespace drawkit {
namespace {

class DrawingSketch final : public Sketch {
 public:
  explicit DrawingSketch(OdGiCommonDraw& draw) : draw_(draw), entityTraits_(draw.traits()) {}
  ~DrawingSketch() { draw_.traits() = entityTraits_; }

  void polyline(Points points) override { prepare(OdGiFillType::kNever).polyline(points); }
  void curve(Points points) override { polyline(points); }

  void arc(const EllipticArc& arc) override {
    prepare(OdGiFillType::kNever).ellipticArc(arc.center, arc.u, arc.v, arc.start, arc.sweep);
  }

  void fill(std::span<const Loop> loops) override {
    if (loops.size() == 1) {
      prepare(OdGiFillType::kAlways).polygon(loops.front());
    } else if (!loops.empty()) {
      fillWithHoles(loops);
    }
  }

  void text(const TextLine& line) override {
    // Letters keep the fill type the entity came with, where the other shapes force their own.
    prepare(entityTraits_.fillType()).text(line.position, line.normal, line.direction, line.text, line.style);
  }

  void insertionPoint(const OdGePoint3d& /*point*/) override {}

 private:
  OdGiGeometry& prepare(OdGiFillType fillType) {
    // Colour by block means the colour in the saved copy, since the current traits may still hold
    // that of the previous shape.
    draw_.traits().setTrueColor(color().isByBlock() ? entityTraits_.trueColor() : color());
    draw_.traits().setFillType(fillType);
    return draw_.geometry();
  }

  void fillWithHoles(std::span<const Loop> loops) {
    OdGiShell shell;
    for (const Loop& loop : loops) {
      std::vector<std::int32_t> corners(loop.size());
      // Corners index the shell's shared vertex list, so each loop starts after those before it: a
      // second loop of 4 following one of 4 gets 4 to 7. The first loop becomes the face and the
      // later ones its holes.
      std::iota(corners.begin(), corners.end(), static_cast<std::int32_t>(shell.vertices.size()));
      shell.vertices.insert(shell.vertices.end(), loop.begin(), loop.end());
      if (shell.faceList.empty()) {
        shell.addFace(corners);
      } else {
        shell.addHole(corners);
      }
    }
    draw_.traits().addDrawFlags(OdGiTraits::kFillInWireframe);
    prepare(OdGiFillType::kAlways).shell(shell);
  }

  OdGiCommonDraw& draw_;
  OdGiTraits entityTraits_;
};

}  // namespace

void drawSketch(const OdDbSketchedEntity& entity, OdGiCommonDraw& draw) {
  DrawingSketch sketch(draw);
  entity.sketch(sketch);
}

}  // namespace drawkit
