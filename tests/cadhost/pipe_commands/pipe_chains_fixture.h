#pragma once

#include <cadhost/document/document.h>
#include <cadhost/network/network_manager.h>
#include <cadhost/pipe_commands/network_elements_commands.h>
#include <cadhost/views/view.h>
#include <coreentities/entities/pipe_chain_entity.h>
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

// The base rules, with ducts that take the component and location line of the record.
class DrawnDuctsManager : public KyBaseNetworkManager {
 public:
  using KyBaseNetworkManager::KyBaseNetworkManager;

  KyBasePipeChainEntityPtr CreatePipeChain(const KyItemDataList* record) const override;
  KyBasePipeChainJunctionEntityPtr CreatePipeChainJunction(const KyItemDataList*) const override { return {}; }
};

// Stands in for a module's object command: its chain command runs on the test manager.
class PipeChainsCommand : public KyBaseNetworkElementsCommands {
 public:
  bool continueAfterFreePoint = true;
  std::unique_ptr<DrawnDuctsManager> manager;

  KyZAMModuleType moduleType() const override { return KyZAMModuleType::BaseLogic; }

 protected:
  void executeCommandType(std::uint16_t, const OdDbObjectId&) override;
};

// A drawing shown in its windows, in which the base module's object command draws ducts by the base rules.
//
// When the answers run out, the request is cancelled as by Esc: at a next-point prompt that finishes the chain, at a
// first-point prompt it ends the command. An empty answer would only be asked again.
class PipeChainsTest : public testing::Test {
 protected:
  PipeChainsTest();
  ~PipeChainsTest() override;

  KyDocument& document() const { return *static_cast<KyDocument*>(drawing); }
  KyDbDatabase& database() const { return *document().Database(); }
  KyView* levelView() const { return windows->view(ViewType::Level); }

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

  TempDir dir;
  host::Application app;
  host::Drawing drawing;
  std::unique_ptr<host::Windows> windows;
  std::unique_ptr<host::Answers> answers;
  OdStaticRxObject<PipeChainsCommand> command;
  double elevation = 0.0;  ///< Of the level's working plane, before any command moves it.

 private:
  OdEdCommandPtr displaced_;
};

void expectPoints(const std::vector<OdGePoint3d>& actual, const std::vector<OdGePoint3d>& expected);

}  // namespace support
