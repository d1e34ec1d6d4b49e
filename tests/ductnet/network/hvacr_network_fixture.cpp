/*
 * Builds ducts, nodes, guests and rooms for the tests and puts each into the model space in an
 * edit of its own. An element gets its level, place and other data before the edit begins, so the
 * edit holds nothing but the append. The helpers return the new element's id, by which tests open,
 * change or erase it later. faults() then judges the whole drawing by the base network rules and
 * the HVACR rules together.
 */
#include "tests/ductnet/network/hvacr_network_fixture.h"

#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/placement/level_relative_placement.h>
#include <drawkit/database/block_table.h>
#include <ductentities/air/room_entity.h>

#include "tests/ductnet/network/hvacr_invariants.h"
#include "tests/support/network_invariants.h"

namespace support {
namespace {

// The model space is opened for write here, so this is called from within drawing.edit. The
// element joins the database first and the spatial index second.
OdDbObjectId appendToModelSpace(KyDbDatabase& database, KyBaseEntity* entity) {
  const OdDbBlockTableRecordPtr modelSpace = database.getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = modelSpace->appendOdDbEntity(entity);
  database.spatialIndex().insertToSpatialIndex(entity, true);
  return id;
}

}  // namespace

OdDbObjectId HvacrNetworkTest::addDuct(const std::vector<OdGePoint3d>& points) {
  const KyBasePipeChainEntityPtr duct = network().CreatePipeChain(nullptr);
  // Needs at least two points. The direction of the first segment is used for the placement of
  // every point, also after a bend.
  const OdGeVector3d direction = points[1] - points[0];
  for (const OdGePoint3d& point : points) {
    duct->appendPoint(
        KyLevelRelativeAxis2Placement3D::onOwningLevel(&database(), {point, direction, direction.perpVector()}));
  }
  KyNetworkElementUtilities::CheckPipeChainPointConsistence(duct.get(), KyThresholds::zero_MicronTol);
  OdDbObjectId id;
  drawing.edit([&] { id = appendToModelSpace(database(), duct.get()); });
  return id;
}

OdDbObjectId HvacrNetworkTest::addAt(KyBaseEntity* entity, const OdGePoint3d& location) {
  // The level is worked out from the location, so a test chooses it by the height it passes.
  entity->setOwnedLevelId(network().ComputeOwnedLevelIdOf(location));
  entity->setLocation(location);
  OdDbObjectId id;
  drawing.edit([&] { id = appendToModelSpace(database(), entity); });
  return id;
}

OdDbObjectId HvacrNetworkTest::addGuestAt(KyBasePipeChainGuestEntity* guest, const OdGePoint3d& point) {
  NetworkElementParamStruct params;
  params.elementClass = guest->isA();
  std::size_t segment = kNoIndex;
  Axis2Placement3D placement;
  // Looks for a duct within KyThresholds::Dm of the point and fills in the segment and the
  // placement. From here on the hooked placement counts and not the point passed in, which may lie
  // a little beside the axis.
  const OdDbObjectId hostId = network().HookPipeChainGuestPointToConsistentPipeChain(
      &database(), point, KyThresholds::Dm, guest, params, segment, placement, KyThresholds::zero_CmTol);
  // Leaves before any edit is begun, so a refused guest adds no undo step.
  if (hostId.isNull() || network().isGuestOnPointOverlappedToExistingGuest(&database(), guest, placement.location())) {
    return {};
  }
  // The guest learns its host and its position on the axis before its final placement is computed,
  // since that computation is given both the host and the guest.
  guest->setHostPipeChain(hostId, segment);
  guest->setPositionOnPipeChainAxis(placement.location());
  guest->setOwnedLevelId(network().ComputeOwnedLevelIdOf(placement.location()));
  guest->setPlacement(network().computeGuestPipeChainDepedentPlacement(hostId, guest, placement));
  OdDbObjectId id;
  drawing.edit([&] { id = appendToModelSpace(database(), guest); });
  return id;
}

OdDbObjectId HvacrNetworkTest::addRoom(const FacetModeler::Profile2D& footprint, const OdDbObjectId& levelId) {
  const KyHVACRSysRoomEntityPtr room = logic().roomsManager().CreateHVARCSysRoom(nullptr);
  room->setOwnedLevelId(levelId);
  // The third argument of FinalizeRoomData is a point 0.1 from the first vertex in x and y. For a
  // rectangle whose first vertex is {0, 0} that is {0.1, 0.1}, inside the room; a footprint needs
  // its first vertex at the lower left for this to hold.
  const OdGePoint2d corner = footprint[0].vertex(0);
  logic().roomsManager().FinalizeRoomData(room.get(), footprint, {corner.x + 0.1, corner.y + 0.1});
  OdDbObjectId id;
  drawing.edit([&] { id = appendToModelSpace(database(), room.get()); });
  return id;
}

// All the ids go in a single edit, so tests can see how the network answers when several elements
// vanish at once.
void HvacrNetworkTest::erase(const OdDbObjectIdArray& ids) {
  drawing.edit([&] {
    for (const OdDbObjectId& id : ids) id.openObject(OdDb::kForWrite)->erase();
  });
}

std::string HvacrNetworkTest::faults() const {
  std::string text;
  for (const std::string& fault : networkFaults(document(), network())) text += fault + "\n";
  for (const std::string& fault : hvacrFaults(database())) text += fault + "\n";
  // The picture of the networks is added only when there is a fault, so tests can compare the
  // result with an empty string.
  return text.empty() ? text : text + describeNetworks(database());
}

}  // namespace support
