#pragma once

#include <drawkit/entities/text.h>
#include <drawkit/geometry/scale.h>

#include <optional>

/// Shows a block: scaled about the block's origin, turned about the normal and moved to the position.
/// Without a block it shows nothing and has no extents.
class DUCT_API OdDbBlockReference : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbBlockReference, OdDbSketchedEntity);

  /// A rectangle in the block's coordinates, outside of which nothing shows, at any height.
  struct SpatialFilter {
    OdGePoint2d min;
    OdGePoint2d max;

    bool operator==(const SpatialFilter&) const = default;
    static auto filedFields(auto& self) { return std::tie(self.min, self.max); }
  };

  OdDbObjectId blockTableRecord() const { return blockId_; }
  void setBlockTableRecord(OdDbObjectId id) { setField(blockId_, id); }

  OdGePoint3d position() const { return position_; }
  void setPosition(const OdGePoint3d& point) { setField(position_, point); }
  OdGeScale3d scaleFactors() const { return scale_; }
  void setScaleFactors(const OdGeScale3d& scale) { setField(scale_, scale); }
  double rotation() const { return rotation_; }
  void setRotation(double angle) { setField(rotation_, angle); }
  OdGeVector3d normal() const { return normal_; }
  void setNormal(const OdGeVector3d& normal) { setUnit(normal_, normal); }
  /// From the block's coordinates to the world.
  OdGeMatrix3d blockTransform() const;

  std::optional<SpatialFilter> spatialFilter() const { return filter_; }
  void setSpatialFilter(const std::optional<SpatialFilter>& filter) { setField(filter_, filter); }

  /// The attributes lie in world coordinates. They are a part of the reference, not objects of the database.
  const OdArray<OdSmartPtr<const OdDbAttribute>>& attributes() const { return attributes_; }
  /// Stores a copy.
  void appendAttribute(const OdDbAttribute& attribute);

  /// The block's entities and the attributes, without regard to the filter.
  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
  void drawShape(OdGiCommonDraw& draw) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  /// Only the insertion point: a pick reaches the entities inside, which answer for themselves.
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, std::int64_t marker, const OdGePoint3d& pickPoint,
                             const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                             OdArray<OdGePoint3d>& points) const override;

 private:
  OdDbObjectId blockId_;
  OdGePoint3d position_;
  OdGeScale3d scale_;
  double rotation_ = 0.0;
  OdGeVector3d normal_ = OdGeVector3d::kZAxis;
  std::optional<SpatialFilter> filter_;
  OdArray<OdSmartPtr<const OdDbAttribute>> attributes_;
};

using OdDbBlockReferencePtr = OdSmartPtr<OdDbBlockReference>;
