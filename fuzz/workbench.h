#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "host/answers.h"
#include "host/application.h"
#include "host/drawing.h"
#include "host/script/project_data.h"
#include "host/windows.h"
#include "tests/support/temp_dir.h"

namespace fuzz {

/// A running core with a small supply network open in its windows: two levels, ducts, junctions, a start node, a fan,
/// a diffuser, a plenum, a blockage and a room, with the project data that they need. Every input starts from it.
class Workbench {
 public:
  Workbench();
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;
  ~Workbench();

  host::Application& application() { return *application_; }
  host::Drawing& drawing() { return *drawing_; }
  host::Windows& windows() { return *windows_; }
  const std::filesystem::path& folder() const { return folder_.path(); }
  /// Every object of the drawing that has a record: entities, levels, layers and viewports.
  const std::vector<host::Handle>& objects() const { return objects_; }

  /// Hands the catalogues and project values over again, as a host does after an open.
  void supplyProject();
  /// Takes back what an input did to the drawing, and drops what the core has said meanwhile.
  void reset();

 private:
  support::TempDir folder_;
  script::ProjectData project_;
  std::unique_ptr<host::Application> application_;  // After the setup's own, which must have stopped.
  std::unique_ptr<host::Drawing> drawing_;
  std::unique_ptr<host::Windows> windows_;
  std::vector<host::Handle> objects_;
};

}  // namespace fuzz
