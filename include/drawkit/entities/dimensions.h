#pragma once

#include <drawkit/database/dim_style_table.h>
#include <drawkit/entities/planar_entity.h>

#include <optional>

namespace drawkit {
struct DimensionFigure;
}

/// A measurement with its lines, arrows and text. Its points are in world coordinates. It is laid out from them
/// whenever it is needed, and adds nothing to a database. Without a measurable geometry it shows nothing.
///
/// A dimension from another program's drawing may come with a finished block, which it then shows instead.
class DUCT_API OdDbDimension : public OdDbPlanarEntity {
  DRAWKIT_DECLARE_CLASS(OdDbDimension, OdDbPlanarEntity);

  void setDimensionStyle(OdDbObjectId id) { setField(styleId_, id); }

  /// Those of the style, until the dimension is given its own by one of the calls below.
  OdDbDimVariables variables() const;
  void setVariables(const OdDbDimVariables& variables) { setField(variables_, variables); }
  /// Copies a style's variables. Throws OdError(kInvalidInput) for anything but a dimension style.
  void setDimstyleData(OdDbObjectId styleId);
  void setDimtxt(double height) { ownVariables().dimtxt = height; }
  void setDimtad(std::int16_t placement) { ownVariables().dimtad = placement; }
  void setDimdec(std::int16_t places) { ownVariables().dimdec = places; }
  void setDimpost(const OdString& suffix) { ownVariables().dimpost = suffix; }

  /// A length in drawing units or an angle in radians.
  double measurement() const;
  void setDimensionText(const OdString& text) { setField(text_, text); }
  /// What the dimension reads.
  OdString displayedText() const;

  /// The middle of the text; it counts only after useSetTextPosition.
  OdGePoint3d textPosition() const { return textPosition_; }
  void setTextPosition(const OdGePoint3d& point) { setField(textPosition_, point); }
  void useSetTextPosition() { setField(defaultTextPosition_, false); }
  void useDefaultTextPosition() { setField(defaultTextPosition_, true); }

  /// The finished block; its entities lie in world coordinates, moved by dimBlockTransform.
  OdDbObjectId dimBlockId() const { return blockId_; }
  void setDimBlockId(OdDbObjectId id) { setField(blockId_, id); }
  /// Lets go of a finished block, so that the dimension shows its current points and variables.
  void recomputeDimBlock(bool force = true);

  void sketch(drawkit::Sketch& sketch) const final;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void subSetDatabaseDefaults(OdDbDatabase* database) override;
  OdResult subTransformBy(const OdGeMatrix3d& matrix) final;

  /// Nothing when there is nothing to measure.
  virtual std::optional<drawkit::DimensionFigure> figure() const = 0;
  virtual void transformPoints(const OdGeMatrix3d& matrix) = 0;

 private:
  OdDbDimVariables& ownVariables();

  OdDbObjectId styleId_;
  std::optional<OdDbDimVariables> variables_;
  OdString text_;
  OdGePoint3d textPosition_;
  bool defaultTextPosition_ = true;
  OdDbObjectId blockId_;
  OdGeMatrix3d blockTransform_;
};

/// The distance between two points as seen in the dimension's plane.
class DUCT_API OdDbAlignedDimension : public OdDbDimension {
  DRAWKIT_DECLARE_CLASS(OdDbAlignedDimension, OdDbDimension);

  OdGePoint3d xLine1Point() const { return first_; }
  void setXLine1Point(const OdGePoint3d& point) { setField(first_, point); }
  OdGePoint3d xLine2Point() const { return second_; }
  void setXLine2Point(const OdGePoint3d& point) { setField(second_, point); }
  void setDimLinePoint(const OdGePoint3d& point) { setField(linePoint_, point); }

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  std::optional<drawkit::DimensionFigure> figure() const override;
  void transformPoints(const OdGeMatrix3d& matrix) override;
  virtual OdGeVector3d measuringDirection() const { return second_ - first_; }

 private:
  OdGePoint3d first_;
  OdGePoint3d second_;
  OdGePoint3d linePoint_;
};

/// The same, measured along a given direction.
class DUCT_API OdDbRotatedDimension : public OdDbAlignedDimension {
  DRAWKIT_DECLARE_CLASS(OdDbRotatedDimension, OdDbAlignedDimension);

  double rotation() const { return direction_.angleOnPlane(plane()); }
  /// In the plane as it is now, so set the normal first.
  void setRotation(double angle);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void transformPoints(const OdGeMatrix3d& matrix) override;
  OdGeVector3d measuringDirection() const override { return direction_; }

 private:
  OdGeVector3d direction_ = OdGeVector3d::kXAxis;
};

/// The angle between two rays from a centre, on the side of the arc point. It lies at the height of the centre.
class DUCT_API OdDb3PointAngularDimension : public OdDbDimension {
  DRAWKIT_DECLARE_CLASS(OdDb3PointAngularDimension, OdDbDimension);

  OdGePoint3d centerPoint() const { return center_; }
  void setCenterPoint(const OdGePoint3d& point) { setField(center_, point); }
  OdGePoint3d xLine1Point() const { return first_; }
  void setXLine1Point(const OdGePoint3d& point) { setField(first_, point); }
  OdGePoint3d xLine2Point() const { return second_; }
  void setXLine2Point(const OdGePoint3d& point) { setField(second_, point); }
  OdGePoint3d arcPoint() const { return arcPoint_; }
  void setArcPoint(const OdGePoint3d& point) { setField(arcPoint_, point); }

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  std::optional<drawkit::DimensionFigure> figure() const override;
  void transformPoints(const OdGeMatrix3d& matrix) override;

 private:
  OdGePoint3d center_;
  OdGePoint3d first_;
  OdGePoint3d second_;
  OdGePoint3d arcPoint_;
};

/// Of the four angles between two lines, the one that holds the arc point.
class DUCT_API OdDb2LineAngularDimension : public OdDbDimension {
  DRAWKIT_DECLARE_CLASS(OdDb2LineAngularDimension, OdDbDimension);

  void setXLine1Start(const OdGePoint3d& point) { setField(firstStart_, point); }
  void setXLine1End(const OdGePoint3d& point) { setField(firstEnd_, point); }
  void setXLine2Start(const OdGePoint3d& point) { setField(secondStart_, point); }
  void setXLine2End(const OdGePoint3d& point) { setField(secondEnd_, point); }
  OdGePoint3d arcPoint() const { return arcPoint_; }
  void setArcPoint(const OdGePoint3d& point) { setField(arcPoint_, point); }

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  std::optional<drawkit::DimensionFigure> figure() const override;
  void transformPoints(const OdGeMatrix3d& matrix) override;

 private:
  OdGePoint3d firstStart_;
  OdGePoint3d firstEnd_;
  OdGePoint3d secondStart_;
  OdGePoint3d secondEnd_;
  OdGePoint3d arcPoint_;
};

using OdDbDimensionPtr = OdSmartPtr<OdDbDimension>;
using OdDbAlignedDimensionPtr = OdSmartPtr<OdDbAlignedDimension>;
using OdDbRotatedDimensionPtr = OdSmartPtr<OdDbRotatedDimension>;
using OdDb3PointAngularDimensionPtr = OdSmartPtr<OdDb3PointAngularDimension>;
using OdDb2LineAngularDimensionPtr = OdSmartPtr<OdDb2LineAngularDimension>;
