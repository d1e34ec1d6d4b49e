#include <drawkit/database/filer.h>
#include <drawkit/database/layer_table.h>

#include "platform/drawkit/database/object_store.h"

namespace {
constexpr std::int16_t kVersion = 1;
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbLayerTableRecord);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbLayerTable);

void OdDbLayerTableRecord::setColor(const OdCmColor& color) {
  assertWriteEnabled();
  color_ = color;
}

void OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight weight) {
  assertWriteEnabled();
  lineWeight_ = weight;
}

void OdDbLayerTableRecord::setTransparency(const OdCmTransparency& transparency) {
  assertWriteEnabled();
  transparency_ = transparency;
}

void OdDbLayerTableRecord::setLinetypeObjectId(OdDbObjectId linetypeId) {
  assertWriteEnabled();
  linetype_ = linetypeId;
}

void OdDbLayerTableRecord::setIsFrozen(bool frozen) {
  assertWriteEnabled();
  frozen_ = frozen;
}

void OdDbLayerTableRecord::setIsOff(bool off) {
  assertWriteEnabled();
  off_ = off;
}

void OdDbLayerTableRecord::setIsLocked(bool locked) {
  assertWriteEnabled();
  locked_ = locked;
}

void OdDbLayerTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->writeFields(kVersion, color_, transparency_, lineWeight_, linetype_, frozen_, off_, locked_);
}

OdResult OdDbLayerTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSymbolTableRecord::dwgInFields(filer), kVersion, color_, transparency_, lineWeight_,
                           linetype_, frozen_, off_, locked_);
}

void OdDbLayerTable::generateUsageData() const {
  if (!isPersistent()) return;
  const auto referenced = id()->store->referencedIds();
  for (const OdDbObjectId layer : ids())
    drawkit::peek<OdDbLayerTableRecord>(layer)->inUse_ = referenced.contains(layer);
}
