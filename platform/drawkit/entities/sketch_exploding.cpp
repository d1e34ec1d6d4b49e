/*
 * Breaks an entity into simpler ones by running its sketch into a collector that makes a new
 * entity for each shape. Lines, arcs, fills and texts become entities of their own kinds, and
 * insertion points are dropped. Each part takes its properties from the source, which must outlive
 * the collector, and explode() finally moves the parts out.
 */
#include <drawkit/entities/conics.h>
#include <drawkit/entities/hatch.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/polylines.h>
#include <drawkit/entities/sketch.h>
#include <drawkit/entities/text.h>

#include <utility>

namespace drawkit {
namespace {

OdGeVector3d areaVectorOf(const Sketch::Loop& loop) {
  OdGeVector3d area;
  for (std::size_t i = 2; i < loop.size(); ++i) area += (loop[i - 1] - loop[0]).crossProduct(loop[i] - loop[0]);
  return area;
}

class ExplodingSketch final : public Sketch {
 public:
  explicit ExplodingSketch(const OdDbEntity& source) : source_(source) {}

  std::vector<OdDbEntityPtr> takeParts() && { return std::move(parts_); }

  void polyline(Points points) override {
    // A single point becomes a point entity; otherwise n points give n - 1 separate lines.
    if (points.size() == 1) add<OdDbPoint>().setPosition(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
      OdDbLine& line = add<OdDbLine>();
      line.setStartPoint(points[i - 1]);
      line.setEndPoint(points[i]);
    }
  }

  void curve(Points points) override { add<OdDb3dPolyline>().setPoints({points.begin(), points.end()}); }

  void arc(const EllipticArc& arc) override {
    // The part is already in the list when its shape is set, so a refused shape has to be taken
    // out again. The arc is then kept as a sampled curve.
    if (addConic(arc).setShape(arc) == OdResult::kOk) return;
    // It is seen edge-on, or has no size.
    parts_.pop_back();
    Loop points;
    arc.sample(points);
    curve(points);
  }

  void fill(std::span<const Loop> loops) override {
    if (loops.empty() || loops.front().size() < 3) return;
    const Loop& outline = loops.front();
    // A solid takes four corners. For a triangle, back() is the third corner again, so that one is
    // given twice.
    if (loops.size() == 1 && outline.size() <= 4) {
      add<OdDbSolid>().setCorners({outline[0], outline[1], outline[2], outline.back()});
    } else if (const OdGeVector3d area = areaVectorOf(outline); area.length() > 0.0) {
      // Flips the normal so that its z is not negative: an area of (0, 0, -6) gives (0, 0, 1). An
      // outline without area has no plane and leaves no part.
      addHatch(loops, area / (area.z < 0.0 ? -area.length() : area.length()));
    }
  }

  void text(const TextLine& line) override {
    OdDbText& text = add<OdDbText>();
    text.setTextString(line.text);
    text.setTextStyle(line.styleId);
    text.setPosition(line.position);
    text.setLettering(line);
  }

  void insertionPoint(const OdGePoint3d& /*point*/) override {}

 private:
  template <class Part>
  Part& add() {
    const OdSmartPtr<Part> part = Part::createObject();
    // The order matters: the sketch's own colour comes last, so it wins over the one copied from
    // the source.
    part->setPropertiesFrom(&source_);
    if (source_.database()) part->setDatabaseDefaults(source_.database());
    if (!color().isByBlock()) part->setColor(color());
    parts_.push_back(part);
    // The list shares ownership, so the reference stays valid after the local pointer is gone.
    return *part;
  }

  OdDbConic& addConic(const EllipticArc& arc) {
    if (!arc.isCircular()) return add<OdDbEllipse>();
    if (arc.isClosed()) return add<OdDbCircle>();
    return add<OdDbArc>();
  }

  void addHatch(std::span<const Loop> loops, const OdGeVector3d& normal) {
    OdDbHatch& hatch = add<OdDbHatch>();
    hatch.setNormal(normal);
    // The first outline point fixes the plane, and the plane is read after normal and elevation
    // are set. All loops are then flattened into it, so they are expected to lie in one plane.
    hatch.setElevation(loops.front().front().asVector().dotProduct(normal));
    const OdGePlane plane = hatch.plane();
    for (const Loop& loop : loops) {
      OdDbHatch::Loop vertices;
      for (const OdGePoint3d& point : loop) vertices.append({point.convert2d(plane)});
      hatch.appendLoop(std::move(vertices));
    }
  }

  const OdDbEntity& source_;
  std::vector<OdDbEntityPtr> parts_;
};

}  // namespace
}  // namespace drawkit

std::vector<OdDbEntityPtr> OdDbSketchedEntity::explode() const {
  drawkit::ExplodingSketch parts(*this);
  sketch(parts);
  return std::move(parts).takeParts();
}
