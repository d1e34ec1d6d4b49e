/*
 * Keeps text styles as named records, each joining a font description with a file name and a text
 * height. The table narrows the general symbol table to such records and inherits naming, look-up
 * and iteration from it.
 */
#pragma once

#include <base/export.h>
#include <drawkit/database/symbol_table.h>

#include <tuple>

struct OdDbFont {
  OdString typeface;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;

  bool operator==(const OdDbFont&) const = default;
  // A const font gives references to read from, a mutable one references to assign through, so one
  // list serves both directions. Unlike the defaulted comparison, it does not pick up a new member
  // by itself.
  static auto filedFields(auto& self) {
    return std::tie(self.typeface, self.bold, self.italic, self.charset, self.pitchAndFamily);
  }
};

class DUCT_API OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
  DRAWKIT_DECLARE_CLASS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord);

  const OdDbFont& font() const { return font_; }
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  const OdString& fileName() const { return fileName_; }
  void setFileName(const OdString& fileName);
  /// 0 leaves the height to each text.
  double textSize() const { return textSize_; }
  void setTextSize(double size);

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 private:
  OdDbFont font_;
  OdString fileName_;
  double textSize_ = 0.0;
};

class DUCT_API OdDbTextStyleTable : public OdDbSymbolTable {
  DRAWKIT_DECLARE_CLASS(OdDbTextStyleTable, OdDbSymbolTable);

 protected:
  // Tells the inherited table code which records belong here.
  OdRxClass* recordClass() const override { return OdDbTextStyleTableRecord::desc(); }
};

using OdDbTextStyleTableRecordPtr = OdSmartPtr<OdDbTextStyleTableRecord>;
using OdDbTextStyleTablePtr = OdSmartPtr<OdDbTextStyleTable>;
