/*
 * Fills the gaps in a new diffuser record by casting it to both diffuser types and copying in the
 * key of the project's first component.
 */
#include "ductnet/commands/component_keys.h"

#include <coreentities/common/constants.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/records/chain_diffuser_records.h>
#include <ductentities/records/diffuser_records.h>

namespace ductnet {

void chooseMissingDiffuserComponents(KyItemDataList* record, const KyDbDatabase* database) {
  auto* terminal = KyHVACRSysAirDiffuserEntityDataList::cast(record);
  auto* onDuct = KyHVACRSysAirDuctChainDiffuserEntityDataList::cast(record);
  if (!terminal && !onDuct) return;
  const KyHVACRSysAppObjDocument* project = KyHVACRSysAppObjDocument::of(database);
  const auto first = project ? project->AirDiffuserComponentStorage().kyGetFirstComponent() : nullptr;
  if (!first) return;
  // Tests every key by itself, so an on-duct record with some slots already chosen keeps those and
  // gets the first product in the rest.
  const auto choose = [&](std::int64_t& key) {
    if (key == kNoComponentKey) key = first->kyKey();
  };
  if (terminal) choose(terminal->data.componentKey);
  if (onDuct) {
    for (KyChainDiffuserSlotFields& slot : onDuct->data.slots) choose(slot.componentKey);
  }
}

}  // namespace ductnet
