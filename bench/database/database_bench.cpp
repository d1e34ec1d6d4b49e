/*
 * Times two operations on a drawing full of lines: an edit that is undone again, and a save
 * followed by reading the same file back. Both fill a new database through addLines before the
 * timing starts, so the benchmark's argument sets the size of the drawing.
 */
#include <benchmark/benchmark.h>
#include <drawkit/entities/lines.h>

#include <cstdint>

#include "tests/support/drawing.h"
#include "tests/support/temp_dir.h"

namespace {

OdDbObjectIdArray addLines(OdDbDatabase& database, std::int64_t count) {
  OdDbObjectIdArray ids;
  for (std::int64_t i = 0; i < count; ++i) {
    const auto line = OdDbLine::createObject();
    line->setEndPoint({static_cast<double>(i), 1.0, 0.0});
    ids.append(support::appendToModelSpace(database, line));
  }
  return ids;
}

// An edit as a command makes it, with a long history behind it: one line moves and one is added.
void db_edit(benchmark::State& state) {
  constexpr std::size_t kStride = 7919;  // A prime, so that the edits are spread over the whole drawing.
  support::Kit kit;
  OdStaticRxObject<OdDbDatabaseReactor> reactor;
  const OdDbDatabasePtr database = kit.createDatabase();
  const OdDbObjectIdArray lines = addLines(*database, state.range(0));
  database->addReactor(&reactor);

  std::size_t next = 0;
  for (auto _ : state) {
    next = (next + kStride) % lines.size();
    // The undo record opens before the transaction, so the one undo() below takes back both the
    // move and the added line, and the drawing does not grow from pass to pass.
    database->startUndoRecord();
    database->startTransaction();
    // The opened pointer is a temporary, so it is gone before the next line is added and the
    // transaction ends.
    lines[next].openAs<OdDbLine>(OdDb::kForWrite)->setStartPoint({1.0, 2.0, 3.0});
    addLines(*database, 1);
    database->endTransaction();
    database->undo();
  }
}
BENCHMARK(db_edit)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void db_roundtrip(benchmark::State& state) {
  support::Kit kit;
  const support::TempDir folder;
  const OdString path = folder.wide("plan.dwg");
  const OdDbDatabasePtr database = kit.createDatabase();
  addLines(*database, state.range(0));

  for (auto _ : state) {
    support::saveDrawing(*database, path);
    if (!kit.readFile(path)) state.SkipWithError("The drawing was not read back.");
  }
}
BENCHMARK(db_roundtrip)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
