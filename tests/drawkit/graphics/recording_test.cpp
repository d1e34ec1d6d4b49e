/*
 * Records what a drawable draws as a list of primitives and checks their coordinates, colours and
 * normals without painting a pixel. The tests pass a script or a database entity to record, which
 * runs it with the screen's context, and then read the primitives by type or in drawing order. The
 * last test checks that bad input ends in an error instead of a recording.
 */
#include <drawkit/geometry/angle.h>
#include <drawkit/graphics/recording.h>

#include "tests/drawkit/graphics/scene.h"

namespace {

using namespace drawkit::recorded;

class Recording : public Scene {
 protected:
  OdGiRecording record(const OdGiDrawable& drawable) { return odgiRecord(drawable, {.context = screen.context()}); }
  // The temporary drawable lives until the call has returned, and the recording is handed back by
  // value.
  OdGiRecording record(DrawScript script) { return record(ScriptedDrawable(std::move(script))); }
};

TEST_F(Recording, ShapesComeOutInWorldCoordinates) {
  const OdGiRecording drawn = record([](OdGiViewportDraw& draw) {
    // The transform pushed last applies first: points are scaled by 2 and then moved by 10, so (1,
    // 1) becomes (2, 2) and then (12, 2). The arc takes just a direction from its start vector,
    // whose length of 3 differs from the radius of 1.5. Eye coordinates skip both transforms.
    const OdGiTransformScope moved(draw.geometry(), OdGeMatrix3d::translation({10, 0, 0}));
    const OdGiTransformScope scaled(draw.geometry(), OdGeMatrix3d::scaling(2.0));
    draw.geometry().line({0, 0, 0}, {1, 1, 0});
    draw.geometry().circularArc({1, 0, 0}, 1.5, OdGeVector3d::kZAxis, {0, 3, 0}, kHalfPi);
    draw.geometry().text({0, 1, 0}, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, u"Ø 200", {0.25});
    draw.geometry().polylineEye({{1, 2, 0}, {3, 4, 0}});
  });
  ASSERT_EQ(drawn.primitives.size(), 4u);
  EXPECT_TRUE(isNear(drawn.all<Polyline>()[0].points[1], {12, 2, 0}));
  EXPECT_TRUE(isNear(drawn.all<Polyline>()[1].points[1], {3, 4, 0}));
  EXPECT_TRUE(isNear(drawn.all<Arc>()[0].pointAt(0), {12, 3, 0}));
  EXPECT_TRUE(isNear(drawn.all<Arc>()[0].pointAt(kHalfPi), {9, 0, 0}));
  EXPECT_EQ(drawn.all<Text>()[0].text, u"Ø 200");
  EXPECT_DOUBLE_EQ(drawn.all<Text>()[0].height(), 0.5);
}

TEST_F(Recording, BlocksResolveColoursAndLayers) {
  const auto layer = addRecord<OdDbLayerTableRecord>(database->getLayerTableId(), u"Ducts");
  layer->setColor(OdCmColor::fromRgb(kBlue));
  const OdDbObjectId block = addBlock(u"Symbol");
  addTo(block, lineScript({}, {1, 0, 0}));
  edit(addTo(block, lineScript({}, {2, 0, 0})))->setColor(OdCmColor::byBlock());
  edit(addTo(block, lineScript({}, {3, 0, 0})))->setColor(OdCmColor::fromRgb(kGreen));
  edit(addTo(block, lineScript({}, {4, 0, 0})))->setVisibility(OdDb::kInvisible);
  const OdDbEntityPtr reference = edit(add(insertion(block, {})));
  reference->setLayer(layer->objectId());
  reference->setColor(OdCmColor::fromRgb(kRed));

  // The untouched line gets blue from the layer of the reference, the one coloured by block gets
  // the reference's own red, green stays as set, and the invisible line leaves no primitive.
  std::vector<OdRgb> colors;
  for (const Primitive& primitive : record(*reference).primitives) colors.push_back(primitive.look.color.rgb());
  EXPECT_THAT(colors, testing::ElementsAre(kBlue, kRed, kGreen));

  layer->setIsFrozen(true);
  EXPECT_TRUE(record(*reference).primitives.empty());
}

TEST_F(Recording, ANestedDrawableLeavesNoTraceOnItsParent) {
  // It changes the colour, leaves a transform pushed and draws itself again. The inner call must
  // be dropped, or the recursion would not end; with the transform left in place, the parent's
  // line would reach x = 6 and not 1.
  const ScriptedDrawable careless([&](OdGiViewportDraw& draw) {
    draw.traits().setColorIndex(1);
    draw.geometry().pushTransform(OdGeMatrix3d::translation({5, 0, 0}));
    draw.geometry().draw(&careless);
  });
  const OdGiRecording drawn = record([&](OdGiViewportDraw& draw) {
    draw.geometry().draw(&careless);
    draw.geometry().line({}, {1, 0, 0});
  });
  EXPECT_EQ(careless.timesDrawn(), 1);
  EXPECT_TRUE(drawn.primitives.at(0).traits.trueColor().isByLayer());
  EXPECT_TRUE(isNear(drawn.bounds.maxPoint(), {1, 0, 0}));
}

TEST_F(Recording, AMirroredSolidStillTurnsOutwards) {
  const OdGiRecording drawn = record([](OdGiViewportDraw& draw) {
    const OdGiTransformScope mirrored(draw.geometry(), OdGeMatrix3d::scaling(OdGeScale3d(-1, 1, 1)));
    draw.geometry().shell(boxBody({-1, -1, -1}, {1, 1, 1}).toShell());
  });
  const Mesh box = drawn.all<Mesh>().at(0);
  EXPECT_TRUE(box.solid);
  EXPECT_EQ(box.edges.size(), 12u);
  for (const Mesh::Face& face : box.faces) {
    // Each face lies one unit from the origin, so an outward normal gives 1 with any vertex of
    // that face, and one turned inwards by the mirroring would give -1.
    EXPECT_NEAR(face.normal.dotProduct(box.vertices[box.faceList[face.listBegin + 1]].asVector()), 1.0, 1e-12);
  }
}

TEST_F(Recording, MalformedShellsAreRefused) {
  // With vertices 0 to 2, the lists hold an index past the end, a negative index, a count larger
  // than what follows, a negative count at the start, and a loop without vertices.
  for (const std::vector<std::int32_t>& faceList :
       {std::vector{3, 0, 1, 3}, {3, 0, 1, -1}, {4, 0, 1, 2}, {-3, 0, 1, 2}, {0}}) {
    OdGiShell shell;
    shell.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    shell.faceList = faceList;
    EXPECT_EQ(errorOf([&] { record([&](OdGiViewportDraw& draw) { draw.geometry().shell(shell); }); }),
              OdResult::kInvalidInput);
  }
}

}  // namespace
