#pragma once

#include <base/export.h>
#include <drawkit/database/symbol_table.h>
#include <drawkit/graphics/color.h>

#include <cstdint>
#include <tuple>

/// How a dimension looks, under the names that drawing formats give these variables.
struct OdDbDimVariables {
  OdDbObjectId dimtxsty;    ///< The text style.
  double dimscale = 1.0;    ///< Scales all sizes; 0 acts as 1.
  double dimtxt = 2.5;      ///< The text height.
  bool dimsd1 = false;      ///< Leaves out the first half of the dimension line.
  bool dimsd2 = false;      ///< Leaves out the second half.
  bool dimtih = false;      ///< Keeps the text horizontal.
  std::int16_t dimtad = 1;  ///< The text sits in the line (0), above it (1) or on its outer side (2).
  std::int16_t dimdec = 2;  ///< Decimal places.
  OdString dimpost;         ///< Follows the measurement.
  double dimlfac = 1.0;     ///< Multiplies measured lengths.
  OdCmColor dimclrt;        ///< The colour of the text.
  OdCmColor dimclrd;        ///< Of the dimension line.
  OdCmColor dimclre;        ///< Of the extension lines.
  OdCmColor textFillColor;
  std::int16_t textFill = 0;  ///< Behind the text lies nothing (0), the background (1) or textFillColor (2).

  double effectiveScale() const { return dimscale == 0.0 ? 1.0 : dimscale; }

  static auto filedFields(auto& self) {
    return std::tie(self.dimtxsty, self.dimscale, self.dimtxt, self.dimsd1, self.dimsd2, self.dimtih, self.dimtad,
                    self.dimdec, self.dimpost, self.dimlfac, self.dimclrt, self.dimclrd, self.dimclre,
                    self.textFillColor, self.textFill);
  }
};

class DUCT_API OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
  DRAWKIT_DECLARE_CLASS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord);

  const OdDbDimVariables& variables() const { return variables_; }
  void setVariables(const OdDbDimVariables& variables);

  /// Gives the fill flags.
  std::int16_t getBgrndTxtColor(OdCmColor& color) const;
  void setBgrndTxtColor(const OdCmColor& color, std::int16_t flags);

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 private:
  OdDbDimVariables variables_;
};

class DUCT_API OdDbDimStyleTable : public OdDbSymbolTable {
  DRAWKIT_DECLARE_CLASS(OdDbDimStyleTable, OdDbSymbolTable);

 protected:
  OdRxClass* recordClass() const override { return OdDbDimStyleTableRecord::desc(); }
};

using OdDbDimStyleTableRecordPtr = OdSmartPtr<OdDbDimStyleTableRecord>;
using OdDbDimStyleTablePtr = OdSmartPtr<OdDbDimStyleTable>;
