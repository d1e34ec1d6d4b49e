#pragma once

#include <drawkit/database/entity.h>

#include <vector>

class OdGiCommonDraw;

namespace drawkit {
class Sketch;
}

/// The base of the kit's own entities. A subclass describes its shape in `sketch`; drawing, extents, snap points and
/// exploding follow from that.
///
/// Points are in world coordinates unless a class says otherwise. Angles are counter-clockwise about the entity's
/// normal, from the X axis of its plane, which is `normal.perpVector()` as in DXF. A transform that the entity cannot
/// follow, such as one that turns a circle into an ellipse, gives kNotApplicable and changes nothing.
class DUCT_API OdDbSketchedEntity : public OdDbEntity {
  DRAWKIT_DECLARE_CLASS(OdDbSketchedEntity, OdDbEntity);

  virtual void sketch(drawkit::Sketch& sketch) const = 0;

  /// New entities, in no database, that together look like this one and have its properties: only OdDbPoint, OdDbLine,
  /// OdDbCircle, OdDbArc, OdDbEllipse, OdDb3dPolyline, OdDbSolid, OdDbHatch and OdDbText.
  std::vector<OdDbEntityPtr> explode() const;

 protected:
  /// Draws the sketch. A subclass that looks different in each viewport calls it from subViewportDraw.
  virtual void drawShape(OdGiCommonDraw& draw) const;

  bool subWorldDraw(OdGiWorldDraw* draw) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, std::int64_t marker, const OdGePoint3d& pickPoint,
                             const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                             OdArray<OdGePoint3d>& points) const override;

  /// Sets a field to the unit vector. Throws OdError(kDegenerateGeometry) for a zero one.
  void setUnit(OdGeVector3d& field, const OdGeVector3d& direction);
};

using OdDbSketchedEntityPtr = OdSmartPtr<OdDbSketchedEntity>;
