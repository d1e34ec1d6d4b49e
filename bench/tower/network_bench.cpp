// The networks of a tower under the exported functions: their mistakes, one drawn branch and one copied storey, each
// undone again, and the calculation.

#include <cadhost/api/commands.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <coreentities/modules/coreentities_module.h>
#include <coreentities/records/list.h>
#include <ductnet/command_types.h>
#include <ductnet/exports.h>
#include <fmt/format.h>

#include "bench/tower/tower_fixture.h"
#include "host/answers.h"

namespace bench {
namespace {

using support::Tower;

// Hands the records back as a host does, and tells how many there were.
std::size_t freeMistakes(KyItemDataList* head) {
  std::size_t count = 0;
  for (const auto* record : recordsOf<KyHVACRSysNetworkMistakeDataList>(head)) {
    coreentitiesModule::kyFreeArray(record->data.elementHandles);
    ++count;
  }
  KyList::Free(head);
  return count;
}

// On the kit's thread pool: "process_ms" gives the CPU time of all the threads.
void mistakes(benchmark::State& state) {
  OpenTower tower(state.range(0));
  const std::size_t before = freeMistakes(KyGetNetworkMistakes(tower.document()));
  const ProcessTime threads(state);
  for (auto _ : state) {
    if (freeMistakes(KyGetNetworkMistakes(tower.document())) != before) {
      state.SkipWithError("The mistakes changed from one call to the next");
      break;
    }
  }
  state.counters["mistakes"] = static_cast<double>(before);
  finish(state);
}
BENCHMARK(mistakes)->Arg(kSmallTower)->Arg(kLargeTower)->Arg(kHugeTower)->Unit(benchmark::kMillisecond);

// The duct command, from the supply main halfway along a bay of the middle storey into the corridor; then undo.
// The first edit after opening also measures every entity for the spatial index: it is made before the timing.
void edit(benchmark::State& state) {
  ShownStorey shown(state.range(0), 4 * Tower::kBayWidth);
  OpenTower& tower = shown.tower();
  const double x = (Tower::kBays / 2) * Tower::kBayWidth + Tower::kSupply.southBranchX + 1.5;
  const OdGePoint3d onMain = Tower::onMain(Tower::kSupply, shown.storey(), x);
  const OdGePoint3d inCorridor = onMain + OdGeVector3d(0.0, 0.6, 0.0);
  host::Answers answers(tower.drawing());
  const auto drawBranch = [&] {
    answers.type(shown.typed(onMain)).type(shown.typed(inCorridor)).type(u"KYENDCHAINPIPE");
    KyExecuteCommandObject(tower.document(), KyZAMModuleType::HVACRLogic, KyHVACRCommandType::AirDuctChain, 0);
  };
  const std::size_t before = elementsOf(tower.drawing());
  drawBranch();
  // The branch, the tee and the second part of the cut main.
  const std::size_t drawn = elementsOf(tower.drawing()) - before;
  KyUndo(tower.document());
  for (auto _ : state) {
    drawBranch();
    KyUndo(tower.document());
  }
  if (drawn != 3) state.SkipWithError(fmt::format("The branch made {} elements, not 3", drawn).c_str());
  if (elementsOf(tower.drawing()) != before) state.SkipWithError("Undo did not take the branch away");
  finish(state);
}
BENCHMARK(edit)->Arg(kSmallTower)->Arg(kLargeTower)->Arg(kHugeTower)->Unit(benchmark::kMillisecond);

// The middle storey's networks, without its rooms, onto a new storey on top; and undo. As for an edit, the first copy
// after opening is made before the timing.
void level_copy(benchmark::State& state) {
  OpenTower tower(state.range(0));
  const std::size_t storey = tower.workOnMiddleStorey();
  const host::Handle source = tower.drawing().levels()[storey].objectHandle;
  const host::Handle target = tower.drawing().addLevel(u"Spare", Tower::kLevelHeight);
  const std::size_t before = elementsOf(tower.drawing());
  if (!KyCopyLevelObjectsFromTo(tower.document(), source, target))
    return state.SkipWithError("The storey was not copied");
  const std::size_t copied = elementsOf(tower.drawing()) - before;
  KyUndo(tower.document());
  for (auto _ : state) {
    KyCopyLevelObjectsFromTo(tower.document(), source, target);
    KyUndo(tower.document());
  }
  if (copied != Tower::kNetworkElementsPerLevel)
    state.SkipWithError(fmt::format("{} elements were copied", copied).c_str());
  if (elementsOf(tower.drawing()) != before) state.SkipWithError("Undo did not take the copy away");
  finish(state);
}
BENCHMARK(level_copy)->Arg(kSmallTower)->Arg(kLargeTower)->Arg(kHugeTower)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
