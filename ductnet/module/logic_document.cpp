/*
 * Ties the network and rooms managers to one document, finds that document's HVACR app objects
 * through its database, and lets the network manager finish its element handling once the event
 * queue has drained.
 */
#include <ductentities/catalogue/project_document.h>
#include <ductnet/logic_document.h>

KyHVACRSysLogicDocument::KyHVACRSysLogicDocument(KyDocument* document, KyZAMLogicModule* module)
    : KyLogicDocument(document, module), networkManager_(this), roomsManager_(this) {}

KyHVACRSysLogicDocument::~KyHVACRSysLogicDocument() = default;

const KyHVACRSysAppObjDocument* KyHVACRSysLogicDocument::kyAppObjDocument() const {
  const KyDbDatabase* database = kyDatabase();
  // Callers must expect null, which is the answer without a database.
  return database ? KyHVACRSysAppObjDocument::of(database) : nullptr;
}

KyHVACRSysAppObjDocument* KyHVACRSysLogicDocument::kyAppObjDocument() {
  return const_cast<KyHVACRSysAppObjDocument*>(std::as_const(*this).kyAppObjDocument());
}

void KyHVACRSysLogicDocument::kyDbEventsDrained() {
  // Events do not nest, so only the drained queue marks the end of an edit.
  networkManager_.PreProcessingDbReactorNetworkElementAction();
  // Must stay second, after the pre-processing.
  networkManager_.PostProcessingDbReactorNetworkElementAction();
}
