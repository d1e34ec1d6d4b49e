#include "ductnet/engine/network/registry.h"

namespace {

constinit engine::ProcessWide<NSLElementRegistry> registry;

}  // namespace

NSLElementRegistry& NSLElementRegistry::Instance() { return registry.get(); }

void NSLElementRegistry::DestroyInstance() { registry.destroy(); }

const NSLLinkComponent* NSLElementRegistry::componentOf(const NSLLink& link) {
  return link.LinkComponentID == KY_LINK_NO_COMPONENT_KEY ? nullptr : Instance().GetLinkComponent(link.LinkComponentID);
}
