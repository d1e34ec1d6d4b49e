#pragma once

#include <cstdint>

#include "ductnet/engine/network/calculator.h"
#include "ductnet/engine/network/link_component.h"

class FluidCalculator;

// The wall thickness for a chain's dimensions, from the given component or else the chain's own.
// NaN when there is no component, or a dimension is not in its catalogue.
double LinkMaterialThickness(const NSLLink& chain, const NSLLinkComponent* component = nullptr);

// The other side of the rectangle that has the given side and the same friction as a circle of the given diameter:
// De = 1.3·(a·b)^0.625 / (a + b)^0.25. Not finite when an argument is not.
double EquivalentRectangleSide(double equivalentDiameter, double side, double tolerance);

// Walks the tree of chains from the start node and gives each chain and its links their dimensions, from the flows of
// the last solve. A subclass is a sizing method: it decides the chains whose size is free within a range.
class BaseNetworkTreeSizer {
 public:
  BaseNetworkTreeSizer(const NSLCalculator& calculator, NSLNetwork& network, const ::FluidCalculator& fluid);
  virtual ~BaseNetworkTreeSizer() = default;

  // Throws std::out_of_range for a start node without chains.
  void SizeNetwork(const NSLNode& startNode);

 protected:
  // `previous` is null at the start node.
  virtual void SizeLink(NSLLink& chain, const NSLLink* previous) = 0;
  virtual void UpdateSection(NSLLink& chain);
  virtual void CopySize(NSLLink& chain, const NSLLink& previous);

  // In m³/h.
  double flowRateOf(const NSLLink& chain) const;

  const NSLCalculator* const Calculator;
  NSLNetwork* const Network;
  const double Density;

 private:
  void SizeChain(NSLLink& chain, const NSLLink* previous);
  double velocityLimitOf(const NSLLink& chain) const;
};

class AirDuctKeepDimensionsSizer : public BaseNetworkTreeSizer {
 public:
  using BaseNetworkTreeSizer::BaseNetworkTreeSizer;

 private:
  void SizeLink(NSLLink&, const NSLLink*) override {}
};

// Equal friction: every chain loses about the same per metre, unless that breaks its velocity limit.
class AirDuctCostantPressureDropSizer : public BaseNetworkTreeSizer {
 public:
  using BaseNetworkTreeSizer::BaseNetworkTreeSizer;

 private:
  void SizeLink(NSLLink& chain, const NSLLink* previous) override;
};

// Static regain: each chain slows the air by as much as makes up for its own losses.
class AirDuctStaticRecoverySizer : public BaseNetworkTreeSizer {
 public:
  using BaseNetworkTreeSizer::BaseNetworkTreeSizer;

  // Whether that was possible for every chain in every walk so far.
  bool FullStaticRecovery = true;

 private:
  void SizeLink(NSLLink& chain, const NSLLink* previous) override;
  void UpdateSection(NSLLink& chain) override;
  void CopySize(NSLLink& chain, const NSLLink& previous) override;
  double regainVelocity(const NSLLink& chain, double upstreamVelocity);
};
