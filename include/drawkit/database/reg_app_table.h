#pragma once

#include <base/export.h>
#include <drawkit/database/symbol_table.h>

/// The name of an application that has attached data to the drawing.
class DUCT_API OdDbRegAppTableRecord : public OdDbSymbolTableRecord {
  DRAWKIT_DECLARE_CLASS(OdDbRegAppTableRecord, OdDbSymbolTableRecord);
};

class DUCT_API OdDbRegAppTable : public OdDbSymbolTable {
  DRAWKIT_DECLARE_CLASS(OdDbRegAppTable, OdDbSymbolTable);

 protected:
  OdRxClass* recordClass() const override { return OdDbRegAppTableRecord::desc(); }
};

using OdDbRegAppTableRecordPtr = OdSmartPtr<OdDbRegAppTableRecord>;
using OdDbRegAppTablePtr = OdSmartPtr<OdDbRegAppTable>;
