/*
 * Tests drawings and pictures that lie behind a level as backgrounds. For the drawing tests a
 * small file is saved, attached as an external reference and shown through a background entity
 * with a clip boundary. One test drags the edges of that boundary, undoing each drag, and another
 * saves the host drawing and reads it back. The picture test passes records in and out without any
 * file.
 */
#include <coreentities/backgrounds/block_ref_entity.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <drawkit/database/xref.h>
#include <drawkit/graphics/recording.h>
#include <gmock/gmock.h>

#include "tests/coreentities/support/drawing.h"
#include "tests/drawkit/support/sample_entities.h"
#include "tests/support/geometry.h"
#include "tests/support/temp_dir.h"

namespace {

using Corners = OdArray<OdGePoint3d>;

class Backgrounds : public testing::Test, public TestDrawing {
 protected:
  /// A drawing of 10 by 4 in another file, shown at twice its width from (100, 0, 0).
  OdDbObjectId insertDrawing() {
    const OdDbDatabasePtr plan = services.createDatabase();
    // The diagonal of this line alone gives the drawing its extents of 10 by 4.
    support::appendToModelSpace(*plan, support::makeLine({0, 0, 0}, {10, 4, 0}));
    support::saveDrawing(*plan, folder.wide("plan.bkgr"));
    const auto block = OdDbXRefManExt::addNewXRefDefBlock(db, folder.wide("plan.bkgr"), u"[Plan]");
    EXPECT_EQ(OdDbXRefMan::load(block), OdResult::kOk);

    const auto background = KyBaseBlockRefEntity::createObject();
    background->setOwnedLevelId(level);
    append(background);
    // Without a block there is nothing to clip, so the filter is refused until the block has been
    // set.
    EXPECT_FALSE(KyBlockReferenceUtilites::AddSpatialFilterTo(background));
    background->setOriginalFilePath(u"C:\\plan.dxf");
    background->setBlockTableRecord(block->objectId());
    EXPECT_TRUE(KyBlockReferenceUtilites::AddSpatialFilterTo(background));
    background->setPosition({100, 0, 0});
    // The record states only the scale in x. The level and the file path set above must survive
    // it, as the test that reads the drawing back checks.
    const auto record = makeRecord<KyBaseBlockRefEntityDataList>();
    record->data.scaleX = 2;
    background->kySetItemData(record.get());
    return background->objectId();
  }

  support::TempDir folder;
  OdDbObjectId level = addLevels({3}).front();
};

TEST_F(Backgrounds, AClipEdgeMovesAcrossItselfAndStopsAtTheOppositeOne) {
  const OdDbObjectId id = insertDrawing();
  // Edges 0 to 3 are the bottom, right, top and left of the boundary, which starts as 100..120 by
  // 0..4. Only the part of an offset across the edge counts: (5, 1) moves the bottom edge up by 1.
  // An edge that would pass the opposite one stops there, so 6 up ends at y = 4, but it may move
  // outwards beyond the drawing, as 126 shows.
  const struct {
    int edge;
    OdGeVector3d offset;
    Corners expected;
  } cases[] = {
      {0, {5, 1, 0}, {{100, 1, 0}, {120, 1, 0}, {120, 4, 0}, {100, 4, 0}}},
      {0, {0, 6, 0}, {{100, 4, 0}, {120, 4, 0}, {120, 4, 0}, {100, 4, 0}}},
      {1, {6, 9, 0}, {{100, 0, 0}, {126, 0, 0}, {126, 4, 0}, {100, 4, 0}}},
      {2, {3, 0, 0}, {{100, 0, 0}, {120, 0, 0}, {120, 4, 0}, {100, 4, 0}}},
      {3, {50, 0, 0}, {{120, 0, 0}, {120, 0, 0}, {120, 4, 0}, {120, 4, 0}}},
  };
  for (const auto& test : cases) {
    // One undo record per case puts the full boundary back, so no case builds on the one before.
    // The entity is closed by the inner scope before the undo runs.
    db->startUndoRecord();
    {
      const auto background = writable<KyBaseBlockRefEntity>(id);
      EXPECT_TRUE(KyBlockReferenceUtilites::UpdateSpatialFilterOf(background, test.edge, test.offset));
      background->updateClipBound();
      EXPECT_EQ(background->clipBound(), test.expected);
    }
    db->undo();
  }
}

TEST_F(Backgrounds, ADrawingShowsAgainAfterAFile) {
  // Handles are kept in the file, whereas an object id belongs to one open database, so the entity
  // is looked up by its handle after reading.
  const OdDbHandle handle = insertDrawing().getHandle();
  const KyDbDatabasePtr read = savedAndRead(folder.wide("design.dwg"));
  const KyBaseBlockRefEntityPtr background = read->getOdDbObjectId(handle).safeOpenObject();
  background->initBlkRef();
  EXPECT_EQ(odgiRecord(*background).bounds, OdGeExtents3d({100, 0, 0}, {120, 4, 0}));
  EXPECT_EQ(background->clipBound().size(), 4U);

  const KyRecordPtr<> record(background->kyGetItemData());
  // Refers into `record`, which has to stay alive while the data is read.
  const KyBaseBlockRefEntityData& data = KyBaseBlockRefEntityDataList::cast(record.get())->data;
  EXPECT_EQ(data.levelHandle, level.getHandle());
  EXPECT_EQ(base::textOf(data.filePath), u"C:\\plan.dxf");
  EXPECT_EQ(data.scaleX, 2);
  EXPECT_EQ(data.scaleY, 1);
}

TEST_F(Backgrounds, APictureTakesItsLookFromTheRecordButNeverItsSize) {
  const auto picture = KyBaseRasterImageEntity::createObject();
  picture->setOrientation({0, 0, 3}, {8, 0, 0}, {0, 4, 0});
  // The line runs 3 across and 4 up, so its length is 5. The 50 in the record below is ignored,
  // because the length follows from the points.
  picture->kySetRefLine({1, 1}, {4, 5});
  const auto record = makeRecord<KyBaseRasterImageEntityDataList>();
  record->data.brightness = 150;
  record->data.alpha = 127;
  record->data.refLineLength = 50;
  picture->kySetItemData(record.get());
  // A record of another type changes nothing in the picture.
  picture->kySetItemData(makeRecord<KyBaseBlockRefEntityDataList>().get());
  picture->transformBy(OdGeMatrix3d::translation({10, 0, 0}));

  const KyBaseRasterImageEntityPtr copy = picture->clone();
  EXPECT_EQ(copy->orientation(), (OdDbRasterImage::Orientation{{10, 0, 3}, {8, 0, 0}, {0, 4, 0}}));
  EXPECT_EQ(copy->kyRefLineStartPoint(), OdGePoint2d(11, 1));
  // Overwrites the same record that was passed in, so 150 coming back as 100 shows that the
  // picture limits the brightness.
  copy->kyFillItemData(record.get());
  EXPECT_EQ(record->data.brightness, 100);
  EXPECT_EQ(record->data.alpha, 127);
  EXPECT_EQ(record->data.refLineLength, 5);
}

}  // namespace
