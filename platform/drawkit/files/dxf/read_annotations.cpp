/*
 * Turns the records of texts, attributes, insertions, dimensions, leaders and tables into database
 * entities. A reader takes one record and returns the entities that stand for it, or throws
 * OdError when the values cannot be used. Text, attribute definitions and the attributes of an
 * insertion go through the same lettering code. Insertions, tables, drawn dimensions and block
 * content of multileaders share one way to refer to a block, which refuses a block that cannot be
 * opened. Leaders keep no more than their path, as plain polylines.
 */
#include <drawkit/database/block_table.h>
#include <drawkit/entities/block_reference.h>
#include <drawkit/entities/dimensions.h>
#include <drawkit/entities/mtext.h>
#include <drawkit/entities/polylines.h>
#include <drawkit/entities/text.h>
#include <drawkit/geometry/plane.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/drawkit/files/dxf/read_entities.h"

namespace drawkit::dxf {
namespace {

enum TextFlag : int { kTextBackward = 2, kTextUpsideDown = 4 };
// The kind sits in the low four bits of the flags, and higher bits say other things. Flags of 37
// give 37 & 15 = 5, a three point angle.
enum DimensionType : int {
  kRotated = 0,
  kAligned = 1,
  kTwoLineAngle = 2,
  kThreePointAngle = 5,
  kDimensionTypeMask = 15
};

// A missing value or one outside `first` to `last` becomes `first`, so a bad number never reaches
// the entity. The check looks at the two ends alone, so the enumerators between them must have no
// gaps.
template <class Enum>
Enum readEnum(Groups record, int code, Enum first, Enum last) {
  const int value = record.integer(code, first);
  return value >= first && value <= last ? static_cast<Enum>(value) : first;
}

// Mirrors about the point that holds the text in place, so that this point does not move. It reads
// position, modes, rotation and normal back from `text`, so all of them must be set before. Both
// directions are worked out before the first mirroring, which would otherwise change what the
// second is based on. With both flags the text ends up turned by half a circle about its anchor.
void mirrorAsFlagged(const EntityRecord& record, OdDbText& text) {
  const int flags = record.integer(71);
  const bool placedByStart = text.horizontalMode() == OdDb::kTextLeft && text.verticalMode() == OdDb::kTextBase;
  // Left-aligned text on the baseline hangs on its position, and text of any other alignment on
  // its alignment point.
  const OdGePoint3d anchor = placedByStart ? text.position() : text.alignmentPoint();
  const OdGeVector3d along = text.normal().perpVector().rotateBy(text.rotation(), text.normal());
  const OdGeVector3d up = text.normal().crossProduct(along);
  if (flags & kTextBackward) require(text.transformBy(OdGeMatrix3d::mirroring(OdGePlane(anchor, along))));
  if (flags & kTextUpsideDown) require(text.transformBy(OdGeMatrix3d::mirroring(OdGePlane(anchor, up))));
}

// `verticalModeCode` differs by record: plain text has its vertical mode in group 73, attributes
// in group 74.
void readLettering(const EntityRecord& record, int verticalModeCode, OdDbText& text) {
  text.setTextString(record.resources.decode(record.raw(kText)));
  text.setTextStyle(record.resources.textStyle(record.word(kTextStyle)));
  text.setNormal(record.normal());
  text.setPosition(record.planePoint());
  // Without a second point the first serves for both, so an aligned text is not sent off to the
  // origin.
  text.setAlignmentPoint(record.planePoint(record.has(kSecondPoint) ? kSecondPoint : kPoint));
  text.setHeight(record.real(40, 1));
  // A width factor of zero or less would leave no readable letters, so the entity then keeps the
  // one it was created with.
  if (record.real(41) > 0) text.setWidthFactor(record.real(41));
  text.setRotation(record.angle(50));
  text.setOblique(record.angle(51));
  text.setHorizontalMode(readEnum(record, 72, OdDb::kTextLeft, OdDb::kTextFit));
  text.setVerticalMode(readEnum(record, verticalModeCode, OdDb::kTextBase, OdDb::kTextTop));
  mirrorAsFlagged(record, text);
}

void readAttribute(const EntityRecord& record, OdDbAttribute& attribute) {
  readLettering(record, 74, attribute);
  attribute.setTag(record.resources.decode(record.word(kName)));
  if (record.hasFlag(kAttributeInvisible)) attribute.setVisibility(OdDb::kInvisible);
}

// Opening the block first makes a missing one fail here with kKeyNotFound, rather than yield a
// reference to nothing. Normal, scale and rotation are left to the caller.
OdDbBlockReferencePtr referenceTo(OdDbObjectId block, const OdGePoint3d& position) {
  if (!block.openAs<OdDbBlockTableRecord>()) throw OdError(OdResult::kKeyNotFound);
  const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(block);
  reference->setPosition(position);
  return reference;
}

OdDbEntityPtr polylineThrough(OdArray<OdGePoint3d> points) {
  const OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
  polyline->setPoints(std::move(points));
  return polyline;
}

// Serves the rotated kind as well, which arrives with its normal and rotation already set.
OdDbDimensionPtr readLinearDimension(const EntityRecord& record, OdDbAlignedDimensionPtr dimension) {
  dimension->setXLine1Point(record.point(13));
  dimension->setXLine2Point(record.point(14));
  dimension->setDimLinePoint(record.point());
  return dimension;
}

OdDbDimensionPtr readDimensionPoints(const EntityRecord& record) {
  // A record with another head has no such flags. It gets the value 15, which no case handles, and
  // so ends in kNotImplemented like the kinds that are not listed.
  switch (record.head() == "DIMENSION" ? record.integer(kFlags) & kDimensionTypeMask : kDimensionTypeMask) {
    case kAligned: return readLinearDimension(record, OdDbAlignedDimension::createObject());
    case kRotated: {
      const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
      dimension->setNormal(record.normal());
      dimension->setRotation(record.angle(50));
      return readLinearDimension(record, dimension);
    }
    case kTwoLineAngle: {
      const OdDb2LineAngularDimensionPtr dimension = OdDb2LineAngularDimension::createObject();
      dimension->setXLine1Start(record.point(13));
      dimension->setXLine1End(record.point(14));
      dimension->setXLine2Start(record.point(15));
      dimension->setXLine2End(record.point());
      // Group 16 is given in the plane of the dimension, unlike the four points above, which are
      // taken as they stand.
      dimension->setArcPoint(record.planePoint(16));
      return dimension;
    }
    case kThreePointAngle: {
      const OdDb3PointAngularDimensionPtr dimension = OdDb3PointAngularDimension::createObject();
      dimension->setXLine1Point(record.point(13));
      dimension->setXLine2Point(record.point(14));
      dimension->setCenterPoint(record.point(15));
      dimension->setArcPoint(record.point());
      return dimension;
    }
    default: throw OdError(OdResult::kNotImplemented);
  }
}

OdDbEntityPtr readMultiLeaderText(Groups content, const Resources& resources) {
  const OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(resources.decode(content.raw(304)));
  text->setTextHeight(content.real(41, 1));
  text->setLocation(content.point(12));
  text->setWidth(content.real(43));
  text->setAttachment(readEnum(content, 171, OdDb::kTopLeft, OdDb::kTopRight));
  // A zero vector has no direction to offer, so the text then keeps its own normal, and likewise
  // its own direction below.
  if (!content.vector(11).isZeroLength()) text->setNormal(content.vector(11));
  if (!content.vector(13).isZeroLength()) text->setDirection(content.vector(13));
  return text;
}

OdDbEntityPtr readMultiLeaderBlock(Groups content, const Resources& resources) {
  const OdDbBlockReferencePtr reference = referenceTo(resources.byHandle(content.word(341)), content.point(15));
  reference->setScaleFactors({content.real(16, 1), content.real(26, 1), content.real(36, 1)});
  reference->setRotation(content.real(46));
  return reference;
}

}  // namespace

Entities readText(const EntityRecord& record) {
  const OdDbTextPtr text = OdDbText::createObject();
  readLettering(record, 73, *text);
  return {text};
}

Entities readAttributeDefinition(const EntityRecord& record) {
  const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  readAttribute(record, *definition);
  definition->setPrompt(record.resources.decode(record.raw(3)));
  definition->setConstant(record.hasFlag(kAttributeConstant));
  return {definition};
}

Entities readMText(const EntityRecord& record) {
  // Joined before decoding, since a piece may end within a character.
  std::string contents;
  // The pieces in group 3 come first and the main text group closes the contents, wherever it
  // stands in the record.
  for (const Groups& piece : record.split(3)) contents += piece.raw(3);
  contents += record.raw(kText);

  const OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(record.resources.decode(contents));
  text->setTextStyle(record.resources.textStyle(record.word(kTextStyle)));
  text->setLocation(record.point());
  text->setTextHeight(record.real(40, 1));
  text->setWidth(record.real(41));
  text->setLineSpacingFactor(record.real(44, 1));
  text->setAttachment(readEnum(record, 71, OdDb::kTopLeft, OdDb::kBottomRight));
  const OdGeVector3d normal = record.normal();
  const OdGeVector3d direction = record.vector(kSecondPoint);
  text->setNormal(normal);
  // A direction vector wins over the angle in group 50, which counts from the perpendicular of the
  // normal.
  text->setDirection(direction.isZeroLength() ? normal.perpVector().rotateBy(record.angle(50), normal) : direction);
  return {text};
}

Entities readInsert(const EntityRecord& record) {
  const OdDbBlockReferencePtr first = referenceTo(record.resources.block(record.word(kName)), record.planePoint());
  // A scale of zero would flatten the block, so it counts as 1, just like a missing one.
  const auto scale = [&](int code) { return record.real(code) == 0 ? 1 : record.real(code); };
  first->setNormal(record.normal());
  first->setScaleFactors({scale(41), scale(42), scale(43)});
  first->setRotation(record.angle(50));
  for (const Groups& child : record.children) {
    const OdDbAttributePtr attribute = OdDbAttribute::createObject();
    // Cut off at the embedded object, whose groups could otherwise be taken for those of the
    // attribute.
    readAttribute({child.before(kEmbeddedObject), {}, record.resources}, *attribute);
    // The caller sees the returned references but not their attributes, so the common properties
    // of the attributes are applied here.
    record.resources.applyProperties(child, *attribute);
    first->appendAttribute(*attribute);
  }

  // A grid of insertions becomes one reference each. Two numbers must not be able to ask for a billion of them.
  constexpr std::int64_t kMostCopies = 10'000;
  // Without spacing all columns would lie on top of each other, so one is enough. A count below 1
  // also means one. The same goes for rows.
  const int columns = record.real(44) == 0 ? 1 : std::max(record.integer(70), 1);
  const int rows = record.real(45) == 0 ? 1 : std::max(record.integer(71), 1);
  // Multiplied in 64 bits, since 100,000 by 100,000 would overflow an int. Past this check the
  // product is at most 10,000, so the loop below can use int.
  if (std::int64_t{columns} * rows > kMostCopies) throw OdError(OdResult::kOutOfRange);
  Entities references{first};
  // Cell 0 is `first` itself. With 3 columns and 2 rows, cell 4 lies in column 4 % 3 = 1 and row 4
  // / 3 = 1. The offset turns with the insertion and is then laid into its plane.
  for (int cell = 1; cell < columns * rows; ++cell) {
    OdGeVector2d offset(cell % columns * record.real(44), cell / columns * record.real(45));
    const OdGeVector3d inPlane(offset.rotateBy(first->rotation()), 0);
    const OdDbEntityPtr copy = first->clone();
    require(copy->transformBy(OdGeMatrix3d::translation(OdGeMatrix3d::planeToWorld(first->normal()) * inPlane)));
    references.push_back(copy);
  }
  return references;
}

Entities readDimension(const EntityRecord& record) {
  // The block shows a dimension of any kind just as its own program drew it.
  const auto block = record.resources.block(record.word(kName)).openAs<OdDbBlockTableRecord>();
  // Adding the block's origin cancels the base point, so with a zero group 12 the drawing appears
  // where the block's own coordinates put it. Style, text and measuring points are not read in
  // this case.
  if (block) return {referenceTo(block->objectId(), block->origin() + record.planePoint(12).asVector())};

  const OdDbDimensionPtr dimension = readDimensionPoints(record);
  dimension->setNormal(record.normal());
  dimension->setElevation(record.point(kSecondPoint).z);
  dimension->setDimensionStyle(record.resources.dimStyle(record.word(3)));
  dimension->setDimensionText(record.resources.decode(record.raw(kText)));
  return {dimension};
}

Entities readLeader(const EntityRecord& record) { return {polylineThrough(record.points(kPoint))}; }

// Gives one polyline for each leader line, then the text or block they point from. Group 304 has
// two meanings: inside a branch it starts a line, before the first branch it holds the text. That
// is why the content is taken from the part ahead of the branches.
Entities readMultiLeader(const EntityRecord& record) {
  constexpr int kContext = 300, kContextEnd = 301, kBranch = 302, kBranchEnd = 303, kLine = 304;
  const Groups context = record.from(kContext).before(kContextEnd);
  Entities parts;
  for (const Groups& branch : context.split(kBranch)) {
    const Groups landing = branch.before(kLine);
    for (const Groups& line : branch.before(kBranchEnd).split(kLine)) {
      OdArray<OdGePoint3d> points = line.points(kPoint);
      // Every line runs on over the landing of its branch: to the landing point, then along its
      // direction for its length. A landing at (5, 0) with direction (1, 0) and length 2 ends at
      // (7, 0). Lines of one branch therefore overlap there.
      points.push_back(landing.point());
      points.push_back(landing.point() + landing.vector(kSecondPoint) * landing.real(40));
      parts.push_back(polylineThrough(std::move(points)));
    }
  }
  const Groups content = context.before(kBranch);
  if (content.has(304)) parts.push_back(readMultiLeaderText(content, record.resources));
  if (content.has(341)) parts.push_back(readMultiLeaderBlock(content, record.resources));
  return parts;
}

// The table appears as the block that draws it, and its cells are not read. The rotation is the
// angle of its horizontal direction in x and y, so (0, 1) gives a quarter turn.
Entities readTable(const EntityRecord& record) {
  const OdDbBlockReferencePtr reference = referenceTo(record.resources.block(record.word(kName)), record.point());
  reference->setRotation(record.point2d(kSecondPoint).asVector().angle());
  return {reference};
}

}  // namespace drawkit::dxf
