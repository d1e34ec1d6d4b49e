/*
 * Keeps the registry in a constant-initialised holder, so it needs no start-up code.
 */
#include "ductnet/engine/post_analysis/registry.h"

namespace {

constinit engine::ProcessWide<PSAElementRegistry> registry;

}  // namespace

PSAElementRegistry& PSAElementRegistry::Instance() { return registry.get(); }

void PSAElementRegistry::DestroyInstance() { registry.destroy(); }
