#pragma once

#include <cadhost/api/base_commands.h>
#include <cadhost/document/document.h>
#include <cadhost/views/view.h>
#include <coreentities/database/database.h>
#include <drawkit/database/block_table.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/answers.h"
#include "host/windows.h"
#include "tests/support/temp_dir.h"

namespace support {

// A new drawing in windows, with the host at its command line. The level view is active and shows 40 m across,
// five centimetres a pixel, around the origin of the level's working plane.
class ObjectCommandTest : public testing::Test {
 protected:
  ObjectCommandTest();
  ~ObjectCommandTest() override;

  KyDocument& document() const { return *static_cast<KyDocument*>(drawing); }
  KyDbDatabase& database() const { return *document().Database(); }
  KyView* levelView() const { return windows->view(ViewType::Level); }

  /// Runs the base module's object command, as the host does, without an object.
  void run(std::uint16_t commandType) const;

  // Input in the level view, queued as answers: each moves the mouse there first, as a hand does.
  void clickAt(const OdGePoint3d& point);
  void moveTo(const OdGePoint3d& point);
  /// A point above the level's working plane.
  OdGePoint3d onLevel(double x, double y, double height = 0.0) const { return {x, y, z + height}; }
  void click(const OdGePoint3d& point) const;
  void hover(const OdGePoint3d& point) const;

  /// The texts of the message boxes since the last call.
  std::vector<std::u16string> messages();

  template <class Entity>
  std::vector<OdDbObjectId> entities() const {
    std::vector<OdDbObjectId> found;
    const OdDbBlockTableRecordPtr space = database().getModelSpaceId().safeOpenObject();
    for (OdDbObjectIterator it = space->newIterator(); !it.done(); it.step()) {
      if (it.objectId().openAs<Entity>()) found.push_back(it.objectId());
    }
    return found;
  }
  OdDbObjectId addLine(const OdGePoint3d& start, const OdGePoint3d& end) const;

  TempDir dir;
  host::Application app;
  host::Drawing drawing;
  std::unique_ptr<host::Windows> windows;
  std::unique_ptr<host::Answers> answers;
  double z = 0.0;  ///< Of the level's working plane.
};

}  // namespace support
