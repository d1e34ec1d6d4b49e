/*
 * Holds the one registry of the process and resolves a link's component, answering the
 * no-component key before any lookup.
 */
#include "ductnet/engine/network/registry.h"

namespace {

constinit engine::ProcessWide<NSLElementRegistry> registry;

}  // namespace

NSLElementRegistry& NSLElementRegistry::Instance() { return registry.get(); }

void NSLElementRegistry::DestroyInstance() { registry.destroy(); }

const NSLLinkComponent* NSLElementRegistry::componentOf(const NSLLink& link) {
  if (link.LinkComponentID == KY_LINK_NO_COMPONENT_KEY) return nullptr;
  return Instance().linkComponents_.findUnlocked(link.LinkComponentID);
}
