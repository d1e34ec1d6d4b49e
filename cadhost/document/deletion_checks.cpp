#include "cadhost/document/deletion_checks.h"

#include <cadhost/service/service.h>

void KyDeletionChecks::add(KyDocument& document, const OdDbObjectId& id) {
  const OdDbObjectPtr object = id.openObject();
  if (!object) return;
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
  if (!question_) return true;
  // Only a Yes lets it go on: a box closed any other way must not erase. Without a box of the host's there is nobody
  // to ask, and the deletion goes on.
  const DialogResult answer = show(*question_, MessageBoxButtons::YesNo, questionIcon);
  return answer == DialogResult::Yes || answer == DialogResult::None;
}
