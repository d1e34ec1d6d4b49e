/*
 * Plays a parsed script on one drawing, statement by statement, and writes what was done to a
 * stream. The verbs are checked before the first statement runs; then each statement is sent to
 * the method for its verb, and an error there becomes a LineError that names the script's line and
 * ends the play. Project statements only gather data, which goes to the drawing when it opens or
 * before the next statement that works on it. The drawing, its windows and its answers are created
 * together by the statement that opens it, and the later methods rely on all three.
 */
#include "host/script/player.h"

#include <base/files.h>
#include <base/text.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <cadhost/api/views.h>
#include <coreentities/records/drawing_records.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "host/script/arguments.h"

namespace script {

namespace {

struct Verb {
  std::string_view name;
  bool needsDrawing;
};

// Every verb; those that need no drawing may come before `open`.
constexpr Verb kVerbs[] = {
    {"open", false},        {"new", false},          {"duct-product", false}, {"diffuser-product", false},
    {"room-type", false},   {"project", false},      {"answer-box", false},   {"level", true},
    {"rename-level", true}, {"current-level", true}, {"elevation", true},     {"view", true},
    {"draw", true},         {"command", true},       {"click", true},         {"undo", true},
    {"redo", true},         {"mistakes", true},      {"compute", true},       {"label", true},
    {"table", true},        {"legends", true},       {"save", true},          {"export-dxf", true},
    {"picture", true},
};

// The pointer leads into the constant table, so it stays valid; null means an unknown verb.
const Verb* findVerb(std::string_view name) {
  for (const Verb& verb : kVerbs) {
    if (verb.name == name) return &verb;
  }
  return nullptr;
}

// Names are compared and printed as UTF-8, the form that script words have.
std::string levelName(const KyBaseLevelObjectDataList& level) {
  return base::ToUtf8String(base::textOf(level.data.name));
}

}  // namespace

Player::Player(PlayerOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out), application_(host::Options{}) {}

// The resets matter for project_ too: it is declared after drawing_ and would be destroyed first,
// while the listener set in open() still reads it.
Player::~Player() {
  // Views before their drawing, and the drawing before the core stops.
  answers_.reset();
  windows_.reset();
  drawing_.reset();
}

void Player::check(const std::vector<Statement>& statements) const {
  for (const Statement& statement : statements) {
    if (!findVerb(statement.verb)) {
      std::string names;
      for (const Verb& verb : kVerbs) names += (names.empty() ? "" : ", ") + std::string(verb.name);
      throw LineError(options_.scriptName, statement.line,
                      "\"" + statement.verb + "\" is not something a script can do; it can do " + names);
    }
  }
}

Outcome Player::play(const std::vector<Statement>& statements) {
  // Checked first, so a misspelt verb on the last line stops the script before the first line has
  // changed a file.
  check(statements);
  for (const Statement& statement : statements) {
    try {
      run(statement);
    } catch (const LineError&) {
      // This error already carries its line, so it passes as it is; the handler below adds the
      // line to the others.
      throw;
    } catch (const std::exception& error) {
      throw LineError(options_.scriptName, statement.line, error.what());
    }
  }
  // troubled_ does not cut the loop short; it is read once, after the last statement.
  return troubled_ ? Outcome::kCalculationTrouble : Outcome::kDone;
}

void Player::run(const Statement& statement) {
  // play() has checked the verbs, so the lookup cannot give null here.
  const Verb& verb = *findVerb(statement.verb);
  if (verb.needsDrawing && !drawing_) throw Problem("there is no drawing yet: \"open\" or \"new\" one first");
  const std::string_view name = verb.name;
  if (name == "duct-product" || name == "diffuser-product" || name == "room-type" || name == "project") {
    readProject(statement);
    return;
  }
  if (name == "answer-box") return answerBox(statement);
  // Comes before the supply below, because opening brings in the project data by a path of its
  // own.
  if (name == "open" || name == "new") return open(statement, name == "new");

  // Several product lines in a row are supplied together here: three of them and then `draw` make
  // one supply, not three.
  supplyProjectIfChanged();
  if (name == "level") return level(statement);
  if (name == "rename-level") return renameLevel(statement);
  if (name == "current-level") return currentLevel(statement);
  if (name == "elevation") return elevation(statement);
  if (name == "view") return view(statement);
  if (name == "draw") return draw(statement);
  if (name == "command") return command(statement);
  if (name == "click") return click(statement);
  if (name == "undo" || name == "redo") return undo(statement, name == "redo");
  if (name == "mistakes") return mistakes(statement);
  if (name == "compute") return compute(statement);
  if (name == "label") return label(statement);
  if (name == "table") return table(statement);
  if (name == "legends") return legends(statement);
  if (name == "save") return save(statement);
  if (name == "export-dxf") return exportDxf(statement);
  // What is left is `picture`; a verb added to the table needs a branch above, or it would land
  // here.
  picture(statement);
}

// Must be called only with a drawing open; run() sees to that for the verbs that need one.
host::Drawing& Player::drawing() { return *drawing_; }

void Player::readProject(const Statement& statement) {
  if (statement.verb == "duct-product") project_.addDuctProduct(statement);
  if (statement.verb == "diffuser-product") project_.addDiffuserProduct(statement);
  if (statement.verb == "room-type") project_.addRoomType(statement);
  if (statement.verb == "project") project_.setValues(statement);
  projectChanged_ = true;
}

std::filesystem::path Player::output(const std::string& name) const {
  const std::filesystem::path path = base::toPath(base::ToWideString(name));
  // A relative name such as "out/a.dxf" is put under the output folder; an absolute path is taken
  // as it stands.
  return path.is_absolute() ? path : options_.outputFolder / path;
}

std::filesystem::path Player::input(const std::string& name) const {
  const std::filesystem::path path = base::toPath(base::ToWideString(name));
  // Relative names start from the script's folder here, unlike in output().
  return path.is_absolute() ? path : options_.scriptFolder / path;
}

void Player::supplyProjectIfChanged() {
  // Without a drawing the flag stays set, and open() deals with the data later.
  if (!projectChanged_ || !drawing_) return;
  project_.supply(drawing(), KyZAMModuleType::BaseObjects);
  project_.supply(drawing(), KyZAMModuleType::HVACRObjects);
  // One commit follows both modules, and the flag falls only then: a supply that throws leaves it
  // set.
  KyCommitAppObjDocumentsChanges(drawing());
  projectChanged_ = false;
}

// Drawing and files

void Player::open(const Statement& statement, bool fresh) {
  const Arguments arguments(statement, {});
  arguments.noMoreWordsThan(1);
  if (drawing_) throw Problem("a script works on one drawing, and it is open already");
  const std::filesystem::path path = output(arguments.word(0, "the drawing's file"));
  std::filesystem::create_directories(path.parent_path());
  // `new` starts from nothing: a file of that name is deleted first.
  if (fresh) std::filesystem::remove(path);
  // Read after the removal, so it is false for `new`, and also for `open` with a file that is not
  // there; both are reported as a new drawing.
  const bool existed = std::filesystem::exists(path);

  drawing_ = std::make_unique<host::Drawing>(application_);
  // The catalogues and project values are not in the file: the drawing asks for them while it opens.
  std::string refused;
  drawing_->addListener([this, &refused](const host::Notice& notice) {
    // Other notices are passed over, and when the script gave no project data the drawing is left
    // with what it has.
    if (notice.kind != host::Notice::kProjectDataCreated || !project_.given()) return;
    try {
      project_.supply(drawing(), static_cast<KyZAMModuleType>(notice.value));
    } catch (const Problem& problem) {
      refused = problem.what();
    }
  });
  // Made before the file is opened, and undone in the reverse order if opening fails.
  windows_ = std::make_unique<host::Windows>(*drawing_);
  answers_ = std::make_unique<host::Answers>(*drawing_);
  try {
    drawing_->open(path);
  } catch (...) {
    // All three go back to null, so document() does not hand out a drawing that failed to open.
    answers_.reset();
    windows_.reset();
    drawing_.reset();
    throw;
  }
  windows_->pumpMessages();
  // The data given so far was there for the notices during opening; without this the next
  // statement would supply it again.
  projectChanged_ = false;
  // Thrown only now, when opening is over; until then the text is just noted.
  if (!refused.empty()) throw Problem(refused);
  out_ << fmt::format("{} {}\n", existed ? "opened" : "new drawing", path.filename().string());
  printLevels();
}

void Player::printLevels() {
  for (const auto* level : drawing().levels()) {
    out_ << fmt::format("  level \"{}\" from {:.2f} m, {:.2f} m high{}\n", levelName(*level), level->data.elevation,
                        level->data.height, level->data.isCurrent ? ", current" : "");
  }
}

void Player::save(const Statement& statement) {
  const Arguments arguments(statement, {});
  arguments.noMoreWordsThan(1);
  // With no name the drawing is saved to its own file; a name asks for a copy instead.
  if (arguments.words().empty()) {
    drawing().save();
    out_ << "saved " << drawing().path().filename().string() << "\n";
    return;
  }
  const std::filesystem::path path = output(arguments.word(0, "the file"));
  std::filesystem::create_directories(path.parent_path());
  drawing().saveCopy(path);
  out_ << "saved a copy as " << path.filename().string() << "\n";
}

void Player::exportDxf(const Statement& statement) {
  const Arguments arguments(statement, {"per-level"});
  arguments.noMoreWordsThan(1);
  const std::filesystem::path path = output(arguments.word(0, "the DXF file"));
  std::filesystem::create_directories(path.parent_path());
  const bool perLevel = arguments.flag("per-level").value_or(true);
  drawing().exportDxf(path, perLevel ? DxfExportMode::FilePerLevel : DxfExportMode::WholeDrawing);
  if (!perLevel) {
    out_ << "exported " << path.filename().string() << "\n";
    return;
  }
  const std::string stem = path.stem().string();
  // The names are put together here, not reported by the export: "house.dxf" with a level "Ground"
  // is printed as "house-Ground.dxf".
  for (const auto* level : drawing().levels()) {
    out_ << fmt::format("exported {}-{}{}\n", stem, levelName(*level), path.extension().string());
  }
}

namespace {

// "1600x900", in pixels.
std::pair<int, int> readPictureSize(const std::string& text) {
  constexpr double kLargest = 8000;
  const auto [width, height] = readSize(text, "size=");
  // NaN and 1600.5 fail the first comparison and 15 fails the second, so the casts below lose
  // nothing.
  const auto whole = [&](double pixels) { return pixels == std::floor(pixels) && pixels >= 16 && pixels <= kLargest; };
  if (!whole(width) || !whole(height)) throw Problem("size= must be WIDTHxHEIGHT in whole pixels, 16 to 8000");
  return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

void Player::picture(const Statement& statement) {
  const Arguments arguments(statement, {"from", "size"});
  arguments.noMoreWordsThan(2);
  const bool plan = readChoice<bool>(arguments.word(0, "plan or 3d"), "the view", {{"plan", true}, {"3d", false}});
  const std::filesystem::path path = output(arguments.word(1, "the PNG file"));
  const std::string* size = arguments.field("size");
  const auto [width, height] = size ? readPictureSize(*size) : std::pair(windows_->width(), windows_->height());
  std::filesystem::create_directories(path.parent_path());
  KyView* shown = windows_->view(plan ? ViewType::Level : ViewType::View3D);
  if (!shown) throw Problem(plan ? "the drawing has no plan view" : "the drawing has no 3D view");
  if (plan && arguments.field("from")) throw Problem("from= is for the 3D view");
  if (!plan) {
    const std::string* from = arguments.field("from");
    const ViewType3D side = readChoice<ViewType3D>(from ? *from : "south-east", "from=",
                                                   {{"top", ViewType3D::Top},
                                                    {"south", ViewType3D::South},
                                                    {"north", ViewType3D::North},
                                                    {"west", ViewType3D::West},
                                                    {"east", ViewType3D::East},
                                                    {"south-east", ViewType3D::TopSouthEast},
                                                    {"south-west", ViewType3D::TopSouthWest},
                                                    {"north-east", ViewType3D::TopNorthEast},
                                                    {"north-west", ViewType3D::TopNorthWest}});
    KySetViewType3D(shown, side);
  }
  // The window takes the picture's size while it is painted, and its own again after.
  const KyViewRectangle pictured(width, height);
  KyViewOnResize(shown, &pictured);
  // A plan is fitted to the drawing; in 3D the preset fits the level outlines too, and the picture is of the ducts.
  const std::uint64_t active = KyGetDocumentActiveViewportId(drawing());
  // ZOOM works on the active viewport, so the pictured one is made active for that command alone
  // and the earlier one is put back.
  KySetDocumentActiveViewportId(drawing(), drawing().viewport(plan ? ViewType::Level : ViewType::View3D));
  answers_->execute(u"ZOOM Extents");
  KySetDocumentActiveViewportId(drawing(), active);
  // A picture shows the drawing, not where the mouse was left.
  const bool cursorShown = KyIsMouseCursorVisible(shown);
  KySetMouseCursorVisible(shown, false);
  windows_->savePicture(shown, path);
  // Put back to what it was, not simply shown: it may have been hidden before.
  KySetMouseCursorVisible(shown, cursorShown);
  const KyViewRectangle own(windows_->width(), windows_->height());
  KyViewOnResize(shown, &own);
  out_ << "pictured the " << (plan ? "plan" : "3D view") << " in " << path.filename().string() << "\n";
}

// Levels and views

namespace {

// Compares names exactly and returns the first match, or null. The pointer leads into `levels`, so
// that must outlive it.
const KyBaseLevelObjectDataList* findLevel(const host::Records<KyBaseLevelObjectDataList>& levels,
                                           const std::string& name) {
  for (const auto* level : levels) {
    if (levelName(*level) == name) return level;
  }
  return nullptr;
}

// As with findLevel(), the result lives in `levels`; callers keep the records in a variable of
// their own for that reason.
const KyBaseLevelObjectDataList& requireLevel(const host::Records<KyBaseLevelObjectDataList>& levels,
                                              const std::string& name) {
  const KyBaseLevelObjectDataList* level = findLevel(levels, name);
  if (!level) {
    std::string names;
    for (const auto* each : levels) names += (names.empty() ? "\"" : ", \"") + levelName(*each) + "\"";
    throw Problem("the drawing has no level \"" + name + "\"; it has " + names);
  }
  return *level;
}

}  // namespace

void Player::level(const Statement& statement) {
  const Arguments arguments(statement, {"height"});
  arguments.noMoreWordsThan(1);
  const std::string& name = arguments.word(0, "the level's name");
  const std::optional<double> height = arguments.number("height");
  // Written as a negated comparison so that NaN is refused as well.
  if (height && !(*height > 0)) throw Problem("height= must be more than 0");
  const auto levels = drawing().levels();
  const KyBaseLevelObjectDataList* existing = findLevel(levels, name);
  if (existing && height) {
    drawing().modify<KyBaseLevelObjectDataList>(
        existing->objectHandle, [&](KyBaseLevelObjectDataList& record) { record.data.height = *height; });
  } else if (!existing) {
    // Only an existing level can do without a height, since a new one has none to fall back on.
    if (!height) throw Problem("a new level needs its height=");
    drawing().addLevel(base::ToWideString(name), *height);
  }
  // Read again, because `levels` holds the state before the change, and the elevation of a new
  // level comes from the drawing.
  const auto now = drawing().levels();
  const KyBaseLevelObjectDataList& level = requireLevel(now, name);
  out_ << fmt::format("level \"{}\" from {:.2f} m, {:.2f} m high: {}\n", name, level.data.elevation, level.data.height,
                      existing ? "changed" : "added");
}

void Player::renameLevel(const Statement& statement) {
  const Arguments arguments(statement, {});
  arguments.noMoreWordsThan(2);
  const auto levels = drawing().levels();
  const KyBaseLevelObjectDataList& level = requireLevel(levels, arguments.word(0, "the level's name"));
  const std::u16string name = base::ToWideString(arguments.word(1, "its new name"));
  if (name.empty()) throw Problem("a level's name cannot be empty");
  drawing().modify<KyBaseLevelObjectDataList>(
      level.objectHandle, [&](KyBaseLevelObjectDataList& record) { base::copyText(record.data.name, name); });
  out_ << "renamed level \"" << arguments.word(0, "") << "\" to \"" << arguments.word(1, "") << "\"\n";
}

void Player::currentLevel(const Statement& statement) {
  const Arguments arguments(statement, {});
  arguments.noMoreWordsThan(1);
  const auto levels = drawing().levels();
  KySetDocumentCurrentLevelId(drawing(), requireLevel(levels, arguments.word(0, "the level's name")).objectHandle);
  windows_->pumpMessages();
  out_ << "current level \"" << arguments.word(0, "") << "\"\n";
}

KyView* Player::activeView() {
  KyView* active = windows_->view(KyGetDocumentActiveViewportId(drawing()));
  // Callers use the result unchecked, so null must not leave here.
  if (!active) throw Problem("no view is active");
  return active;
}

void Player::elevation(const Statement& statement) {
  const Arguments arguments(statement, {"level"});
  arguments.noMoreWordsThan(1);
  // Absolute unless level= is given; the third value is then 0, for no level.
  KyViewElevationData data{true, readNumber(arguments.word(0, "the elevation"), "the elevation"), 0};
  if (const std::string* name = arguments.field("level")) {
    const auto levels = drawing().levels();
    // With level= the same number counts from that level: 2.5 is printed as "2.50 m above level"
    // and its name.
    data = {false, data.elevation, requireLevel(levels, *name).objectHandle};
  }
  if (!KySetViewElevationData(activeView(), &data))
    throw Problem("the active view has no working plane to move, or none above that level");
  windows_->pumpMessages();
  // The level field is read again only when the data is relative, which means that it was given.
  out_ << fmt::format("working plane at {:.2f} m{}\n", data.elevation,
                      data.absolute ? "" : " above level \"" + *arguments.field("level") + "\"");
}

void Player::view(const Statement& statement) {
  const Arguments arguments(statement, {});
  arguments.noMoreWordsThan(1);
  const bool plan = readChoice<bool>(arguments.word(0, "plan or 3d"), "the view", {{"plan", true}, {"3d", false}});
  const std::uint64_t viewport = drawing().viewport(plan ? ViewType::Level : ViewType::View3D);
  // Checked before the viewport becomes active, so a failed statement leaves the active one as it
  // was.
  if (!windows_->view(viewport)) throw Problem("the drawing has no such view");
  KySetDocumentActiveViewportId(drawing(), viewport);
  windows_->pumpMessages();
}

void Player::answerBox(const Statement& statement) {
  const Arguments arguments(statement, {});
  arguments.noMoreWordsThan(1);
  // The answer is left in advance for a box still to come. No drawing is needed, so a box that
  // opening brings up can be answered too.
  application_.answerNextBox(readChoice<DialogResult>(arguments.word(0, "the answer"), "the answer",
                                                      {{"yes", DialogResult::Yes},
                                                       {"no", DialogResult::No},
                                                       {"ok", DialogResult::Ok},
                                                       {"cancel", DialogResult::Cancel}}));
}

}  // namespace script
