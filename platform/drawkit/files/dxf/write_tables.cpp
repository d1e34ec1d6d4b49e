/*
 * Writes the TABLES section of a DXF file, where each table is a head with a count, its records
 * and an ENDTAB. A local Table object opens one table in its constructor, starts records through
 * add and closes it with end, while the functions append the remaining groups straight to the same
 * Writer. The order of calls is therefore the order in the file, and a group belongs to whatever
 * record was begun last. Handles and names come from the Writer, so the blocks and objects written
 * later can refer to the same records.
 */
#include <drawkit/database/block_table.h>
#include <drawkit/database/dim_style_table.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/linetype_table.h>
#include <drawkit/database/text_style_table.h>

#include <algorithm>
#include <cstddef>

#include "platform/drawkit/files/dxf/writer.h"

namespace drawkit::dxf {
namespace {

/// One table of the file, from its head to `end`.
class Table {
 public:
  // The head takes its handle here, and the records added later name that handle as their owner.
  // Group 70 is a 16-bit integer, so a count of 40,000 is written as 32,767, though all the
  // records still follow.
  Table(Writer& out, std::string_view type, std::string_view recordClass, std::size_t count)
      : out_(out), type_(type), recordClass_(recordClass), handle_(out.newHandle()) {
    out.word(kType, "TABLE").word(kName, type).handle(kHandle, handle_).handle(kOwner, 0);
    out.subclass("AcDbSymbolTable").integer(70, static_cast<std::int64_t>(std::min<std::size_t>(count, INT16_MAX)));
  }

  GroupWriter& add(OdDbObjectId id) { return add(out_.handleOf(id), out_.nameOf(id)); }
  // For a record with no object in the database, such as *Active. Its fresh handle is not kept, so
  // other records can refer to it by name only.
  GroupWriter& add(std::u16string_view name) { return add(out_.newHandle(), name); }
  void end() { out_.word(kType, "ENDTAB"); }

 private:
  // Leaves the record open after its name. The caller appends the rest, which must be complete
  // before the next add or end.
  GroupWriter& add(Handle own, std::u16string_view name) {
    return out_.beginRecord(type_, own, handle_)
        .subclass("AcDbSymbolTableRecord")
        .subclass(recordClass_)
        .text(kName, name);
  }

  Writer& out_;
  std::string_view type_;
  std::string_view recordClass_;
  Handle handle_;
};

OdDbObjectIdArray recordsOf(OdDbObjectId tableId) { return tableId.openAs<OdDbSymbolTable>()->ids(); }

/// A plan view of the whole drawing, so that the file does not open on empty paper.
void writeViewport(Writer& out) {
  constexpr double kAspect = 1.5;
  constexpr double kMargin = 1.1;
  OdGeExtents3d box;
  // Without extents, the origin alone gives the view a centre and a zero diagonal, which the lower
  // limit of 1.0 below turns into a height of 1.1.
  if (out.database.getModelSpaceId().openAs<OdDbBlockTableRecord>()->getGeomExtents(box) != OdResult::kOk) {
    box.addPoint(OdGePoint3d::kOrigin);
  }
  Table table(out, "VPORT", "AcDbViewportTableRecord", 1);
  table.add(u"*Active").integer(kFlags, 0).point(10, OdGePoint2d(0, 0)).point(11, OdGePoint2d(1, 1));
  out.point(12, box.center().convert2d()).vector(16, OdGeVector3d::kZAxis).point(17, OdGePoint3d::kOrigin);
  // The height has to fit the box both ways. A box 300 wide and 100 high gives max(100, 300 / 1.5,
  // 1) = 200, and 220 with the margin, so the view is 330 wide.
  out.real(40, std::max({box.diagonal().y, box.diagonal().x / kAspect, 1.0}) * kMargin).real(41, kAspect);
  table.end();
}

// Completes a record that add has just begun. Group 73 announces the number of dashes, and each
// dash then takes a pair of groups, 49 and 74.
void writeDashes(GroupWriter& out, std::u16string_view description, double length, const OdArray<double>& dashes) {
  out.integer(kFlags, 0).text(3, description).integer(72, 'A').integer(73, std::ssize(dashes)).real(40, length);
  for (const double dash : dashes) out.real(49, dash).integer(74, 0);
}

void writeLinetypes(Writer& out) {
  const auto linetypes = out.database.getLinetypeTableId().openAs<OdDbLinetypeTable>();
  const bool hasByLayer = linetypes->has(u"ByLayer");
  // The head goes out before the records, so a ByLayer record added below must be counted here:
  // three linetypes without it give 3 + 1 = 4.
  Table table(out, "LTYPE", "AcDbLinetypeTableRecord", linetypes->ids().size() + !hasByLayer);
  if (!hasByLayer) writeDashes(table.add(u"ByLayer"), {}, 0, {});
  for (const OdDbObjectId id : linetypes->ids()) {
    const auto pattern = id.openAs<OdDbLinetypeTableRecord>();
    writeDashes(table.add(id), pattern->description(), pattern->patternLength(), pattern->dashes());
  }
  table.end();
}

void writeLayers(Writer& out) {
  const OdDbObjectIdArray ids = recordsOf(out.database.getLayerTableId());
  Table table(out, "LAYER", "AcDbLayerTableRecord", ids.size());
  for (const OdDbObjectId id : ids) {
    const auto layer = id.openAs<OdDbLayerTableRecord>();
    // A colour that is neither an index nor a true colour gives the layer nothing definite to
    // show, so the foreground colour replaces it.
    const bool hasColor = layer->color().isByIndex() || layer->color().isTrueColor();
    table.add(id).integer(kFlags, (layer->isFrozen() ? kLayerFrozen : 0) | (layer->isLocked() ? kLayerLocked : 0));
    out.color(hasColor ? layer->color() : OdCmColor::fromIndex(OdCmColor::kForeground), layer->isOff());
    out.text(kLinetype, out.nameOf(layer->linetypeObjectId(), u"Continuous"));
    out.lineWeight(layer->lineWeight() < 0 ? OdDb::kLineWeightDefault : layer->lineWeight()).handle(390, out.plotStyle);
    // Extended data comes last in a record, under an application name that writeApplications
    // registers.
    if (layer->transparency().alpha() != OdCmTransparency::kOpaque) {
      out.word(kExtendedData, kTransparencyApplication).integer(kExtendedInteger, layer->transparency().packed());
    }
  }
  table.end();
}

void writeTextStyles(Writer& out) {
  const OdDbObjectIdArray ids = recordsOf(out.database.getTextStyleTableId());
  Table table(out, "STYLE", "AcDbTextStyleTableRecord", ids.size());
  for (const OdDbObjectId id : ids) {
    const auto style = id.openAs<OdDbTextStyleTableRecord>();
    const OdDbFont& font = style->font();
    table.add(id).integer(kFlags, 0).real(40, style->textSize()).real(41, 1).real(50, 0).integer(71, 0);
    // A style known by its typeface alone keeps an empty file name here and carries the typeface
    // in the extended data below; txt serves a style that has neither.
    out.text(3, style->fileName().empty() && font.typeface.empty() ? OdString(u"txt") : style->fileName()).word(4, "");
    if (font.typeface.empty()) continue;
    out.word(kExtendedData, kFontApplication).text(kExtendedText, font.typeface);
    // One integer holds the style bits, the charset in bits 8 to 15 and the pitch and family in
    // bits 0 to 7. Charset 238 with pitch and family 34 adds 238 * 256 + 34 = 60962. The masks
    // keep wider values out of the neighbouring bits.
    out.integer(kExtendedInteger, (font.bold ? kFontBold : 0) | (font.italic ? kFontItalic : 0) |
                                      (font.charset & 0xFF) << 8 | (font.pitchAndFamily & 0xFF));
  }
  table.end();
}

void writeApplications(Writer& out) {
  // The count must match the number of names in the loop.
  Table table(out, "APPID", "AcDbRegAppTableRecord", 2);
  for (const char* name : {kFontApplication, kTransparencyApplication}) {
    table.add(OdString::fromUtf8(name)).integer(kFlags, 0);
  }
  table.end();
}

void writeDimStyles(Writer& out) {
  const OdDbObjectIdArray ids = recordsOf(out.database.getDimStyleTableId());
  Table table(out, "DIMSTYLE", "AcDbDimStyleTableRecord", ids.size());
  // This marker belongs to the table's head, so it must precede the first add.
  out.subclass("AcDbDimStyleTable");
  for (const OdDbObjectId id : ids) {
    const OdDbDimVariables variables = id.openAs<OdDbDimStyleTableRecord>()->variables();
    table.add(id).integer(kFlags, 0).real(40, variables.effectiveScale()).real(140, variables.dimtxt);
    out.real(144, variables.dimlfac).integer(77, variables.dimtad).integer(271, variables.dimdec);
  }
  table.end();
}

void writeBlockRecords(Writer& out) {
  const OdDbObjectIdArray ids = recordsOf(out.database.getBlockTableId());
  Table table(out, "BLOCK_RECORD", "AcDbBlockTableRecord", ids.size());
  // writeBlock later asks for the same handle and name, which ties each BLOCK to its record here.
  for (const OdDbObjectId id : ids) table.add(id);
  table.end();
}

}  // namespace

void writeTables(Writer& out) {
  out.beginSection("TABLES");
  writeViewport(out);
  writeLinetypes(out);
  writeLayers(out);
  writeTextStyles(out);
  // An empty table is just a head and an end; its record class is not used, as add is never
  // called.
  Table(out, "VIEW", {}, 0).end();
  Table(out, "UCS", {}, 0).end();
  writeApplications(out);
  writeDimStyles(out);
  writeBlockRecords(out);
  out.endSection();
}

}  // namespace drawkit::dxf
