/*
 * Wraps a compute run in one document transaction and resets computed properties by category.
 * refuseDocument has to come first, because the members of DocumentRun use the document's database
 * without testing for it. A beginRun must be matched by one endRun, which closes the transaction
 * whether the results are kept or not.
 */
#include "ductnet/compute/document_run.h"

#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <coreentities/database/database.h>
#include <coreentities/entities/base_entity.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/object_iterator.h>

namespace compute {

void DocumentRun::beginRun() {
  document_.AutoSaveTmp(true);
  document_.StartTransaction(true, true);
}

void DocumentRun::endRun(bool commit) {
  document_.EndTransaction(commit, true, true);
  document_.AutoSaveTmp(true);
  document_.CommandController().NotifySelectionChanged();
}

void DocumentRun::resetProperties(std::int8_t category) {
  const OdDbBlockTableRecordPtr modelSpace = document_.Database()->getModelSpaceId().openAs<OdDbBlockTableRecord>();
  for (OdDbObjectIterator it = modelSpace->newIterator(true, true); !it.done(); it.step()) {
    // The cast gives null for an entity of another class, which is passed over. Write access is
    // asked for because the reset changes the entity.
    if (const KyBaseEntityPtr entity = KyBaseEntity::cast(it.open(OdDb::kForWrite))) {
      entity->resetProperties(static_cast<KyResetPropertyCategory>(category));
    }
  }
}

std::u16string DocumentRun::storeDirectory() const {
  return std::u16string(std::u16string_view(document_.Database()->kyWorkingDirectory()));
}

std::optional<std::u16string> refuseDocument(const KyDocument* document) {
  if (!document || !document->hasDrawing()) return u"Compute: there is no drawing to calculate";
  if (!document->kyGetLogicDocumentById(KyZAMModuleType::HVACRLogic)) {
    return u"Compute: the drawing has no duct networks module";
  }
  return std::nullopt;
}

}  // namespace compute
