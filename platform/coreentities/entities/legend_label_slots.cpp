/*
 * Keeps one slot for each pair of level and sub-part, with the label's id and how it came to be
 * that way. A missing slot means that there was no label yet.
 */
#include <coreentities/entities/legend_label_slots.h>
#include <drawkit/database/object.h>

OdDbObjectId KyLegendLabelSlots::labelId(const OdDbObjectId& levelId, std::uint16_t subPart) const {
  const auto slot = slots_.find({levelId, subPart});
  return slot == slots_.end() ? OdDbObjectId() : slot->second.labelId;
}

LegendLabelStatus KyLegendLabelSlots::status(const OdDbObjectId& levelId, std::uint16_t subPart) const {
  const auto slot = slots_.find({levelId, subPart});
  return slot == slots_.end() ? LegendLabelStatus::None : slot->second.status;
}

void KyLegendLabelSlots::create(const OdDbObjectId& labelId, const OdDbObjectId& levelId, std::uint16_t subPart) {
  slots_[{levelId, subPart}] = {labelId, LegendLabelStatus::Created};
}

void KyLegendLabelSlots::remove(const OdDbObjectId& levelId, std::uint16_t subPart) {
  // The slot stays with a null id, which tells a label the user took away from one that never
  // existed.
  slots_[{levelId, subPart}] = {OdDbObjectId(), LegendLabelStatus::RemovedByUser};
}

void KyLegendLabelSlots::erase(const OdDbObjectId& levelId, std::uint16_t subPart) {
  // The slot goes first: whoever hears of the erasure must not take it for the user's.
  const OdDbObjectId erasedId = labelId(levelId, subPart);
  // The id is read beforehand, since it is lost with the slot.
  slots_.erase({levelId, subPart});
  if (const OdDbObjectPtr label = erasedId.openObject(OdDb::kForWrite)) label->erase();
}
