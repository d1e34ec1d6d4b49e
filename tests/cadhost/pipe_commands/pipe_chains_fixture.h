#pragma once

#include <cadhost/document/document.h>
#include <cadhost/network/network_manager.h>
#include <cadhost/pipe_commands/network_elements_commands.h>
#include <cadhost/views/view.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <drawkit/database/block_table.h>
#include <drawkit/editor/command.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/shown_drawing_test.h"
#include "tests/support/stand_in_command.h"

namespace support {

// A duct that only the command under test cares about.
class DrawnDuct : public KyBasePipeChainEntity {
  DRAWKIT_DECLARE_CLASS(DrawnDuct, KyBasePipeChainEntity);

  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::BaseObjects; }
  std::uint16_t kyItemType() const override { return kNoItemType; }
  KyItemDataList* kyGetItemData() const override { return nullptr; }
};

// A junction between such ducts.
class DrawnJunction : public KyBasePipeChainJunctionEntity {
  DRAWKIT_DECLARE_CLASS(DrawnJunction, KyBasePipeChainJunctionEntity);

  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::BaseObjects; }
  std::uint16_t kyItemType() const override { return kNoItemType; }
  KyItemDataList* kyGetItemData() const override { return nullptr; }
};

// The base rules, with ducts that take the component and location line of the record.
class DrawnDuctsManager : public KyBaseNetworkManager {
 public:
  using KyBaseNetworkManager::KyBaseNetworkManager;

  KyBasePipeChainEntityPtr CreatePipeChain(const KyItemDataList* record) const override;
  KyBasePipeChainJunctionEntityPtr CreatePipeChainJunction(const KyItemDataList*) const override { return {}; }
};

// Stands in for the base module's object command, and offers the chain command bodies it runs the records of a
// middle-line duct of no type.
class DuctRecordsCommand : public KyBaseNetworkElementsCommands {
 public:
  KyZAMModuleType moduleType() const override { return KyZAMModuleType::BaseLogic; }

 protected:
  /// Runs `body` with the records offered, `handle` in the parameter record. They are taken back however it ends:
  /// no module could copy a record of no type into the defaults of the command type.
  template <class Body>
  void withDuctRecords(std::uint64_t handle, bool continueAfterFreePoint, Body body) {
    offerDuctRecords(handle, continueAfterFreePoint);
    try {
      body();
    } catch (...) {
      setParameters(nullptr);
      throw;
    }
    setParameters(nullptr);
  }

 private:
  void offerDuctRecords(std::uint64_t handle, bool continueAfterFreePoint);
};

// Draws chains on the test manager.
class PipeChainsCommand : public DuctRecordsCommand {
 public:
  bool continueAfterFreePoint = true;
  std::unique_ptr<DrawnDuctsManager> manager;

 protected:
  void executeCommandType(std::uint16_t, const OdDbObjectId&) override;
};

// A drawing shown in its windows, in which `Command` stands in for the base module's object command while the test
// runs, and the ducts and junctions of this fixture are known classes.
//
// A cancel at a next-point prompt finishes the chain, at a first-point prompt it ends the command. An empty answer
// would only be asked again.
template <class Command>
class StandInCommandTest : public ShownDrawingTest {
 protected:
  StandInCommandTest() {
    DrawnDuct::rxInit();
    DrawnJunction::rxInit();
    elevation = levelView()->UcsPlane().origin().z;
  }
  ~StandInCommandTest() override {
    DrawnJunction::rxUninit();
    DrawnDuct::rxUninit();
  }

  /// Every duct in the drawing, in the order they were appended.
  std::vector<OdDbObjectId> chainIds() const {
    std::vector<OdDbObjectId> ids;
    const OdDbBlockTableRecordPtr modelSpace = database().getModelSpaceId().safeOpenObject();
    for (OdDbObjectIterator it = modelSpace->newIterator(); !it.done(); it.step()) {
      if (it.objectId().openAs<KyBasePipeChainEntity>()) ids.push_back(it.objectId());
    }
    return ids;
  }

  OdStaticRxObject<Command> command;
  double elevation = 0.0;  ///< Of the level's working plane, before any command moves it.

 private:
  StandInCommand standIn_{command, KyZAMModuleType::BaseLogic};
};

// The drawing command on ducts of the base rules, driven by answers and by the mouse.
class PipeChainsTest : public StandInCommandTest<PipeChainsCommand> {
 protected:
  void draw();

  /// The vertices of every duct in the drawing, relative to the level, in the order they were appended.
  std::vector<std::vector<OdGePoint3d>> ducts() const;

  // The mouse in the level view, at a point of the level's working plane.

  /// Looks down on the point of the level, with `width` units across the view.
  void showPlan(double x, double y, double width) const { lookDownOn({x, y, elevation}, width); }
  void moveTo(double x, double y) const { moveMouseTo(*windows, levelView(), {x, y, elevation}); }
  void clickAt(double x, double y) const { support::clickAt(*windows, levelView(), {x, y, elevation}); }
};

void expectPoints(const std::vector<OdGePoint3d>& actual, const std::vector<OdGePoint3d>& expected);

}  // namespace support
