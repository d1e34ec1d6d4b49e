/*
 * Builds drawing content for tests: small helpers create single entities, blocks and dictionary
 * entries, and a class uses them to make one varied set of entities. Constructing that class
 * creates the entities and already puts the blocks, styles and image definition they refer to into
 * the database. The entities themselves wait in a list until append() moves each to its own cell
 * and adds it to model space. Construction and append() work on the same database, so the ids held
 * by the entities stay meaningful.
 */
#pragma once

#include <drawkit/database/dictionary.h>
#include <drawkit/entities/block_reference.h>
#include <drawkit/entities/conics.h>
#include <drawkit/entities/dimensions.h>
#include <drawkit/entities/hatch.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/mesh.h>
#include <drawkit/entities/mleader.h>
#include <drawkit/entities/mtext.h>
#include <drawkit/entities/polylines.h>
#include <drawkit/entities/raster_image.h>
#include <drawkit/entities/splines.h>
#include <drawkit/entities/table.h>
#include <drawkit/modeler/body.h>

#include <initializer_list>

#include "tests/support/drawing.h"

namespace support {

// A new T, after `setUp` has had it.
template <class T, class SetUp>
OdSmartPtr<T> make(SetUp setUp) {
  // The object belongs to no database yet; the caller has to append it or store it under a key.
  const OdSmartPtr<T> object = T::createObject();
  setUp(*object);
  return object;
}

inline OdDbLinePtr makeLine(const OdGePoint3d& start, const OdGePoint3d& end) {
  return make<OdDbLine>([&](OdDbLine& line) {
    line.setStartPoint(start);
    line.setEndPoint(end);
  });
}

inline OdDbCirclePtr makeCircle(const OdGePoint3d& center, double radius) {
  return make<OdDbCircle>([&](OdDbCircle& circle) {
    circle.setCenter(center);
    circle.setRadius(radius);
  });
}

inline OdDbObjectId addBlock(OdDbDatabase& db, const OdString& name, std::initializer_list<OdDbEntityPtr> entities) {
  const auto block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  // The record joins the block table before it receives entities, and the table is open for
  // writing just for this statement.
  db.getBlockTableId().openAs<OdDbBlockTable>(OdDb::kForWrite)->add(block);
  for (const OdDbEntityPtr& entity : entities) block->appendOdDbEntity(entity);
  return block->objectId();
}

inline OdDbObjectId addToDictionary(OdDbObjectId dictionaryId, const OdString& key, OdDbObject* object) {
  return dictionaryId.openAs<OdDbDictionary>(OdDb::kForWrite)->setAt(key, object);
}

// A circle about the origin, with a centred multi-line attribute.
inline OdDbObjectId addLabelBlock(OdDbDatabase& db, const OdString& name, double radius) {
  const auto value = make<OdDbAttributeDefinition>([&](OdDbAttributeDefinition& definition) {
    definition.setTag(u"Value");
    definition.setTextString(u"Default");
    definition.setHorizontalMode(OdDb::kTextCenter);
    definition.setVerticalMode(OdDb::kTextVertMid);
    // The height follows the circle: a radius of 1 gives letters 0.25 high.
    definition.setHeight(radius / 4);
    definition.setMultiLine(true);
  });
  return addBlock(db, name, {makeCircle({}, radius), value});
}

// Every kind of entity, with every field away from its default, each about 4 by 4 from the origin.
class SampleEntities {
 public:
  // The database is kept by reference and must outlive this object. A block named Label, a block
  // named *D1 and three dictionary entries are added to it here, even if append() is never called.
  explicit SampleEntities(OdDbDatabase& db) : db_(db) {
    addCurves();
    addAreas();
    addTexts();
    addDimensions();
    addComposites();
  }

  // Appends them to model space in rows of six.
  OdDbObjectIdArray append() {
    OdDbObjectIdArray ids;
    for (const OdDbEntityPtr& entity : entities_) {
      // The number of ids so far is the index of this entity, so it must be taken before the
      // append below.
      const auto place = static_cast<int>(ids.size());
      // Integer arithmetic from left to right: place 7 gives x = 7 % 6 * 6 = 6 and y = 7 / 6 * -6
      // = -6, the second cell of the second row. Cells are 6 apart, which leaves a gap between
      // entities about 4 wide. The move comes before the entity enters the database.
      entity->transformBy(OdGeMatrix3d::translation(OdGeVector3d(place % 6 * 6, place / 6 * -6, 0)));
      ids.append(appendToModelSpace(db_, entity));
    }
    // The entities are handed over once; a second call returns an empty array.
    entities_.clear();
    return ids;
  }

 private:
  template <class T>
  T& add() {
    // The list holds a smart pointer, so the returned reference stays valid when the vector grows,
    // until append() clears the list.
    const OdSmartPtr<T> entity = T::createObject();
    entities_.push_back(entity);
    return *entity;
  }

  void addCurves() {
    add<OdDbPoint>().setPosition({2, 2, 1});
    entities_.push_back(makeLine({0, 1, 0}, {4, 3, 1}));
    entities_.push_back(makeCircle({2, 2, 1}, 1.5));

    auto& arc = add<OdDbArc>();
    arc.setCenter({2, 2, 0});
    // The normal points down, so the angles run the other way when seen from above. The start
    // angle exceeds the end angle, so the arc passes through zero and sweeps 2 - 5 + 2π, about
    // 3.28.
    arc.setNormal({0, 0, -1});
    arc.setRadius(2);
    arc.setStartAngle(5);
    arc.setEndAngle(2);

    add<OdDbEllipse>().setShape({{2, 2, 0}, {2, 0.5, 0}, {0, 1, 0}, 0.5, 5});

    auto& polyline = add<OdDbPolyline>();
    // The third vertex has a bulge and a width that tapers from 0.3 to 0; the last bulges the
    // other way and, as the polyline is closed, its segment leads back to the first vertex.
    polyline.setVertices({{{0, 0}, 0, 0.3, 0.3}, {{3, 0}, 0, 0.3, 0.3}, {{3, 2}, 0.8, 0.3, 0}, {{0, 3}, -0.4}});
    polyline.setClosed(true);
    polyline.setElevation(2);

    auto& spatial = add<OdDb3dPolyline>();
    spatial.setPoints({{0, 0, 0}, {4, 1, 1}, {1, 4, 2}});
    spatial.setClosed(true);

    // Degree 2 with four control points needs 4 + 2 + 1 = 7 knots, and one weight for each point.
    // The threefold end knots make the curve start and end at its outer control points.
    add<OdDbSpline>().setNurbsData(2, {{0, 0, 0}, {1, 4, 0}, {3, 0, 1}, {4, 3, 0}}, {0, 0, 0, 1, 2, 2, 2},
                                   {1, 3, 2, 1});

    auto& helix = add<OdDbHelix>();
    helix.setAxisPoint({2, 2, 1});
    // The distance from the axis point to the start point is 2, so with a top radius of 0.5 the
    // helix narrows. The turns are negative and end on a half.
    helix.setStartPoint({4, 2, 1});
    helix.setTopRadius(0.5);
    helix.setHeight(2);
    helix.setTurns(-2.5);
  }

  void addAreas() {
    auto& face = add<OdDbFace>();
    face.setCorners({{{0, 0, 0}, {4, 0, 1}, {3, 3, 1}, {0, 4, 0}}});
    // One bit for each edge; only the bit of the third edge is set.
    face.setHiddenEdges(0b0100);
    // The last two corners coincide, which makes the solid a triangle.
    add<OdDbSolid>().setCorners({{{0, 0, 0}, {4, 1, 0}, {2, 4, 0}, {2, 4, 0}}});

    // Both hatches have the same loops, and the second alone gets a pattern. The inner loop has
    // two vertices with a bulge of 1, that is two half circles: a full circle of radius 1 about
    // (2, 2).
    for (const bool filled : {true, false}) {
      auto& hatch = add<OdDbHatch>();
      hatch.appendLoop({{{0, 0}}, {{4, 0}}, {{4, 3}, 0.5}, {{0, 3}}});
      hatch.appendLoop({{{1, 2}, 1}, {{3, 2}, 1}});
      hatch.setColor(OdCmColor::fromIndex(OdCmColor::kGreen));
      if (!filled) hatch.setPattern(u"DASHED45", {{kPi / 4, {0.01, 0}, {0, 0.3}, {0.5, -0.2}}});
    }

    FacetModeler::Body ball = FacetModeler::Body::sphere({2, 2, 0}, 2);
    ball.setColor(0xFF2080FF);
    add<OdDbPolyFaceMesh>().setBody(ball);
  }

  static void letter(OdDbText& text, const OdString& string) {
    text.setTextString(string);
    text.setPosition({0, 1, 0});
    // Text that is not left-aligned on the baseline is placed by its alignment point, so both
    // points are set, and to different places.
    text.setAlignmentPoint({2, 2, 0});
    text.setHorizontalMode(OdDb::kTextCenter);
    text.setVerticalMode(OdDb::kTextTop);
    text.setHeight(0.5);
    text.setRotation(0.3);
    text.setWidthFactor(0.8);
    text.setOblique(0.2);
  }

  void addTexts() {
    // The control codes %%c and %%d stand for the diameter and degree signs.
    letter(add<OdDbText>(), u"%%c250 at 20%%d");

    auto& definition = add<OdDbAttributeDefinition>();
    letter(definition, u"Room\\P101");
    definition.setConstant(true);
    // Multi-line text is what gives the \P in the string its meaning of a new line.
    definition.setMultiLine(true);

    auto& paragraphs = add<OdDbMText>();
    // Codes inside braces end with the brace, those outside run on. So the first fraction has 0.7
    // of the height, 0.28 of 0.4, while the last \H0.5x holds to the end of the text.
    paragraphs.setContents(
        u"{\\C1;\\LSupply\\l} air for the {\\fSerif|b1;first} floor\\P1{\\H0.7x;\\S1/2;} F\\H0.5x;\\S ^L1");
    paragraphs.setLocation({0, 2, 0});
    paragraphs.setAttachment(OdDb::kMiddleLeft);
    paragraphs.setDirection({1, 0.1, 0});
    paragraphs.setTextHeight(0.4);
    paragraphs.setWidth(4);
    paragraphs.setLineSpacingFactor(1.2);
  }

  template <class T>
  T& addDimension(std::int16_t textPlacement) {
    T& dimension = add<T>();
    dimension.setDimtxt(0.3);
    dimension.setDimtad(textPlacement);
    return dimension;
  }

  void addDimensions() {
    // The three text placements 0, 1 and 2 all occur among the dimensions below.
    auto& aligned = addDimension<OdDbAlignedDimension>(0);
    aligned.setXLine1Point({0, 0, 0});
    aligned.setXLine2Point({4, 2, 0});
    aligned.setDimLinePoint({0, 1.5, 0});
    aligned.setDimpost(u" m");

    auto& rotated = addDimension<OdDbRotatedDimension>(2);
    rotated.setXLine1Point({1, 0, 0});
    rotated.setXLine2Point({0, 4, 0});
    rotated.setDimLinePoint({3, 0, 0});
    // Turned by a quarter, the dimension measures along y: 4 between these points, not their
    // distance of about 4.12. The <> in its text stands for that measurement.
    rotated.setRotation(kHalfPi);
    rotated.setDimensionText(u"H = <>");

    auto& corner = addDimension<OdDb3PointAngularDimension>(1);
    corner.setCenterPoint({2, 1, 0});
    corner.setXLine1Point({3, 1, 0});
    corner.setXLine2Point({1, 2, 0});
    corner.setArcPoint({2, 3, 0});

    auto& crossing = addDimension<OdDb2LineAngularDimension>(0);
    crossing.setXLine1Start({0, 0.5, 0});
    crossing.setXLine1End({1, 0.5, 0});
    // Both lines start at the same point, so that is the vertex of the angle, about 56.3 degrees.
    crossing.setXLine2Start({0, 0.5, 0});
    crossing.setXLine2End({1, 2, 0});
    crossing.setArcPoint({3, 1, 0});
    crossing.setTextPosition({4, 2.5, 0});
    crossing.useSetTextPosition();

    // This dimension gets no points of its own, just a block that holds its picture as two
    // crossing lines.
    add<OdDbAlignedDimension>().setDimBlockId(
        addBlock(db_, u"*D1", {makeLine({0, 2, 0}, {4, 2, 0}), makeLine({0, 1, 0}, {0, 3, 0})}));
  }

  void addComposites() {
    // The block must exist first, because both the reference and the leader style below store its
    // id.
    const OdDbObjectId label = addLabelBlock(db_, u"Label", 1);
    auto& reference = add<OdDbBlockReference>();
    reference.setBlockTableRecord(label);
    reference.setPosition({2, 2, 0});
    // Unequal factors turn the block's circle into an ellipse with half axes 2 and 1, and the
    // negative one mirrors the content.
    reference.setScaleFactors({2, -1, 1});
    reference.setRotation(0.5);
    reference.setSpatialFilter({{{-1, -1}, {0.8, 1}}});
    reference.appendAttribute(*make<OdDbAttribute>([](OdDbAttribute& attribute) { letter(attribute, u"A-12"); }));

    auto& leader = add<OdDbMLeader>();
    leader.setMLeaderStyle(addToDictionary(db_.getMLeaderStyleDictionaryId(), u"Sample",
                                           make<OdDbMLeaderStyle>([&](OdDbMLeaderStyle& style) {
                                             style.setBlockId(label);
                                             style.setArrowSize(0.4);
                                             style.setDoglegLength(0.6);
                                           })));
    leader.setBlockPosition({3, 3, 0});
    leader.setBlockAttributeValue(u"120\nm\u00B3/h");
    leader.setLeaderPoint({0.5, 0, 0});
    leader.setLeaderVisible(true);

    auto& table = add<OdDbTable>();
    table.setTableStyle(addToDictionary(
        db_.getTableStyleDictionaryId(), u"Sample", make<OdDbTableStyle>([](OdDbTableStyle& style) {
          // Fields of the row style that are not named here keep their defaults.
          style.setRowStyle(OdDb::kTitleRow, {.textHeight = 0.4, .backgroundColor = OdCmColor(70, 110, 200)});
          style.setRowStyle(OdDb::kDataRow, {.textHeight = 0.25, .alignment = OdDb::kMiddleRight});
          style.setHorzCellMargin(0.1);
        })));
    table.setPosition({0, 4, 0});
    // The rows have one, two, three and one cells, so the table has to cope with rows of unequal
    // length.
    table.setRows({{OdDb::kTitleRow, {u"Ducts"}},
                   {OdDb::kHeaderRow, {u"Size", u"Length"}},
                   {OdDb::kDataRow, {u"400 x 250", u"12.5", u"rigid"}},
                   {OdDb::kDataRow, {u"\u00D8160"}}});

    auto& image = add<OdDbRasterImage>();
    image.setImageDefId(addToDictionary(
        db_.getImageDictionaryId(), u"Sample", make<OdDbRasterImageDef>([](OdDbRasterImageDef& definition) {
          definition.setSourceFileName(u"sample.png");
          // Four different pixels, so that a mirrored or turned image can be told from an upright
          // one.
          definition.setImage(std::make_shared<OdGiRasterImage>(
              2, 2, std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00}));
        })));
    image.setOrientation({0, 0, 0}, {4, 0, 0}, {0, 4, 0});
    image.setClipBoundary({{0, 0}, {0, 1.5}, {2, 1.5}, {2, 0}, {0, 0}});
    // The boundary takes effect through this option; it covers 1.5 of the image's 2 pixels in
    // height and repeats its first point to close.
    image.setDisplayOpt(OdDbRasterImage::kClip, true);
  }

  OdDbDatabase& db_;
  std::vector<OdDbEntityPtr> entities_;
};

}  // namespace support
