#pragma once

#include <drawkit/entities/sketched_entity.h>
#include <drawkit/geometry/plane.h>

#include <optional>

/// An entity that lies in the plane given by a normal and an elevation, the distance from the origin along it.
class DUCT_API OdDbPlanarEntity : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbPlanarEntity, OdDbSketchedEntity);

  OdGeVector3d normal() const { return normal_; }
  void setNormal(const OdGeVector3d& normal) { setUnit(normal_, normal); }
  double elevation() const { return elevation_; }
  void setElevation(double elevation) { setField(elevation_, elevation); }

  /// The frame of the entity's two-dimensional coordinates.
  OdGePlane plane() const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  /// Moves the plane. Answers the map from the old plane coordinates to the new ones, which never mirrors, or nothing,
  /// leaving all as it is, when the matrix flattens the plane or distorts it without leave.
  std::optional<OdGeMatrix3d> transformPlane(const OdGeMatrix3d& matrix, bool mayDistort);

 private:
  OdGeVector3d normal_ = OdGeVector3d::kZAxis;
  double elevation_ = 0.0;
};
