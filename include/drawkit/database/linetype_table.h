#pragma once

#include <base/export.h>
#include <drawkit/database/symbol_table.h>
#include <drawkit/runtime/array.h>

/// A pattern of dashes in drawing units: a positive length is a dash, a negative one a gap, 0 a dot.
class DUCT_API OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
  DRAWKIT_DECLARE_CLASS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord);

  const OdString& description() const { return description_; }
  void setDescription(const OdString& description);
  double patternLength() const { return patternLength_; }
  void setPatternLength(double length);
  /// Empty for a continuous line.
  const OdArray<double>& dashes() const { return dashes_; }
  void setDashes(const OdArray<double>& dashes);

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 private:
  OdString description_;
  double patternLength_ = 0.0;
  OdArray<double> dashes_;
};

class DUCT_API OdDbLinetypeTable : public OdDbSymbolTable {
  DRAWKIT_DECLARE_CLASS(OdDbLinetypeTable, OdDbSymbolTable);

 protected:
  OdRxClass* recordClass() const override { return OdDbLinetypeTableRecord::desc(); }
};

using OdDbLinetypeTableRecordPtr = OdSmartPtr<OdDbLinetypeTableRecord>;
using OdDbLinetypeTablePtr = OdSmartPtr<OdDbLinetypeTable>;
