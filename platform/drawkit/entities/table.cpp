/*
 * Measures and sketches tables, and files them and their styles. Each call for a width, a height
 * or a sketch builds a new TableLayout from the table and its style, so no measurement is kept
 * between calls. The layout's constructor stacks the rows from the top and gathers the widest cell
 * of each column, and only then places the column edges, which the sketching reads. Inside the
 * layout, coordinates are relative to the table's corner; they become drawing points as they are
 * sketched.
 */
#include <drawkit/database/filer.h>
#include <drawkit/entities/table.h>

#include "platform/drawkit/entities/text_layout.h"

#include <algorithm>
#include <cmath>

using drawkit::Sketch;

namespace {

// Filed ahead of the fields of both classes here, so a change to it counts for both.
constexpr std::int16_t kVersion = 1;
// Room for descenders below the last baseline, and as much above, in heights of the text.
constexpr double kTextPadding = 0.25;

// The place of a row type in rowStyles_; types other than title and header share the last. The
// array is filed as it stands, so another order would hand saved styles to the wrong rows.
std::size_t indexOf(OdDb::RowType type) {
  if (type == OdDb::kTitleRow) return 0;
  return type == OdDb::kHeaderRow ? 1 : 2;
}

/// A table's cells, measured. x runs to the right and y down, from the upper left corner.
class TableLayout {
 public:
  explicit TableLayout(const OdDbTable& table) : style_(table.tableStyle().openAs<OdDbTableStyle>()) {
    // A table whose style cannot be opened is laid out with the defaults of a new one.
    if (!style_) style_ = OdDbTableStyle::createObject();
    std::vector<double> widths;
    double titleWidth = 0.0;
    for (const OdDbTable::Row& source : table.rows()) {
      const Row& row = addRow(source);
      // A new column starts at the two margins that even an empty cell needs. With any row there
      // is at least one column, so a title alone has something to span.
      widths.resize(std::max({widths.size(), row.cells.size(), std::size_t{1}}), 2.0 * style_->horzCellMargin());
      for (std::size_t i = 0; i < row.cells.size(); ++i) {
        // A title spans all columns, so it must not widen the first; placeColumns compares it with
        // their sum.
        double& width = row.type == OdDb::kTitleRow ? titleWidth : widths[i];
        width = std::max(width, row.cells[i].size().x + 2.0 * style_->horzCellMargin());
      }
    }
    placeColumns(widths, titleWidth);
  }

  double width() const { return columnEdges_.back(); }
  double height() const { return rows_.empty() ? 0.0 : rows_.back().bottom; }

  /// Backgrounds first, so that they cover no line or text of a neighbour.
  void sketch(const OdGePoint3d& corner, Sketch& sketch) const {
    const auto at = [&](double x, double y) { return corner + OdGeVector3d(x, -y, 0.0); };
    for (const Row& row : rows_) {
      if (const auto background = style_->rowStyle(row.type).backgroundColor) {
        const drawkit::SketchColorScope color(sketch, *background);
        sketch.fillPolygon({at(0.0, row.bottom), at(width(), row.bottom), at(width(), row.top), at(0.0, row.top)});
      }
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const Row& row = rows_[i];
      // Each row sketches only the line above it, so a border that two rows share is sketched
      // once. The last row's lower line follows the loop.
      if (hasLineAbove(i)) sketch.line(at(0.0, row.top), at(width(), row.top));
      for (const double x : visibleVerticals(row)) sketch.line(at(x, row.top), at(x, row.bottom));
      sketchTexts(row, corner, sketch);
    }
    if (!rows_.empty() && shows(rows_.back(), OdDb::kHorzBottom)) sketch.line(at(0.0, height()), at(width(), height()));
  }

 private:
  struct Row {
    OdDb::RowType type;
    drawkit::TextLine lettering;
    std::vector<drawkit::TextBlock> cells;
    double top;
    double bottom;
  };

  // The room between a row's edge and its text, alike above and below: a margin of 1 and letters 4
  // high give 1 + 4 * 0.25 = 2.
  double verticalInset(const Row& row) const {
    return style_->vertCellMargin() + row.lettering.style.height * kTextPadding;
  }

  // The row starts where height() says the rows so far end, so rows must come in order from the
  // top. The returned reference holds only until the next row is added.
  const Row& addRow(const OdDbTable::Row& source) {
    const OdDbTableRowStyle& look = style_->rowStyle(source.type);
    Row row{source.type, drawkit::letteringOf(look.textStyle, look.textHeight), {}, height(), 0.0};
    // Starting from the letter height keeps a row without cells one line high.
    double tallest = look.textHeight;
    for (const OdString& text : source.cells) {
      tallest = std::max(tallest, row.cells.emplace_back(text, row.lettering.style).size().y);
      if (row.type == OdDb::kTitleRow) break;
    }
    row.bottom = row.top + tallest + 2.0 * verticalInset(row);
    return rows_.emplace_back(std::move(row));
  }

  /// The columns share what a title needs beyond their own widths.
  void placeColumns(const std::vector<double>& widths, double titleWidth) {
    // A title 10 wide over columns of 3 and 5 lacks 2, so each gets 1 more and the edges are 0, 4
    // and 10. If the title fits, this ends at zero or less and adds nothing.
    double lacking = titleWidth;
    for (const double width : widths) lacking -= width;
    for (const double width : widths) {
      columnEdges_.push_back(columnEdges_.back() + width + std::max(lacking, 0.0) / static_cast<double>(widths.size()));
    }
  }

  bool shows(const Row& row, OdDb::GridLineType line) const {
    return (style_->rowStyle(row.type).visibleGridLines & line) != 0;
  }

  // Between rows of one type the inside line decides. Where the type changes, the bottom line of
  // the row above or the top line of this one is enough.
  bool hasLineAbove(std::size_t index) const {
    const Row& row = rows_[index];
    if (index == 0) return shows(row, OdDb::kHorzTop);
    const Row& above = rows_[index - 1];
    if (above.type == row.type) return shows(row, OdDb::kHorzInside);
    return shows(above, OdDb::kHorzBottom) || shows(row, OdDb::kHorzTop);
  }

  std::vector<double> visibleVerticals(const Row& row) const {
    std::vector<double> lines;
    if (row.type != OdDb::kTitleRow && shows(row, OdDb::kVertInside)) {
      // Leaves out the first and last edges, the table's sides, which have flags of their own.
      lines.assign(columnEdges_.begin() + 1, columnEdges_.end() - 1);
    }
    if (shows(row, OdDb::kVertLeft)) lines.push_back(0.0);
    if (shows(row, OdDb::kVertRight)) lines.push_back(width());
    return lines;
  }

  void sketchTexts(const Row& row, const OdGePoint3d& corner, Sketch& sketch) const {
    const OdDbTableRowStyle& look = style_->rowStyle(row.type);
    const drawkit::SketchColorScope color(sketch, look.textColor);
    const OdGeVector2d shares = drawkit::sharesOf(look.alignment);
    const double margin = style_->horzCellMargin();
    // The alignment picks a point within the insets here, and TextBlock::sketch puts the same
    // point of the text there. A row from 0 to 8 with insets of 2 has its middle at 4.
    const double y = std::lerp(row.top + verticalInset(row), row.bottom - verticalInset(row), shares.y);
    drawkit::TextLine frame = row.lettering;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      const double right = row.type == OdDb::kTitleRow ? width() : columnEdges_[i + 1];
      frame.position = corner + OdGeVector3d(std::lerp(columnEdges_[i] + margin, right - margin, shares.x), -y, 0.0);
      row.cells[i].sketch(sketch, frame, look.alignment);
    }
  }

  OdDbTableStylePtr style_;
  std::vector<Row> rows_;
  // The left side, then the right edge of each column. The initial 0 also gives a table without
  // rows a width.
  std::vector<double> columnEdges_{0.0};
};

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbTableStyle);

const OdDbTableRowStyle& OdDbTableStyle::rowStyle(OdDb::RowType type) const { return rowStyles_[indexOf(type)]; }

void OdDbTableStyle::setRowStyle(OdDb::RowType type, const OdDbTableRowStyle& style) {
  setField(rowStyles_[indexOf(type)], style);
}

OdResult OdDbTableStyle::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbObject::dwgInFields(filer), kVersion, rowStyles_, horizontalMargin_, verticalMargin_);
}

void OdDbTableStyle::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->writeFields(kVersion, rowStyles_, horizontalMargin_, verticalMargin_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbTable);

double OdDbTable::width() const { return TableLayout(*this).width(); }

double OdDbTable::height() const { return TableLayout(*this).height(); }

void OdDbTable::sketch(Sketch& sketch) const {
  sketch.insertionPoint(shownPosition());
  TableLayout(*this).sketch(shownPosition(), sketch);
}

// Only the corner moves. The sketch runs along the drawing's x and y axes, so a rotation or
// scaling neither turns nor resizes the table.
OdResult OdDbTable::subTransformBy(const OdGeMatrix3d& matrix) {
  position_.transformBy(matrix);
  return OdResult::kOk;
}

OdResult OdDbTable::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, styleId_, position_, rows_);
}

void OdDbTable::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, styleId_, position_, rows_);
}
