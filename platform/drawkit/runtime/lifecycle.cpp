/*
 * Starts and stops the kit: built-in classes are registered first, then the startup tasks run in
 * order. Stopping goes backwards, from modules through tasks to classes, so that each step still
 * finds what it was built on.
 */
#include <base/scope_exit.h>
#include <drawkit/runtime/lifecycle.h>
#include <drawkit/runtime/module.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/drawkit/runtime/class_registry.h"
#include "platform/drawkit/runtime/immortal.h"

namespace {

struct Task {
  void (*start)();
  void (*stop)();
};

struct Kit {
  bool running = false;
  OdRxSystemServices* services = nullptr;
  std::vector<Task> tasks;
  std::size_t tasksStarted = 0;
};

Kit& kit() { return drawkit::immortal<Kit>(); }

void finishStop() {
  while (kit().tasksStarted > 0) {
    if (const auto stop = kit().tasks[--kit().tasksStarted].stop) stop();
  }
  OdRxClassRegistry::instance().removeAll();
  kit().services = nullptr;
  kit().running = false;
}

}  // namespace

void odInitialize(OdRxSystemServices* services) {
  // Starting a running kit restarts it.
  odUninitialize();
  kit().running = true;
  kit().services = services;
  OdRxClassRegistry::instance().addBuiltIns();
  for (const Task& task : kit().tasks) {
    task.start();
    // Counted only after `start` returns: if the third task throws, `finishStop` stops just the
    // first two.
    ++kit().tasksStarted;
  }
}

void odUninitialize() {
  if (!kit().running) return;
  // `unloadAll` may rethrow a module's failure, and the rest must be stopped even then.
  const base::ScopeExit evenIfAModuleThrows(finishStop);
  odrxDynamicLinker()->unloadAll();
}

void odCleanUpStaticData() { odUninitialize(); }

bool odIsInitialized() { return kit().running; }

OdRxSystemServices* odrxSystemServices() { return kit().services; }

void* odrxAlloc(std::size_t size) {
  // malloc(0) may return null, which would look like lack of memory.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (!memory) throw std::bad_alloc();
  return memory;
}

void odrxFree(void* memory) { std::free(memory); }

drawkit::StartupTask::StartupTask(void (*start)(), void (*stop)()) { kit().tasks.push_back({start, stop}); }
