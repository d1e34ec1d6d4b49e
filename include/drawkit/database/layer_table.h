#pragma once

#include <base/export.h>
#include <drawkit/database/symbol_table.h>
#include <drawkit/graphics/color.h>

/// What the entities on a layer look like, unless they say otherwise, and whether they show and can be edited.
class DUCT_API OdDbLayerTableRecord : public OdDbSymbolTableRecord {
  DRAWKIT_DECLARE_CLASS(OdDbLayerTableRecord, OdDbSymbolTableRecord);

  OdCmColor color() const { return color_; }
  void setColor(const OdCmColor& color);
  OdDb::LineWeight lineWeight() const { return lineWeight_; }
  void setLineWeight(OdDb::LineWeight weight);
  OdCmTransparency transparency() const { return transparency_; }
  void setTransparency(const OdCmTransparency& transparency);
  /// The null id is a continuous line.
  OdDbObjectId linetypeObjectId() const { return linetype_; }
  void setLinetypeObjectId(OdDbObjectId linetypeId);

  bool isFrozen() const { return frozen_; }
  void setIsFrozen(bool frozen);
  bool isOff() const { return off_; }
  void setIsOff(bool off);
  /// The database does not enforce this: it is for whoever lets the user pick entities.
  bool isLocked() const { return locked_; }
  void setIsLocked(bool locked);
  /// As of the table's last generateUsageData; true before the first.
  bool isInUse() const { return inUse_; }

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 private:
  friend class OdDbLayerTable;

  OdCmColor color_ = OdCmColor::fromIndex(OdCmColor::kForeground);
  OdCmTransparency transparency_ = OdCmTransparency::fromAlpha(OdCmTransparency::kOpaque);
  OdDb::LineWeight lineWeight_ = OdDb::kLineWeightDefault;
  OdDbObjectId linetype_;
  bool frozen_ = false;
  bool off_ = false;
  bool locked_ = false;
  bool inUse_ = true;
};

class DUCT_API OdDbLayerTable : public OdDbSymbolTable {
  DRAWKIT_DECLARE_CLASS(OdDbLayerTable, OdDbSymbolTable);

  /// Finds out which layers are referred to, by walking the whole drawing. Needs no write open and raises no event.
  void generateUsageData() const;

 protected:
  OdRxClass* recordClass() const override { return OdDbLayerTableRecord::desc(); }
};

using OdDbLayerTableRecordPtr = OdSmartPtr<OdDbLayerTableRecord>;
using OdDbLayerTablePtr = OdSmartPtr<OdDbLayerTable>;
