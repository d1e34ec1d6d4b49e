#pragma once

#include <base/export.h>
#include <coreentities/entities/base_entity.h>
#include <drawkit/geometry/line.h>

/// The line on a level along which a section view cuts the building. Its location is the start of that line.
/// It shows the line, two arrows in the direction of view and, dashed, how deep the view reaches.
class DUCT_API KyBaseSectionEntity : public KyBaseEntity {
  DRAWKIT_DECLARE_CLASS(KyBaseSectionEntity, KyBaseEntity);

  static constexpr bool DEFAULT_ENABLECLIPPING = true;
  static constexpr double DEFAULT_CLIPDEPTH = 5.0;

  OdGeLineSeg3d sectionLineLocation() const { return {location(), span_}; }
  void setSectionLineLocation(const OdGeLineSeg3d& line);
  OdGeVector3d sectionLineDirection() const { return span_.normal(); }
  /// True while the line, seen from above, is no longer than the tolerance.
  bool isDegenerate(const OdGeTol& tol) const;

  /// Horizontal and square to the line: to its left, or to its right when inverted.
  OdGeVector3d sectionViewDirection() const;
  bool invertViewDirection() const { return inverted_; }
  void setInvertViewDirection(bool invert) { setField(inverted_, invert); }

  bool enableClipping() const { return clipping_; }
  void setEnableClipping(bool enable) { setField(clipping_, enable); }
  double clipDepth() const { return clipDepth_; }
  /// Ignores a depth that is not a positive number.
  void setClipDepth(double depth);
  /// The middle of the line, moved by the depth in the direction of view.
  OdGePoint3d sectionClipDepthLocation() const;

  OdDbObjectId viewportId() const { return viewportId_; }
  void setViewportId(const OdDbObjectId& id) { setField(viewportId_, id); }
  void setDashedLineTypeId(const OdDbObjectId& id) { setField(dashedLineTypeId_, id); }

  std::uint16_t kyItemType() const override;
  KyItemDataList* kyGetItemData() const override;
  /// Leaves the line, the side and the viewport alone.
  void kySetItemData(const KyItemDataList* record) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
  void subViewportDraw(OdGiViewportDraw* draw) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, std::int64_t marker, const OdGePoint3d& pickPoint,
                             const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                             OdArray<OdGePoint3d>& points) const override;

 private:
  OdGeVector3d span_;
  bool inverted_ = false;
  bool clipping_ = DEFAULT_ENABLECLIPPING;
  double clipDepth_ = DEFAULT_CLIPDEPTH;
  OdDbObjectId viewportId_;
  OdDbObjectId dashedLineTypeId_;
};

using KyBaseSectionEntityPtr = OdSmartPtr<KyBaseSectionEntity>;
