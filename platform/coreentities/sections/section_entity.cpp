#include <coreentities/helpers/scope_guards.h>
#include <coreentities/levels/level_item.h>
#include <coreentities/records/level_entity_records.h>
#include <coreentities/sections/section_entity.h>
#include <drawkit/database/filer.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/coreentities/entities/snap_points.h"
#include "platform/coreentities/records/record_values.h"

namespace {

constexpr std::int16_t kVersion = 1;
constexpr double kArrowSize = 0.4;

/// A triangle at each end of the line, standing on it and pointing in the direction of view.
std::array<std::array<OdGePoint3d, 3>, 2> arrowsOf(const KyBaseSectionEntity& section) {
  const OdGeLineSeg3d line = section.sectionLineLocation();
  const double size = std::min(kArrowSize, line.length() / 4.0);
  const OdGeVector3d base = line.direction() * size;
  const OdGeVector3d rise = section.sectionViewDirection() * size;
  const auto arrowFrom = [&](const OdGePoint3d& corner) {
    return std::array{corner, corner + base, corner + base / 2.0 + rise};
  };
  return {arrowFrom(line.startPoint()), arrowFrom(line.endPoint() - base)};
}

/// The three sides of the viewed area that are not the section line.
std::array<OdGePoint3d, 4> reachOf(const KyBaseSectionEntity& section) {
  const OdGeLineSeg3d line = section.sectionLineLocation();
  const OdGeVector3d depth = section.sectionViewDirection() * section.clipDepth();
  return {line.startPoint(), line.startPoint() + depth, line.endPoint() + depth, line.endPoint()};
}

}  // namespace

DRAWKIT_DEFINE_CLASS(KyBaseSectionEntity);

void KyBaseSectionEntity::setSectionLineLocation(const OdGeLineSeg3d& line) {
  setLocation(line.startPoint());
  span_ = line.endPoint() - line.startPoint();
}

bool KyBaseSectionEntity::isDegenerate(const OdGeTol& tol) const {
  return span_.convert2d().length() <= tol.equalPoint();
}

OdGeVector3d KyBaseSectionEntity::sectionViewDirection() const {
  const OdGeVector3d left = OdGeVector3d::kZAxis.crossProduct(span_).normal();
  return inverted_ ? -left : left;
}

void KyBaseSectionEntity::setClipDepth(double depth) {
  if (std::isfinite(depth) && depth > 0.0) setField(clipDepth_, depth);
}

OdGePoint3d KyBaseSectionEntity::sectionClipDepthLocation() const {
  return sectionLineLocation().midPoint() + sectionViewDirection() * clipDepth_;
}

std::uint16_t KyBaseSectionEntity::kyItemType() const { return KyBaseSectionEntityDataList::KY_ITEMTYPE; }

KyItemDataList* KyBaseSectionEntity::kyGetItemData() const {
  return kyMakeFilledRecord<KyBaseSectionEntityDataList>(objectId());
}

void* KyBaseSectionEntity::kyFillItemDataInternal(KyItemDataList* record) const {
  auto* own = KyBaseSectionEntityDataList::cast(record);
  if (!own) return nullptr;
  KyBaseEntity::kyFillItemDataInternal(record);
  own->data.invertViewDirection = inverted_;
  own->data.enableClipping = clipping_;
  own->data.clipDepth = clipDepth_;
  own->data.viewportHandle = viewportId_.getHandle();
  return own->NextStructHeadData();
}

void KyBaseSectionEntity::kySetItemData(const KyItemDataList* record) {
  if (const auto* own = KyBaseSectionEntityDataList::cast(record)) {
    setClipDepth(sizeOr(clipDepth_, own->data.clipDepth, u"clip depth"));
    setEnableClipping(own->data.enableClipping);
    KyBaseEntity::kySetItemData(record);
  }
  recordGraphicsModified(true);
}

OdResult KyBaseSectionEntity::subTransformBy(const OdGeMatrix3d& matrix) {
  const OdGeVector3d view = matrix * sectionViewDirection();
  if (const OdResult result = KyBaseEntity::subTransformBy(matrix); result != OdResult::kOk) return result;
  span_.transformBy(matrix);
  // A mirror image looks at the mirror image of what the section showed.
  if (view.dotProduct(sectionViewDirection()) < 0.0) inverted_ = !inverted_;
  return OdResult::kOk;
}

void KyBaseSectionEntity::subViewportDraw(OdGiViewportDraw* draw) const {
  OdGiGeometry& geometry = draw->geometry();
  const OdGiTransformScope shift(geometry, kyLevelDisplayShift(*draw, ownedLevelId()));
  const KySubEntityTraitsSaver traits(draw);
  geometry.line(location(), location() + span_);
  if (isDegenerate(OdGeContext::gTol)) return;

  draw->traits().setFillType(OdGiFillType::kAlways);
  for (const auto& arrow : arrowsOf(*this)) geometry.polygon(arrow);
  if (clipping_) {
    draw->traits().setLineType(dashedLineTypeId_.stub());
    geometry.polyline(reachOf(*this));
  }
}

OdResult KyBaseSectionEntity::subGetGeomExtents(OdGeExtents3d& extents) const {
  for (const auto& arrow : arrowsOf(*this)) {
    for (const OdGePoint3d& corner : arrow) extents.addPoint(corner);
  }
  if (clipping_) {
    for (const OdGePoint3d& corner : reachOf(*this)) extents.addPoint(corner);
  }
  return OdResult::kOk;
}

OdResult KyBaseSectionEntity::subGetOsnapPoints(OdDb::OsnapMode mode, std::int64_t /*marker*/,
                                                const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                                const OdGeMatrix3d& worldToEye, OdArray<OdGePoint3d>& points) const {
  if (!isPersistent()) return OdResult::kInvalidInput;
  coreentities::addSnapPointsOf({sectionLineLocation()}, mode, pickPoint, lastPoint, worldToEye, points);
  return OdResult::kOk;
}

OdResult KyBaseSectionEntity::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(KyBaseEntity::dwgInFields(filer), kVersion, span_, inverted_, clipping_, clipDepth_,
                           viewportId_, dashedLineTypeId_);
}

void KyBaseSectionEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyBaseEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, span_, inverted_, clipping_, clipDepth_, viewportId_, dashedLineTypeId_);
}
