/*
 * Gives the fuzz targets a drawing to work on and brings it back between inputs. The constructor
 * has a script player draw and save a small project, then opens that file in an application of its
 * own with the project data supplied. Inputs change the drawing through the core, and reset takes
 * the changes back by undo.
 */
#include "fuzz/workbench.h"

#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <coreentities/records/base_record_types.h>
#include <ductentities/records/record_types.h>

#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "host/script/player.h"
#include "host/script/script.h"

namespace fuzz {
namespace {

// Played once by the script player, which leaves the drawing in the folder.
constexpr std::string_view kProject = R"(
duct-product 1 "Spiral duct" shape=round sizes=0.1,0.125,0.16,0.2,0.25,0.315 thickness=0.0006 roughness=0.00015 min=0.1 max=0.315
duct-product 2 "Sheet duct" shape=rectangular sizes=0.2,0.3,0.4,0.5 thickness=0.0008 roughness=0.00015 size=0.5x0.3 min=0.2 max=0.5
diffuser-product 1 "Swirl diffuser" shape=round size=0.25 flow=300 drop=25
room-type 1 "Office" supply=600 extraction=500
project surrounding-temperature=295.15 supply-temperature=289.15 supply=on supply-sizing=constant-pressure-drop
project supply-friction=1.0 supply-velocity=7 supply-end-velocity=4 extraction=off
)";

// Played after kProject, whose room type it uses. The constructor opens the file by the name given
// here, and the save has to stay last for the file to hold everything drawn.
constexpr std::string_view kDrawing = R"(
new seed.drawing
level "Upper floor" height=3
elevation 2.9
draw chain component=2 constraint=range 20,10 4,10 confirm
draw chain component=1 constraint=range 12,10 12,4 confirm
draw chain component=1 constraint=range 8,10 8,4 confirm
draw start-node network=supply 20,10
draw fan outlet=0.5x0.3 efficiency=0.65 motor-efficiency=0.9 18,10
draw diffuser component=1 12,4 confirm
draw plenum width=0.6 height=0.4 depth=0.5 click 8,4
draw blockage 4,10
draw room room-type=1 0,0 16,0 16,12 0,12 confirm
save
)";

// Checks all statements before it plays the first. If the playing does not end as done, it throws
// with the player's output, so that no target runs on a half-made drawing.
void playSetup(const std::filesystem::path& folder) {
  std::ostringstream out;
  script::Player player({.scriptName = "setup", .scriptFolder = folder, .outputFolder = folder}, out);
  const auto statements = script::parseScript(std::string(kProject) + std::string(kDrawing), "setup");
  player.check(statements);
  if (player.play(statements) != script::Outcome::kDone) throw std::runtime_error("The setup failed:\n" + out.str());
}

// The handles are copied out while `owned` holds the chain. A null chain adds nothing.
void collect(const KyItemDataList* chain, std::vector<host::Handle>& handles) {
  const host::Record<> owned(const_cast<KyItemDataList*>(chain));
  for (const KyItemDataList* record = chain; record; record = record->next) handles.push_back(record->objectHandle);
}

// Inputs name an object by its index in this list, so a change to the order of these steps changes
// what existing inputs mean.
std::vector<host::Handle> objectsOf(KyDocument* document) {
  std::vector<host::Handle> handles;
  const auto addEntities = [&]<class Record>(std::type_identity<Record>) {
    collect(KyGetEntities(document, Record::KY_MODULEID, Record::KY_ITEMTYPE), handles);
  };
  KyBaseRecordTypes::forEach(addEntities);
  KyHVACRRecordTypes::forEach(addEntities);
  collect(KyGetDocumentLevels(document, true), handles);
  collect(KyGetDocumentLayers(document), handles);
  collect(KyGetDocumentViewports(document), handles);
  return handles;
}

}  // namespace

Workbench::Workbench() {
  playSetup(folder_.path());
  // The player's catalogues ended with playSetup, so the project part is parsed again to fill
  // project_, which supplyProject hands over each time.
  for (const script::Statement& statement : script::parseScript(kProject, "project")) {
    if (statement.verb == "duct-product") project_.addDuctProduct(statement);
    if (statement.verb == "diffuser-product") project_.addDiffuserProduct(statement);
    if (statement.verb == "room-type") project_.addRoomType(statement);
    if (statement.verb == "project") project_.setValues(statement);
  }
  application_ = std::make_unique<host::Application>();
  drawing_ = std::make_unique<host::Drawing>(*application_);
  windows_ = std::make_unique<host::Windows>(*drawing_, 320, 200);  // Small, so that painting is quick.
  drawing_->open(folder_ / "seed.drawing");
  supplyProject();
  // Takes back any steps that the opening and the supply left, so that the handles are collected
  // in the state to which later resets return.
  reset();
  objects_ = objectsOf(*drawing_);
}

// The windows were built on the drawing and go first; the application goes last, with the members.
Workbench::~Workbench() {
  windows_.reset();
  drawing_.reset();
}

void Workbench::supplyProject() {
  project_.supply(*drawing_, KyZAMModuleType::BaseObjects);
  project_.supply(*drawing_, KyZAMModuleType::HVACRObjects);
  KyCommitAppObjDocumentsChanges(*drawing_);
}

// Undo covers the drawing only. Whoever changes project data calls supplyProject as well, as the
// host records fuzzer does.
void Workbench::reset() {
  // Each step taken back announces whether another is left; a step that cannot be taken back must not loop.
  for (int steps = 0; drawing_->canUndo() && steps < 1000; ++steps) KyUndo(*drawing_);
  // Pumped after the undo and before the lists are emptied, so that what the undo posted is
  // dropped too and does not show up in the next input.
  windows_->pumpMessages();
  drawing_->takeNotices();
  drawing_->takeChangedAppObjects();
  application_->takeMessageBoxes();
  application_->takeDebugOutput();
}

}  // namespace fuzz
