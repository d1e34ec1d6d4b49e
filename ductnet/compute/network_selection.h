#pragma once

// Which elements of the drawing a compute run takes, and in which order it meets them.

#include <coreentities/entities/network_element_entity.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ductnet/compute/run_settings.h"

namespace compute {

// An element in a network, and in the one network the settings name, when they name one.
inline bool isIncluded(const KyBaseNetworkElementEntity& element, const RunSettings& settings) {
  const OdDbObjectId owner = element.networkId();
  if (owner.isNull()) return false;
  return !settings.namesOneNetwork() || static_cast<std::uint64_t>(owner.getHandle()) == settings.networkHandle;
}

// The keys of an adjacency map by handle, so that the records come in the same order in every run.
template <class Map>
std::vector<OdDbObjectId> idsByHandle(const Map& map) {
  std::vector<OdDbObjectId> ids;
  ids.reserve(map.size());
  for (const auto& entry : map) ids.push_back(entry.first);
  std::ranges::sort(ids, {}, [](const OdDbObjectId& id) { return static_cast<std::uint64_t>(id.getHandle()); });
  return ids;
}

}  // namespace compute
