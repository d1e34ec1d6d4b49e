#pragma once

#include <drawkit/entities/sketched_entity.h>
#include <drawkit/geometry/elliptic_arc.h>

/// What circles, arcs and ellipses share.
class DUCT_API OdDbConic : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbConic, OdDbSketchedEntity);

  OdGePoint3d center() const { return center_; }
  void setCenter(const OdGePoint3d& point) { setField(center_, point); }
  OdGeVector3d normal() const { return normal_; }
  void setNormal(const OdGeVector3d& normal) { setUnit(normal_, normal); }

  virtual drawkit::EllipticArc shape() const = 0;
  /// Gives kNotApplicable, and changes nothing, for a shape that this class cannot take.
  virtual OdResult setShape(const drawkit::EllipticArc& shape) = 0;

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
  /// Takes over the shape's centre and plane; false when it has no plane.
  bool adoptPlane(const drawkit::EllipticArc& shape);

 private:
  OdGePoint3d center_;
  OdGeVector3d normal_ = OdGeVector3d::kZAxis;
};

class DUCT_API OdDbCircle : public OdDbConic {
  DRAWKIT_DECLARE_CLASS(OdDbCircle, OdDbConic);

  double radius() const { return radius_; }
  void setRadius(double radius) { setField(radius_, radius); }

  drawkit::EllipticArc shape() const override;
  OdResult setShape(const drawkit::EllipticArc& shape) override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 private:
  double radius_ = 0.0;
};

/// Runs counter-clockwise from its start angle to its end angle.
class DUCT_API OdDbArc : public OdDbConic {
  DRAWKIT_DECLARE_CLASS(OdDbArc, OdDbConic);

  double radius() const { return radius_; }
  void setRadius(double radius) { setField(radius_, radius); }
  double startAngle() const { return startAngle_; }
  void setStartAngle(double angle) { setField(startAngle_, angle); }
  double endAngle() const { return endAngle_; }
  void setEndAngle(double angle) { setField(endAngle_, angle); }

  drawkit::EllipticArc shape() const override;
  OdResult setShape(const drawkit::EllipticArc& shape) override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 private:
  double radius_ = 0.0;
  double startAngle_ = 0.0;
  double endAngle_ = 0.0;
};

/// An ellipse or a part of one: center + major cos t + minor sin t, from the start to the end parameter.
class DUCT_API OdDbEllipse : public OdDbConic {
  DRAWKIT_DECLARE_CLASS(OdDbEllipse, OdDbConic);

  void setMajorAxis(const OdGeVector3d& axis) { setField(majorAxis_, axis); }
  /// The minor axis over the major one.
  double radiusRatio() const { return radiusRatio_; }
  void setRadiusRatio(double ratio) { setField(radiusRatio_, ratio); }
  void setStartParam(double param) { setField(startParam_, param); }
  void setEndParam(double param) { setField(endParam_, param); }

  drawkit::EllipticArc shape() const override;
  OdResult setShape(const drawkit::EllipticArc& shape) override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 private:
  OdGeVector3d majorAxis_ = OdGeVector3d::kXAxis;
  double radiusRatio_ = 1.0;
  double startParam_ = 0.0;
  double endParam_ = kTwoPi;
};

using OdDbConicPtr = OdSmartPtr<OdDbConic>;
using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;
using OdDbArcPtr = OdSmartPtr<OdDbArc>;
using OdDbEllipsePtr = OdSmartPtr<OdDbEllipse>;
