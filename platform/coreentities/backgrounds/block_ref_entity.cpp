#include <coreentities/backgrounds/block_ref_entity.h>
#include <drawkit/database/block_table.h>

#include <algorithm>

#include "platform/coreentities/records/record_values.h"

namespace {

constexpr std::int16_t kVersion = 1;

/// 0 stands for "not given". A negative scale mirrors.
double scaleOr(double current, double value) {
  return finiteValue(value, u"background's scale") != 0.0 ? value : current;
}

}  // namespace

DRAWKIT_DEFINE_CLASS(KyBaseBlockRefEntity);

void KyBaseBlockRefEntity::initBlkRef() const {
  if (const auto block = blockTableRecord().openAs<OdDbBlockTableRecord>()) {
    OdGeExtents3d extents;
    block->getGeomExtents(extents);
  }
}

void KyBaseBlockRefEntity::updateClipBound() {
  OdArray<OdGePoint3d> corners;
  if (const auto filter = spatialFilter()) {
    const auto& [min, max] = *filter;
    corners = {{min.x, min.y, 0.0}, {max.x, min.y, 0.0}, {max.x, max.y, 0.0}, {min.x, max.y, 0.0}};
  }
  const OdGeMatrix3d toWorld = blockTransform();
  for (OdGePoint3d& corner : corners) corner.transformBy(toWorld);
  setClipBound(corners);
}

void KyBaseBlockRefEntity::fillBlock(KyBaseBlockRefEntityData& block) const {
  base::copyText(block.filePath, originalFilePath_);
  block.scaleX = scaleFactors().sx;
  block.scaleY = scaleFactors().sy;
  block.anchor = anchor_;
  block.hostFlag = hostFlag_;
  block.hostValue = hostValue_;
}

void KyBaseBlockRefEntity::applyBlock(const KyBaseBlockRefEntityData& block) {
  const OdGeScale3d scale = scaleFactors();
  setScaleFactors({scaleOr(scale.sx, block.scaleX), scaleOr(scale.sy, block.scaleY), scale.sz});
  if (scaleFactors() != scale) updateClipBound();
  anchor_ = block.anchor;
  hostFlag_ = block.hostFlag;
  hostValue_ = block.hostValue;
}

OdResult KyBaseBlockRefEntity::subTransformBy(const OdGeMatrix3d& matrix) {
  const OdResult result = KyLevelItem::subTransformBy(matrix);
  if (result != OdResult::kOk) return result;
  for (OdGePoint3d& corner : clipBound_) corner.transformBy(matrix);
  return OdResult::kOk;
}

void KyBaseBlockRefEntity::drawShape(OdGiCommonDraw& draw) const {
  KyLevelItem::drawShape(draw);
  // While a grip is dragged only the corners of the copy move, so they must show.
  if (clipBound_.isEmpty() || (isPersistent() && !isHighlighted())) return;
  OdArray<OdGePoint3d> frame = clipBound_;
  frame.append(frame.front());
  draw.geometry().polyline(frame);
}

OdResult KyBaseBlockRefEntity::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(KyLevelItem::dwgInFields(filer), kVersion, originalFilePath_, clipBound_, anchor_, hostFlag_,
                           hostValue_);
}

void KyBaseBlockRefEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyLevelItem::dwgOutFields(filer);
  filer->writeFields(kVersion, originalFilePath_, clipBound_, anchor_, hostFlag_, hostValue_);
}

bool KyBlockReferenceUtilites::AddSpatialFilterTo(OdDbBlockReference* reference) {
  const auto block = reference ? reference->blockTableRecord().openAs<OdDbBlockTableRecord>() : nullptr;
  OdGeExtents3d extents;
  if (!block || block->getGeomExtents(extents) != OdResult::kOk) return false;
  reference->setSpatialFilter({{extents.minPoint().convert2d(), extents.maxPoint().convert2d()}});
  return true;
}

bool KyBlockReferenceUtilites::UpdateSpatialFilterOf(OdDbBlockReference* reference, int edge,
                                                     const OdGeVector3d& offset) {
  enum Edge { kBottom, kRight, kTop, kLeft };
  auto filter = reference ? reference->spatialFilter() : std::nullopt;
  const auto toBlock = filter ? reference->blockTransform().tryInverse() : std::nullopt;
  if (!toBlock) return false;

  const OdGeVector3d step = *toBlock * offset;
  auto& [min, max] = *filter;
  switch (edge) {
    case kBottom: min.y = std::min(min.y + step.y, max.y); break;
    case kRight: max.x = std::max(max.x + step.x, min.x); break;
    case kTop: max.y = std::max(max.y + step.y, min.y); break;
    case kLeft: min.x = std::min(min.x + step.x, max.x); break;
    default: return false;
  }
  reference->setSpatialFilter(filter);
  return true;
}
