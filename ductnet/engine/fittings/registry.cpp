/*
 * Keeps one registry per process and swaps its fitting database, turning a failed open into false.
 */
#include "ductnet/engine/fittings/registry.h"

#include "ductnet/engine/fittings/database.h"

namespace {

constinit engine::ProcessWide<FTGElementRegistry> registry;

}  // namespace

FTGElementRegistry& FTGElementRegistry::Instance() { return registry.get(); }

void FTGElementRegistry::DestroyInstance() { registry.destroy(); }

FTGElementRegistry::FTGElementRegistry() = default;
FTGElementRegistry::~FTGElementRegistry() = default;

bool FTGElementRegistry::OpenFittingDatabase(std::u16string_view path) {
  try {
    database_ = std::make_unique<FittingDatabase>(path);
  } catch (...) {
    // The old database is still held when the constructor throws, so it is dropped here.
    database_.reset();
  }
  return database_ != nullptr;
}
