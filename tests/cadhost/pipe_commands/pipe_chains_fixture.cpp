/*
 * Runs the chain drawing command on test ducts and turns what it drew into plain points that tests
 * can compare. A run goes from draw() through executeCommandType, which makes a manager, offers
 * the parameter and option records and then calls the command body; the body gets its ducts from
 * that manager. Afterwards ducts() reads the vertices back from the drawing and expectPoints
 * compares them.
 */
#include "tests/cadhost/pipe_commands/pipe_chains_fixture.h"

#include <cadhost/api/command_records.h>
#include <cadhost/api/commands.h>
#include <coreentities/records/entity_records.h>
#include <drawkit/graphics/view.h>

#include <cmath>

namespace support {

DRAWKIT_DEFINE_CLASS(DrawnDuct);

KyBasePipeChainEntityPtr DrawnDuctsManager::CreatePipeChain(const KyItemDataList* record) const {
  const OdSmartPtr<DrawnDuct> duct = DrawnDuct::createObject();
  // Without a record the cast stays null and the duct keeps its defaults.
  if (const auto* chain = static_cast<const KyBasePipeChainEntityDataList*>(record)) {
    duct->setAppComponentKey(chain->data.componentKey);
    duct->setLocationLine(chain->data.locationLine);
  }
  return duct;
}

DRAWKIT_DEFINE_CLASS(DrawnJunction);

void DuctRecordsCommand::offerDuctRecords(std::uint64_t handle, bool continueAfterFreePoint) {
  KyBasePipeChainEntityDataList* chain = KyBasePipeChainEntityDataList::AllocStructure(handle);
  chain->InitVersionAndSize();
  // A duct of no type belongs to no running module, so the record is freed as plain memory.
  chain->moduleType = KyZAMModuleType::None;
  chain->data.locationLine = PipeLocationLine::Middle;
  // The record pointer takes over the raw record here, so it has to be filled in before this line.
  setParameters(KyRecordPtr<>(chain));
  auto* options = KyBaseCreatePipeChainEntityCommandOptionsEntityDataList::AllocStructure();
  options->InitVersionAndSize();
  options->data.continueAfterFreePoint = continueAfterFreePoint;
  setOptions(KyRecordPtr<>(options));
}

void PipeChainsCommand::executeCommandType(std::uint16_t, const OdDbObjectId&) {
  // The manager must exist before the body runs, because the body dereferences it.
  manager = std::make_unique<DrawnDuctsManager>(logicDocument());
  withDuctRecords(0, continueAfterFreePoint, [this] { createPipeChainsCommand(*manager); });
}

void PipeChainsTest::draw() { EXPECT_TRUE(KyExecuteCommandObject(drawing, KyZAMModuleType::BaseLogic, 2, 0)); }

std::vector<std::vector<OdGePoint3d>> PipeChainsTest::ducts() const {
  std::vector<std::vector<OdGePoint3d>> result;
  for (const OdDbObjectId& id : chainIds()) {
    const OdSmartPtr<KyBasePipeChainEntity> chain = id.openAs<KyBasePipeChainEntity>();
    std::vector<OdGePoint3d>& points = result.emplace_back();
    for (std::size_t i = 0; i < chain->nr_points(); ++i) {
      // Subtracting the elevation lets tests write heights relative to the level.
      points.push_back(chain->getPointAt(i).absoluteLocation() - OdGeVector3d(0, 0, elevation));
    }
  }
  return result;
}

void expectPoints(const std::vector<OdGePoint3d>& actual, const std::vector<OdGePoint3d>& expected) {
  // The text is built first so that a wrong count still prints every point drawn.
  std::string drawn;
  for (const OdGePoint3d& point : actual) {
    drawn += " (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " + std::to_string(point.z) + ")";
  }
  ASSERT_EQ(actual.size(), expected.size()) << "drawn:" << drawn;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_TRUE(actual[i].isEqualTo(expected[i], OdGeTol(1e-6)))
        << "point " << i << " at " << actual[i].x << ", " << actual[i].y << ", " << actual[i].z;
  }
}

}  // namespace support
