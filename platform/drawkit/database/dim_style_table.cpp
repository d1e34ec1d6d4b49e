/*
 * Holds the settings of a dimension style as one value that is replaced and filed whole, with
 * separate access to the background color of the text.
 */
#include <drawkit/database/dim_style_table.h>
#include <drawkit/database/filer.h>

namespace {
constexpr std::int16_t kVersion = 1;
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbDimStyleTableRecord);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbDimStyleTable);

void OdDbDimStyleTableRecord::setVariables(const OdDbDimVariables& variables) {
  assertWriteEnabled();
  variables_ = variables;
}

std::int16_t OdDbDimStyleTableRecord::getBgrndTxtColor(OdCmColor& color) const {
  // The color is handed out whatever the returned flags say, so the caller must look at both. The
  // setter likewise stores the two together.
  color = variables_.textFillColor;
  return variables_.textFill;
}

void OdDbDimStyleTableRecord::setBgrndTxtColor(const OdCmColor& color, std::int16_t flags) {
  assertWriteEnabled();
  variables_.textFillColor = color;
  variables_.textFill = flags;
}

void OdDbDimStyleTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->writeFields(kVersion, variables_);
}

OdResult OdDbDimStyleTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSymbolTableRecord::dwgInFields(filer), kVersion, variables_);
}
