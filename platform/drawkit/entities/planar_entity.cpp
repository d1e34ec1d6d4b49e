/*
 * Keeps a planar entity's plane as a normal and an elevation along it, moves that plane with a
 * matrix, and files both fields after the base class's own.
 */
#include <drawkit/database/filer.h>
#include <drawkit/entities/planar_entity.h>

#include "platform/drawkit/entities/axes_image.h"

namespace {

constexpr std::int16_t kVersion = 1;

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbPlanarEntity);

OdGePlane OdDbPlanarEntity::plane() const { return {OdGePoint3d::kOrigin + normal_ * elevation_, normal_}; }

std::optional<OdGeMatrix3d> OdDbPlanarEntity::transformPlane(const OdGeMatrix3d& matrix, bool mayDistort) {
  const OdGePlane before = plane();
  const auto image = drawkit::AxesImage::under(matrix, before.xAxis(), normal_);
  if (!image || !(mayDistort || image->keepsShapes())) return std::nullopt;

  // The normal has to be set first, because the elevation is the moved origin measured along the
  // new normal. The returned matrix takes old plane coordinates to new ones.
  setNormal(image->normal);
  setElevation((matrix * before.origin()).asVector().dotProduct(normal_));
  return OdGeMatrix3d::worldToPlane(plane()) * matrix * OdGeMatrix3d::planeToWorld(before);
}

OdResult OdDbPlanarEntity::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, normal_, elevation_);
}

void OdDbPlanarEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, normal_, elevation_);
}
