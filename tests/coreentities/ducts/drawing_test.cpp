/*
 * Tests how ducts and legends look when painted, recorded and exported to DXF. The fixture draws a
 * small network around one tee, and Plan paints a drawing and counts the lines that a straight
 * path crosses, so that outlines can be told from facets without comparing pictures. The same
 * counts are taken from the drawing itself and from its export after that has been saved and read
 * back. Pictures and a copy of the DXF file are also written out for a person to look at.
 */
#include <coreentities/legends/legend_entities.h>
#include <coreentities/modules/coreentities_module.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/entities/mesh.h>
#include <drawkit/entities/text.h>
#include <drawkit/graphics/recording.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <limits>

#include "tests/coreentities/support/duct_drawing.h"
#include "tests/support/paths.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace support;

class Plan : public Screen {
 public:
  explicit Plan(OdDbDatabase* database) : Screen(*database) { showPlan({3, 2, 0}, 10); }

  /// How many painted lines one crosses on the way between two points.
  int linesBetween(const OdGePoint3d& from, const OdGePoint3d& to) const {
    // Every call paints afresh, so a plan made before an edit still shows the state after it.
    const OdGiRasterImagePtr frame = paint();
    const OdGeLineSeg3d way(view().projection().toPixels(from), view().projection().toPixels(to));
    int lines = 0;
    bool wasInk = false;
    // Goes one pixel at a time and counts each change from background to ink, so a line several
    // pixels thick counts once. Ink under the very first pixel counts as a line too.
    for (double step = 0; step < way.length(); ++step) {
      const OdGePoint3d pixel = way.evalPoint(step / way.length());
      const bool isInk =
          frame->colorAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y)) != device().backgroundColor();
      if (isInk && !wasInk) ++lines;
      wasInk = isInk;
    }
    return lines;
  }
};

/// A round main with a tee, an elbow and a riser, and a rectangular branch.
class DuctPlan : public DuctDrawing {
 protected:
  OdDbObjectId inlet = addChain(roundSection(0.5), {{0, 0, 2}, {2, 0, 2}});
  OdDbObjectId riser = addChain(roundSection(0.5), {{2, 0, 2}, {6, 0, 2}, {6, 4, 2}, {6, 4, 5}});
  OdDbObjectId branch = addChain(rectangularSection(0.4, 0.2), {{2, 0, 2}, {2, 3, 2}, {0, 3, 2}});
  // Members are initialised in the order of their declaration, so the three chains have to stand
  // above the tee that joins them.
  OdDbObjectId tee = addJunction({2, 0, 2}, {inlet, riser, branch});

  static void expectOutlinesOnly(const Plan& plan) {
    // Each path across a duct meets its two walls and nothing else; painted facet edges would
    // raise the count.
    EXPECT_EQ(plan.linesBetween({4, -0.6, 2}, {4, 0.6, 2}), 2) << "straight";
    EXPECT_EQ(plan.linesBetween({5.45, 0.55, 2}, {6.5, -0.5, 2}), 2) << "across the elbow";
    EXPECT_EQ(plan.linesBetween({1.55, 2.55, 2}, {2.5, 3.5, 2}), 2) << "across the rectangular elbow";
    // This path runs along the main, inside its walls, so all it can meet are the joints on either
    // side of the tee.
    EXPECT_EQ(plan.linesBetween({1, -0.1, 2}, {3, -0.1, 2}), 2) << "the two joints of the tee";
  }
};

TEST_F(DuctPlan, ShowsOutlinesAndJointsButNoFacets) {
  const Plan plan(db);
  expectOutlinesOnly(plan);
  plan.savePicture("ducts_in_plan");
  plan.showShaded({-4, -6, 5});
  plan.savePicture("ducts_shaded");
}

TEST_F(DuctPlan, AFittingAndItsOtherChainsFollowAChainThatGrows) {
  const Plan plan(db);
  // The joint with the inlet lies outside this stretch as long as the branch is 0.4 wide.
  EXPECT_EQ(plan.linesBetween({1.7, 0, 2}, {1.3, 0, 2}), 0);
  writable<TestChain>(branch)->UpdateDimensions(1.0, 0.2);
  // The wider branch pushes the joint out into the stretch, although only the branch was edited:
  // the tee and the inlet had to be redrawn with it.
  EXPECT_EQ(plan.linesBetween({1.7, 0, 2}, {1.3, 0, 2}), 1);
  // No line is left behind at the joint's old place.
  EXPECT_EQ(plan.linesBetween({1.6, 0, 2}, {2.4, 0, 2}), 0);
}

TEST_F(DuctPlan, ASchematicChainIsOneLineWhosePointsRiseWithTheirLevels) {
  KySettings settings;
  settings.asSchematicDrawing = true;
  db->objectsSettings(OdDb::kForWrite)->setValues(settings);
  const auto viewport = writable<OdDbViewportTableRecord>(db->activeViewportId());
  const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(viewport, OdDb::kForWrite, true);
  extension->setViewType(ViewType::View3D);
  extension->setLevelsOffset(true, 10.0);

  // The viewport goes along because the levels offset belongs to it and not to the drawing.
  const OdGiRecording drawn = odgiRecord(*riser.openObject(), {.viewportId = viewport->id()});
  ASSERT_EQ(drawn.primitives.size(), 1u);
  EXPECT_EQ(drawn.primitives[0].look.lineWeight, settings.schematicPipeChainLineWeight);
  // The points at height 2 are on the lowest level and stay. The end of the riser at 5 is one
  // level up and rises by one offset, 5 + 10 = 15.
  EXPECT_THAT(
      drawn.all<drawkit::recorded::Polyline>().at(0).points,
      testing::ElementsAre(OdGePoint3d(2, 0, 2), OdGePoint3d(6, 0, 2), OdGePoint3d(6, 4, 2), OdGePoint3d(6, 4, 15)));
  // The solid body follows the same offset as the line when it is asked for with the viewport.
  EXPECT_NEAR(read<TestChain>(riser)->kyGetBodyWCS(viewport->objectId()).extents().maxPoint().z, 15.0, 1e-9);
}

TEST_F(DuctPlan, LooksTheSameInADxfFile) {
  // A layer of its own for the tee shows below whether layers survive the export.
  writable<OdDbEntity>(tee)->setLayer(db->kyAddLayer(u"Fittings", makeColor(200, 100, 0)));
  const OdDbDatabasePtr target = services.createDatabase();
  KyObjectIdMap ids;
  const auto exportTo = [&](const OdDbObjectId& id, double bottom, double top) {
    return coreentitiesModule::Instance()->kyExportEntityToDxf(read<OdDbEntity>(id), target, ids, bottom, top);
  };
  // The inlet lies at height 2 with a radius of 0.25, wholly below the range from 3 to 6.
  EXPECT_EQ(exportTo(inlet, 3.0, 6.0), KyDxfExportResult::ClippedAway);
  EXPECT_EQ(exportTo(append(make<TestLeaf>()), 0.0, 3.0), KyDxfExportResult::NotHandled);
  // The tee comes last, so its mesh is the last in the file. The riser climbs to 5, past the top
  // of 3, and still counts as exported.
  for (const OdDbObjectId& id : {inlet, riser, branch, tee}) {
    EXPECT_EQ(exportTo(id, std::numeric_limits<double>::lowest(), 3.0), KyDxfExportResult::Done);
  }

  const TempDir folder;
  saveDrawing(*target, folder.wide("plan.dxf"), OdDb::kDxf);
  const OdDbDatabasePtr exported = services.readFile(folder.wide("plan.dxf"));
  const OdDbObjectIdArray meshes = read<OdDbBlockTableRecord>(exported->getModelSpaceId())->ids();
  // One mesh for each of the four ducts; the two exports refused above added nothing.
  ASSERT_EQ(meshes.size(), 4u);
  EXPECT_EQ(read<OdDbPolyFaceMesh>(meshes.back())->layer(), u"Fittings");
  const Plan fromFile(exported);
  // The file must give the same line counts as the drawing it came from, so the export may not
  // bring facet edges into view.
  expectOutlinesOnly(fromFile);
  // Keeps a copy beside the pictures, as the folder it was saved in is a temporary one.
  std::filesystem::copy_file(folder / "plan.dxf", picturePath("ducts").replace_extension(".dxf"),
                             std::filesystem::copy_options::overwrite_existing);
  fromFile.savePicture("ducts_in_plan_from_dxf");
  fromFile.showShaded({-4, -6, 5});
  fromFile.savePicture("ducts_shaded_from_dxf");
}

TEST_F(DuctPlan, ALegendIsExportedAsPlainTextsAndLines) {
  const auto table = make<KyBaseTableLegendEntity>();
  table->setOwnedLevelId(upper);
  table->setTableData({u"Ducts", {u"Size"}, {{u"500"}}}, true);
  append(table);

  const OdDbDatabasePtr target = services.createDatabase();
  KyObjectIdMap ids;
  const coreentitiesModule& exporter = *coreentitiesModule::Instance();
  // The legend belongs to the upper level, so the lower range leaves it out and the next one takes
  // it.
  EXPECT_EQ(exporter.kyExportEntityToDxf(table, target, ids, -0.01, 2.99), KyDxfExportResult::ClippedAway);
  EXPECT_EQ(exporter.kyExportEntityToDxf(table, target, ids, 2.99, 5.99), KyDxfExportResult::Done);

  const TempDir folder;
  saveDrawing(*target, folder.wide("legend.dxf"), OdDb::kDxf);
  const OdDbDatabasePtr exported = services.readFile(folder.wide("legend.dxf"));
  std::vector<OdString> texts;
  for (const OdDbObjectId& id : read<OdDbBlockTableRecord>(exported->getModelSpaceId())->ids()) {
    // openAs() gives null for an entity of another class, which skips the lines of the table.
    if (const auto text = id.openAs<OdDbText>()) texts.push_back(text->textString());
  }
  // The title, the column heading and the cell each become a text of their own, in no set order.
  EXPECT_THAT(texts, testing::UnorderedElementsAre(u"Ducts", u"Size", u"500"));
}

}  // namespace
