/*
 * Builds a drawing with many kinds of entities and takes it through a file on disk. Each entity
 * that is put into model space gets a layer of its own, so its layer name identifies it after the
 * round trip. A test writes the sample, reads it again and compares the boxes that layerBoxes
 * collects from both drawings. Reading and writing share the one path from file().
 */
#include "tests/drawkit/dxf/dxf_fixture.h"

#include <base/files.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/entities/block_reference.h>
#include <drawkit/entities/conics.h>
#include <drawkit/entities/hatch.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/mesh.h>
#include <drawkit/entities/mtext.h>
#include <drawkit/entities/raster_image.h>
#include <drawkit/entities/splines.h>
#include <drawkit/modeler/body.h>
#include <drawkit/modeler/profile.h>

#include <fstream>

#include "tests/support/geometry.h"

namespace {

// Parallel to no axis, so the circle and the polyline with this normal lie across all coordinate
// planes.
constexpr OdGeVector3d kTilted{1, 2, 3};

/// A new entity in model space, on a new layer.
template <class Entity>
OdSmartPtr<Entity> add(OdDbDatabase& drawing, const OdString& layerName) {
  const OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(layerName);
  OdSmartPtr<Entity> entity = Entity::createObject();
  // The layer has to be in the table first, because add returns the id that the entity needs. A
  // name can be used once per drawing, as the table refuses duplicates.
  entity->setLayer(drawing.getLayerTableId().openAs<OdDbLayerTable>(OdDb::kForWrite)->add(layer));
  support::appendToModelSpace(drawing, entity);
  return entity;
}

void addCurves(OdDbDatabase& drawing) {
  add<OdDbPoint>(drawing, u"point")->setPosition({0.1, 1e-7, 123456.789});
  add<OdDbLine>(drawing, u"line")->setEndPoint({4, -5, 6});
  add<OdDb3dPolyline>(drawing, u"polyline3d")->setPoints({{0, 0, 0}, {1, 2, 3}, {-1, 4, 1}});
  // Degree 2 with three control points takes 3 + 2 + 1 = 6 knots. The middle weight of 2 makes the
  // curve rational.
  add<OdDbSpline>(drawing, u"spline")
      ->setNurbsData(2, {{0, 0, 0}, {1, 2, 0}, {2, 0, 1}}, {0, 0, 0, 1, 1, 1}, {1, 2, 1});
  add<OdDbHelix>(drawing, u"helix")->setHeight(4);

  const auto circle = add<OdDbCircle>(drawing, u"circle");
  circle->setNormal(kTilted);
  circle->setCenter({1, 2, 5});
  circle->setRadius(2);

  const auto arc = add<OdDbArc>(drawing, u"arc");
  arc->setNormal(-OdGeVector3d::kZAxis);
  arc->setCenter({5, 1, 2});
  arc->setRadius(2);
  // The start lies after the end, so the arc runs through angle 0 and spans 2π - 3, about 3.28.
  arc->setStartAngle(5);
  arc->setEndAngle(2);

  const auto ellipse = add<OdDbEllipse>(drawing, u"tall_ellipse");
  ellipse->setMajorAxis({1, 1, 0});
  // Makes the second axis longer than the one set above, about 4.24 against 1.41.
  ellipse->setRadiusRatio(3);
  ellipse->setEndParam(2);

  const auto polyline = add<OdDbPolyline>(drawing, u"polyline");
  polyline->setNormal(kTilted);
  polyline->setElevation(2);
  polyline->setVertices({{{0, 0}, 1}, {{4, 0}}, {{4, 1}}});
}

void addSurfaces(OdDbDatabase& drawing) {
  // The last two corners are the same, which makes the face a triangle.
  add<OdDbFace>(drawing, u"face")->setCorners({{{0, 0, 0}, {1, 0, 2}, {1, 5, 2}, {1, 5, 2}}});
  add<OdDbSolid>(drawing, u"solid")->setCorners({{{0, 3, 0}, {2, 3, 0}, {2, 3, 1}, {0, 3, 2}}});

  const auto hatch = add<OdDbHatch>(drawing, u"hatch");
  hatch->appendLoop({{{0, 0}, 0.5}, {{4, 0}}, {{4, 4}}});
  hatch->setPattern(u"dashes", {{0.5, {0, 1}, {0, 0.5}, {0.2, -0.1}}});

  using FacetModeler::Contour2D;
  // The smaller circle cuts a hole, which gives a pipe of height 3 with a wall of 0.2.
  auto ring = FacetModeler::Body::extrusion({Contour2D::circle({}, 1), Contour2D::circle({}, 0.8)}, {0, 0, 3});
  ring.setColor(0xFF123456);
  add<OdDbPolyFaceMesh>(drawing, u"duct")->setBody(ring);

  const OdDbRasterImageDefPtr picture = OdDbRasterImageDef::createObject();
  picture->setSourceFileName(u"scans\\plan.png");
  picture->setSize({200, 100});
  const auto image = add<OdDbRasterImage>(drawing, u"image");
  // The image refers to its definition by id, which exists only once the dictionary has taken the
  // definition in.
  image->setImageDefId(drawing.getImageDictionaryId().openAs<OdDbDictionary>(OdDb::kForWrite)->setAt(u"plan", picture));
  image->setOrientation({1, 2, 0}, {8, 0, 0}, {0, 4, 0});
}

void addBlockAndTexts(OdDbDatabase& drawing) {
  const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(u"fan: 1/2");
  block->setOrigin({1, 1, 0});
  drawing.getBlockTableId().openAs<OdDbBlockTable>(OdDb::kForWrite)->add(block);
  const OdDbLinePtr blade = OdDbLine::createObject();
  blade->setEndPoint({3, 1, 0});
  block->appendOdDbEntity(blade);

  const auto reference = add<OdDbBlockReference>(drawing, u"reference");
  // Needs the block to be in the table already, since its id comes from there.
  reference->setBlockTableRecord(block->objectId());
  reference->setPosition({10, 0, 1});
  reference->setScaleFactors({-2, 3, 1});
  // The end of the blade at (3, 1, 0) is (2, 0, 0) from the block's origin, (-4, 0, 0) after
  // scaling and (0, -4, 0) after the quarter turn, so it lands at (10, -4, 1).
  reference->setRotation(kHalfPi);

  add<OdDbText>(drawing, u"text")->setTextString(u"Ø250 m^3/h 風");
  // In UTF-8 this is 1 + 400 + 4 = 405 bytes, more than the 250 of one MTEXT group. The leading a
  // shifts the two-byte letters, so a cut after 250 bytes would fall inside one.
  add<OdDbMText>(drawing, u"mtext")->setContents(u"a" + std::u16string(200, u'é') + u"\nend");
}

}  // namespace

LayerBoxes layerBoxes(const OdDbDatabase& drawing) {
  LayerBoxes boxes;
  for (const OdDbEntityPtr& entity : all<OdDbEntity>(drawing)) {
    // Texts get no entry at all, so their layers do not count in the comparison either.
    if (!OdDbText::cast(entity) && !OdDbMText::cast(entity)) entity->getGeomExtents(boxes[entity->layer().toUtf8()]);
  }
  return boxes;
}

void expectSameBoxes(const LayerBoxes& actual, const LayerBoxes& expected, double tolerance) {
  // Without this check two empty maps would pass with nothing compared. Equal sizes and the lookup
  // in the loop together prove that both have the same layers.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(actual.size(), expected.size());
  for (const auto& [layer, box] : expected) {
    ASSERT_TRUE(actual.contains(layer)) << layer;
    EXPECT_TRUE(isNear(actual.at(layer).minPoint(), box.minPoint(), tolerance)) << layer;
    EXPECT_TRUE(isNear(actual.at(layer).maxPoint(), box.maxPoint(), tolerance)) << layer;
  }
}

OdDbDatabasePtr DxfTest::read() { return kit.readFile(base::fromPath(file())); }

OdDbDatabasePtr DxfTest::read(std::string_view bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before read opens it.
  std::ofstream(file(), std::ios::binary) << bytes;
  return read();
}

// The file stays in place, so read() without bytes afterwards loads what was written here.
std::string DxfTest::write(OdDbDatabase& drawing) {
  support::saveDrawing(drawing, base::fromPath(file()), OdDb::kDxf);
  return base::readFile(file());
}

OdDbDatabasePtr DxfTest::sampleDrawing() {
  const OdDbDatabasePtr drawing = kit.createDatabase();
  addCurves(*drawing);
  addSurfaces(*drawing);
  addBlockAndTexts(*drawing);
  return drawing;
}
