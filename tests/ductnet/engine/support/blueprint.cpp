/*
 * Makes duct networks as plain Blueprint values: two small fixed ones and two random ones. The
 * random builders add ducts through grow(), so a duct is listed after the one that feeds it, and
 * finish() then walks the list backwards to set flows and sizes. Both count on node ids being list
 * positions, which holds until shuffle() reorders the lists, so shuffling comes last.
 */
#include "tests/ductnet/engine/support/blueprint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ranges>

namespace support {
namespace {

double between(std::mt19937& random, double low, double high) {
  return std::uniform_real_distribution(low, high)(random);
}

bool chance(std::mt19937& random, double probability) { return between(random, 0, 1) < probability; }

// Node ids are positions in the list, and a duct has the id of the node it leads to.
std::uint64_t grow(Blueprint& plan, std::uint64_t from, const engine::Vector3& step) {
  const std::uint64_t id = plan.nodes.size();
  plan.nodes.push_back({.id = id, .at = plan.nodes[from].at + step});
  plan.ducts.push_back({.id = id, .from = from, .to = id, .length = step.length()});
  return id;
}

// Ends every branch in a diffuser or a blockage, and gives each duct the size for about 5 m/s.
void finish(Blueprint& plan, std::mt19937& random, double blockedShare) {
  // -1 marks a node from which no duct has been seen to leave. 0 would not do, as a blocked branch
  // carries 0 and its inner nodes must not pass for ends.
  std::vector<double> flows(plan.nodes.size(), -1);
  // Backwards, the ducts that leave a node come before the one that feeds it, so flows[duct.to] is
  // complete when it is read.
  for (auto last = plan.ducts.rbegin(); last != plan.ducts.rend(); ++last) {
    DuctPlan& duct = *last;
    if (flows[duct.to] < 0) {
      NodePlan& end = plan.nodes[duct.to];
      end.type = KY_NODE_TYPE_END_NODE;
      end.flowRate = flows[duct.to] = chance(random, blockedShare) ? 0 : between(random, 60, 400);
      end.nominalDrop = end.flowRate == 0 ? 0 : 30;
    }
    flows[duct.from] = std::max(flows[duct.from], 0.0) + flows[duct.to];
    // 360 m³/h is 0.1 m³/s, which needs 0.02 m² at 5 m/s, so Ø 0.16 m. Below about 141 m³/h, and
    // for a blocked branch, the floor of 0.1 m applies.
    duct.size1 = std::max(0.1, std::sqrt(flows[duct.to] / 3600 / 5 * 4 / std::numbers::pi));
  }
}

}  // namespace

void Blueprint::shuffle(std::mt19937& random) {
  std::ranges::shuffle(nodes, random);
  std::ranges::shuffle(ducts, random);
  // Ducts name their nodes by id, so the new order leaves the connections alone. After the swaps,
  // `from` need not be the end nearer the start node.
  for (DuctPlan& duct : ducts) {
    if (chance(random, 0.5)) std::swap(duct.from, duct.to);
  }
}

NodePlan startNode(std::uint64_t id) { return {.id = id, .type = KY_NODE_TYPE_START_NODE}; }

NodePlan diffuser(std::uint64_t id, double flowRate) { return {id, KY_NODE_TYPE_END_NODE, flowRate, 30}; }

Blueprint straightRun(std::int8_t direction) {
  return {{startNode(1), {2}, diffuser(3)}, {{1, 1, 2, 10}, {2, 2, 3, 5}}, direction};
}

Blueprint tee(std::int8_t direction) {
  return {{startNode(1), {2}, diffuser(3), diffuser(4)}, {{1, 1, 2, 10, 0.25}, {2, 2, 3, 5}, {3, 2, 4, 20}}, direction};
}

Blueprint randomTree(std::mt19937& random, int linkCount, std::int8_t direction) {
  // Opposite directions are three places apart, so (axis + 3) % 6 points back.
  const engine::Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  Blueprint plan{.nodes = {startNode(0)}, .direction = direction, .supplyTemperature = between(random, 283, 318)};
  std::vector<std::vector<int>> freeAxes = {{0}};
  while (std::ssize(plan.ducts) < linkCount) {
    const std::size_t from = chance(random, 0.6) ? plan.nodes.size() - 1 : random() % plan.nodes.size();
    if (freeAxes[from].empty()) continue;
    std::ranges::shuffle(freeAxes[from], random);
    const int axis = freeAxes[from].back();
    freeAxes[from].pop_back();
    grow(plan, from, axes[axis] * between(random, 0.3, 12));
    // Straight on, both ways along the next axis and one way along the third. After +X that is +X,
    // +Y, +Z and -Y; -X is left out, as it would run back over the duct.
    freeAxes.push_back({axis, (axis + 1) % 6, (axis + 2) % 6, (axis + 4) % 6});
  }
  finish(plan, random, 0.2);

  for (DuctPlan& duct : plan.ducts) {
    // Widened before size2 and kv are derived from size1, so that these follow the new size.
    if (chance(random, 0.1)) duct.size1 *= 3;
    if (chance(random, 0.3)) duct.size2 = duct.size1 * 0.8;
    if (chance(random, 0.2)) duct.lossCoefficient = between(random, 0.1, 3);
    if (chance(random, 0.1)) duct.extraLosses = between(random, 5, 100);
    if (chance(random, 0.1)) duct.kv = duct.size1 * duct.size1 * between(random, 1e6, 3e6);
    if (chance(random, 0.7)) duct.conductivity = 0.04;
    if (plan.nodes[duct.to].flowRate > 0 && chance(random, 0.1)) duct.length = plan.nodes[duct.to].nominalDrop = 0;
  }
  return plan;
}

Blueprint building(std::mt19937& random, int linkCount) {
  constexpr int kBranchesPerStorey = 25;
  Blueprint plan{.nodes = {startNode(0)}, .supplyTemperature = 291};
  // A branch adds four ducts at once. Reserved, so that the plan holds no spare room while networks are built from it.
  plan.nodes.reserve(linkCount + 4);
  plan.ducts.reserve(linkCount + 3);
  const auto isFull = [&] { return std::ssize(plan.ducts) >= linkCount; };

  // Ten storeys to a riser; the risers stand along one main.
  std::uint64_t main = 0;
  while (!isFull()) {
    std::uint64_t riser = main = grow(plan, main, {0, 30, 0});
    for (int storey = 0; storey < 10 && !isFull(); ++storey) {
      std::uint64_t corridor = riser = grow(plan, riser, {0, 0, 3.5});
      for (int branch = 0; branch < kBranchesPerStorey && !isFull(); ++branch) {
        corridor = grow(plan, corridor, {between(random, 2, 5), 0, 0});
        const std::uint64_t corner = grow(plan, corridor, {0, between(random, 1, 6), 0});
        grow(plan, grow(plan, corner, {1, 0, 0}), {0, 0, -0.5});
      }
    }
  }
  finish(plan, random, 0.02);
  for (DuctPlan& duct : plan.ducts) {
    // A corridor carries at most 25 × 400 = 10,000 m³/h, which gives 0.84 m, so only risers and
    // the main can reach 1 m.
    duct.constraint = duct.size1 < 1 ? KY_LINK_SIZING_CONSTRAINTS_RANGE : KY_LINK_SIZING_CONSTRAINTS_VALUE;
    duct.conductivity = 0.04;
  }
  return plan;
}

}  // namespace support
