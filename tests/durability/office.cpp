/*
 * Makes the example office in a folder, calculates it and counts what the calculation stored.
 * drawOffice plays the example script to write the drawing; an OfficeSession plays the opening
 * part of the same script and then opens that drawing, so drawOffice must come first. compute runs
 * the calculation on the open document, and storedRowCounts reads the resulting store from its
 * file, without going through the session.
 */
#include "tests/durability/office.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <base/files.h>
#include <base/text.h>

#include <stdexcept>
#include <vector>

#include "host/script/script.h"
#include "tests/support/paths.h"

namespace support {
namespace {

std::filesystem::path examples() { return sourceDir() / "examples"; }
std::filesystem::path sampleFittings() { return buildDir() / "share/sample_fittings.sqlite3"; }

std::unique_ptr<script::Player> playerIn(const std::filesystem::path& folder, std::ostream& output) {
  return std::make_unique<script::Player>(script::PlayerOptions{"office.duct", examples(), folder, sampleFittings()},
                                          output);
}

// What is written to other files than the drawing is left out.
bool drawsOrSaves(const script::Statement& statement) {
  return statement.verb != "export-dxf" && statement.verb != "picture" && statement.verb != "mistakes";
}

}  // namespace

void drawOffice(const std::filesystem::path& folder) {
  std::vector<script::Statement> statements;
  for (const script::Statement& statement : script::readScript(examples() / "office.duct")) {
    if (drawsOrSaves(statement)) statements.push_back(statement);
  }
  std::ostringstream output;
  if (playerIn(folder, output)->play(statements) != script::Outcome::kDone) {
    throw std::runtime_error("The office did not play through: " + output.str());
  }
}

OfficeSession::OfficeSession(const std::filesystem::path& folder) : player_(playerIn(folder, output_)) {
  // The catalogues and project values are not in the drawing: they come before it opens, as in the example.
  std::vector<script::Statement> statements;
  for (const script::Statement& statement : script::readScript(examples() / "office.duct")) {
    // From here on the script would draw the office afresh instead of opening the saved one.
    if (statement.verb == "new") break;
    statements.push_back(statement);
  }
  for (const script::Statement& statement : script::parseScript("open office.drawing\n", "open.duct")) {
    statements.push_back(statement);
  }
  player_->play(statements);
}

OfficeSession::~OfficeSession() = default;

ComputeResults OfficeSession::compute() {
  // The settings that are not named below stay zero.
  KyHVACRSysComputeSettings settings{};
  settings.BalancingMode = 1;       // by shutter
  settings.RoundingMode = 1;        // up
  settings.ShutterResetOption = 1;  // reset
  base::copyText(settings.FittingDatabasePath, base::fromPath(sampleFittings()));
  char16_t text[base::kTextCapacity] = {};
  const ComputeResults result = KyCompute(document(), settings, text);
  // Replaces the text of the previous call, so that error speaks of the latest calculation alone.
  error = base::textOf(text);
  return result;
}

std::map<std::string, std::int64_t> storedRowCounts(const std::filesystem::path& folder) {
  // Opening read-only does not create a missing file but throws, so an absent store is not taken
  // for an empty one.
  SQLite::Database store((folder / "DAVUDAvevi.sqlite3").string(), SQLite::OPEN_READONLY);
  // SQLite answers with the single row "ok" when it finds no damage; otherwise the first row
  // describes a problem.
  if (store.execAndGet("PRAGMA integrity_check").getString() != "ok") throw std::runtime_error("The store is damaged");
  std::vector<std::string> tables;
  SQLite::Statement names(store, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
  while (names.executeStep()) tables.push_back(names.getColumn(0).getString());
  std::map<std::string, std::int64_t> counts;
  for (const std::string& table : tables) {
    // A table name cannot be a bound parameter, so it goes into the query as a quoted identifier.
    counts[table] = store.execAndGet("SELECT COUNT(*) FROM \"" + table + "\"").getInt64();
  }
  return counts;
}

}  // namespace support
