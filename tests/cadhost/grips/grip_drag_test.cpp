/*
 * Drives grip editing through simulated mouse and key input and checks what it does to the
 * drawing, the grips and the undo history. A test selects entities, which fills the grip manager's
 * map, and then clicks on a grip to drag it. The input that ends a drag is queued in `answers`
 * before that click, because the assertions right after the click already expect the drag to be
 * over. Results are read back from the database, from the grip map with its statuses, and from the
 * manager's list of running drags.
 */
#include <base/text.h>
#include <cadhost/api/views.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/grip_manager.h>
#include <cadhost/views/view.h>
#include <coreentities/database/database.h>
#include <coreentities/sections/section_entity.h>
#include <desktop/desktop.h>
#include <drawkit/database/block_table.h>
#include <drawkit/editor/selection_set.h>
#include <drawkit/entities/lines.h>
#include <drawkit/graphics/layout_helper.h>
#include <drawkit/graphics/view.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/support/geometry.h"
#include "tests/support/shown_drawing_test.h"

namespace {

// A drawing in windows whose level view shows a pixel as a centimetre around the origin, with a line from (0,0) to
// (3,0) on the level.
class GripDrag : public support::ShownDrawingTest {
 protected:
  // `z` has to be set first, since the view and every point in the tests take their height from
  // it. With the field set to the window size divided by 100, a distance of 3 units covers 300
  // pixels.
  GripDrag() {
    z = levelView()->UcsPlane().origin().z;
    levelView()->gsView()->setView({0, 0, z + 10}, {0, 0, z}, OdGeVector3d::kYAxis, windows->width() / 100.0,
                                   windows->height() / 100.0);
    lineId = addLine({0, 0, z}, {3, 0, z});
  }

  KyGripManager& grips() const { return document().CommandController().editorObject().gripManager(); }

  // Returns the id of the new entity, which stays usable after the pointer to the line is gone.
  // Model space is open for writing only within the return statement.
  OdDbObjectId addLine(const OdGePoint3d& start, const OdGePoint3d& end) const {
    auto line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    return database().getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(line);
  }
  // Opens the line anew on each call, so an expectation reads its state after the drag and not an
  // older copy.
  OdDbLinePtr line() const { return lineId.openAs<OdDbLine>(); }

  void moveTo(const OdGePoint3d& point) const { support::moveMouseTo(*windows, levelView(), point); }
  void clickAt(const OdGePoint3d& point) const { support::clickAt(*windows, levelView(), point); }
  // Counts over all selected entities; a plain line contributes three, its two ends and its
  // middle.
  std::size_t gripCount() const {
    std::size_t count = 0;
    for (const auto& [id, entry] : grips().gripMap()) count += entry.grips.size();
    return count;
  }
  // Also true when there are no grips at all, so only gripCount tells "all warm" from "none
  // shown".
  bool allWarm() const {
    for (const auto& [id, entry] : grips().gripMap())
      for (const OdExGripDataPtr& grip : entry.grips)
        if (grip->status() != OdDbGripData::kWarmGrip) return false;
    return true;
  }
  // The flag is asked for by the level view's device, so it says nothing about other views.
  bool drawsDragging() const { return KyGripManager::isDrawDragging(levelView()->device()); }

  double z = 0.0;
  OdDbObjectId lineId;
};

TEST_F(GripDrag, ASelectedEntityShowsItsGripsAndLosesThemWithTheSelection) {
  document().SelectEntities({lineId});
  EXPECT_EQ(gripCount(), 3u);
  EXPECT_TRUE(allWarm());
  document().ClearSelection(true);
  EXPECT_EQ(gripCount(), 0u);
}

TEST_F(GripDrag, DraggingAGripMovesItInOneUndoStep) {
  document().SelectEntities({lineId});
  // Taken after the selection, so that the comparison at the end concerns the drag alone.
  const bool hadUndo = database().hasUndo();
  // Runs while the drag started by the click below is waiting for its second point; queued after
  // that click it would come too late.
  answers->then([&] {
    moveTo({3, 2, z});
    clickAt({3, 2, z});
  });
  clickAt({3, 0, z});

  // The drag goes from (3,0) to (3,2), so only the end grip's own point may change and the start
  // stays put.
  EXPECT_TRUE(isNear(line()->endPoint(), OdGePoint3d(3, 2, z), 1e-9));
  EXPECT_TRUE(isNear(line()->startPoint(), OdGePoint3d(0, 0, z), 1e-9));
  // The grips are fetched again at their new places, warm, and the drag has left nothing behind.
  EXPECT_EQ(gripCount(), 3u);
  EXPECT_TRUE(allWarm());
  EXPECT_TRUE(grips().drags().empty());
  EXPECT_FALSE(drawsDragging());
  bool atEnd = false;
  // Goes by position and not by index, so the order in which the grips are rebuilt does not
  // matter.
  for (const OdExGripDataPtr& grip : grips().entryOf(lineId).grips) atEnd = atEnd || grip->point().isEqualTo({3, 2, z});
  EXPECT_TRUE(atEnd);

  ASSERT_TRUE(database().hasUndo());
  database().undo();
  EXPECT_TRUE(isNear(line()->endPoint(), OdGePoint3d(3, 0, z), 1e-9)) << "one undo step takes the whole drag back";
  // If the drag had recorded a second step, one undo would leave something to undo here although
  // there was nothing before.
  EXPECT_EQ(database().hasUndo(), hadUndo);
}

TEST_F(GripDrag, TheMiddleGripMovesTheWholeEntity) {
  document().SelectEntities({lineId});
  answers->then([&] {
    moveTo({1.5, 1, z});
    clickAt({1.5, 1, z});
  });
  // The middle of (0,0) to (3,0) is at 1.5. Dragging it by (0,1) adds that offset to both ends,
  // which gives (0,1) and (3,1).
  clickAt({1.5, 0, z});
  EXPECT_TRUE(isNear(line()->startPoint(), OdGePoint3d(0, 1, z), 1e-9));
  EXPECT_TRUE(isNear(line()->endPoint(), OdGePoint3d(3, 1, z), 1e-9));
}

TEST_F(GripDrag, EscLeavesNoTrace) {
  document().SelectEntities({lineId});
  const bool hadUndo = database().hasUndo();
  answers->then([&] {
    moveTo({3, 2, z});
    // The mouse has already moved to (3,2) when Esc comes, so the drag has a pending offset that
    // must not reach the line.
    windows->keyDown(levelView(), VK_ESCAPE);
  });
  clickAt({3, 0, z});

  EXPECT_TRUE(isNear(line()->endPoint(), OdGePoint3d(3, 0, z), 1e-9));
  // A cancelled drag must not leave an empty undo step either.
  EXPECT_EQ(database().hasUndo(), hadUndo);
  EXPECT_TRUE(allWarm());
  EXPECT_TRUE(grips().drags().empty());
  EXPECT_FALSE(drawsDragging());
  // And the next drag starts afresh.
  answers->then([&] {
    moveTo({3, 1, z});
    clickAt({3, 1, z});
  });
  clickAt({3, 0, z});
  EXPECT_TRUE(isNear(line()->endPoint(), OdGePoint3d(3, 1, z), 1e-9));
}

TEST_F(GripDrag, AnErrorDuringTheDragLeavesNothingForTheNextOne) {
  document().SelectEntities({lineId});
  answers->then([&] {
    moveTo({3, 2, z});
    // Thrown from inside the drag's wait for input, so the drag is left by unwinding and not by
    // its normal end. The list of drags, the drawing flag and the grip statuses must be restored
    // on that path too.
    throw OdError(OdResult::kOutOfMemory);
  });
  try {
    clickAt({3, 0, z});
  } catch (const OdError&) {
    // Whether the view passes it on is the view's business.
  }
  EXPECT_TRUE(isNear(line()->endPoint(), OdGePoint3d(3, 0, z), 1e-9));
  EXPECT_TRUE(grips().drags().empty());
  EXPECT_FALSE(drawsDragging());
  EXPECT_TRUE(allWarm());

  // A second, ordinary drag shows that no state of the failed one is used again: the end lands at
  // y = 1, not at the abandoned 2.
  answers->then([&] {
    moveTo({3, 1, z});
    clickAt({3, 1, z});
  });
  clickAt({3, 0, z});
  EXPECT_TRUE(isNear(line()->endPoint(), OdGePoint3d(3, 1, z), 1e-9));
}

TEST_F(GripDrag, ATypedDistanceGoesAlongTheDrag) {
  document().SelectEntities({lineId});
  // The mouse gives only the direction and the typed number the length: from x = 3 towards 3.3, a
  // distance of 1 ends at 4, not at 3.3 or 4.3.
  answers->then([&] { moveTo({3.3, 0, z}); }).type(u"1");
  clickAt({3, 0, z});
  EXPECT_TRUE(isNear(line()->endPoint(), OdGePoint3d(4, 0, z), 1e-9));

  // The grip now sits at x = 4, where the first drag left it. The direction is +X again, so -2
  // leads to 4 - 2 = 2.
  answers->then([&] { moveTo({4.3, 0, z}); }).type(u"-2");
  clickAt({4, 0, z});
  EXPECT_TRUE(isNear(line()->endPoint(), OdGePoint3d(2, 0, z), 1e-9)) << "a negative distance goes the other way";
}

TEST_F(GripDrag, AGripIsHitWithinItsSizeInPixels) {
  document().SelectEntities({lineId});
  // Six pixels away is no hit with the default grip size of 5.
  const OdGsDCPoint end = support::pixelOf(*levelView(), {3, 0, z});
  // Five pixels off on both axes is about 7.1 pixels along the diagonal and still a hit, so the
  // limit holds for each axis separately and the hit area is a square.
  EXPECT_EQ(grips().gripsAtPixel(end.x + 5, end.y - 5).size(), 1u);
  EXPECT_TRUE(grips().gripsAtPixel(end.x + 6, end.y).empty());
  EXPECT_TRUE(grips().gripsAtPixel(end.x, end.y + 6).empty());
}

// After a zoom to extents the field has the drawing's shape, here taller than the window's: the window shows more left
// and right of it, and a pixel must be measured by what it shows.
TEST_F(GripDrag, AfterAZoomToExtentsAPixelMeasuresWhatItShowsAndGripsAreHitAsBefore) {
  // Together with the line on the X axis this makes the extents 3 wide and 6 high, a shape of 0.5.
  addLine({0, -3, z}, {0, 3, z});
  windows->doubleClick(levelView(), MouseButtons::Middle, 400, 250);
  const OdGsCamera zoomed = levelView()->gsView()->camera();
  // Makes sure the case is really set up: were the field as wide as the window in proportion, a
  // wrong pixel measure would go unnoticed.
  ASSERT_LT(zoomed.fieldWidth / zoomed.fieldHeight, 0.5 * windows->width() / windows->height());
  document().SelectEntities({lineId});
  // The world distance between two neighbouring pixels is the reference, independent of the
  // camera's field. The tolerance is relative, as the pixel's size depends on the zoom.
  const double pixel = levelView()->ToEyeToWorld(401, 250).distanceTo(levelView()->ToEyeToWorld(400, 250));
  EXPECT_NEAR(grips().viewUnitSize(), pixel, 1e-9 * pixel);
  // The end's pixel need not be whole here: the nearest whole pixels within five and six pixels of it.
  const OdGePoint3d end = levelView()->gsView()->worldToDeviceMatrix() * OdGePoint3d(3, 0, z);
  const int y = static_cast<int>(std::lround(end.y));
  // Rounding goes towards the grip for the hit and away from it for the miss. With end.x = 700.4
  // the pixels are 705, 4.6 away, and 707, 6.6 away.
  EXPECT_EQ(grips().gripsAtPixel(static_cast<int>(std::floor(end.x + 5.0)), y).size(), 1u);
  EXPECT_TRUE(grips().gripsAtPixel(static_cast<int>(std::ceil(end.x + 6.0)), y).empty());
}

TEST_F(GripDrag, HoverAndShiftClicksChangeOnlyTheStatus) {
  document().SelectEntities({lineId});
  // Index 2 is the grip at the line's end point. Holding on to the object shows that hovering and
  // clicking change this same grip and do not replace it.
  const OdExGripDataPtr end = grips().entryOf(lineId).grips[2];
  moveTo({3, 0, z});
  EXPECT_EQ(end->status(), OdDbGripData::kHoverGrip);
  moveTo({2, 1, z});
  EXPECT_EQ(end->status(), OdDbGripData::kWarmGrip);

  windows->holdKey(VK_SHIFT, true);
  clickAt({3, 0, z});
  EXPECT_EQ(end->status(), OdDbGripData::kHotGrip) << "Shift makes it hot, without a drag";
  clickAt({3, 0, z});
  EXPECT_EQ(end->status(), OdDbGripData::kWarmGrip) << "and a second Shift click warm again";
  // The key stays down until it is released here.
  windows->holdKey(VK_SHIFT, false);
  EXPECT_TRUE(isNear(line()->endPoint(), OdGePoint3d(3, 0, z), 1e-9));
  // The Shift clicks must act on the grip only and not take the line out of the selection.
  EXPECT_EQ(document().CommandController().GetWorkingSelectionSet()->numEntities(), 1u);
}

// What the menu of a grip was told.
int menuOffers = 0;
int menuChoices = 0;
// Starts at a value other than 0, so that the 0 expected below can only come from the callback.
unsigned lastChoice = 99;
// Only its address is used, as a menu handle that is not null.
int fakeMenu = 0;

TEST_F(GripDrag, AGripThatMapsHotToRightClickShowsItsMenuInsteadOfADrag) {
  menuOffers = menuChoices = 0;
  const OdDbGripDataPtr data = std::make_shared<OdDbGripData>();
  data->rightClick = [](OdArray<OdDbGripData*>& grips, const OdDbObjectIdArray& entities, OdString&, void*& menu,
                        OdDbGripData::MenuCallback& callback) {
    ++menuOffers;
    EXPECT_EQ(grips.size(), 1u);
    EXPECT_EQ(entities.size(), 1u);
    menu = &fakeMenu;
    callback = [](unsigned item) {
      ++menuChoices;
      lastChoice = item;
    };
    return OdResult::kOk;
  };
  const OdExGripDataPtr grip =
      OdExGripData::createObject(OdDbFullSubentPath(OdDbObjectIdArray{lineId}), data, {3, 0, z}, &grips());
  // The hot status is what a click would have given the grip; showing the menu must set it back to
  // warm.
  grip->setStatus(OdDbGripData::kHotGrip);

  EXPECT_FALSE(grips().showContextMenu({grip}, 10, 10)) << "without the flag the grip is dragged";
  EXPECT_EQ(menuOffers, 0);
  data->flags |= OdDbGripData::kMapHotToRightClick;
  EXPECT_TRUE(grips().showContextMenu({grip}, 10, 10));
  EXPECT_EQ(menuOffers, 1);
  // The callback is called even when the menu closes without a choice, and then receives 0.
  EXPECT_EQ(menuChoices, 1);
  EXPECT_EQ(lastChoice, 0u) << "nothing was chosen";
  EXPECT_EQ(grip->status(), OdDbGripData::kWarmGrip);
}

TEST_F(GripDrag, TooLargeASelectionShowsNoGrips) {
  OdDbObjectIdArray ids{lineId};
  // With the fixture's line this makes 101 entities, one more than the largest selection that
  // still shows grips.
  for (int i = 0; i < 100; ++i) ids.push_back(addLine({0, 0.1 * (i + 1), z}, {1, 0.1 * (i + 1), z}));
  document().SelectEntities(ids);
  EXPECT_TRUE(grips().isDisabled());
  EXPECT_EQ(gripCount(), 0u);

  document().ClearSelection(true);
  // Leaves exactly 100 entities with three grips each, hence 300 below.
  ids.pop_back();
  document().SelectEntities(ids);
  EXPECT_FALSE(grips().isDisabled());
  EXPECT_EQ(gripCount(), 300u);
}

TEST_F(GripDrag, CoincidentGripsOfTwoEntitiesShowOnce) {
  // Starts where the first line ends, so both have a grip at (3,0). Both of these count as shared,
  // but only one is hidden, which leaves one visible at that spot.
  const OdDbObjectId other = addLine({3, 0, z}, {3, 4, z});
  document().SelectEntities({lineId, other});
  int shared = 0, invisible = 0;
  for (const auto& [id, entry] : grips().gripMap()) {
    for (const OdExGripDataPtr& grip : entry.grips) {
      shared += grip->isShared();
      invisible += grip->isInvisible();
    }
  }
  EXPECT_EQ(shared, 2);
  EXPECT_EQ(invisible, 1);
}

TEST_F(GripDrag, AnEntityChangedWhileSelectedGetsFreshGrips) {
  document().SelectEntities({lineId});
  // The pointer opened for writing lasts only for this statement, so the change is complete before
  // the grips are read.
  lineId.openAs<OdDbLine>(OdDb::kForWrite)->setEndPoint({5, 0, z});
  bool moved = false;
  for (const OdExGripDataPtr& grip : grips().entryOf(lineId).grips) moved = moved || grip->point().isEqualTo({5, 0, z});
  EXPECT_TRUE(moved);
  lineId.openObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(gripCount(), 0u) << "erased, it shows no grips";
}

TEST_F(GripDrag, ASectionShowsItsGripsInLevelViewsOnlyAndStretchesByThem) {
  const KyBaseSectionEntityPtr created = KyBaseSectionEntity::createObject();
  created->setSectionLineLocation(OdGeLineSeg3d(OdGePoint3d(0, 0, z), OdGePoint3d(2, 0, z)));
  created->setEnableClipping(false);
  const OdDbObjectId sectionId =
      database().getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(created);
  document().SelectEntities({sectionId});
  // Its ends, its middle and the arrow that turns it, from the base module.
  ASSERT_EQ(grips().entryOf(sectionId).grips.size(), 4u);

  answers->then([&] {
    moveTo({2, 1, z});
    clickAt({2, 1, z});
  });
  clickAt({2, 0, z});
  const auto section = sectionId.openAs<KyBaseSectionEntity>();
  EXPECT_TRUE(isNear(section->sectionLineLocation().endPoint(), OdGePoint3d(2, 1, z), 1e-9));
  EXPECT_TRUE(isNear(section->sectionLineLocation().startPoint(), OdGePoint3d(0, 0, z), 1e-9));

  // The rebuilt grips are in the level view and not in the 3D view; erasing tells.
  const OdExGripDataPtr grip = grips().entryOf(sectionId).grips.front();
  // The result of erase says whether the grip was drawn in that view.
  EXPECT_FALSE(windows->view(ViewType::View3D)->gsView()->erase(grip.get()));
  EXPECT_TRUE(levelView()->gsView()->erase(grip.get()));
}

}  // namespace
