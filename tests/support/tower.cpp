/*
 * Fills a drawing with storeys stacked on one another, each with rooms on both sides of a corridor
 * and two duct runs. The constructor loads the products, stacks the levels, then lets a Storey
 * append its elements, one edit for each level. That order matters: rooms and diffusers name
 * products by key, and elements are tied to a level that must already exist. Elements enter model
 * space through one helper that throws on failure. The number of elements asked for is only a
 * target, so the finished drawing is counted.
 */
#include "tests/support/tower.h"

#include <base/files.h>
#include <base/text.h>
#include <cadhost/document/document.h>
#include <calcstore/codes.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/placement/level_relative_placement.h>
#include <coreentities/records/app_object_records.h>
#include <coreentities/records/drawing_records.h>
#include <drawkit/database/block_table.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/fan_records.h>
#include <ductentities/records/item_types.h>
#include <ductentities/records/project_records.h>
#include <ductentities/records/room_records.h>
#include <ductentities/records/start_node_records.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/logic_document.h>
#include <ductnet/network_manager.h>

#include <algorithm>
#include <array>
#include <string>

#include "tests/support/paths.h"
#include "tests/support/sample_products.h"

namespace support {
namespace {

constexpr std::int64_t kGrille = SampleProducts::kGrille;
constexpr std::int64_t kOffice = SampleProducts::kOffice;

// Diameters in metres, in ascending order: SampleProducts takes the first as the smallest allowed
// and the last as the largest.
constexpr std::array kDuctSizes = {0.100, 0.125, 0.160, 0.200, 0.250, 0.315, 0.400, 0.500, 0.630, 0.800, 1.000};
constexpr double kStartNodeHeight = 0.5;  ///< Above the floor, at the foot of the riser.
constexpr double kDiffuserY = 4.5;        ///< Off the corridor's axis, either way.

// Throws when the cast leaves nothing, so callers can fill in the record without checking it.
template <class Record>
KyRecordPtr<Record> defaultRecord(std::uint16_t itemType, const KyDbDatabase& database) {
  KyRecordPtr<Record> record(Record::cast(KyHVACRSysNetworkManager::getDefaultEntityData(itemType, &database)));
  if (!record) throw host::Error("The networks module has no defaults for item type " + std::to_string(itemType));
  return record;
}

void setSampleProducts(host::Drawing& drawing) {
  // A named local, because the project records point into it and both calls below must still find
  // it alive.
  SampleProducts products(kDuctSizes, 300, 300);
  drawing.setProjectData(products.baseProject());
  drawing.setProjectData(products.hvacrProject(AirDuctSizingMode::ConstantPressureDrop));
}

// Every storey as high as the tower's, the ground one on 0, and as many as it takes.
std::vector<host::Handle> stackLevels(host::Drawing& drawing, std::size_t count) {
  const host::Handle ground = drawing.levels()[0].objectHandle;
  drawing.modify<KyBaseLevelObjectDataList>(ground, [](KyBaseLevelObjectDataList& level) {
    level.data.elevation = 0.0;
    level.data.height = Tower::kLevelHeight;
  });
  // Adds nothing when the drawing already has enough levels, so the result can hold more handles
  // than asked for. The name takes the count before the addition: with only the ground level
  // there, the first one added is "Floor 1".
  while (drawing.levels().size() < count) {
    drawing.addLevel(u"Floor " + base::ToWideString(std::to_string(drawing.levels().size())), Tower::kLevelHeight);
  }
  return drawing.levels().handles();
}

}  // namespace

// One storey's elements, appended one by one as the commands append them, so that each reaction sees what came before.
class Tower::Storey {
 public:
  // Holds references into the drawing's document, so it must not outlive the drawing. The level is
  // an index into the sorted levels, not an id.
  Storey(host::Drawing& drawing, std::size_t level)
      : document_(*static_cast<KyDocument*>(drawing)),
        database_(*document_.Database()),
        logic_(*ductnetModule::Instance()->kyLogicDocumentForDb(&document_)),
        network_(logic_.networkManager()),
        level_(level) {}

  // The rooms go in before the runs, so they are already there when the diffusers that share their
  // flow are appended.
  void build() {
    for (int bay = 0; bay < kBays; ++bay) {
      const double x = bay * kBayWidth;
      addRoom({x, kCorridorHalfWidth}, {x + kBayWidth, kCorridorHalfWidth + kRoomDepth});
      addRoom({x, -kCorridorHalfWidth - kRoomDepth}, {x + kBayWidth, -kCorridorHalfWidth});
    }
    for (const Run& run : {kSupply, kExtraction}) buildRun(run);
  }

 private:
  // Start node, riser, main and fan, then the branches from the start onwards: each one that leaves the main inside
  // cuts it and makes a tee, and the last one, at its end, makes an elbow.
  void buildRun(const Run& run) {
    const double floor = floorOf(level_);
    const OdGePoint3d foot(run.riserX, run.y, floor + kStartNodeHeight);
    const OdGePoint3d top = onMain(run, level_, run.riserX);
    // The riser precedes its start node, and the main precedes its fan, so each node is placed on
    // a duct that is already there.
    addDuct(foot, top);
    addStartNode(foot, run.type);
    addDuct(top, onMain(run, level_, mainEnd(run)));
    addFan(onMain(run, level_, run.fanX));
    for (int bay = 0; bay < kBays; ++bay) {
      for (const double side : {1.0, -1.0}) {
        // The side picks the branch's place along the bay and, below, the sign of the diffuser's
        // y: 4.5 to the north, -4.5 to the south.
        const double x = bay * kBayWidth + (side > 0 ? run.northBranchX : run.southBranchX);
        const OdGePoint3d diffuser(x, side * kDiffuserY, floor + run.height);
        addDuct(onMain(run, level_, x), diffuser);
        addDiffuser(diffuser);
      }
    }
  }

  // Model space is open for writing only during the one statement that appends. A null id throws,
  // so a tower with a missing element is not taken for a whole one.
  OdDbObjectId append(KyBaseEntity* entity) {
    const OdDbObjectId id =
        database_.getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(entity);
    if (id.isNull()) throw host::Error("An element of the tower was not appended");
    return id;
  }

  // Level and location are set before the append, so that what reacts to it sees the element in
  // its place. The caller's smart pointer keeps the entity alive until this returns.
  void addAt(KyBaseEntity* entity, const OdGePoint3d& location) {
    entity->setOwnedLevelId(network_.ComputeOwnedLevelIdOf(location));
    entity->setLocation(location);
    append(entity);
  }

  // The two points must differ, as their difference gives the direction. Both ends get that same
  // direction and the same perpendicular, so the frame does not turn along the duct.
  void addDuct(const OdGePoint3d& from, const OdGePoint3d& to) {
    const KyBasePipeChainEntityPtr duct = network_.CreatePipeChain(nullptr);
    const OdGeVector3d direction = to - from;
    for (const OdGePoint3d& point : {from, to}) {
      duct->appendPoint(
          KyLevelRelativeAxis2Placement3D::onOwningLevel(&database_, {point, direction, direction.perpVector()}));
    }
    // Runs once both points are in, while the chain is not yet in the drawing.
    KyNetworkElementUtilities::CheckPipeChainPointConsistence(duct.get(), KyThresholds::zero_MicronTol);
    append(duct.get());
  }

  void addStartNode(const OdGePoint3d& at, NetworkType type) {
    auto record = defaultRecord<KyHVACRSysNetworkStartNodeEntityDataList>(KyHVACRItemType::StartNode, database_);
    // A reference into the record, so the type and name set here travel with it to the manager.
    auto& element = record->block<KyBaseNetworkElementEntityData>();
    element.networkType = type;
    base::copyText(element.networkName, type == NetworkType::Supply ? u"Supply" : u"Extraction");
    addAt(network_.CreateNetworkStartNode(record.get()).get(), at);
  }

  void addFan(const OdGePoint3d& at) {
    auto record = defaultRecord<KyHVACRSysNetworkFanEntityDataList>(KyHVACRItemType::Fan, database_);
    record->data.outletShape = FanOutletShape::Circular;
    record->data.outletFirstDimension = 0.6;
    addAt(network_.CreateNetworkFanNode(record.get()).get(), at);
  }

  // Its flow is its share of the room's.
  void addDiffuser(const OdGePoint3d& at) {
    auto record = defaultRecord<KyHVACRSysAirDiffuserEntityDataList>(KyHVACRItemType::AirDiffuser, database_);
    // Refers to the grille by its key in the project data, which is why the products are set
    // before any storey is built.
    record->data.componentKey = kGrille;
    record->data.editFlowRate = false;
    addAt(network_.CreateNetworkEndNode(record.get()).get(), at);
  }

  // Takes two opposite corners in plan, the low one first. The point handed over with the outline
  // is 0.1 in from the low corner both ways, for (0, 2) it is (0.1, 2.1), so a room must be larger
  // than that to contain it.
  void addRoom(const OdGePoint2d& low, const OdGePoint2d& high) {
    using FacetModeler::Contour2D;
    using FacetModeler::Profile2D;
    const KyHVACRSysRoomEntityPtr room = logic_.roomsManager().CreateHVARCSysRoom(nullptr);
    room->setOwnedLevelId(database_.kyGetSortedLevelIds()[level_]);
    logic_.roomsManager().FinalizeRoomData(room.get(), Profile2D(Contour2D::rectangle(low, high)),
                                           {low.x + 0.1, low.y + 0.1});
    room->setAppRoomKey(kOffice);
    append(room.get());
  }

  KyDocument& document_;
  KyDbDatabase& database_;
  KyHVACRSysLogicDocument& logic_;
  KyHVACRSysNetworkManager& network_;
  std::size_t level_;
};

Tower::Tower(host::Drawing& drawing, std::size_t elements) {
  setSampleProducts(drawing);
  // Rounds to the nearest whole storey, and builds one at least. If a storey's share were 40, 59
  // elements would give (59 + 20) / 40 = 1 storey and 60 would give 2.
  const std::size_t storeys = std::max<std::size_t>(1, (elements + kStoreyShare / 2) / kStoreyShare);
  levels_ = stackLevels(drawing, storeys);
  for (std::size_t level = 0; level < storeys; ++level) {
    Storey storey(drawing, level);
    drawing.edit([&] { storey.build(); });
  }
  elements_ = hvacrEntityCount(drawing);
}

// Goes by what model space holds now: erased entities, and those that don't report the HVACR
// module as theirs, are left out.
std::size_t Tower::hvacrEntityCount(const host::Drawing& drawing) {
  const KyDbDatabase& database = *static_cast<KyDocument*>(drawing)->Database();
  std::size_t count = 0;
  for (const OdDbObjectId& id : database.getModelSpaceId().openAs<OdDbBlockTableRecord>()->ids()) {
    if (id.isErased()) continue;
    const auto* member = dynamic_cast<const KyZAMModuleObjectInterface*>(id.openObject().get());
    if (member && member->kyModuleId() == KyZAMModuleType::HVACRObjects) ++count;
  }
  return count;
}

// Gives a drawing the products alone, without adding levels or elements.
void Tower::setProject(host::Drawing& drawing) { setSampleProducts(drawing); }

KyHVACRSysComputeSettings Tower::computeSettings() {
  // The braces zero the fields that are not set below.
  KyHVACRSysComputeSettings settings{};
  settings.BalancingMode = KY_AIR_DUCT_BALANCING_MODE_SHUTTER;
  settings.RoundingMode = KY_AIR_DUCT_ROUNDING_MODE_UP;
  base::copyText(settings.FittingDatabasePath, base::fromPath(buildDir() / "share/sample_fittings.sqlite3"));
  return settings;
}

}  // namespace support
