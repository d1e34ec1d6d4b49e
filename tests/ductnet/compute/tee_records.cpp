/*
 * Makes, joins and stores the input rows of a small network for tests that start from the store
 * instead of a drawing. The rows refer to each other by ids derived from a handle plus the base,
 * so nodes, chains, links and the tee's ducts fit together only when they are made with the same
 * base. To put two networks in one store, make one with base 0 and one with another base, append
 * the second to the first and save the result.
 */
#include "tests/ductnet/compute/tee_records.h"

#include <base/numbers.h>

#include <vector>

#include "ductnet/compute/store_steps.h"

namespace support {
namespace {

constexpr std::uint64_t kRound = 1;  // The catalogue's key.

struct Point {
  double x, y;
};

}  // namespace

compute::RunRecords TeeRecords::make(std::int8_t direction, std::int8_t sizingMode, std::int8_t balancingMode,
                                     std::uint64_t base) {
  const std::uint64_t network = id(kStart, base);
  // Extraction has negative flow rates: a diffuser of 500 gets -500.
  const double sign = direction == KY_FLOW_DIRECTION_SUPPLY ? 1 : -1;
  compute::RunRecords r;

  r.networkInputs.push_back({network, direction, 293.15});
  // There is one fluid and one calculator for each network, so the network's id serves as their
  // key too.
  r.fluidInputs.push_back({network, KY_FLUID_TYPE_DRY_AIR, 1.293, 1.2, 1.8072e-5, 0, 0, 0, 0, 0});
  r.calculatorInputs.push_back({network, network, network, sizingMode, 10, 5, 1, KY_AIR_DUCT_ROUNDING_MODE_UP, 0.0001,
                                1000, 0.7, balancingMode, base::kNotSet});

  // The catalogue's key is not shifted by the base. A second copy would repeat keys that the store
  // refuses, so only the set with base 0 brings the catalogue, and a shifted set relies on it.
  if (base == 0) {
    r.linkComponentInputs.push_back({kRound, false});
    const std::vector<double> sizes{0.100, 0.125, 0.160, 0.200, 0.250, 0.315, 0.400};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      r.linkComponentDimensionInputs.push_back({kRound, i + 1, sizes[i], 0.0006});
    }
  }

  const auto node = [&](std::uint64_t handle, std::int8_t type, double flow) {
    NSLNodeInput record;
    record.NetworkID = network;
    record.ID = id(handle, base);
    record.NodeType = type;
    record.FlowRateValue = sign * flow;
    // Only the diffusers have a flow and so get nominal values. These stay positive in extraction.
    if (flow != 0) {
      record.DiffuserNominalFlowRateValue = 500;
      record.DiffuserNominalPressureDrop = 20;
    }
    r.nodeInputs.push_back(record);
  };
  node(kStart, KY_NODE_TYPE_START_NODE, 0);
  node(kDiffuser1, KY_NODE_TYPE_END_NODE, 500);
  node(kDiffuser2, KY_NODE_TYPE_END_NODE, 500);
  node(kFan, KY_NODE_TYPE_COMPUTATIONAL_NODE, 0);
  node(kTee, KY_NODE_TYPE_COMPUTATIONAL_NODE, 0);

  // Adds a link and the chain that consists of it. Both rows must agree on ends, size and length,
  // so the chain copies from the link; only the ids differ, the link's naming segment 0 and
  // sub-link 0.
  const auto chain = [&](std::uint64_t handle, std::uint64_t from, std::uint64_t to, double length) {
    NSLLinkInput l;
    l.NetworkID = network;
    l.ChainID = id(handle, base);
    l.ID = link(handle, base);
    l.PowerlawID = KY_LINK_POWERLAWS_AIRDUCT_COLEBROOK;
    l.LinkComponentID = kRound;
    l.Node0ID = id(from, base);
    l.Node1ID = id(to, base);
    l.Shape = KY_LINK_SHAPE_CIRCULAR;
    l.SizingConstraint = KY_LINK_SIZING_CONSTRAINTS_RANGE;
    // The range spans the catalogue from its smallest to its largest size, and 0.200 is one of the
    // sizes in between.
    l.Dimension1 = 0.200;
    l.Dimension1Min = 0.100;
    l.Dimension1Max = 0.400;
    l.Roughness = 0.00015;
    l.Length = length;
    l.OutgoingAirTemperature = 293.15;
    l.InsulationThermalConductivity = base::kNotSet;
    r.linkInputs.push_back(l);

    NSLLinkChainInput c;
    c.NetworkID = network;
    c.ID = l.ChainID;
    c.SubSegmentsCounts = {1};
    c.PowerlawID = l.PowerlawID;
    c.LinkComponentID = kRound;
    c.Node0ID = l.Node0ID;
    c.Node1ID = l.Node1ID;
    c.Shape = l.Shape;
    c.SizingConstraint = l.SizingConstraint;
    c.Dimension1 = l.Dimension1;
    c.Dimension1Min = l.Dimension1Min;
    c.Dimension1Max = l.Dimension1Max;
    c.Roughness = l.Roughness;
    c.Length = length;
    c.InsulationThermalConductivity = base::kNotSet;
    r.linkChainInputs.push_back(c);
  };
  // The ends keep this order in extraction too. There the direction shows in the network's row, in
  // the sign of the flow rates and in the tee's network type.
  chain(kToFan, kStart, kFan, 2);
  chain(kToTee, kFan, kTee, 4);
  chain(kStraightOn, kTee, kDiffuser1, 4);
  chain(kToSide, kTee, kDiffuser2, 4);

  FTGFittingTypesInput types;
  types.ID = network;
  // The inner assignment sets the supply family first and the extraction family is that number
  // plus 100, here 201. The lines below work alike.
  types.ExtractionElbow = (types.SupplyElbow = 101) + 100;
  types.ExtractionTJunctionBranch = (types.SupplyTJunctionBranch = 104) + 100;
  types.ExtractionTJunctionDivergences = (types.SupplyTJunctionDivergences = 106) + 100;
  types.ExtractionXJunction = (types.SupplyXJunction = 107) + 100;
  types.ExtractionReduction = (types.SupplyReduction = 109) + 100;
  types.ExtractionEnlargement = (types.SupplyEnlargement = 110) + 100;
  r.fittingTypesInputs.push_back(types);

  FTGFittingInput tee;
  tee.NetworkID = network;
  tee.ID = id(kTee, base);
  tee.SourceType = KY_FITTING_SOURCE_TYPE_DUCT_CHAINS_JUNCTION;
  tee.NetworkType = direction == KY_FLOW_DIRECTION_SUPPLY ? KY_DUCT_FITTING_NETWORK_TYPE_SUPPLY
                                                          : KY_DUCT_FITTING_NETWORK_TYPE_EXHAUSTION_RETUN;
  tee.RatioCurvatureRadius = 1.5;
  tee.TransitionLength = 0.3;
  r.fittingInputs.push_back(tee);

  // Describes a chain's end at the tee. The id is that of the chain's link, which ties this row to
  // the one in linkInputs; tee.ID must be set before the first call. Orientation is 1 for a chain
  // whose second node is the tee, as for kToTee, and 0 for the two that start there.
  const auto duct = [&](std::uint64_t chainHandle, Point direction, bool endsHere) {
    FTGDuctInput d;
    d.NetworkID = network;
    d.FittingID = tee.ID;
    d.ID = link(chainHandle, base);
    d.DirectionX = direction.x;
    d.DirectionY = direction.y;
    d.Orientation = endsHere;
    d.ShapeReferenceZ = 1;
    r.ductInputs.push_back(d);
  };
  duct(kToTee, {4, 0}, true);  // Not a unit vector: the run makes it one.
  duct(kStraightOn, {1, 0}, false);
  duct(kToSide, {0, 1}, false);
  return r;
}

// Joins the input lists only; results already in `into` stay as they are. The two arguments must
// be different objects, since a vector cannot insert a range of its own. A new kind of input has
// to be added both here and in save.
void TeeRecords::append(compute::RunRecords& into, const compute::RunRecords& other) {
  const auto add = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
  add(into.fluidInputs, other.fluidInputs);
  add(into.linkComponentInputs, other.linkComponentInputs);
  add(into.linkComponentDimensionInputs, other.linkComponentDimensionInputs);
  add(into.networkInputs, other.networkInputs);
  add(into.nodeInputs, other.nodeInputs);
  add(into.linkChainInputs, other.linkChainInputs);
  add(into.linkInputs, other.linkInputs);
  add(into.calculatorInputs, other.calculatorInputs);
  add(into.fittingTypesInputs, other.fittingTypesInputs);
  add(into.fittingInputs, other.fittingInputs);
  add(into.ductInputs, other.ductInputs);
}

// saveAll throws when the store refuses a list, so the lists after it are not written.
void TeeRecords::save(KyHVACREngineModelDatabase& store, const compute::RunRecords& r) {
  compute::saveAll(store, r.fluidInputs, "fluids");
  compute::saveAll(store, r.linkComponentInputs, "duct components");
  compute::saveAll(store, r.linkComponentDimensionInputs, "duct sizes");
  compute::saveAll(store, r.networkInputs, "networks");
  compute::saveAll(store, r.nodeInputs, "nodes");
  compute::saveAll(store, r.linkChainInputs, "duct chains");
  compute::saveAll(store, r.linkInputs, "ducts");
  compute::saveAll(store, r.calculatorInputs, "calculators");
  compute::saveAll(store, r.fittingTypesInputs, "fitting families");
  compute::saveAll(store, r.fittingInputs, "fittings");
  compute::saveAll(store, r.ductInputs, "fitting ducts");
}

}  // namespace support
