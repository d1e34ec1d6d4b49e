#pragma once

// Networks as plain values, to be shuffled and built any number of times.

#include <cstdint>
#include <random>
#include <vector>

#include "ductnet/engine/fittings/vector3.h"
#include "ductnet/engine/network/elements.h"

namespace support {

inline constexpr double kRoomTemperature = 293.15;

struct NodePlan {
  std::uint64_t id;
  std::int8_t type = KY_NODE_TYPE_COMPUTATIONAL_NODE;
  double flowRate = 0;      // m³/h, without a sign.
  double nominalDrop = 0;   // Pa at 360 m³/h.
  engine::Vector3 at = {};  // Gives the elevation, and the directions at fittings.
};

// A link, and a chain of the same id that holds only it.
struct DuctPlan {
  std::uint64_t id;
  std::uint64_t from;
  std::uint64_t to;
  double length = 10;
  double size1 = 0.2;
  double size2 = 0;  // 0 for a round duct.
  std::int8_t constraint = KY_LINK_SIZING_CONSTRAINTS_VALUE;
  double lossCoefficient = 0;
  double extraLosses = 0;
  double kv = 0;
  double conductivity = base::kNotSet;
};

struct Blueprint {
  std::vector<NodePlan> nodes = {};
  std::vector<DuctPlan> ducts = {};
  std::int8_t direction = KY_FLOW_DIRECTION_SUPPLY;
  double supplyTemperature = kRoomTemperature;

  // The same network in another order, with some ducts drawn the other way.
  void shuffle(std::mt19937& random);
};

NodePlan startNode(std::uint64_t id);
NodePlan diffuser(std::uint64_t id, double flowRate = 360);

// Start 1, duct 1 of 10 m, node 2, duct 2 of 5 m, diffuser 3; all Ø 200.
Blueprint straightRun(std::int8_t direction = KY_FLOW_DIRECTION_SUPPLY);

// Start 1, duct 1 of 10 m Ø 250, tee 2, ducts 2 and 3 of 5 and 20 m Ø 200 to diffusers 3 and 4.
Blueprint tee(std::int8_t direction = KY_FLOW_DIRECTION_SUPPLY);

// With risers, tools, blockages, outlets without resistance and heat loss.
Blueprint randomTree(std::mt19937& random, int linkCount, std::int8_t direction);

// A riser, a corridor on each storey, and branches with elbows and diffusers, sized within ranges.
Blueprint building(std::mt19937& random, int linkCount);

}  // namespace support
