/*
 * Sends drawings out to the file and back through the kit's own reader, then compares the copy
 * with the original or with values worked out by hand. Most tests alter one entity of the sample
 * drawing first, through firstForWrite(), and look for the change in the copy. The last test
 * expects the writing itself to fail.
 */
#include <drawkit/database/layer_table.h>
#include <drawkit/database/linetype_table.h>
#include <drawkit/entities/block_reference.h>
#include <drawkit/entities/hatch.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/mesh.h>
#include <drawkit/entities/mtext.h>
#include <drawkit/modeler/body_builder.h>
#include <drawkit/modeler/profile.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "tests/drawkit/dxf/dxf_fixture.h"
#include "tests/drawkit/support/errors.h"

namespace {

using DxfWriting = DxfTest;

// Finds the entity with all() and opens it again by its id, this time for writing. The at(0)
// throws if model space holds no entity of the class.
template <class Entity>
OdSmartPtr<Entity> firstForWrite(const OdDbDatabase& drawing) {
  return all<Entity>(drawing).at(0)->objectId().openObject(OdDb::kForWrite);
}

TEST_F(DxfWriting, EveryKindOfEntityComesBack) {
  const OdDbDatabasePtr drawing = sampleDrawing();
  const OdDbDatabasePtr copy = read(write(*drawing));
  // The tolerance is far tighter than the one used against ezdxf, because the same kit measures
  // both sides here.
  expectSameBoxes(layerBoxes(*copy), layerBoxes(*drawing), 1e-9);
  EXPECT_EQ(all<OdDbPoint>(*copy).at(0)->position(), all<OdDbPoint>(*drawing).at(0)->position());
  EXPECT_EQ(all<OdDbText>(*copy).at(0)->textString(), all<OdDbText>(*drawing).at(0)->textString());
  EXPECT_EQ(all<OdDbMText>(*copy).at(0)->contents(), u"a" + std::u16string(200, u'é') + u"\\Pend");
  EXPECT_EQ(all<OdDbHatch>(*copy).at(0)->pattern().at(0).dashes, (OdArray<double>{0.2, -0.1}));
  EXPECT_TRUE(kit.warnings.empty()) << kit.warnings[0].toUtf8();
}

TEST_F(DxfWriting, ABodyStaysClosedAndShowsOnlyItsRealEdges) {
  using namespace FacetModeler;
  // An L shape with a seventh corner at (5, 0), in the middle of a straight side.
  Profile2D plate(Contour2D::polygon({{0, 0}, {5, 0}, {10, 0}, {10, 4}, {6, 4}, {6, 10}, {0, 10}}));
  // The integer divisions lay six unit squares in two columns and three rows. For i = 5 the square
  // runs from (3, 5) to (4, 6).
  for (int i = 0; i < 6; ++i)
    plate.append(Contour2D::rectangle({1. + i % 2 * 2, 1. + i / 2 * 2}, {2. + i % 2 * 2, 2. + i / 2 * 2}));
  plate.append(Contour2D::circle({8, 2}, 1));
  Body body = Body::extrusion(plate, {0, 0, 1});
  // Tilts the body away from the axes, so its coordinates are no longer round numbers.
  body.transform(OdGeMatrix3d::rotation(1, {1, 2, 3}, {100, 0, 0}));
  body.setColor(0xFF123456);
  const OdDbDatabasePtr drawing = sampleDrawing();
  firstForWrite<OdDbPolyFaceMesh>(*drawing)->setBody(body);

  const OdDbDatabasePtr copy = read(write(*drawing));
  const OdGiShell shell = all<OdDbPolyFaceMesh>(*copy).at(0)->shell();
  BodyBuilder builder;
  // The body is rebuilt from the shell that was read, since only a Body can tell whether it is
  // closed.
  for (const OdGePoint3d& vertex : shell.vertices) builder.addVertex(vertex);
  double area = 0;
  // The list holds a count and then that many vertex indices for each face, so a step is the count
  // plus one.
  for (auto face = shell.faceList.begin(); face != shell.faceList.end(); face += *face + 1) {
    builder.addFace(std::span(face + 1, *face));
    // The index wraps around, so in a triangle corner(3) is corner(0) again.
    const auto corner = [&](int k) { return shell.vertices[face[1 + k % *face]]; };
    // Half the cross product of the diagonals is the area of a flat face with four corners, and
    // with the wrapped index also that of a triangle.
    area += (corner(2) - corner(0)).crossProduct(corner(3) - corner(1)).length() / 2;
  }
  EXPECT_TRUE(builder.build().isClosed());
  // Faces that overlapped, or covered a hole, would add to the area.
  for (Contour2D& contour : plate) area -= (contour = contour.faceted()).length();
  // The loop took off the side walls, each as long as its contour and 1 high, which leaves the top
  // and the bottom. It also replaced every contour by its facets, so plate.area() is the area of
  // the polygons and not of the true circle.
  EXPECT_NEAR(area, 2 * plate.area(), 1e-9);
  const int straightCorners = 7 + 6 * 4;
  // Each of the 31 straight corners has an upright edge and starts one edge at the top and one at
  // the bottom. The circle adds only its two rims, since the uprights between its facets are
  // hidden.
  const int realEdges = 3 * straightCorners + 2 * Deviation().facetsPerCircle;
  // Each edge is listed by both faces that meet in it, hence the factor of two.
  EXPECT_EQ(std::ranges::count(shell.edgeVisibility, OdGiEdgeVisibility::kVisible), 2 * realEdges);
  // The lowest byte of 0xFF123456 is red, so the bytes appear in reverse.
  EXPECT_EQ(shell.faceColors.back(), OdCmColor(0x56, 0x34, 0x12));
}

TEST_F(DxfWriting, PropertiesAndAttributesComeBack) {
  const OdDbDatabasePtr drawing = sampleDrawing();
  {
    const OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
    dashed->setName(u"dashed");
    dashed->setDashes({0.5, -0.25});
    // The block around these lines lets go of everything opened for writing before the drawing is
    // written.
    const auto line = firstForWrite<OdDbLine>(*drawing);
    line->setLinetype(drawing->getLinetypeTableId().openAs<OdDbLinetypeTable>(OdDb::kForWrite)->add(dashed));
    line->setColor(OdCmColor::fromIndex(OdCmColor::kCyan));
    line->setLineWeight(static_cast<OdDb::LineWeight>(49));

    const auto layer = line->layerId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite);
    layer->setColor({1, 2, 3});
    layer->setIsOff(true);
    layer->setTransparency(OdCmTransparency::fromAlpha(75));

    const OdDbAttributePtr flow = OdDbAttribute::createObject();
    flow->setTag(u"FLOW");
    flow->setTextString(u"120");
    firstForWrite<OdDbBlockReference>(*drawing)->appendAttribute(*flow);
  }
  const OdDbDatabasePtr copy = read(write(*drawing));
  const OdDbLinePtr line = all<OdDbLine>(*copy).at(0);
  EXPECT_EQ(line->linetypeId().openAs<OdDbLinetypeTableRecord>()->dashes(), (OdArray<double>{0.5, -0.25}));
  EXPECT_EQ(line->color().colorIndex(), OdCmColor::kCyan);
  // 49 is not one of the listed line weights and comes back as its neighbour, 50.
  EXPECT_EQ(line->lineWeight(), OdDb::kLineWeight050);
  const auto layer = line->layerId().openAs<OdDbLayerTableRecord>();
  EXPECT_EQ(layer->color(), OdCmColor(1, 2, 3));
  EXPECT_TRUE(layer->isOff());
  EXPECT_EQ(layer->transparency().alpha(), 75);
  EXPECT_EQ(all<OdDbBlockReference>(*copy).at(0)->attributes().at(0)->textString(), u"120");
}

TEST_F(DxfWriting, NamesThatTheFormatForbidsStayDistinct) {
  const OdDbDatabasePtr drawing = sampleDrawing();
  const auto entities = all<OdDbEntity>(*drawing);
  const OdString names[] = {u"a/b", u"a\nb", u"A_B"};
  for (int i = 0; i < 3; ++i) entities[i]->layerId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setName(names[i]);
  const OdDbDatabasePtr copy = read(write(*drawing));
  // The slash and the line break both become an underscore, and names are compared without regard
  // to case, so all three would be a_b. The name that was valid from the start keeps its form,
  // although it comes last, and the others are numbered.
  const OdString expected[] = {u"a_b_2", u"a_b_3", u"A_B"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(all<OdDbEntity>(*copy)[i]->layer(), expected[i]);
}

using SlowDxfWriting = DxfTest;

TEST_F(SlowDxfWriting, AMeshBeyondSixteenBitsIsSplit) {
  // Just above 32767, the largest signed 16-bit number, and a multiple of four, so the last face
  // ends at vertex 32999.
  constexpr int kVertices = 33'000;
  OdGiShell strip;
  for (int i = 0; i < kVertices; ++i) strip.vertices.emplace_back(i, i % 2, 0);
  // Even vertices lie at y = 0 and odd ones at y = 1, so this order goes around each face. No two
  // faces share a vertex.
  for (int i = 0; i < kVertices; i += 4) strip.addFace({i, i + 2, i + 3, i + 1});
  const OdDbDatabasePtr drawing = sampleDrawing();
  firstForWrite<OdDbPolyFaceMesh>(*drawing)->setShell(strip);

  const OdDbDatabasePtr copy = read(write(*drawing));
  std::size_t listSize = 0;
  for (const OdDbPolyFaceMeshPtr& mesh : all<OdDbPolyFaceMesh>(*copy)) {
    EXPECT_LE(mesh->shell().vertices.size(), 32767u);
    listSize += mesh->shell().faceList.size();
  }
  // Each of the 8250 faces takes five entries, a count and four indices, or 41250 in all. An equal
  // sum means that splitting neither lost nor repeated a face.
  EXPECT_EQ(listSize, strip.faceList.size());
}

TEST_F(DxfWriting, ANumberThatIsNotFiniteIsRefused) {
  const OdDbDatabasePtr drawing = sampleDrawing();
  firstForWrite<OdDbLine>(*drawing)->setEndPoint({NAN, 0, 0});
  EXPECT_EQ(errorOf([&] { write(*drawing); }), OdResult::kInvalidInput);
}

}  // namespace
