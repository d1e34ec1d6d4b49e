#pragma once

#include <drawkit/entities/polylines.h>

/// An area, filled or crossed by a pattern. Its loops are closed, lie in its plane's coordinates and count by the
/// even-odd rule. A pattern too dense to draw shows as the loops alone.
class DUCT_API OdDbHatch : public OdDbPlanarEntity {
  DRAWKIT_DECLARE_CLASS(OdDbHatch, OdDbPlanarEntity);

  /// The vertices' widths are not used.
  using Loop = OdArray<OdDbPolylineVertex>;

  /// A family of parallel lines, already turned and scaled, as DXF gives it.
  struct PatternLine {
    double angle = 0.0;
    OdGePoint2d base;     ///< Where the first line's dashes start.
    OdGeVector2d offset;  ///< From one line's base to the next.
    /// Positive is a dash, negative a gap, 0 a dot. None gives a continuous line.
    OdArray<double> dashes;

    static auto filedFields(auto& self) { return std::tie(self.angle, self.base, self.offset, self.dashes); }
  };

  const OdArray<Loop>& loops() const { return loops_; }
  void appendLoop(Loop loop);

  bool isSolidFill() const { return pattern().isEmpty(); }
  const OdString& patternName() const { return patternName_; }
  const OdArray<PatternLine>& pattern() const { return pattern_; }
  /// Without lines the area is filled.
  void setPattern(const OdString& name, OdArray<PatternLine> lines);

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  /// None: the strokes would bury the points of the outlines around them.
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, std::int64_t marker, const OdGePoint3d& pickPoint,
                             const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                             OdArray<OdGePoint3d>& points) const override;

 private:
  OdArray<Loop> loops_;
  OdString patternName_ = u"SOLID";
  OdArray<PatternLine> pattern_;
};

using OdDbHatchPtr = OdSmartPtr<OdDbHatch>;
