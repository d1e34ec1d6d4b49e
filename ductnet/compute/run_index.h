#pragma once

// The run's record lists indexed by id, built once after the inputs are read back, so that the fitting-loss callback,
// which runs between every two solver iterations, and the write-back never search a list in a loop.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ductnet/compute/run_records.h"

namespace compute {

// Positions, in the run's lists, of the records of one network.
struct NetworkRecordIndex {
  std::vector<std::size_t> fittings;    // In fittingInputs and fittingOutputs.
  std::vector<std::size_t> ducts;       // In ductInputs and ductOutputs.
  std::vector<std::size_t> links;       // In linkInputs.
  std::vector<std::size_t> linkChains;  // In linkChainInputs.
};

class RunIndex {
 public:
  // The lists must not change size while the index is used.
  void build(const RunRecords& records);

  // Empty for a network without records.
  const NetworkRecordIndex& network(std::uint64_t networkId) const;

  // The position of the fitting with this id, or npos.
  std::size_t fitting(std::uint64_t fittingId) const;
  // The ducts of a fitting, and the ducts that are ends of a link, as positions in ductInputs.
  const std::vector<std::size_t>& ductsOfFitting(std::uint64_t fittingId) const;
  const std::vector<std::size_t>& ductsOfLink(std::uint64_t linkId) const;

  static constexpr std::size_t npos = ~std::size_t{0};

 private:
  std::unordered_map<std::uint64_t, NetworkRecordIndex> networks_;
  std::unordered_map<std::uint64_t, std::size_t> fittings_;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> ductsOfFitting_;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> ductsOfLink_;
};

}  // namespace compute
