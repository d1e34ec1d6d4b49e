/*
 * Sets up a row of default entities, a return node and a room, then checks the bodies and saves
 * pictures of them. The constructor places the entities 1.5 apart along X and keeps their ids in
 * order, and both tests rely on that list. The schematic picture comes last because it changes a
 * setting of the drawing.
 */
#include <coreentities/database/settings_object.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <drawkit/modeler/contour.h>
#include <drawkit/modeler/profile.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <gmock/gmock.h>

#include "tests/ductentities/nodes/support/hvacr_drawing.h"
#include "tests/support/screen.h"

namespace {

using namespace support;

/// One default entity of each kind with a body, side by side along X.
class Pictures : public HVACRDrawing {
 protected:
  // Places a default entity at the given x, 1 above the origin's plane, and records its id. The
  // position in ids follows the order of the calls.
  template <class Entity>
  OdDbObjectId place(double x) {
    const auto entity = make<Entity>();
    entity->setPlacement({{x, 0, 1}, Entity::DEFAULT_AXIS, Entity::DEFAULT_REF_DIRECTION});
    const OdDbObjectId id = append(entity);
    ids.push_back(id);
    return id;
  }

  Pictures() {
    place<KyHVACRSysNetworkStartNodeEntity>(0);
    place<KyHVACRSysAirDuctChainToolEntity>(1.5);
    place<KyHVACRSysAirDuctChainBlockageEntity>(3);
    place<KyHVACRSysNetworkFanEntity>(4.5);
    place<KyHVACRSysNetworkPlenumEntity>(6);
    place<KyHVACRSysAirDiffuserEntity>(7.5);
    // A return node's arrow points the other way.
    const auto extract = make<KyHVACRSysNetworkStartNodeEntity>();
    // The network type is set through the record before the append. This node and the room below
    // stay out of ids, so the body test doesn't visit them.
    const KyRecordPtr<KyHVACRSysNetworkStartNodeEntity::Record> record = recordOf(*extract);
    record->block<KyBaseNetworkElementEntityData>().networkType = NetworkType::Return;
    extract->kySetItemData(record.get());
    extract->setPlacement({{0, 2, 1}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis});
    append(extract);

    // A room about the diffuser.
    const FacetModeler::Profile2D footprint(FacetModeler::Contour2D::rectangle({6.5, -1.5}, {8.5, 1.5}));
    const auto room = make<KyHVACRSysRoomEntity>();
    room->setOwnedLevelId(ground);
    // The middle of the footprint: x runs from 6.5 to 8.5 and y from -1.5 to 1.5.
    room->setRelativeLocation({7.5, 0, 0});
    room->setFootprint(footprint);
    // The same footprint is raised by the room's net height, so plan outline and solid agree.
    room->setRelativeProfile(FacetModeler::Body::extrusion(footprint, OdGeVector3d::kZAxis * room->netHeight()));
    append(room);
  }

  void setSchematic(bool schematic) {
    // Starts from the present values and changes one of them, so the other settings are written
    // back as they were.
    KySettings settings = db->objectsSettings()->values();
    settings.asSchematicDrawing = schematic;
    db->objectsSettings(OdDb::kForWrite)->setValues(settings);
  }

  std::vector<OdDbObjectId> ids;
};

TEST_F(Pictures, EveryDefaultEntityHasABodyOfItsOwn) {
  const FacetModeler::Body sphere =
      KyNetElementDrawer::computeSphereBody(OdGePoint3d::kOrigin, KyNetElementDrawer::DEFAULT_RADIUS);
  for (const OdDbObjectId& id : ids) {
    SCOPED_TRACE(id.openObject()->isA()->name().toUtf8());
    const FacetModeler::Body body = read<KyBaseEntity>(id)->kyGetBodyOCS();
    EXPECT_TRUE(body.isClosed());
    // An entity without a usable size is drawn as this sphere. A different number of vertices
    // shows that the default sizes gave a real body.
    EXPECT_NE(body.vertices().size(), sphere.vertices().size());
    EXPECT_GT(body.extents().maxPoint().distanceTo(body.extents().minPoint()), 0.3);
  }
}

// Has no expectations of its own; its result is four pictures to look at.
TEST_F(Pictures, SolidAndSchematic) {
  const Screen screen(*db);
  screen.showShaded({-3, -5, 4});
  screen.zoomExtents();
  screen.savePicture("hvacr_nodes_solid");
  // ids[4] is the plenum, the fifth entity placed. The highlight is taken off again before the
  // plan views, which would otherwise show it.
  KyBaseEntity::kyHighlight(ids[4], true);
  screen.showShaded({-1, -3, 2});
  screen.zoomExtents();
  screen.savePicture("hvacr_plenum_selected");
  KyBaseEntity::kyHighlight(ids[4], false);
  screen.showShaded({-3, -5, 4});
  // 3.75 is halfway between the first entity at 0 and the last at 7.5.
  screen.showPlan({3.75, 0, 0}, 10);
  screen.savePicture("hvacr_nodes_plan");
  setSchematic(true);
  // The plan is shown again with the same centre and size after the setting has changed, so the
  // two plan pictures differ by the setting alone.
  screen.showPlan({3.75, 0, 0}, 10);
  screen.savePicture("hvacr_nodes_schematic");
}

}  // namespace
