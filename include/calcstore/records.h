#pragma once

// Every record of the store, and the kinds they fall into.

#include <calcstore/analysis_records.h>
#include <calcstore/description_records.h>
#include <calcstore/duct_chain_view.h>
#include <calcstore/fitting_records.h>
#include <calcstore/solver_records.h>

#include <concepts>

namespace calcstore {

template <class... Records>
struct RecordList {
  template <class Record>
  static constexpr bool kHas = (std::same_as<Record, Records> || ...);
};

// In the order in which their tables are created.
using StoredRecords =
    RecordList<NSLFluidInput, NSLLinkComponentInput, NSLLinkComponentDimensionInput, NSLNetworkInput, NSLLinkChainInput,
               NSLLinkInput, NSLLinkOutput, NSLNodeInput, NSLNodeOutput, NSLCalculatorInput, NSLCalculatorOutput,
               FTGFittingTypesInput, FTGFittingInput, FTGFittingOutput, FTGDuctInput, FTGDuctOutput, PSANetworkInput,
               PSANetworkOutput, PSANodeInput, PSANodeOutput, PSADuctInput, PSADuctOutput, SDRLevel, SDRRoom,
               SDRNetwork, SDRFan, SDRDuctComponent, SDRDuct, SDRGraphicalDuctLocalLoss, SDRTabularDuctLocalLoss,
               SDRDiffuserComponent, SDRDiffuser, SDRPlenum, SDRSettings>;

// Has a table of its own.
template <class Record>
concept StoredRecord = StoredRecords::kHas<Record>;

// Describes a network as a whole: its ID is the network's.
template <class Record>
concept WholeNetworkRecord = RecordList<NSLNetworkInput, NSLFluidInput, FTGFittingTypesInput, PSANetworkInput,
                                        PSANetworkOutput, SDRNetwork>::kHas<Record>;

// Belongs to one network. The other stored records are shared by all networks.
template <class Record>
concept NetworkRecord = StoredRecord<Record> && (WholeNetworkRecord<Record> || requires { &Record::NetworkID; });

// Can be looked up by the duct chain that it is part of.
template <class Record>
concept ChainRecord = RecordList<NSLLinkInput, NSLLinkOutput, PSADuctOutput>::kHas<Record>;

}  // namespace calcstore
