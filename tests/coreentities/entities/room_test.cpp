/*
 * Tests a room through its height and volume, its reaction to transforms, its label, its plan
 * picture and its DXF export. The fixture puts one room on the `ground` level of a small duct
 * drawing, and each test changes, draws or exports that room and reads the result back. The
 * outline is 5 by 4 with a hole of 1 by 2, so the expected volumes rest on a net area of 18.
 */
#include <coreentities/app_objects/document.h>
#include <coreentities/modules/coreentities_module.h>
#include <drawkit/database/block_table.h>
#include <drawkit/entities/mesh.h>
#include <drawkit/graphics/recording.h>

#include <limits>

#include "tests/coreentities/support/duct_drawing.h"
#include "tests/support/screen.h"

namespace {

using namespace support;
using FacetModeler::Contour2D;

class Room : public DuctDrawing {
 protected:
  OdSmartPtr<TestRoom> room =
      writable<TestRoom>(addRoom({Contour2D::rectangle({0, 0}, {5, 4}), Contour2D::rectangle({1, 1}, {2, 3})}, ground));

  // Draws the room anew on each call, so a test can compare the label before and after a change.
  OdString label() const { return odgiRecord(*room).all<drawkit::recorded::Text>().at(0).text; }
};

TEST_F(Room, IsAsHighAsItsLevelAllowsUnlessToldOtherwise) {
  EXPECT_NEAR(room->netVolume(), 18 * 2.7, 1e-9);
  TestRoom::Record record;
  record.block<KyBaseRoomEntityData>().netHeight = 2.0;
  room->kySetItemData(&record);
  EXPECT_NEAR(room->netVolume(), 36.0, 1e-9);
  // A negative height is ignored, not stored: the volume stays at 18 * 2.0 = 36 from the previous
  // record.
  record.block<KyBaseRoomEntityData>().netHeight = -1.0;
  room->kySetItemData(&record);
  EXPECT_NEAR(room->netVolume(), 36.0, 1e-9);
}

TEST_F(Room, IsMirroredOntoTheFloorOfAnotherLevelButNeverTilted) {
  EXPECT_EQ(room->transformBy(OdGeMatrix3d::rotation(0.3, OdGeVector3d::kXAxis)), OdResult::kNotApplicable);
  // The mirror takes x from 0..5 to -5..0. The lift of 3.4 is not kept as given: the room lands on
  // the floor of `upper`, at height 3.
  ASSERT_EQ(room->transformBy(OdGeMatrix3d::translation({0, 0, 3.4}) * OdGeMatrix3d::mirroring({{}, {1, 0, 0}})),
            OdResult::kOk);
  EXPECT_EQ(room->ownedLevelId(), upper);
  // Mirroring reverses the winding of a contour, so the room has to turn its outline
  // counterclockwise again.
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
  // The key alone is set first; the link from the application room back to this entity is checked
  // after the notification.
  room->kyNotifyAppObjDocumentChanges();
  EXPECT_EQ(db->kyGetBaseAppObjDocument()->kyRoomsStorage().kyGetAppRoomLinkedRoomId(kOffice), room->objectId());
  EXPECT_EQ(label(), u"Office");
}

TEST_F(Room, ShowsItsFloorAroundItsHolesInPlan) {
  // The duct crosses the room and its hole along y = 2. The points sampled below keep at least 0.8
  // away from that line, so they show the room and not the duct.
  addChain(roundSection(0.4), {{-1, 2, 2.5}, {6, 2, 2.5}});
  const Screen plan(*db);
  plan.showPlan({2.5, 2, 0}, 8);
  const OdRgb background = plan.device().backgroundColor();
  EXPECT_NE(plan.colorAt({3.5, 0.5, 0}), background) << "the floor";
  EXPECT_EQ(plan.colorAt({1.5, 1.2, 0}), background) << "the hole";
  EXPECT_EQ(plan.colorAt({5.5, 0.5, 0}), background) << "outside";
  plan.savePicture("room_in_plan");
}

TEST_F(Room, IsExportedAsItsBodyWithinItsLevel) {
  const OdDbDatabasePtr target = services.createDatabase();
  KyObjectIdMap ids;
  const auto exportTo = [&](double bottom, double top) {
    return coreentitiesModule::Instance()->kyExportEntityToDxf(room, target, ids, bottom, top);
  };
  // The room fills heights 0 to 2.7, so nothing of it lies in 3 to 6. The single entity found
  // later also shows that this call added nothing to the target.
  EXPECT_EQ(exportTo(3.0, 6.0), KyDxfExportResult::ClippedAway);
  EXPECT_EQ(exportTo(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()),
            KyDxfExportResult::Done);

  const OdDbObjectIdArray exported = read<OdDbBlockTableRecord>(target->getModelSpaceId())->ids();
  ASSERT_EQ(exported.size(), 1u);
  const auto mesh = read<OdDbPolyFaceMesh>(exported[0]);
  OdGeExtents3d extents;
  ASSERT_EQ(mesh->getGeomExtents(extents), OdResult::kOk);
  EXPECT_TRUE(isNear(extents.minPoint(), {0, 0, 0}));
  EXPECT_TRUE(isNear(extents.maxPoint(), {5, 4, 2.7}));
  EXPECT_EQ(mesh->layer(), room->layer());
}

}  // namespace
