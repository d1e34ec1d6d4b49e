#pragma once

// The record lists of one compute run. Output lists are index-parallel to the input lists they come from: the n-th
// node output belongs to the n-th node input, and the link outputs hold one record per link input followed by one per
// link-chain input.

#include <calcstore/records.h>

#include <cstdint>
#include <vector>

#include "ductnet/compute/chain_layout.h"

namespace compute {

struct RunRecords {
  std::vector<NSLFluidInput> fluidInputs;
  std::vector<NSLLinkComponentInput> linkComponentInputs;
  std::vector<NSLLinkComponentDimensionInput> linkComponentDimensionInputs;
  std::vector<NSLNetworkInput> networkInputs;
  std::uint32_t editedShutterCount = 0;  // User-edited shutter drops met while the inputs were built.
  std::vector<NSLNodeInput> nodeInputs;
  std::vector<NSLNodeOutput> nodeOutputs;
  std::vector<NSLLinkChainInput> linkChainInputs;
  std::vector<NSLLinkInput> linkInputs;
  std::vector<NSLLinkOutput> linkOutputs;
  std::vector<NSLCalculatorInput> calculatorInputs;
  std::vector<NSLCalculatorOutput> calculatorOutputs;
  std::vector<FTGFittingTypesInput> fittingTypesInputs;
  std::vector<FTGFittingInput> fittingInputs;
  std::vector<FTGFittingOutput> fittingOutputs;
  // Parallel to fittingOutputs: whether the fitting-loss step computed that fitting in this run. Only those are
  // written back, so that a calculator that stopped early does not wipe the drawing's fitting data.
  std::vector<bool> fittingComputed;
  std::vector<FTGDuctInput> ductInputs;
  std::vector<FTGDuctOutput> ductOutputs;
  std::vector<PSANetworkInput> postNetworkInputs;
  std::vector<PSANetworkOutput> postNetworkOutputs;
  std::vector<PSADuctInput> postDuctInputs;
  std::vector<PSADuctOutput> postDuctOutputs;
  std::vector<PSANodeInput> postNodeInputs;
  std::vector<PSANodeOutput> postNodeOutputs;
  std::vector<SDRLevel> levels;
  std::vector<SDRRoom> rooms;
  std::vector<SDRNetwork> networks;
  std::vector<SDRFan> fans;
  std::vector<SDRDuctComponent> ductComponents;
  std::vector<SDRDuct> ducts;
  std::vector<SDRGraphicalDuctLocalLoss> graphicalLocalLosses;
  std::vector<SDRTabularDuctLocalLoss> tabularLocalLosses;
  std::vector<SDRDiffuserComponent> diffuserComponents;
  std::vector<SDRDiffuser> diffusers;
  std::vector<SDRPlenum> plenums;
  // The duct chains of the run as their inputs cut them, in the order they were met; the report reads them again.
  std::vector<ChainLayout> chainLayouts;
};

}  // namespace compute
