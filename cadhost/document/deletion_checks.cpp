#include "cadhost/document/deletion_checks.h"

#include <cadhost/document/document.h>
#include <cadhost/service/service.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/viewport_table.h>

namespace {

// Whatever names a layer would name nothing afterwards, also in the saved file.
bool isUnused(const KyDbDatabase& database, const OdDbLayerTableRecord& layer) {
  if (layer.objectId() == database.getLayerZeroId()) return false;
  OdDbLayerTablePtr(database.getLayerTableId().safeOpenObject())->generateUsageData();
  return !layer.isInUse();
}

// What a host may delete by handle: drawn things, levels, layers and viewports. The rest holds the drawing together
// (its stores, its settings, its tables and the view records of its viewports) and goes only with its owner.
bool mayBeDeleted(const KyDbDatabase& database, const OdDbObject& object) {
  if (OdDbEntity::cast(&object) || KyBaseLevelObject::cast(&object)) return true;
  if (const auto layer = OdDbLayerTableRecord::cast(&object)) return isUnused(database, *layer);
  return OdDbViewportTableRecord::cast(&object) != nullptr;
}

}  // namespace

void KyDeletionChecks::add(KyDocument& document, const OdDbObjectId& id) {
  const OdDbObjectPtr object = id.openObject();
  if (!object) return;
  if (!mayBeDeleted(*document.Database(), *object)) {
    isForbidden_ = true;
    return;
  }
  for (const KyZAMLogicModule* module : KyZAMLogicModule::kyLogicModules()) {
    const DeleteObjectCheckResultData check = module->kyCanDeleteObject(&document, object);
    if (check.result == DeleteObjectCheckResult::Refused && !refusal_) refusal_ = check;
    if (check.result == DeleteObjectCheckResult::AskUser && !question_) question_ = check;
  }
  ids_.append(id);
}

bool KyDeletionChecks::confirm(MessageBoxIcon refusalIcon, MessageBoxIcon questionIcon) const {
  const auto show = [](const DeleteObjectCheckResultData& check, MessageBoxButtons buttons, MessageBoxIcon icon) {
    return g_KyZAMBaseService.kyShowMessageBox(check.message, check.caption, buttons, icon);
  };
  if (refusal_) {
    show(*refusal_, MessageBoxButtons::Ok, refusalIcon);
    return false;
  }
  if (isForbidden_) return false;
  if (!question_) return true;
  // Only a Yes lets it go on: a box closed any other way must not erase. Without a box of the host's there is nobody
  // to ask, and the deletion goes on.
  const DialogResult answer = show(*question_, MessageBoxButtons::YesNo, questionIcon);
  return answer == DialogResult::Yes || answer == DialogResult::None;
}
