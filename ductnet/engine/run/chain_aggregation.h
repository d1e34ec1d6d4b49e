#pragma once

class NSLNetwork;

namespace engine {

// Gives every chain that has links their section and the sum of their results. All ids must resolve.
void aggregateLinkChains(NSLNetwork& network);

}  // namespace engine
