#include <drawkit/database/filer.h>
#include <drawkit/database/linetype_table.h>

namespace {
constexpr std::int16_t kVersion = 1;
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbLinetypeTableRecord);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbLinetypeTable);

void OdDbLinetypeTableRecord::setDescription(const OdString& description) {
  assertWriteEnabled();
  description_ = description;
}

void OdDbLinetypeTableRecord::setPatternLength(double length) {
  assertWriteEnabled();
  patternLength_ = length;
}

void OdDbLinetypeTableRecord::setDashes(const OdArray<double>& dashes) {
  assertWriteEnabled();
  dashes_ = dashes;
}

void OdDbLinetypeTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->writeFields(kVersion, description_, patternLength_, dashes_);
}

OdResult OdDbLinetypeTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSymbolTableRecord::dwgInFields(filer), kVersion, description_, patternLength_, dashes_);
}
