#pragma once

#include <drawkit/entities/sketched_entity.h>

#include <array>
#include <cstdint>

/// A dot.
class DUCT_API OdDbPoint : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbPoint, OdDbSketchedEntity);

  OdGePoint3d position() const { return position_; }
  void setPosition(const OdGePoint3d& point) { setField(position_, point); }

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

 private:
  OdGePoint3d position_;
};

class DUCT_API OdDbLine : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbLine, OdDbSketchedEntity);

  OdGePoint3d startPoint() const { return start_; }
  void setStartPoint(const OdGePoint3d& point) { setField(start_, point); }
  OdGePoint3d endPoint() const { return end_; }
  void setEndPoint(const OdGePoint3d& point) { setField(end_, point); }

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
  /// The start, the middle and the end. The middle moves the whole line.
  OdResult subGetGripPoints(OdArray<OdGePoint3d>& points) const override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;

 private:
  OdGePoint3d start_;
  OdGePoint3d end_;
};

/// The edges of a quadrilateral. The corners go round it; a triangle repeats its last one.
class DUCT_API OdDbFace : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbFace, OdDbSketchedEntity);

  using Corners = std::array<OdGePoint3d, 4>;

  Corners corners() const { return corners_; }
  void setCorners(const Corners& corners) { setField(corners_, corners); }
  /// Bit k hides the edge that leaves corner k.
  std::uint8_t hiddenEdges() const { return hiddenEdges_; }
  void setHiddenEdges(std::uint8_t mask) { setField(hiddenEdges_, mask); }

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

 private:
  Corners corners_;
  std::uint8_t hiddenEdges_ = 0;
};

/// A filled plane quadrilateral. The corners go round it, whereas DXF lists the third and fourth the other way.
/// A triangle repeats its last one.
class DUCT_API OdDbSolid : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbSolid, OdDbSketchedEntity);

  using Corners = OdDbFace::Corners;

  Corners corners() const { return corners_; }
  void setCorners(const Corners& corners) { setField(corners_, corners); }

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

 private:
  Corners corners_;
};

using OdDbPointPtr = OdSmartPtr<OdDbPoint>;
using OdDbLinePtr = OdSmartPtr<OdDbLine>;
using OdDbFacePtr = OdSmartPtr<OdDbFace>;
using OdDbSolidPtr = OdSmartPtr<OdDbSolid>;
