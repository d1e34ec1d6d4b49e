/*
 * Stores the font, font file name and text size of a text style and files them behind the fields
 * of the base record. The setters call assertWriteEnabled before they assign, while the old value
 * is still there to be recorded.
 */
#include <drawkit/database/filer.h>
#include <drawkit/database/text_style_table.h>

namespace {
constexpr std::int16_t kVersion = 1;
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbTextStyleTableRecord);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbTextStyleTable);

void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset,
                                       int pitchAndFamily) {
  assertWriteEnabled();
  font_ = {typeface, bold, italic, charset, pitchAndFamily};
}

void OdDbTextStyleTableRecord::setFileName(const OdString& fileName) {
  assertWriteEnabled();
  fileName_ = fileName;
}

void OdDbTextStyleTableRecord::setTextSize(double size) {
  assertWriteEnabled();
  textSize_ = size;
}

void OdDbTextStyleTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->writeFields(kVersion, font_, fileName_, textSize_);
}

OdResult OdDbTextStyleTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  // Must name the fields in the order in which dwgOutFields writes them.
  return filer->readFields(OdDbSymbolTableRecord::dwgInFields(filer), kVersion, font_, fileName_, textSize_);
}
