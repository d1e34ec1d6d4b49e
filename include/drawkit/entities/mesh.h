#pragma once

#include <drawkit/entities/sketched_entity.h>

#include <cstdint>

namespace FacetModeler {
class Body;
}

/// Plane faces over shared vertices, with hidden edges and a colour for each face.
class DUCT_API OdDbPolyFaceMesh : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbPolyFaceMesh, OdDbSketchedEntity);

  /// A triangle or a quadrilateral, counter-clockwise from its front.
  struct Face {
    OdArray<std::int32_t> corners;           ///< Vertex indices, from 0.
    std::uint8_t hiddenEdges = 0;            ///< Bit k hides the edge that leaves corner k.
    OdCmColor color = OdCmColor::byBlock();  ///< "By block" is the mesh's own colour.

    bool operator==(const Face&) const = default;
    static auto filedFields(auto& self) { return std::tie(self.corners, self.hiddenEdges, self.color); }
  };

  const OdArray<OdGePoint3d>& vertices() const { return vertices_; }
  const OdArray<Face>& faces() const { return faces_; }
  /// Gives kInvalidInput, and changes nothing, unless every face has three or four corners among the vertices.
  OdResult setMesh(OdArray<OdGePoint3d> vertices, OdArray<Face> faces);
  /// Takes the body's faces and their colours. Larger faces are split; those seams, and smooth edges, are hidden.
  void setBody(const FacetModeler::Body& body);

  /// The visible edges.
  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
  void drawShape(OdGiCommonDraw& draw) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

 private:
  OdArray<OdGePoint3d> vertices_;
  OdArray<Face> faces_;
};

using OdDbPolyFaceMeshPtr = OdSmartPtr<OdDbPolyFaceMesh>;
