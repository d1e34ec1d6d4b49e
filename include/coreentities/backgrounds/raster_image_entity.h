#pragma once

#include <base/export.h>
#include <coreentities/levels/level_item.h>
#include <coreentities/records/level_entity_records.h>
#include <drawkit/entities/raster_image.h>

/// A level's background picture, with the line of known length by which it was scaled.
/// Its record sets how the picture shows. It never scales it: that is done by calibrating.
class DUCT_API KyBaseRasterImageEntity : public KyLevelItem<OdDbRasterImage, KyBaseRasterImageEntityDataList> {
  DRAWKIT_DECLARE_CLASS(KyBaseRasterImageEntity, OdDbRasterImage);

  /// The file that the designer chose. The definition refers to a copy of it.
  const OdString& originalFilePath() const { return originalFilePath_; }
  void setOriginalFilePath(const OdString& path) { setField(originalFilePath_, path); }

  /// The reference line, in world x and y. It follows transformBy.
  OdGePoint2d kyRefLineStartPoint() const { return refLineStart_; }
  OdGePoint2d kyRefLineEndPoint() const { return refLineEnd_; }
  void kySetRefLine(const OdGePoint2d& start, const OdGePoint2d& end);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void fillBlock(KyBaseRasterImageEntityData& block) const override;
  void applyBlock(const KyBaseRasterImageEntityData& block) override;
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

 private:
  OdString originalFilePath_;
  OdGePoint2d refLineStart_;
  OdGePoint2d refLineEnd_;
};

using KyBaseRasterImageEntityPtr = OdSmartPtr<KyBaseRasterImageEntity>;
