#pragma once

#include <base/export.h>
#include <drawkit/geometry/line.h>
#include <drawkit/geometry/point.h>
#include <drawkit/modeler/precision.h>

#include <cstddef>
#include <vector>

namespace FacetModeler {

enum class EdgeKind { kLine, kArc };
enum class Orientation { kCounterClockwise, kClockwise };

/// A path of lines and arcs in the plane, as a value. Edge i leaves vertex i; a closed contour has one more edge, back
/// to vertex 0. Area, orientation and containment treat an open contour as if it were closed. Containment and
/// crossing tests see arcs as their facets.
///
/// Edits answer false and change nothing for a bad index or a point that is not finite. Getters throw
/// std::out_of_range for a bad index.
class DUCT_API Contour2D {
 public:
  /// Empty and open.
  Contour2D() = default;
  /// These three are closed; the last two run counter-clockwise.
  static Contour2D polygon(std::vector<OdGePoint2d> vertices);
  static Contour2D rectangle(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight);
  static Contour2D circle(const OdGePoint2d& centre, double radius);

  std::size_t numVerts() const { return vertices_.size(); }
  bool isEmpty() const { return vertices_.empty(); }
  const std::vector<OdGePoint2d>& vertices() const { return vertices_; }
  const OdGePoint2d& vertex(std::size_t index) const { return vertices_.at(index); }
  /// Of the edge that leaves the vertex: 0 for a line, else the tangent of a quarter of the arc's angle, which is
  /// positive counter-clockwise.
  double bulge(std::size_t index) const { return bulges_.at(index); }

  bool appendVertex(const OdGePoint2d& point, double bulge = 0) { return insertVertex(numVerts(), point, bulge); }
  /// Room for so many more vertices.
  void reserve(std::size_t count) {
    vertices_.reserve(numVerts() + count);
    bulges_.reserve(numVerts() + count);
  }
  /// The new vertex gets this index.
  bool insertVertex(std::size_t index, const OdGePoint2d& point, double bulge = 0);
  bool setVertex(std::size_t index, const OdGePoint2d& point);
  bool removePointAt(std::size_t index);
  /// Makes it empty and open.
  void reset() { *this = {}; }

  bool isClosed() const { return closed_; }
  void setClosed(bool closed = true) { closed_ = closed; }

  std::size_t numEdges() const { return numVerts() < 2 ? 0 : numVerts() - (closed_ ? 0 : 1); }
  EdgeKind edgeKind(std::size_t index) const { return bulge(index) == 0 ? EdgeKind::kLine : EdgeKind::kArc; }
  /// The chord, for an arc.
  OdGeLineSeg2d edge(std::size_t index) const;

  double length() const;
  /// Never negative.
  double area() const;
  /// Positive when counter-clockwise.
  double signedArea() const;
  bool isCCW() const { return signedArea() > 0; }
  void reverse();
  void setOrientation(Orientation orientation);

  /// The same contour with every arc replaced by lines.
  Contour2D faceted(const Deviation& deviation = {}) const;

  /// The border counts as inside, also that of a contour with only one or two vertices.
  bool contains(const OdGePoint2d& point, bool* onBorder = nullptr, const OdGeTol& tol = FMGeGbl::gTol) const;
  /// True when it crosses, touches or doubles back on itself. A vertex repeated at once does not count.
  bool isSelfIntersecting(const OdGeTol& tol = FMGeGbl::gTol) const;
  /// True when the two borders cross or touch.
  bool intersects(const Contour2D& other, const OdGeTol& tol = FMGeGbl::gTol) const;
  /// True when this contour lies within `outer` and keeps clear of its border.
  bool isInsideContour(const Contour2D& outer, const OdGeTol& tol = FMGeGbl::gTol) const;

  bool operator==(const Contour2D&) const = default;

 private:
  std::vector<OdGePoint2d> vertices_;
  std::vector<double> bulges_;
  bool closed_ = false;
};

}  // namespace FacetModeler
