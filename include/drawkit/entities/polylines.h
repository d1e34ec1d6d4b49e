#pragma once

#include <drawkit/entities/planar_entity.h>

#include <cstddef>
#include <utility>

/// A vertex and the edge that leaves it.
struct OdDbPolylineVertex {
  OdGePoint2d point;
  /// The tangent of a quarter of the edge's angle, positive for counter-clockwise; 0 is straight.
  double bulge = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;

  bool operator==(const OdDbPolylineVertex&) const = default;
  static auto filedFields(auto& self) { return std::tie(self.point, self.bulge, self.startWidth, self.endWidth); }
};

/// Straight and circular edges in one plane, in that plane's coordinates. An edge with a width is a filled band.
class DUCT_API OdDbPolyline : public OdDbPlanarEntity {
  DRAWKIT_DECLARE_CLASS(OdDbPolyline, OdDbPlanarEntity);

  using Vertex = OdDbPolylineVertex;

  const OdArray<Vertex>& vertices() const { return vertices_; }
  void setVertices(OdArray<Vertex> vertices) { setField(vertices_, std::move(vertices)); }
  std::size_t numVerts() const { return vertices().size(); }
  /// With `reuse`, leaves exactly `count` vertices: the first ones that it has, then new ones at the origin.
  /// Without, leaves none.
  void reset(bool reuse, std::size_t count);
  /// Throws OdError(kInvalidIndex) for a vertex that it does not have.
  void setPointAt(std::size_t index, const OdGePoint2d& point);

  bool isClosed() const { return closed_; }
  void setClosed(bool closed) { setField(closed_, closed); }

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

 private:
  OdArray<Vertex> vertices_;
  bool closed_ = false;
};

/// Straight edges in space.
class DUCT_API OdDb3dPolyline : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDb3dPolyline, OdDbSketchedEntity);

  const OdArray<OdGePoint3d>& points() const { return points_; }
  void setPoints(OdArray<OdGePoint3d> points) { setField(points_, std::move(points)); }
  bool isClosed() const { return closed_; }
  void setClosed(bool closed) { setField(closed_, closed); }

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

 private:
  OdArray<OdGePoint3d> points_;
  bool closed_ = false;
};

using OdDbPolylinePtr = OdSmartPtr<OdDbPolyline>;
using OdDb3dPolylinePtr = OdSmartPtr<OdDb3dPolyline>;
