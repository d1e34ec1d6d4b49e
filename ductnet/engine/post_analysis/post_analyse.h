#pragma once

#include <vector>

#include "ductnet/engine/post_analysis/elements.h"

// Derives pressures along the ducts, quantities, the fan's duty and the costs of one network, and writes only to it.
// It runs whatever became of the calculation, so it ends on closed loops too, and passes over ducts and chains whose
// ids name nothing.
class AirDuctPostAnalyse {
 public:
  explicit AirDuctPostAnalyse(PSANetwork& network) : network_(network) {}

  PSANetwork::Result Run();

 private:
  // A duct as the walk from the start node takes it.
  struct Step {
    PSADuct* duct;
    PSANode* from;
    PSANode* to;
    bool closesLoop;  // `to` was reached before.
  };

  void buildAdjacency();
  double worstEndPressure() const;
  void walk();
  void ComputeNetworkElementsPosition();
  void AssignNodeNumbers();
  void computeNodePressures();
  void ComputeLinkAdditionalData();
  void ComputeNetworkTotals();
  void computeFanDuty();
  void condenseChain(PSADuct& chain) const;
  void computeLeakage(PSADuct& duct, const PSANode& endNode) const;

  // Turns a change of pressure away from the start node into a loss.
  double lossSign() const { return network_.FlowDirection == KY_FLOW_DIRECTION_SUPPLY ? -1 : 1; }

  PSANetwork& network_;
  std::vector<Step> steps_;  // Depth first.
};
