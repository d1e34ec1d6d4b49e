/*
 * Creates or refreshes the named drawing resources that give a label its look: text style, layer,
 * box block and leader style. Names are built from module and item type, and for blocks also the
 * shape, so a repeated call finds the same record and changes it in place. The leader style builds
 * its block itself, and the block's attribute reads the size of the text style, so the text style
 * has to be brought up to date first. GetLegendBoxHalfSize belongs to the outlines drawn here and
 * must change along with their radii.
 */
#include <cadhost/legends/legend_manager.h>
#include <coreentities/legends/legend_resources.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/text_style_table.h>
#include <drawkit/entities/conics.h>
#include <drawkit/entities/mleader.h>
#include <drawkit/entities/polylines.h>
#include <drawkit/entities/text.h>

#include <cmath>
#include <numbers>

#include "cadhost/legends/legend_records.h"

using cadhost::legends::findOrAddEntry;
using cadhost::legends::findOrAddRecord;
using cadhost::legends::firstOrNewEntity;

namespace {

constexpr auto kNoneBlockName = u"_None";
// Variable pitch, Swiss family.
constexpr int kPitchAndFamily = 34;

// A regular outline centred on the block origin; an existing one is moved to the new size in place.
OdDbObjectId CreateOrUpdateLegendBoxPolyline(const OdDbObjectId& blockId, int vertexCount, double size,
                                             double firstAngle) {
  const OdDbPolylinePtr outline = firstOrNewEntity<OdDbPolyline>(blockId);
  // A count of zero or less becomes 0, so the loop does not run and the division by count is not
  // reached.
  const std::size_t count = vertexCount > 0 ? static_cast<std::size_t>(vertexCount) : 0;
  outline->reset(true, count);
  // Turns the box size into the distance from centre to corner. The size is the side of a triangle
  // or a square, but the corner-to-corner width of a hexagon: size 2 gives about 1.155 for the
  // triangle, 1.414 for the square and 1 for the hexagon.
  const double radius = vertexCount == 3   ? size / std::numbers::sqrt3
                        : vertexCount == 4 ? size / std::numbers::sqrt2
                        : vertexCount == 6 ? size / 2.0
                                           : size;
  // Corners go counterclockwise from firstAngle. Four corners, size 2 and a first angle of pi/4
  // give (1, 1), (-1, 1), (-1, -1) and (1, -1); a first angle of 0 stands the same square on its
  // corner.
  for (std::size_t i = 0; i < count; ++i) {
    const double angle = firstAngle + static_cast<double>(i) * 2.0 * std::numbers::pi / static_cast<double>(count);
    outline->setPointAt(i, OdGePoint2d(radius * std::cos(angle), radius * std::sin(angle)));
  }
  // Closing the outline draws the last side, so the first corner is not repeated as a vertex.
  outline->setClosed(true);
  return outline->objectId();
}

OdDbObjectId CreateOrUpdateLegendBoxCircle(const OdDbObjectId& blockId, double size) {
  const OdDbCirclePtr outline = firstOrNewEntity<OdDbCircle>(blockId);
  // The box size is the circle's diameter.
  outline->setRadius(size / 2.0);
  return outline->objectId();
}

// The attribute that carries the label's text, in the component's text style.
OdDbObjectId CreateOrUpdateLegendValueAttribute(const OdDbObjectId& blockId, KyZAMModuleType module,
                                                std::uint16_t itemType) {
  bool isNew = false;
  const OdDbAttributeDefinitionPtr value = firstOrNewEntity<OdDbAttributeDefinition>(blockId, &isNew);
  // Tag, prompt, alignment and default text are set once. Text style and height follow on every
  // call, because the layout can change them.
  if (isNew) {
    value->setPrompt(u"Enter Value: ");
    value->setTag(u"Value");
    value->setHorizontalMode(OdDb::kTextCenter);
    value->setVerticalMode(OdDb::kTextVertMid);
    value->setTextString(u"Default");
    value->setMultiLine(true);
  }
  const OdDbObjectId textStyleId = KyTextStyleHelper::GetLegendLabelTextStyleId(blockId.database(), module, itemType);
  value->setTextStyle(textStyleId);
  // The attribute holds its own height, so a new size in the text style reaches it only through
  // this copy. If the style cannot be opened, the height stays as it was.
  if (const auto textStyle = textStyleId.openAs<OdDbTextStyleTableRecord>()) value->setHeight(textStyle->textSize());
  return value->objectId();
}

}  // namespace

// Tells how far the label's centre must stand from the anchor for the box to clear it. For size 2
// this is 1 for square, circle and hexagon, about 1.414 for the diamond (centre to corner), and
// about 0.866 for the triangle, which is half its height.
double KyBaseLegendManager::GetLegendBoxHalfSize(KyLegendBoxShapes shape, double boxSize) {
  switch (shape) {
    case KyLegendBoxShapes::Square:
    case KyLegendBoxShapes::Circle:
    case KyLegendBoxShapes::Hexagon: return boxSize / 2.0;
    case KyLegendBoxShapes::Diamond: return std::numbers::sqrt2 * boxSize / 2.0;
    case KyLegendBoxShapes::Triangle: return std::numbers::sqrt3 * boxSize / 4.0;
    case KyLegendBoxShapes::None: break;
  }
  // No outline: the whole size keeps the text clear of the anchor.
  return boxSize;
}

OdDbObjectId KyBaseLegendManager::CreateOrUpdateLegendLabelTextStyle(OdDbDatabase* database, KyZAMModuleType module,
                                                                     std::uint16_t itemType, const OdString& fontName,
                                                                     double textHeight) {
  const auto textStyle = findOrAddRecord<OdDbTextStyleTableRecord>(
      *database, &OdDbDatabase::getTextStyleTableId, KyTextStyleHelper::GetLegendLabelTextStyleName(module, itemType));
  // Font and size are written on every call, so a record that exists already takes over the values
  // of the current style.
  textStyle->setFont(fontName, false, false, 0, kPitchAndFamily);
  textStyle->setTextSize(textHeight);
  return textStyle->objectId();
}

OdDbObjectId KyBaseLegendManager::CreateOrUpdateLegendLabelLayer(OdDbDatabase* database, KyZAMModuleType module,
                                                                 std::uint16_t itemType, const OdCmColor& color,
                                                                 OdDb::LineWeight lineWeight) {
  const auto layer = findOrAddRecord<OdDbLayerTableRecord>(*database, &OdDbDatabase::getLayerTableId,
                                                           KyLayerHelper::GetLegendLabelLayerName(module, itemType));
  // Labels refer to the layer by id, so changing the record recolours those already on it without
  // opening them.
  layer->setColor(color);
  layer->setLineWeight(lineWeight);
  return layer->objectId();
}

OdDbObjectId KyBaseLegendManager::CreateOrUpdateNoneBlock(OdDbDatabase* database) {
  const OdDbBlockTablePtr blocks = database->getBlockTableId().safeOpenObject();
  // An existing block of this name is returned as it stands; its content is not touched.
  if (const OdDbObjectId id = blocks->getAt(kNoneBlockName)) return id;
  return findOrAddRecord<OdDbBlockTableRecord>(*database, &OdDbDatabase::getBlockTableId, kNoneBlockName)->objectId();
}

OdDbObjectId KyBaseLegendManager::CreateOrUpdateLegendLabelBlock(OdDbDatabase* database, KyZAMModuleType module,
                                                                 std::uint16_t itemType, KyLegendBoxShapes shape,
                                                                 double boxSize) {
  // The shape is part of the block's name, so a change from circle to square uses another block
  // and leaves no circle behind in it. A change of size stays in the same block and resizes its
  // outline.
  const OdDbObjectId blockId =
      findOrAddRecord<OdDbBlockTableRecord>(*database, &OdDbDatabase::getBlockTableId,
                                            KyBlockHelper::GetLegendLabelBlockName(module, itemType, shape))
          ->objectId();
  switch (shape) {
    case KyLegendBoxShapes::Square: CreateOrUpdateLegendBoxPolyline(blockId, 4, boxSize, std::numbers::pi / 4.0); break;
    case KyLegendBoxShapes::Circle: CreateOrUpdateLegendBoxCircle(blockId, boxSize); break;
    case KyLegendBoxShapes::Diamond: CreateOrUpdateLegendBoxPolyline(blockId, 4, boxSize, 0.0); break;
    case KyLegendBoxShapes::Triangle:
      CreateOrUpdateLegendBoxPolyline(blockId, 3, boxSize, std::numbers::pi / 2.0);
      break;
    case KyLegendBoxShapes::Hexagon: CreateOrUpdateLegendBoxPolyline(blockId, 6, boxSize, 0.0); break;
    case KyLegendBoxShapes::None: break;
  }
  // Done for every shape: with None the block holds the text alone.
  CreateOrUpdateLegendValueAttribute(blockId, module, itemType);
  return blockId;
}

OdDbObjectId KyBaseLegendManager::CreateOrUpdateLegendLabelMLeaderStyle(OdDbDatabase* database, KyZAMModuleType module,
                                                                        std::uint16_t itemType, KyLegendBoxShapes shape,
                                                                        double boxSize) {
  const auto style =
      findOrAddEntry<OdDbMLeaderStyle>(database->getMLeaderStyleDictionaryId(),
                                       KyMLeaderStyleHelper::GetLegendLabelMLeaderStyleName(module, itemType), [&] {
                                         // These fixed settings belong to the making of a new
                                         // style: block content, no dogleg, and the "_None" block
                                         // as arrow symbol.
                                         OdDbMLeaderStylePtr made = OdDbMLeaderStyle::createObject();
                                         made->setContentType(OdDbMLeaderStyle::kBlockContent);
                                         made->setArrowSymbolId(CreateOrUpdateNoneBlock(database));
                                         made->setArrowSize(4.0);
                                         made->setBreakSize(3.75);
                                         made->setEnableDogleg(false);
                                         made->setDoglegLength(8.0);
                                         return made;
                                       });
  // Set on every call, outside the maker, so an existing style also moves to the block of a newly
  // chosen shape, and the block itself is refreshed on the way.
  style->setBlockId(CreateOrUpdateLegendLabelBlock(database, module, itemType, shape, boxSize));
  return style->objectId();
}
