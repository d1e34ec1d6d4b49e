#pragma once

#include <cstdint>

#include "ductnet/engine/post_analysis/elements.h"

// The process-wide owner of the post-analysis networks, which live until DestroyInstance.
// Add gives null for an id that is taken, Get for one that is unknown.
class PSAElementRegistry {
 public:
  static PSAElementRegistry& Instance();
  static void DestroyInstance();

  PSANetwork* AddNetwork(std::uint64_t id) { return networks_.add(id); }
  static PSANetwork* GetNetwork(std::uint64_t id) { return Instance().networks_.find(id); }

 private:
  engine::ElementList<PSANetwork> networks_;
};
