/*
 * Holds what the entities of a file refer to by name or handle, and sets the properties that
 * entities have in common. Table and object records come in through add(), which turns them into
 * records of the drawing and files their ids under their handles; the lookups then serve the
 * entity readers. A line type has to be added before the layers that name it, since a failed
 * lookup gives null. The maps use views of the file's text as keys, so that text must outlive the
 * object.
 */
#include "platform/drawkit/files/dxf/resources.h"

#include <base/text.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/dim_style_table.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/linetype_table.h>
#include <drawkit/database/text_style_table.h>
#include <drawkit/entities/raster_image.h>

#include <cmath>
#include <cstdlib>

namespace drawkit::dxf {
namespace {

// Versions of equal length compare as text: "AC1015" sorts before "AC1021" and so uses the code
// page, while "AC1032" sorts after it and is read as UTF-8. Without the length check a short value
// such as "AC15" would pass as a late version.
TextDecoder decoderFor(Groups header, bool hasUtf8Mark) {
  constexpr std::string_view kFirstUtf8Version = "AC1021";
  const std::string_view version = header.part(kVariable, "$ACADVER").word(1);
  if (hasUtf8Mark || (version.size() == kFirstUtf8Version.size() && version >= kFirstUtf8Version)) return {};
  return TextDecoder(header.part(kVariable, "$DWGCODEPAGE").word(3));
}

/// The record of that name, open for write: one of the drawing's standard records, or a new one.
template <class Record>
OdSmartPtr<Record> recordNamed(OdDbObjectId tableId, const OdString& name) {
  const OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
  // Two records of one name thus become one, and what the later one sets replaces the earlier
  // values. This also lets a file restyle the records that a new drawing starts with.
  if (table->has(name)) return table->getAt(name, OdDb::kForWrite);
  OdSmartPtr<Record> record = Record::createObject();
  record->setName(name);
  table->add(record);
  return record;
}

// A weight outside the two limits gives the fallback. Values between them are taken as they come,
// including the negative ones that stand for no width of their own.
OdDb::LineWeight readLineWeight(Groups record, OdDb::LineWeight fallback) {
  const int weight = record.integer(kLineWeight, fallback);
  const bool valid = weight >= OdDb::kLineWeightDefault && weight <= OdDb::kLineWeightWidest;
  return valid ? static_cast<OdDb::LineWeight>(weight) : fallback;
}

// Zero, negative numbers and NaN all fail the comparison and become 1.
double positiveOrOne(double scale) { return scale > 0 ? scale : 1; }

}  // namespace

OdCmColor readColor(Groups record, int fallbackIndex) {
  // -1 stands for a missing true colour. Otherwise each cast keeps one byte: 16744448, which is
  // 0xFF8000, gives red 255, green 128 and blue 0.
  if (const int rgb = record.integer(kTrueColor, -1); rgb != -1) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
  }
  // The sign only says whether a layer is on.
  return OdCmColor::fromIndex(std::abs(static_cast<std::int16_t>(record.integer(kColorIndex, fallbackIndex))));
}

Resources::Resources(OdDbDatabase& database, Groups header, bool hasUtf8Mark)
    : database_(database),
      decoder_(decoderFor(header, hasUtf8Mark)),
      linetypeScale_(positiveOrOne(header.part(kVariable, "$LTSCALE").real(40))) {}

// A record fits at most one of these types. For any other, or for a table record without a name,
// the id stays null and nothing is filed.
void Resources::add(Groups record) {
  const std::string_view type = record.head();
  const bool named = !record.word(kName).empty();
  OdDbObjectId id;
  if (type == "LAYER" && named) id = addLayer(record);
  if (type == "LTYPE" && named) id = addLinetype(record);
  if (type == "STYLE" && named) id = addTextStyle(record);
  if (type == "DIMSTYLE" && named) id = addDimStyle(record);
  if (type == "BLOCK_RECORD" && named) id = addBlock(record);
  if (type == "IMAGEDEF") id = addImageDefinition(record);
  // emplace keeps the first entry, so a handle that occurs twice stays with the record that came
  // first.
  if (id && !record.word(kHandle).empty()) byHandle_.emplace(record.word(kHandle), id);
}

OdDbObjectId Resources::addLayer(Groups record) {
  const auto layer = recordNamed<OdDbLayerTableRecord>(database_.getLayerTableId(), decode(record.word(kName)));
  const OdCmColor color = readColor(record, OdCmColor::kForeground);
  // A colour that refers to a layer or block means nothing on a layer itself, so the layer then
  // keeps the one it has.
  if (color.isByIndex() || color.isTrueColor()) layer->setColor(color);
  // readColor() drops the sign that is tested here: index -7 makes a layer of colour 7 that is
  // switched off.
  layer->setIsOff(record.integer(kColorIndex) < 0);
  layer->setIsFrozen(record.hasFlag(kLayerFrozen));
  layer->setIsLocked(record.hasFlag(kLayerLocked));
  layer->setLinetypeObjectId(linetype(record.word(kLinetype)));
  // Negative weights are no widths, so they leave the layer's weight as it was.
  if (const auto weight = readLineWeight(record, OdDb::kLineWeightDefault); weight >= 0) layer->setLineWeight(weight);
  const auto transparency =
      OdCmTransparency::fromPacked(record.part(kExtendedData, kTransparencyApplication).integer(kExtendedInteger));
  if (transparency.isByAlpha()) layer->setTransparency(transparency);
  return layer->objectId();
}

OdDbObjectId Resources::addLinetype(Groups record) {
  const OdString name = decode(record.word(kName));
  // This name means that the layer decides, so it gets no pattern from the file. The null id also
  // keeps add() from filing its handle.
  if (base::equalsIgnoreCase(name, u"ByLayer")) return {};
  const auto pattern = recordNamed<OdDbLinetypeTableRecord>(database_.getLinetypeTableId(), name);
  pattern->setDescription(decode(record.raw(3)));
  pattern->setPatternLength(record.real(40));
  pattern->setDashes(record.reals(49));
  return pattern->objectId();
}

OdDbObjectId Resources::addTextStyle(Groups record) {
  const auto style = recordNamed<OdDbTextStyleTableRecord>(database_.getTextStyleTableId(), decode(record.word(kName)));
  style->setFileName(decode(record.word(3)));
  style->setTextSize(record.real(40));
  if (const Groups font = record.part(kExtendedData, kFontApplication); font.has(kExtendedText)) {
    const int flags = font.integer(kExtendedInteger);
    // One number packs the style bits and two bytes. In 52258, which is 0xCC22, the shift yields
    // 0xCC, or 204, and the last mask 0x22, or 34. The shift binds tighter than the mask, so no
    // brackets are needed.
    style->setFont(decode(font.word(kExtendedText)), flags & kFontBold, flags & kFontItalic, flags >> 8 & 0xFF,
                   flags & 0xFF);
  }
  return style->objectId();
}

OdDbObjectId Resources::addDimStyle(Groups record) {
  const auto style = recordNamed<OdDbDimStyleTableRecord>(database_.getDimStyleTableId(), decode(record.word(kName)));
  // Starting from the style's own variables lets a value that the file omits stay as it is. The
  // two factors dimscale and dimlfac go to 1 instead, even in a style that existed before.
  OdDbDimVariables variables = style->variables();
  variables.dimscale = record.real(40, 1);
  variables.dimtxt = record.real(140, variables.dimtxt);
  variables.dimlfac = record.real(144, 1);
  variables.dimtad = static_cast<std::int16_t>(record.integer(77, variables.dimtad));
  variables.dimdec = static_cast<std::int16_t>(record.integer(271, variables.dimdec));
  style->setVariables(variables);
  return style->objectId();
}

OdDbObjectId Resources::addImageDefinition(Groups record) {
  const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
  definition->setSourceFileName(decode(record.word(kText)));
  definition->setSize(record.point2d().asVector());
  const OdDbDictionaryPtr images = database_.getImageDictionaryId().safeOpenObject(OdDb::kForWrite);
  // The handle in the key keeps two definitions of the same picture file apart.
  return images->setAt(u"Image " + decode(record.word(kHandle)), definition);
}

// A block usually passes here twice, first with its BLOCK_RECORD and then with its BLOCK. The
// second call finds the block of the first by name, and its origin is the one that stays.
OdDbObjectId Resources::addBlock(Groups record) {
  // Old files mark the two spaces with a dollar sign. The kit has one paper space, which takes all sheets.
  const OdString name = decode(record.word(kName));
  // Upper case makes the comparison ignore case, so "*Paper_Space0" also leads to the paper space.
  const OdString key = name.toUpper();
  if (key == u"$MODEL_SPACE") return database_.getModelSpaceId();
  if (key == u"$PAPER_SPACE" || key.starts_with(u"*PAPER_SPACE")) return database_.getPaperSpaceId();

  const auto block = recordNamed<OdDbBlockTableRecord>(database_.getBlockTableId(), name);
  if (!block->isLayout()) block->setOrigin(record.point());
  return block->objectId();
}

// Names are decoded just as they were when the records were added; otherwise a name with other
// than ASCII letters would not be found.
OdDbObjectId Resources::find(OdDbObjectId tableId, std::string_view name) const {
  return name.empty() ? OdDbObjectId() : tableId.openAs<OdDbSymbolTable>()->getAt(decode(name));
}

OdDbObjectId Resources::textStyle(std::string_view name) const {
  const OdDbObjectId id = find(database_.getTextStyleTableId(), name);
  return id ? id : database_.getTextStyleStandardId();
}

OdDbObjectId Resources::dimStyle(std::string_view name) const {
  const OdDbObjectId id = find(database_.getDimStyleTableId(), name);
  return id ? id : database_.getDimStyleStandardId();
}

OdDbObjectId Resources::block(std::string_view name) const { return find(database_.getBlockTableId(), name); }

OdDbObjectId Resources::linetype(std::string_view name) const { return find(database_.getLinetypeTableId(), name); }

// Null for a handle that add() did not file, such as that of a record whose type it passes over.
OdDbObjectId Resources::byHandle(std::string_view handle) const {
  const auto found = byHandle_.find(handle);
  return found == byHandle_.end() ? OdDbObjectId() : found->second;
}

OdDbObjectId Resources::layer(std::string_view name) {
  if (name.empty()) return database_.getLayerZeroId();
  // The map saves decoding the name and searching the table for each entity. A name seen for the
  // first time gives a null id, which the next line fills in through this reference.
  OdDbObjectId& id = layers_[name];
  if (!id) id = recordNamed<OdDbLayerTableRecord>(database_.getLayerTableId(), decode(name))->objectId();
  return id;
}

void Resources::applyProperties(Groups record, OdDbEntity& entity) {
  entity.setLayer(layer(record.word(kLayer)), true, true);
  entity.setColor(readColor(record, OdCmColor::kIndexByLayer));
  // Null when the record names no line type or one that the drawing lacks.
  entity.setLinetype(linetype(record.word(kLinetype)));
  // A drawing has no overall line type scale, so the file's goes into each entity.
  entity.setLinetypeScale(linetypeScale_ * positiveOrOne(record.real(kLinetypeScale)));
  entity.setLineWeight(readLineWeight(record, OdDb::kLineWeightByLayer));
  entity.setTransparency(OdCmTransparency::fromPacked(record.integer(kTransparency)));
  if (record.integer(kInvisible) == 1) entity.setVisibility(OdDb::kInvisible);
}

}  // namespace drawkit::dxf
