/*
 * Opens the result store of an element's drawing and picks a chain's overall row from it. Only a
 * store that exists already is opened; otherwise store_ stays empty, and reads find nothing.
 */
#include "ductentities/common/stored_results.h"

#include <coreentities/database/database.h>
#include <coreentities/entities/network_element_entity.h>

#include <algorithm>
#include <exception>
#include <vector>

namespace ductentities {

StoredResults::StoredResults(const KyBaseNetworkElementEntity& element)
    : handle_(element.objectId().getHandle()), networkId_(Store::GetID(element.networkId().getHandle())) {
  const KyDbDatabase* drawing = element.kyDatabase();
  if (!element.isPersistent() || !drawing) return;
  try {
    if (Store::Exists(drawing->kyWorkingDirectory())) store_.emplace(drawing->kyWorkingDirectory());
  } catch (const std::exception&) {
    // A store that does not open stays empty, as one without results.
  }
}

std::optional<NSLLinkOutput> StoredResults::ofWholeChain(std::uint64_t chainHandle) const {
  std::vector<NSLLinkOutput> links;
  if (!readable([&] { return store_->LoadAllOfPipeChain(links, chainHandle); })) return std::nullopt;
  // The chain's rows are loaded together, and the one whose ID marks an aggregate speaks for the
  // whole. Without it nothing is found.
  const auto whole = std::ranges::find_if(links, Store::IsAggregateElement, &NSLLinkOutput::ID);
  return whole == links.end() ? std::nullopt : std::optional(*whole);
}

}  // namespace ductentities
