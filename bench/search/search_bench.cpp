/*
 * Times searches by place in a drawing of ten storeys, first with the entities at rest and then
 * with one moved before each search. Both benchmarks furnish the drawing from a fixed seed and
 * make one search before the timing, so what the first search has to prepare is not counted.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/coreentities/support/cube_entity.h"
#include "tests/coreentities/support/drawing.h"

namespace {

/// Ten storeys with one entity on every four square metres. Gives their ids.
OdDbObjectIdArray furnish(TestDrawing& drawing, std::int64_t count, std::mt19937& random) {
  drawing.addLevels({3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
  // The side grows with the count to keep the density constant: 10,000 entities give about 63.2
  // metres, 100,000 give 200.
  std::uniform_real_distribution<double> across(0.0, std::sqrt(static_cast<double>(count) / 10.0 * 4.0));
  OdDbObjectIdArray ids;
  for (std::int64_t i = 0; i < count; ++i) {
    ids.append(
        drawing.append(CubeEntity::at({across(random), across(random), static_cast<double>(i % 10) * 3.0 + 2.5})));
  }
  return ids;
}

/// One query around an entity, among so many entities.
void search(benchmark::State& state) {
  TestDrawing drawing;
  std::mt19937 random(1);
  // The locations are gathered beforehand, so the timed loop opens no entity itself to choose
  // where to search.
  std::vector<OdGePoint3d> places;
  for (const OdDbObjectId id : furnish(drawing, state.range(0), random))
    places.push_back(id.openAs<KyBaseEntity>()->location());
  const KyClassFilter classes{KyBaseNetworkElementEntity::desc()};
  drawing.db->searchEntities(places.front(), 1.0, {}, classes);

  double hits = 0.0;
  for (auto _ : state) {
    hits += static_cast<double>(drawing.db->searchEntities(places[random() % places.size()], 1.0, {}, classes).size());
  }
  state.counters["hits"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(search)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

/// Moving one entity and then searching, which brings the index up to date.
void moveAndSearch(benchmark::State& state) {
  TestDrawing drawing;
  std::mt19937 random(1);
  const OdDbObjectIdArray ids = furnish(drawing, state.range(0), random);
  // Otherwise the moves, which are not undone, would add to the undo history as the passes go on.
  drawing.db->disableUndoRecording(true);
  drawing.db->searchEntities(OdGePoint3d(), 1.0, {}, {});

  for (auto _ : state) {
    const auto entity = writable<KyBaseEntity>(ids[random() % ids.size()]);
    // Steps go either way at random, so the entities do not drift off together in one direction.
    entity->setLocation(entity->location() + OdGeVector3d(random() % 2 ? 0.5 : -0.5, 0.0, 0.0));
    benchmark::DoNotOptimize(drawing.db->searchEntities(entity->location(), 1.0, {}, {}));
  }
}
BENCHMARK(moveAndSearch)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
