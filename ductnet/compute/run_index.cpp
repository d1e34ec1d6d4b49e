/*
 * Builds lookup tables from the run's record lists in one pass over each, then answers queries
 * with positions in those lists instead of copies of records. The queries return references into
 * the index, so a new build invalidates what was handed out before.
 */
#include "ductnet/compute/run_index.h"

namespace compute {
namespace {

// Shared empty results with static lifetime, so that a failed lookup can also return a reference.
const NetworkRecordIndex kNoNetwork;
const std::vector<std::size_t> kNoPositions;

// Returns `none` itself, not a copy, so it must outlive the caller's use of the result.
template <class Map>
const auto& findOr(const Map& map, std::uint64_t key, const typename Map::mapped_type& none) {
  const auto found = map.find(key);
  return found == map.end() ? none : found->second;
}

}  // namespace

void RunIndex::build(const RunRecords& records) {
  networks_.clear();
  fittings_.clear();
  ductsOfFitting_.clear();
  ductsOfLink_.clear();
  for (std::size_t i = 0; i < records.fittingInputs.size(); ++i) {
    const FTGFittingInput& fitting = records.fittingInputs[i];
    networks_[fitting.NetworkID].fittings.push_back(i);
    fittings_.try_emplace(fitting.ID, i);  // The first of a repeated id is the one the engine holds.
  }
  for (std::size_t i = 0; i < records.ductInputs.size(); ++i) {
    const FTGDuctInput& duct = records.ductInputs[i];
    networks_[duct.NetworkID].ducts.push_back(i);
    ductsOfFitting_[duct.FittingID].push_back(i);
    // A link may end at several fittings: if ducts 2 and 7 carry its id, the entry is {2, 7}, in
    // list order.
    ductsOfLink_[duct.ID].push_back(i);
  }
  for (std::size_t i = 0; i < records.linkInputs.size(); ++i) {
    networks_[records.linkInputs[i].NetworkID].links.push_back(i);
  }
  for (std::size_t i = 0; i < records.linkChainInputs.size(); ++i) {
    networks_[records.linkChainInputs[i].NetworkID].linkChains.push_back(i);
  }
}

const NetworkRecordIndex& RunIndex::network(std::uint64_t networkId) const {
  return findOr(networks_, networkId, kNoNetwork);
}

std::size_t RunIndex::fitting(std::uint64_t fittingId) const {
  const auto found = fittings_.find(fittingId);
  return found == fittings_.end() ? npos : found->second;
}

const std::vector<std::size_t>& RunIndex::ductsOfFitting(std::uint64_t fittingId) const {
  return findOr(ductsOfFitting_, fittingId, kNoPositions);
}

const std::vector<std::size_t>& RunIndex::ductsOfLink(std::uint64_t linkId) const {
  return findOr(ductsOfLink_, linkId, kNoPositions);
}

}  // namespace compute
