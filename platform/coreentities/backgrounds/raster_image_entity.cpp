#include <coreentities/backgrounds/raster_image_entity.h>

namespace {

constexpr std::int16_t kVersion = 1;

}  // namespace

DRAWKIT_DEFINE_CLASS(KyBaseRasterImageEntity);

void KyBaseRasterImageEntity::kySetRefLine(const OdGePoint2d& start, const OdGePoint2d& end) {
  setField(refLineStart_, start);
  refLineEnd_ = end;
}

void KyBaseRasterImageEntity::fillBlock(KyBaseRasterImageEntityData& block) const {
  base::copyText(block.filePath, originalFilePath_);
  block.brightness = static_cast<std::uint8_t>(brightness());
  block.contrast = static_cast<std::uint8_t>(contrast());
  block.fade = static_cast<std::uint8_t>(fade());
  block.alpha = transparency().alpha();
  block.refLineLength = refLineStart_.distanceTo(refLineEnd_);
}

void KyBaseRasterImageEntity::applyBlock(const KyBaseRasterImageEntityData& block) {
  setBrightness(block.brightness);
  setContrast(block.contrast);
  setFade(block.fade);
  setTransparency(OdCmTransparency::fromAlpha(block.alpha));
}

OdResult KyBaseRasterImageEntity::subTransformBy(const OdGeMatrix3d& matrix) {
  const double z = orientation().origin.z;
  const OdResult result = KyLevelItem::subTransformBy(matrix);
  if (result != OdResult::kOk) return result;
  const auto moved = [&](const OdGePoint2d& point) { return (matrix * OdGePoint3d(point, z)).convert2d(); };
  kySetRefLine(moved(refLineStart_), moved(refLineEnd_));
  return OdResult::kOk;
}

OdResult KyBaseRasterImageEntity::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(KyLevelItem::dwgInFields(filer), kVersion, originalFilePath_, refLineStart_, refLineEnd_);
}

void KyBaseRasterImageEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyLevelItem::dwgOutFields(filer);
  filer->writeFields(kVersion, originalFilePath_, refLineStart_, refLineEnd_);
}
