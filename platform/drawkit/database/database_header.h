#pragma once

#include <drawkit/database/database.h>
#include <drawkit/database/object.h>
#include <drawkit/geometry/point.h>

#include <tuple>

namespace drawkit {

/// The objects that every drawing has. They cannot be erased.
struct StandardIds {
  OdDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, dimStyleTable, viewportTable, regAppTable;
  OdDbObjectId namedObjects, modelSpace, paperSpace, layerZero, continuous, byBlock, textStyle, dimStyle;

  bool contains(OdDbObjectId id) const;
  /// Whether each is there and of its class.
  bool areSound() const;

  static auto filedFields(auto& self) {
    return std::tie(self.blockTable, self.layerTable, self.linetypeTable, self.textStyleTable, self.dimStyleTable,
                    self.viewportTable, self.regAppTable, self.namedObjects, self.modelSpace, self.paperSpace,
                    self.layerZero, self.continuous, self.byBlock, self.textStyle, self.dimStyle);
  }
};

/// The root of a drawing and the home of its variables. Being an object gets them saved and undone; it raises no
/// events.
class DatabaseHeader : public OdDbObject {
  DRAWKIT_DECLARE_CLASS(DatabaseHeader, OdDbObject);

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

  StandardIds standard;
  OdDb::MeasurementValue measurement = OdDb::kMetric;
  OdDbObjectId currentTextStyle;
  bool limitsChecked = false;
  OdGePoint2d limitsMin;
  OdGePoint2d limitsMax{420.0, 297.0};
  double angleBase = 0.0;
};

/// Gives an empty database its header, its tables and its standard records.
void buildDefaultDrawing(OdDbDatabase& database, OdDb::MeasurementValue measurement);

}  // namespace drawkit
