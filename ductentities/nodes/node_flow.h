#pragma once

#include <calcstore/codes.h>

#include <optional>

#include "ductentities/common/stored_results.h"

namespace ductentities {

/// The air that passes a node at the last calculation: what comes in on supply, what goes out on extraction. Nothing
/// for a network of neither kind, or without results.
struct NodeFlow {
  double massFlowRate;
  double density;
};

inline std::optional<NodeFlow> storedNodeFlow(const StoredResults& results) {
  const std::optional<NSLNetworkInput> network = results.ofNetwork<NSLNetworkInput>();
  const std::optional<NSLNodeOutput> node = results.ofElement<NSLNodeOutput>();
  if (!network || !node) return std::nullopt;
  switch (network->FlowDirection) {
    case KY_FLOW_DIRECTION_SUPPLY: return NodeFlow{node->IncomingMassFlowRate, node->AverageFluidDensity};
    case KY_FLOW_DIRECTION_EXTRACTION: return NodeFlow{node->OutgoingMassFlowRate, node->AverageFluidDensity};
    default: return std::nullopt;
  }
}

/// In m³/h; NaN without a result.
inline double storedVolumeFlowRate(const StoredResults& results) {
  const std::optional<NodeFlow> flow = storedNodeFlow(results);
  return flow ? volumeFlowRate(flow->massFlowRate, flow->density) : base::kNotSet;
}

}  // namespace ductentities
