#include <coreentities/app_objects/document.h>
#include <drawkit/graphics/recording.h>

#include "tests/coreentities/support/duct_drawing.h"

namespace {

using namespace support;
using FacetModeler::Contour2D;

class Room : public DuctDrawing {
 protected:
  OdSmartPtr<TestRoom> room =
      writable<TestRoom>(addRoom({Contour2D::rectangle({0, 0}, {5, 4}), Contour2D::rectangle({1, 1}, {2, 3})}, ground));

  OdString label() const { return odgiRecord(*room).all<drawkit::recorded::Text>().at(0).text; }
};

TEST_F(Room, IsAsHighAsItsLevelAllowsUnlessToldOtherwise) {
  EXPECT_NEAR(room->netVolume(), 18 * 2.7, 1e-9);
  TestRoom::Record record;
  record.block<KyBaseRoomEntityData>().netHeight = 2.0;
  room->kySetItemData(&record);
  EXPECT_NEAR(room->netVolume(), 36.0, 1e-9);
  record.block<KyBaseRoomEntityData>().netHeight = -1.0;
  room->kySetItemData(&record);
  EXPECT_NEAR(room->netVolume(), 36.0, 1e-9);
}

TEST_F(Room, IsMirroredOntoTheFloorOfAnotherLevelButNeverTilted) {
  EXPECT_EQ(room->transformBy(OdGeMatrix3d::rotation(0.3, OdGeVector3d::kXAxis)), OdResult::kNotApplicable);
  ASSERT_EQ(room->transformBy(OdGeMatrix3d::translation({0, 0, 3.4}) * OdGeMatrix3d::mirroring({{}, {1, 0, 0}})),
            OdResult::kOk);
  EXPECT_EQ(room->ownedLevelId(), upper);
  EXPECT_TRUE(room->footprint()[0].isCCW());
  EXPECT_TRUE(room->footprint().contains(room->location().convert2d()));
  EXPECT_NEAR(room->profile().volume(), 18 * 2.7, 1e-9);

  OdGeExtents3d extents;
  room->getGeomExtents(extents);
  EXPECT_TRUE(isNear(extents.minPoint(), {-5, 0, 3}));
  EXPECT_TRUE(isNear(extents.maxPoint(), {0, 4, 5.7}));
}

TEST_F(Room, LinksItselfToItsApplicationRoomAndShowsItsName) {
  EXPECT_EQ(label(), KyBaseRoomEntity::notAssignedRoomLabel());
  room->setAppRoomKey(kOffice);
  room->kyNotifyAppObjDocumentChanges();
  EXPECT_EQ(db->kyGetBaseAppObjDocument()->kyRoomsStorage().kyGetAppRoomLinkedRoomId(kOffice), room->objectId());
  EXPECT_EQ(label(), u"Office");
}

}  // namespace
