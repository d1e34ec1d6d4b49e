#pragma once

#include <drawkit/entities/alignment.h>
#include <drawkit/entities/sketched_entity.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace OdDb {

enum RowType : std::int32_t { kDataRow = 1, kTitleRow = 2, kHeaderRow = 4 };

/// The grid lines of all rows of one type, as bits.
enum GridLineType : std::uint8_t {
  kHorzTop = 0x01,
  kHorzInside = 0x02,
  kHorzBottom = 0x04,
  kVertLeft = 0x08,
  kVertInside = 0x10,
  kVertRight = 0x20,
  kAllGridLines = 0x3F
};

}  // namespace OdDb

/// How the rows of one type look.
struct OdDbTableRowStyle {
  OdDbObjectId textStyle = {};
  double textHeight = 0.18;
  OdCmColor textColor = OdCmColor::byBlock();
  std::optional<OdCmColor> backgroundColor = {};
  OdDb::CellAlignment alignment = OdDb::kMiddleCenter;
  std::uint8_t visibleGridLines = OdDb::kAllGridLines;

  static auto filedFields(auto& self) {
    return std::tie(self.textStyle, self.textHeight, self.textColor, self.backgroundColor, self.alignment,
                    self.visibleGridLines);
  }
};

class DUCT_API OdDbTableStyle : public OdDbObject {
  DRAWKIT_DECLARE_CLASS(OdDbTableStyle, OdDbObject);

  const OdDbTableRowStyle& rowStyle(OdDb::RowType type) const;
  void setRowStyle(OdDb::RowType type, const OdDbTableRowStyle& style);

  double horzCellMargin() const { return horizontalMargin_; }
  void setHorzCellMargin(double margin) { setField(horizontalMargin_, margin); }
  double vertCellMargin() const { return verticalMargin_; }
  void setVertCellMargin(double margin) { setField(verticalMargin_, margin); }

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 private:
  std::array<OdDbTableRowStyle, 3> rowStyles_;
  double horizontalMargin_ = 0.06;
  double verticalMargin_ = 0.06;
};

/// An upright table that hangs from its upper left corner. Rows and columns are as large as their texts need.
class DUCT_API OdDbTable : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbTable, OdDbSketchedEntity);

  /// Rows may differ in length. A title row's first cell spans all columns. Cells take the codes of OdDbMText.
  struct Row {
    OdDb::RowType type = OdDb::kDataRow;
    OdArray<OdString> cells;

    bool operator==(const Row&) const = default;
    static auto filedFields(auto& self) { return std::tie(self.type, self.cells); }
  };

  /// Null is the look of a new OdDbTableStyle.
  OdDbObjectId tableStyle() const { return styleId_; }
  void setTableStyle(OdDbObjectId id) { setField(styleId_, id); }
  OdGePoint3d position() const { return position_; }
  void setPosition(const OdGePoint3d& point) { setField(position_, point); }
  const OdArray<Row>& rows() const { return rows_; }
  void setRows(OdArray<Row> rows) { setField(rows_, std::move(rows)); }

  double width() const;
  double height() const;

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  /// Where the corner is drawn.
  virtual OdGePoint3d shownPosition() const { return position_; }
  /// Moves the position; the table stays upright and keeps its size.
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

 private:
  OdDbObjectId styleId_;
  OdGePoint3d position_;
  OdArray<Row> rows_;
};

using OdDbTableStylePtr = OdSmartPtr<OdDbTableStyle>;
using OdDbTablePtr = OdSmartPtr<OdDbTable>;
