#pragma once

#include <base/export.h>
#include <cadhost/views/drawable_base.h>
#include <drawkit/database/object_id.h>

// Live dimensions, of a fixed size on the screen. They ignore the visible flag. Their getters answer what was last
// drawn; what cannot be measured is not drawn.

class OdDb3PointAngularDimension;
class OdDbAlignedDimension;

/// The distance between two points.
class DUCT_API KyAlignedDimensionDrawable : public KyDrawableBase {
 public:
  static OdSmartPtr<KyAlignedDimensionDrawable> createObject(const OdDbObjectId& dimStyleId);
  explicit KyAlignedDimensionDrawable(const OdDbObjectId& dimStyleId);
  ~KyAlignedDimensionDrawable() override;

  /// With `both` the end point too.
  void setStartPoint(const OdGePoint3d& point, bool both = false);
  void setEndPoint(const OdGePoint3d& point);

  OdGePoint3d startPoint() const;
  OdGePoint3d endPoint() const;

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  OdSmartPtr<OdDbAlignedDimension> dimension_;
  OdGePoint3d start_;
  OdGePoint3d end_;
};
using KyAlignedDimensionDrawablePtr = OdSmartPtr<KyAlignedDimensionDrawable>;

/// The angle from a fixed line to one that follows the mouse. Line type and colour are those of the two lines.
class DUCT_API Ky3PointAngularDimensionDrawable : public KyDrawableBase {
 public:
  static OdSmartPtr<Ky3PointAngularDimensionDrawable> createObject(const OdDbObjectId& dimStyleId,
                                                                   const OdDbObjectId& lineTypeId, OdRgb color);
  Ky3PointAngularDimensionDrawable(const OdDbObjectId& dimStyleId, const OdDbObjectId& lineTypeId, OdRgb color);
  ~Ky3PointAngularDimensionDrawable() override;

  /// `reset` lays the second line on the first.
  void initialize(const OdGePoint3d& center, const OdGeVector3d& axis, const OdGeVector3d& firstDirection, bool reset);
  void initialize(const OdGePoint3d& center, const OdGeVector3d& axis, const OdGePoint3d& firstPoint, bool reset);
  void setSecondDefLineEndPoint(const OdGePoint3d& point);

  OdGePoint3d centerPoint() const;
  OdGePoint3d firstDefLineEndPoint() const;
  OdGePoint3d secondDefLineEndPoint() const;
  OdGePoint3d arcPoint() const;
  const OdGeVector3d& rotationAxis() const { return axis_; }

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  OdSmartPtr<OdDb3PointAngularDimension> dimension_;
  OdDbObjectId lineTypeId_;
  OdRgb color_;
  OdGePoint3d center_;
  OdGeVector3d axis_ = OdGeVector3d::kZAxis;
  OdGeVector3d firstDirection_ = OdGeVector3d::kXAxis;
  OdGePoint3d secondEnd_;
};
using Ky3PointAngularDimensionDrawablePtr = OdSmartPtr<Ky3PointAngularDimensionDrawable>;
