/*
 * Sets up a drawing with its project records, draws a small duct network in it, runs the exported
 * calculation and reads the results back. The sizing mode and the two temperatures live in
 * members, and a change to them writes the project records again from all of these members. A test
 * sets them first, then draws, then calls compute(), and after that queries the SQLite store in
 * the drawing's working directory or the entities themselves. A duct is found by a point on its
 * axis, and its handle then leads to its row in the store.
 */
#include "tests/ductnet/compute/compute_fixture.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <base/files.h>
#include <base/text.h>
#include <cadhost/api/documents.h>
#include <coreentities/entities/network_node_entity.h>
#include <coreentities/records/app_object_records.h>
#include <drawkit/database/block_table.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/project_records.h>
#include <ductentities/records/room_records.h>
#include <ductentities/records/start_node_records.h>

#include <fmt/format.h>
#include <cmath>
#include <filesystem>

#include "tests/support/paths.h"
#include "tests/support/sample_products.h"

namespace support {
namespace {

// Duct diameters in metres, in rising order.
constexpr double kSizes[] = {0.100, 0.125, 0.160, 0.200, 0.250, 0.315, 0.400};

}  // namespace

// The member initializers have run before this body, so the project is first written with constant
// pressure drop and 293.15 K on both sides.
ComputeTest::ComputeTest() {
  setComputeProject();
  settings.BalancingMode = KY_AIR_DUCT_BALANCING_MODE_SHUTTER;
  settings.RoundingMode = KY_AIR_DUCT_ROUNDING_MODE_UP;
  base::copyText(settings.FittingDatabasePath, base::fromPath(buildDir() / "share/sample_fittings.sqlite3"));
}

// Builds both records from the members, so one setter never loses what another has set. A failed
// ASSERT here leaves only this function: the constructor or setter that called it goes on.
void ComputeTest::setComputeProject() {
  SampleProducts products(kSizes, 1000, 500);
  ASSERT_TRUE(KySetAppObjDocumentData(&document(), &products.baseProject())) << "base";
  // Taken by reference, so the two temperatures below are changed in the record that is then
  // handed to the document.
  KyHVACRSysAppObjDocumentDataList& hvacr = products.hvacrProject(sizingMode_);
  hvacr.data.supplyTemperature = supplyTemperature_;
  hvacr.data.outgoingAirTemperature = surroundingTemperature_;
  ASSERT_TRUE(KySetAppObjDocumentData(&document(), &hvacr)) << "hvacr";
}

void ComputeTest::setTemperatures(double supply, double surrounding) {
  supplyTemperature_ = supply;
  surroundingTemperature_ = surrounding;
  setComputeProject();
}

void ComputeTest::setSizingMode(AirDuctSizingMode mode) {
  sizingMode_ = mode;
  setComputeProject();
}

OdDbObjectId ComputeTest::addStartNodeOf(const OdGePoint3d& at, NetworkType type) {
  KyRecordPtr<KyHVACRSysNetworkStartNodeEntityDataList> record(KyHVACRSysNetworkStartNodeEntityDataList::cast(
      KyHVACRSysNetworkManager::getDefaultEntityData(KyHVACRItemType::StartNode, &database())));
  // Type and name are put into the record before the node is created from it, as the node gets
  // them from there.
  record->block<KyBaseNetworkElementEntityData>().networkType = type;
  base::copyText(record->block<KyBaseNetworkElementEntityData>().networkName,
                 type == NetworkType::Supply ? u"Supply" : u"Extraction");
  return addAt(network().CreateNetworkStartNode(record.get()).get(), at);
}

// With y = 0 the room spans x from 4 to 12 and y from -2 to 6. Both diffusers, at (10, 0) and (6,
// 4), lie inside it, while the start node and the fan stand outside.
ComputeTest::Network ComputeTest::drawNetwork(double y, NetworkType type) {
  using FacetModeler::Contour2D;
  using FacetModeler::Profile2D;
  const OdDbObjectId room = addRoom(Profile2D(Contour2D::rectangle({4, y - 2}, {12, y + 6})), groundLevel());
  change<KyHVACRSysRoomEntity>(room, [&](KyHVACRSysRoomEntity& entity) { entity.setAppRoomKey(kOffice); });

  constexpr double z = 2.5;
  Network n;
  addDuct({{0, y, z}, {10, y, z}});
  n.start = addStartNodeOf({0, y, z}, type);
  n.fan = addFan({2, y, z});
  // This duct ends at (6, y), on the axis of the first one and 6 m along its 10 m, which is what
  // makes the tee.
  addDuct({{6, y + 4, z}, {6, y, z}});
  n.straightOn = addDiffuser({10, y, z}, 0);
  n.toSide = addDiffuser({6, y + 4, z}, 0);
  setDuctComponents(kRoundDuct);
  return n;
}

ComputeResults ComputeTest::compute() {
  // Zeroed, so a run that writes no message leaves error empty. The member is replaced on each
  // call and never keeps the message of an earlier run.
  char16_t buffer[256] = {};
  const ComputeResults result = KyCompute(&document(), settings, buffer);
  error = std::u16string(base::textOf(buffer));
  return result;
}

std::u16string ComputeTest::storeDirectory() const {
  return std::u16string(std::u16string_view(database().kyWorkingDirectory()));
}

std::int64_t ComputeTest::countOf(const char* table) const {
  // Opened read-only, so a missing store throws here instead of being created empty and counted as
  // zero rows.
  SQLite::Database store((base::toPath(storeDirectory()) / "DAVUDAvevi.sqlite3").string(), SQLite::OPEN_READONLY);
  // A table name cannot be a bound parameter, so it is written into the SQL text; pass a plain
  // literal.
  return store.execAndGet(fmt::format("SELECT COUNT(*) FROM {}", table)).getInt64();
}

std::vector<ReceivedMistake> ComputeTest::blockingMistakes() {
  std::vector<ReceivedMistake> blocking = mistakes();
  std::erase_if(blocking, [](const ReceivedMistake& mistake) { return !mistake.isBlocking; });
  return blocking;
}

// Projects the point onto each axis segment and accepts it when the foot lies within the segment
// and less than 1e-6 from the point. For a segment from (0, 0) to (10, 0), the point (4, 0) gives
// t = 40 / 100 = 0.4 and distance 0, a hit; (6, 1) gives t = 0.6 but distance 1, a miss. Where
// ducts meet, the first one found is returned.
OdDbObjectId ComputeTest::ductThrough(const OdGePoint3d& point) const {
  for (const OdDbObjectId& id : idsOf<KyHVACRSysAirDuctChainEntity>()) {
    const auto duct = id.openAs<KyHVACRSysAirDuctChainEntity>();
    for (std::size_t i = 0; i < duct->nr_segments(); ++i) {
      const OdGeLineSeg3d segment = duct->axisSegmentAt(i);
      const OdGeVector3d along = segment.endPoint() - segment.startPoint();
      // A segment of no length gives 0 / 0 here. The NaN passes the range check below, but fails
      // the distance test, so the segment is not matched.
      const double t = (point - segment.startPoint()).dotProduct(along) / along.lengthSqrd();
      if (t < 0 || t > 1) continue;
      if ((segment.startPoint() + along * t - point).length() < 1e-6) return id;
    }
  }
  return {};
}

NSLLinkOutput ComputeTest::chainResult(const OdDbObjectId& duct) const {
  for (const NSLLinkOutput& row : stored<NSLLinkOutput>()) {
    if (row.ID == KyHVACREngineModelDatabase::GetID(duct.getHandle())) return row;
  }
  // Marks the test as failed without stopping it; the caller goes on with a default row.
  ADD_FAILURE() << "no result for duct " << std::uint64_t(duct.getHandle());
  return {};
}

// One line of text per fact, each entity line led by its handle, so a failed comparison names the
// entity that changed. Sizes are printed with the shortest digits that read back to the same
// double, so even a tiny change shows.
std::vector<std::string> ComputeTest::drawingState() const {
  std::vector<std::string> state;
  for (const OdDbObjectId& id : idsOf<KyHVACRSysAirDuctChainEntity>()) {
    const auto duct = id.openAs<KyHVACRSysAirDuctChainEntity>();
    state.push_back(fmt::format("duct {} {} {}", std::uint64_t(id.getHandle()), duct->sectionFirstDimension(),
                                duct->sectionSecondDimension()));
    for (const auto& vertex : duct->internalJunctions()) {
      state.push_back(fmt::format("  vertex {} {}", int(vertex.junctionType), vertex.value));
    }
  }
  for (const OdDbObjectId& id : idsOf<KyHVACRSysAirDuctChainJunctionEntity>()) {
    state.push_back(fmt::format("junction {} {}", std::uint64_t(id.getHandle()),
                                int(id.openAs<KyHVACRSysAirDuctChainJunctionEntity>()->fittingType())));
  }
  for (const OdDbObjectId& id : idsOf<KyBaseNetworkNodeEntity>()) {
    state.push_back(fmt::format("node {} {}", std::uint64_t(id.getHandle()),
                                id.openAs<KyBaseNetworkNodeEntity>()->getNodeNumber()));
  }
  for (const OdDbObjectId& id : idsOf<KyHVACRSysAirDiffuserEntity>()) {
    // Only the user's drop: without it, the drop shown is the last calculation's, read from the store.
    const auto diffuser = id.openAs<KyHVACRSysAirDiffuserEntity>();
    const bool edited = diffuser->kyEditShutterPressureDrop();
    state.push_back(fmt::format("diffuser {} {} {}", std::uint64_t(id.getHandle()), edited,
                                edited ? diffuser->kyShutterPressureDrop() : 0.0));
  }
  return state;
}

}  // namespace support
