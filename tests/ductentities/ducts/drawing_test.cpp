#include <coreentities/database/settings_object.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <gmock/gmock.h>

#include "tests/ductentities/support/hvacr_drawing.h"
#include "tests/support/screen.h"

namespace {

using namespace support;
using Diffuser = KyHVACRSysAirDuctChainDiffuserEntity;

/// How many painted lines one crosses on the way between two points.
int linesBetween(const Screen& screen, const OdGePoint3d& from, const OdGePoint3d& to) {
  const OdGiRasterImagePtr frame = screen.paint();
  const OdGeLineSeg3d way(screen.view().projection().toPixels(from), screen.view().projection().toPixels(to));
  int lines = 0;
  bool wasInk = false;
  for (double step = 0; step < way.length(); ++step) {
    const OdGePoint3d pixel = way.evalPoint(step / way.length());
    const bool isInk =
        frame->colorAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y)) != screen.device().backgroundColor();
    if (isInk && !wasInk) ++lines;
    wasInk = isInk;
  }
  return lines;
}

/// A rectangular duct with a bend, a round one, and a diffuser with two grids on the first.
class HvacrDuctsOnScreen : public HvacrDrawing {
 protected:
  HvacrDuctsOnScreen() {
    const auto diffuser = make<Diffuser>();
    diffuser->setHostPipeChain(main, 0);
    diffuser->setHostPipeDimensions(PipeSectionShape::Rectangular, 0.6, 0.3);
    diffuser->setPositionOnPipeChainAxis({2, 0, 2});
    diffuser->setPlacement({{2, 0, 2}, Diffuser::DEFAULT_AXIS, Diffuser::DEFAULT_REF_DIRECTION});
    const KyRecordPtr<KyHVACRSysAirDuctChainDiffuserEntityDataList> record(
        static_cast<KyHVACRSysAirDuctChainDiffuserEntityDataList*>(diffuser->kyGetItemData()));
    for (auto& slot : record->data.slots) {
      slot.isEnabled = true;
      slot.shape = Diffuser::DEFAULT_SHAPE;
      slot.firstDimension = 0.5;
      slot.secondDimension = 0.25;
      slot.depth = 0.05;
    }
    record->data.slots[0].position = DiffuserGridPosition::Top;
    record->data.slots[1].position = DiffuserGridPosition::Left;
    diffuser->kySetItemData(record.get());
    grids = append(diffuser);
  }

  OdDbObjectId main = addDuct(rectangularSection(0.6, 0.3), {{0, 0, 2}, {4, 0, 2}, {4, 3, 2}});
  OdDbObjectId round = addDuct(roundSection(0.25), {{5, 0, 2}, {7, 0, 2}, {7, 0, 4}});
  OdDbObjectId grids;
};

TEST_F(HvacrDuctsOnScreen, SolidDuctsAndGridsShowTheirBodies) {
  const Screen screen(*db);
  screen.showShaded({-3, -5, 4});
  screen.savePicture("hvacr_ducts_shaded");
  screen.showPlan({3.5, 1.5, 0}, 9);
  screen.savePicture("hvacr_ducts_in_plan");
  // A grid, not the sphere that stands in for a body that failed: it is as long as its frame.
  const OdGeExtents3d body = read<Diffuser>(grids)->kyGetBodyWCS().extents();
  EXPECT_NEAR(body.maxPoint().x - body.minPoint().x, 0.5, 1e-9);
  // Along the duct across the top grid: its frame, its opening and the two sides of each of its five bars, the first
  // of which lies on the opening's edge.
  EXPECT_EQ(linesBetween(screen, {1.6, 0, 2.2}, {2.4, 0, 2.2}), 13);
}

TEST_F(HvacrDuctsOnScreen, ASelectedDiffuserNumbersItsGridsAndShowsWhereItSearches) {
  const Screen screen(*db);
  screen.showShaded({-3, -5, 4});
  const OdGiRasterImagePtr plain = screen.paint();
  const auto changedPixels = [&](const OdGiRasterImagePtr& marked) {
    int changed = 0;
    for (int y = 0; y < 800; y += 2) {
      for (int x = 0; x < 1280; x += 2) changed += plain->colorAt(x, y) != marked->colorAt(x, y) ? 1 : 0;
    }
    return changed;
  };
  KyBaseEntity::kyHighlight(grids, true);
  screen.savePicture("hvacr_ducts_selected");
  const int numbered = changedPixels(screen.paint());
  EXPECT_GT(numbered, 100);
  {
    // Not filed, so the view learns of it only from a redraw.
    const auto diffuser = writable<Diffuser>(grids);
    diffuser->setShowSearchExtents(true);
    diffuser->recordGraphicsModified();
  }
  screen.savePicture("hvacr_ducts_searching");
  EXPECT_GT(changedPixels(screen.paint()), numbered + 1000) << "a sphere about each outlet";
}

TEST_F(HvacrDuctsOnScreen, SchematicGridsAreSymbolsBesideTheDuct) {
  KySettings settings;
  settings.asSchematicDrawing = true;
  db->objectsSettings(OdDb::kForWrite)->setValues(settings);
  const Screen screen(*db);
  screen.showPlan({3.5, 1.5, 0}, 9);
  screen.savePicture("hvacr_ducts_schematic");
  // Across the top grid's symbol: its square, the two lines of its grid mark and the duct's line.
  EXPECT_GE(linesBetween(screen, {1.5, 0.03, 2}, {2.5, 0.03, 2}), 4);
  EXPECT_EQ(linesBetween(screen, {1.5, -0.08, 2}, {2.5, -0.08, 2}), 4);
}

}  // namespace
