#pragma once

#include <drawkit/entities/sketched_entity.h>
#include <drawkit/graphics/shell.h>

namespace FacetModeler {
class Body;
}

/// Plane faces over shared vertices, with hidden edges and a colour for each face.
class DUCT_API OdDbPolyFaceMesh : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbPolyFaceMesh, OdDbSketchedEntity);

  const OdGiShell& shell() const { return shell_; }
  /// Keeps the vertices, the faces, their colours and the edges' visibility. Gives kInvalidInput, and changes nothing,
  /// when an index or the length of a list is wrong.
  OdResult setShell(const OdGiShell& shell);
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
  OdGiShell shell_;
};

using OdDbPolyFaceMeshPtr = OdSmartPtr<OdDbPolyFaceMesh>;
