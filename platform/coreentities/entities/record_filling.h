#pragma once

#include <coreentities/modules/interfaces.h>
#include <coreentities/records/entity_records.h>
#include <coreentities/records/lite_edit_records.h>

namespace coreentities {

/// The step of kyFillItemDataInternal that follows the parent's: hands the class's block of a full record to `fill`,
/// and gives the address behind the class's block in either form. Null for a foreign record.
template <class Full, class LiteEdit, class Fill>
void* fillOwnBlock(const KyItemInterface& item, KyItemDataList* record, const Fill& fill) {
  if (item.kyIsLiteEditRecord(record)) return static_cast<LiteEdit*>(record)->NextStructHeadData();
  if (!item.kyIsFullRecord(record)) return nullptr;
  Full* full = static_cast<Full*>(record);
  fill(full->data);
  return full->NextStructHeadData();
}

}  // namespace coreentities
