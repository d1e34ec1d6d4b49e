/*
 * Gives the marker entity its creation, its filing and its extents. Writing and reading go through
 * the base class first and then handle the same version, value and links in the same order.
 */
#include "tests/drawkit/support/marker.h"

#include <drawkit/database/filer.h>

namespace support {
namespace {
constexpr std::int16_t kVersion = 1;
}

DRAWKIT_DEFINE_CLASS(Marker);

MarkerPtr Marker::make(int value) {
  const MarkerPtr marker = createObject();
  marker->setValue(value);
  return marker;
}

void Marker::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, value_, links_);
}

OdResult Marker::dwgInFields(OdDbDwgFiler* filer) {
  // The base fields are read while the arguments are evaluated, so before the marker's own, and
  // their result is handed to readFields.
  return filer->readFields(OdDbEntity::dwgInFields(filer), kVersion, value_, links_);
}

OdResult Marker::subGetGeomExtents(OdGeExtents3d& extents) const {
  extents.addPoint({static_cast<double>(value_), 0.0, 0.0});
  return OdResult::kOk;
}

}  // namespace support
