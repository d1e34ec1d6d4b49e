#pragma once

// What is done with an entity's sketch.

#include <drawkit/entities/sketch.h>
#include <drawkit/entities/sketched_entity.h>

#include <array>

namespace drawkit {

void drawSketch(const OdDbSketchedEntity& entity, OdGiCommonDraw& draw);

/// The corners of the box around a line's letters and its baseline, counter-clockwise.
std::array<OdGePoint3d, 4> boxOf(const TextLine& line);

/// Grows a box by all that is sketched.
class ExtentsSketch final : public Sketch {
 public:
  /// Adds the box; kInvalidExtents when nothing was sketched.
  OdResult addTo(OdGeExtents3d& extents) const;

  void polyline(Points points) override;
  void curve(Points points) override { polyline(points); }
  void arc(const EllipticArc& arc) override { arc.addTo(box_); }
  void fill(std::span<const Loop> loops) override;
  void text(const TextLine& line) override { polyline(boxOf(line)); }
  void insertionPoint(const OdGePoint3d& /*point*/) override {}

 private:
  OdGeExtents3d box_;
};

struct SnapRequest {
  OdDb::OsnapMode mode;
  OdGePoint3d pickPoint;
  OdGePoint3d lastPoint;
  OdGeMatrix3d worldToEye;
};

/// Appends every point of the mode, but only the nearest one of the "nearest" mode. Fills and texts have none.
void appendSnapPoints(const OdDbSketchedEntity& entity, const SnapRequest& request, OdArray<OdGePoint3d>& points);

}  // namespace drawkit
