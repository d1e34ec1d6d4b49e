#pragma once

#include <drawkit/entities/sketched_entity.h>

#include <vector>

/// A rational B-spline. It is empty until it is given data.
class DUCT_API OdDbSpline : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbSpline, OdDbSketchedEntity);

  /// Needs degree + 1 more knots than control points, in rising order, and no weights or a positive one for each
  /// point. Otherwise it gives kInvalidInput and changes nothing.
  OdResult setNurbsData(int degree, OdArray<OdGePoint3d> controlPoints, OdArray<double> knots,
                        OdArray<double> weights = {});
  /// Becomes the natural cubic spline through the points; kInvalidInput below two distinct ones.
  OdResult setFitPoints(const OdArray<OdGePoint3d>& points);

  int degree() const { return degree_; }
  const OdArray<OdGePoint3d>& controlPoints() const { return controlPoints_; }
  const OdArray<double>& knots() const { return knots_; }
  const OdArray<double>& weights() const { return weights_; }

  /// Points along the curve, both ends included.
  std::vector<OdGePoint3d> samplePoints() const;

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

 private:
  int degree_ = 3;
  OdArray<OdGePoint3d> controlPoints_;
  OdArray<double> knots_;
  OdArray<double> weights_;
};

/// Winds from its start point about an axis, while its radius changes evenly to the top radius.
class DUCT_API OdDbHelix : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbHelix, OdDbSketchedEntity);

  /// The centre of the base.
  OdGePoint3d axisPoint() const { return axisPoint_; }
  void setAxisPoint(const OdGePoint3d& point) { setField(axisPoint_, point); }
  OdGePoint3d startPoint() const { return start_; }
  void setStartPoint(const OdGePoint3d& point) { setField(start_, point); }
  void setTopRadius(double radius) { setField(topRadius_, radius); }
  double height() const { return height_; }
  void setHeight(double height) { setField(height_, height); }
  /// Positive for counter-clockwise about the axis.
  double turns() const { return turns_; }
  void setTurns(double turns) { setField(turns_, turns); }

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

 private:
  OdGePoint3d axisPoint_;
  OdGeVector3d axis_ = OdGeVector3d::kZAxis;
  OdGePoint3d start_{1.0, 0.0, 0.0};
  double topRadius_ = 1.0;
  double height_ = 1.0;
  double turns_ = 3.0;
};

using OdDbSplinePtr = OdSmartPtr<OdDbSpline>;
using OdDbHelixPtr = OdSmartPtr<OdDbHelix>;
