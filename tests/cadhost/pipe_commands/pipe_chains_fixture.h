#pragma once

#include <base/text.h>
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

#include "host/answers.h"
#include "host/application.h"
#include "host/drawing.h"
#include "host/windows.h"
#include "tests/support/temp_dir.h"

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
// When the answers run out, the request is cancelled as by Esc: at a next-point prompt that finishes the chain, at a
// first-point prompt it ends the command. An empty answer would only be asked again.
template <class Command>
class StandInCommandTest : public testing::Test {
 protected:
  StandInCommandTest() : drawing(app), windows(std::make_unique<host::Windows>(drawing)) {
    DrawnDuct::rxInit();
    DrawnJunction::rxInit();
    drawing.open(dir / "plan.drawing");
    windows->pumpMessages();
    answers = std::make_unique<host::Answers>(drawing);
    elevation = levelView()->UcsPlane().origin().z;
    const auto module = KyZAMModuleType::BaseLogic;
    displaced_ =
        odedRegCmds()->lookupCmd(KyObjectsCommand::NAME, OdEdCommandStack::kAnyName | OdEdCommandStack::kOnlyInGroup,
                                 KyObjectsCommand::groupName(module));
    if (displaced_) odedRegCmds()->removeCmd(displaced_.get());
    odedRegCmds()->addCommand(&command);
  }
  ~StandInCommandTest() override {
    odedRegCmds()->removeCmd(&command);
    if (displaced_) odedRegCmds()->addCommand(displaced_.get());
    answers.reset();
    windows.reset();
    DrawnJunction::rxUninit();
    DrawnDuct::rxUninit();
    for (const std::u16string& key : app.missingTexts()) ADD_FAILURE() << "No text for " << base::ToUtf8String(key);
  }

  KyDocument& document() const { return *static_cast<KyDocument*>(drawing); }
  KyDbDatabase& database() const { return *document().Database(); }
  KyView* levelView() const { return windows->view(ViewType::Level); }

  /// Every duct in the drawing, in the order they were appended.
  std::vector<OdDbObjectId> chainIds() const {
    std::vector<OdDbObjectId> ids;
    const OdDbBlockTableRecordPtr modelSpace = database().getModelSpaceId().safeOpenObject();
    for (OdDbObjectIterator it = modelSpace->newIterator(); !it.done(); it.step()) {
      if (it.objectId().openAs<KyBasePipeChainEntity>()) ids.push_back(it.objectId());
    }
    return ids;
  }

  TempDir dir;
  host::Application app;
  host::Drawing drawing;
  std::unique_ptr<host::Windows> windows;
  std::unique_ptr<host::Answers> answers;
  OdStaticRxObject<Command> command;
  double elevation = 0.0;  ///< Of the level's working plane, before any command moves it.

 private:
  OdEdCommandPtr displaced_;
};

// The drawing command on ducts of the base rules, driven by answers and by the mouse.
class PipeChainsTest : public StandInCommandTest<PipeChainsCommand> {
 protected:
  void draw();

  /// The vertices of every duct in the drawing, relative to the level, in the order they were appended.
  std::vector<std::vector<OdGePoint3d>> ducts() const;
  /// The texts of the boxes shown since the last call.
  std::vector<std::u16string> messages();

  // The mouse in the level view, at a point of the level's working plane.

  /// Looks down on the point of the level, with `width` units across the view.
  void showPlan(double x, double y, double width) const;
  void moveTo(double x, double y) const;
  void clickAt(double x, double y) const;
};

void expectPoints(const std::vector<OdGePoint3d>& actual, const std::vector<OdGePoint3d>& expected);

}  // namespace support
