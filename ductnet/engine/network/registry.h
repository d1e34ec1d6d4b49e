#pragma once

#include <cstdint>

#include "ductnet/engine/network/calculator.h"
#include "ductnet/engine/network/elements.h"
#include "ductnet/engine/network/link_component.h"

// The process-wide owner of fluids, duct components, networks and calculation orders.
// Add gives null for an id that is taken, Get for one that is unknown. Elements live until DestroyInstance.
class NSLElementRegistry {
 public:
  static NSLElementRegistry& Instance();
  static void DestroyInstance();

  NSLFluid* AddFluid(std::uint64_t id) { return fluids_.add(id); }
  NSLLinkComponent* AddLinkComponent(std::uint64_t id) { return linkComponents_.add(id); }
  NSLNetwork* AddNetwork(std::uint64_t id) { return networks_.add(id); }
  NSLCalculator* AddCalculator(std::uint64_t id) { return calculators_.add(id); }

  static NSLFluid* GetFluid(std::uint64_t id) { return Instance().fluids_.find(id); }
  static NSLNetwork* GetNetwork(std::uint64_t id) { return Instance().networks_.find(id); }
  NSLLinkComponent* GetLinkComponent(std::uint64_t id) const { return linkComponents_.find(id); }
  NSLCalculator* GetCalculator(std::uint64_t id) const { return calculators_.find(id); }

  // Null for a link that names no component, or an unknown one. For use during a run: it takes no lock.
  static const NSLLinkComponent* componentOf(const NSLLink& link);

 private:
  engine::ElementList<NSLFluid> fluids_;
  engine::ElementList<NSLLinkComponent> linkComponents_;
  engine::ElementList<NSLNetwork> networks_;
  engine::ElementList<NSLCalculator> calculators_;
};
