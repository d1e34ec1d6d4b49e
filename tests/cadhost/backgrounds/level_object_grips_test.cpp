/*
 * Checks the grips of level backgrounds: a clipped block reference and a raster picture. Each has
 * four edge grips that stretch the clip and two grips that move the whole background. The fixtures
 * collect the grips once and reuse their app data for drag after drag, so a move has to start from
 * the entity's present clip and not from the point stored in a grip. Grips are handled in the
 * order given, and one that does not belong ends the drag without taking back the earlier ones.
 * The last test goes through the base module instead of calling the manager directly.
 */
#include <cadhost/backgrounds/level_objects_manager.h>
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/document/document.h>
#include <cadhost/views/grip_app_data.h>
#include <coreentities/backgrounds/block_ref_entity.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <drawkit/database/block_table.h>
#include <drawkit/entities/raster_image.h>

#include <cmath>

#include "tests/support/drawing_test.h"

namespace {

using testing::ElementsAre;

// A clip 10 m along x (edges 0 and 2) and 4 m across, not in a drawing.
class BackgroundGrips : public support::DrawingTest {
 protected:
  BackgroundGrips() {
    // Edge i runs from corner i to the next one, so edge 0 lies on y 0 and edge 2 opposite it on y
    // 4.
    reference->setClipBound({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}});
    manager.getGripPoints(reference.get(), grips);
  }

  // The app data of the grips of these indices, as the grip machinery hands them back.
  OdDbVoidPtrArray dragged(std::initializer_list<std::size_t> which) {
    // The pointers come from the fixture's own grips, which stay as they were collected even after
    // the clip has changed.
    OdDbVoidPtrArray data;
    for (std::size_t i : which) data.push_back(KyGripAppData::of(grips.at(i).get()));
    return data;
  }

  OdResult drag(std::initializer_list<std::size_t> which, const OdGeVector3d& offset) {
    return manager.moveGripPointsAt(reference.get(), dragged(which), offset, 0);
  }

  const OdArray<OdGePoint3d>& clip() const { return reference->clipBound(); }

  KyBaseLevelObjectsManager manager{nullptr};
  KyBaseBlockRefEntityPtr reference = KyBaseBlockRefEntity::createObject();
  OdDbGripDataPtrArray grips;
};

TEST_F(BackgroundGrips, SitAtTheEdgesTheCornerAndTheCentre) {
  ASSERT_EQ(grips.size(), 6u);
  std::vector<OdGePoint3d> points;
  std::vector<int> indices;
  for (const OdDbGripDataPtr& grip : grips) {
    points.push_back(grip->gripPoint);
    indices.push_back(KyGripAppData::of(grip.get())->index());
  }
  // The middles of edges 0 to 3 come first, then the first corner, then the centre. Tests pick
  // grips by these places.
  EXPECT_THAT(points, ElementsAre(OdGePoint3d(5, 0, 0), OdGePoint3d(10, 2, 0), OdGePoint3d(5, 4, 0),
                                  OdGePoint3d(0, 2, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(5, 2, 0)));
  // An edge grip carries the number of its edge. The two move grips share 255, so the index alone
  // does not tell them apart.
  EXPECT_THAT(indices, ElementsAre(0, 1, 2, 3, 255, 255));

  // A clip of another number of corners has none, and cannot be dragged.
  reference->setClipBound({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}});
  OdDbGripDataPtrArray none;
  manager.getGripPoints(reference.get(), none);
  EXPECT_TRUE(none.empty());
  // The grip dates from when the clip still had four corners. The number of corners is checked
  // again at the move, even for a grip that would only shift the background.
  EXPECT_EQ(manager.moveGripPointsAt(reference.get(), dragged({4}), {1, 0, 0}, 0), OdResult::kInvalidInput);
}

TEST_F(BackgroundGrips, AnEdgeStretchesAcrossOnlyAndStopsOnTheOppositeOne) {
  const struct {
    OdGeVector3d offset;
    double bottom;
  } cases[] = {{{0, 1, 0}, 1}, {{0, 6, 0}, 4}, {{0, -6, 0}, -6}, {{3, 0, 0}, 0}, {{2, 1, 7}, 1}};
  for (const auto& [offset, bottom] : cases) {
    // Each case starts from the whole clip again, as the drags would otherwise add up.
    reference->setClipBound({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}});
    ASSERT_EQ(drag({0}, offset), OdResult::kOk);
    EXPECT_THAT(clip(), ElementsAre(OdGePoint3d(0, bottom, 0), OdGePoint3d(10, bottom, 0), OdGePoint3d(10, 4, 0),
                                    OdGePoint3d(0, 4, 0)))
        << offset.y;
  }
}

TEST_F(BackgroundGrips, AnEdgePushedOntoTheOppositeOneCanBeDraggedOutAgain) {
  // The clip now has no depth: both long edges lie on y 4. The next two drags need a direction
  // across the edge all the same, to tell inwards, which is blocked, from outwards, which is open.
  ASSERT_EQ(drag({0}, {0, 6, 0}), OdResult::kOk);
  ASSERT_EQ(drag({0}, {0, 1, 0}), OdResult::kOk);  // No room left: it stays.
  EXPECT_EQ(clip()[0], OdGePoint3d(0, 4, 0));
  // Measured from where the edge is now: 4 - 2 gives 2, although the grip still holds its old
  // point at y 0.
  ASSERT_EQ(drag({0}, {0, -2, 0}), OdResult::kOk);
  EXPECT_THAT(clip(),
              ElementsAre(OdGePoint3d(0, 2, 0), OdGePoint3d(10, 2, 0), OdGePoint3d(10, 4, 0), OdGePoint3d(0, 4, 0)));
}

// A grip that is not the background's ends the drag, and what the grips before it did stays.
TEST_F(BackgroundGrips, AForeignGripStopsTheDragAfterTheGripsBeforeIt) {
  // Index 7 is neither an edge nor the 255 of a move grip.
  const OdDbGripDataPtr foreign = KyGripAppData::createMovableGripPoint({}, {0, 0, 0}, {}, 7);
  OdDbVoidPtrArray data = dragged({0});
  data.push_back(KyGripAppData::of(foreign.get()));
  // This move grip comes after the foreign one and must not be reached; otherwise the position
  // checked below would be (0, 1, 0).
  data.push_back(KyGripAppData::of(grips.at(4).get()));
  // An error here does not mean that nothing changed: edge 0 has already gone to y 1.
  EXPECT_EQ(manager.moveGripPointsAt(reference.get(), data, {0, 1, 0}, 0), OdResult::kInvalidInput);
  EXPECT_THAT(clip(),
              ElementsAre(OdGePoint3d(0, 1, 0), OdGePoint3d(10, 1, 0), OdGePoint3d(10, 4, 0), OdGePoint3d(0, 4, 0)));
  EXPECT_EQ(reference->position(), OdGePoint3d(0, 0, 0));
}

TEST_F(BackgroundGrips, MoveGripsMoveTheWholeBackgroundOnThePlane) {
  // The height of 9 is dropped and (1, 2) is applied once for each grip, which makes (2, 4). The
  // clip goes along, so its corner (10, 4) becomes (12, 8).
  ASSERT_EQ(drag({4, 5}, {1, 2, 9}), OdResult::kOk);  // Both move grips: twice.
  EXPECT_EQ(reference->position(), OdGePoint3d(2, 4, 0));
  EXPECT_EQ(clip()[2], OdGePoint3d(12, 8, 0));

  // A purely vertical offset leaves nothing to move by on the plane. That is refused, unlike an
  // edge pulled along itself.
  EXPECT_EQ(drag({4}, {0, 0, 3}), OdResult::kInvalidInput);
  EXPECT_EQ(reference->position(), OdGePoint3d(2, 4, 0));
}

// A picture of 200 by 100 pixels on 20 by 10 m, clipped to the whole of it.
class PictureGrips : public support::DrawingTest {
 protected:
  PictureGrips() {
    image->setOrientation({0, 0, 0}, {20, 0, 0}, {0, 10, 0});
    image->setClipBoundaryToWholeImage();
    image->setDisplayOpt(OdDbRasterImage::kClip, true);
    manager.getGripPoints(image.get(), grips);
  }

  OdResult drag(std::size_t which, const OdGeVector3d& offset) {
    return manager.moveGripPointsAt(image.get(), {KyGripAppData::of(grips.at(which).get())}, offset, 0);
  }

  // The extent of the clip, in the world.
  OdGeExtents3d clipped() const {
    OdGeExtents3d extents;
    for (const OdGePoint3d& vertex : image->vertices()) {
      // Checked before the point is added, because a NaN fails every comparison and could vanish
      // in the extents. A clip squeezed to no width is where one might arise.
      EXPECT_FALSE(std::isnan(vertex.x) || std::isnan(vertex.y));
      extents.addPoint(vertex);
    }
    return extents;
  }

  KyBaseLevelObjectsManager manager{nullptr};
  KyBaseRasterImageEntityPtr image = KyBaseRasterImageEntity::createObject();
  OdDbGripDataPtrArray grips;
};

TEST_F(PictureGrips, AClipEdgeStaysInsideTheFrameAndBeforeTheOppositeEdge) {
  ASSERT_EQ(grips.size(), 6u);
  for (std::size_t edge = 0; edge < 4; ++edge) {
    const OdGePoint3d middle = grips[edge]->gripPoint;
    // From the centre of the picture to the middle of the edge, so the same code serves all four
    // sides. For the left side it is (-10, 0, 0), and three times that aims 30 m past the frame.
    const OdGeVector3d outward = middle - OdGePoint3d(10, 5, 0);
    ASSERT_EQ(drag(edge, outward * 3), OdResult::kOk);  // Out past the frame: stays at the frame.
    EXPECT_EQ(clipped().minPoint(), OdGePoint3d(0, 0, 0)) << edge;
    EXPECT_EQ(clipped().maxPoint(), OdGePoint3d(20, 10, 0)) << edge;
  }

  // Edge 0 of this picture is its left side. Pushed onto the right side and then back out, it is whole again.
  const OdGeVector3d inward = OdGePoint3d(10, 5, 0) - grips[0]->gripPoint;
  // From x 0 the push of 30 m would reach x 30, but it stops at the right side, x 20, and the
  // width is 0.
  ASSERT_EQ(drag(0, inward * 3), OdResult::kOk);
  EXPECT_NEAR(clipped().maxPoint().x - clipped().minPoint().x, 0, 1e-9);
  // 10 m back from x 20 puts the edge on x 10, so the clip is 10 m wide.
  ASSERT_EQ(drag(0, -inward), OdResult::kOk);
  EXPECT_NEAR(clipped().maxPoint().x - clipped().minPoint().x, 10, 1e-9);
  EXPECT_EQ(drag(0, {0, 0, 1}), OdResult::kInvalidInput);
}

TEST_F(PictureGrips, AForeignGripStopsTheDragAfterTheGripsBeforeIt) {
  const OdDbGripDataPtr foreign = KyGripAppData::createMovableGripPoint({}, {0, 0, 0}, {}, 4);
  // The foreign grip sits between the two move grips. The first shifts the origin to (3, 4), and
  // if the last were reached too it would be (6, 8).
  const OdDbVoidPtrArray data{KyGripAppData::of(grips.at(4).get()), KyGripAppData::of(foreign.get()),
                              KyGripAppData::of(grips.at(5).get())};
  EXPECT_EQ(manager.moveGripPointsAt(image.get(), data, {3, 4, 0}, 0), OdResult::kInvalidInput);
  EXPECT_EQ(image->orientation().origin, OdGePoint3d(3, 4, 0));
}

TEST_F(PictureGrips, MoveGripsMoveThePicture) {
  ASSERT_EQ(drag(4, {3, 4, 0}), OdResult::kOk);
  EXPECT_EQ(image->orientation().origin, OdGePoint3d(3, 4, 0));
  // The clip travels with the frame: its far corner goes from (20, 10) to (23, 14).
  EXPECT_EQ(clipped().maxPoint(), OdGePoint3d(23, 14, 0));
}

}  // namespace

namespace {

using InADrawing = support::DrawingTest;

// The grip manager asks the entity's logic module first.
TEST_F(InADrawing, ABackgroundAnswersItsGripsThroughTheBaseModule) {
  KyDocument* document = drawing;
  KyBaseBlockRefEntityPtr reference = KyBaseBlockRefEntity::createObject();
  reference->setDatabaseDefaults(document->Database());
  reference->setClipBound({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}});
  // Here the reference is part of the model space, unlike the one in the fixture above, which is
  // never added to a drawing.
  document->Database()->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(reference);

  OdDbGripDataPtrArray grips;
  cadhostModule* module = cadhostModule::Instance();
  ASSERT_EQ(module->getGripPoints(reference.get(), grips, 0.01, 5, OdGeVector3d::kZAxis, 0), OdResult::kOk);
  ASSERT_EQ(grips.size(), 6u);
  // Grip 1 holds edge 1, the side at x 10. Pulled out by 2 it takes corner 1 from (10, 0) to (12,
  // 0).
  const OdDbVoidPtrArray edge{KyGripAppData::of(grips[1].get())};
  ASSERT_EQ(module->moveGripPointsAt(reference.get(), edge, {2, 0, 0}, 0), OdResult::kOk);
  EXPECT_EQ(reference->clipBound()[1], OdGePoint3d(12, 0, 0));
}

}  // namespace
