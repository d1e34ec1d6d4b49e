#include "ductentities/common/stored_results.h"

#include <coreentities/database/database.h>
#include <coreentities/entities/network_element_entity.h>

#include <algorithm>
#include <vector>

namespace ductentities {

StoredResults::StoredResults(const KyBaseNetworkElementEntity& element)
    : handle_(element.objectId().getHandle()), networkId_(Store::GetID(element.networkId().getHandle())) {
  const KyDbDatabase* drawing = element.kyDatabase();
  if (element.isPersistent() && drawing && Store::Exists(drawing->kyWorkingDirectory())) {
    store_.emplace(drawing->kyWorkingDirectory());
  }
}

std::optional<NSLLinkOutput> StoredResults::ofWholeChain(std::uint64_t chainHandle) const {
  std::vector<NSLLinkOutput> links;
  if (store_) store_->LoadAllOfPipeChain(links, chainHandle);
  const auto whole = std::ranges::find_if(links, Store::IsAggregateElement, &NSLLinkOutput::ID);
  return whole == links.end() ? std::nullopt : std::optional(*whole);
}

}  // namespace ductentities
