/*
 * Clears the label first, then erases its legend entity, provided the old id still opens as one.
 */
#include <coreentities/legends/legend_entities.h>
#include <ductentities/ducts/legend_label.h>

void KyLegendLabel::erase() {
  const OdDbObjectId erasedId = std::exchange(id, OdDbObjectId());
  status = LegendLabelStatus::None;
  if (const auto label = KyBaseLabelLegendEntity::cast(erasedId.openObject(OdDb::kForWrite).get())) label->erase();
}
