// The diffuser catalogue's own definitions of these two take precedence. These let the project document be built and
// carry its values in a build of the module that has no diffuser products: its catalogue then stays empty.
#include <ductentities/catalogue/diffuser_catalogue.h>
#include <ductentities/records/project_records.h>

#include <utility>

[[gnu::weak]] bool KyHVACRAirDiffuserComponentStorage::kySetItemData(const KyHVACRSysAppObjDocumentData* document) {
  *this = KyHVACRAirDiffuserComponentStorage();
  return document && document->airDiffuserComponents;
}

[[gnu::weak]] void KyHVACRAirDiffuserComponentStorage::kyAllocAndFillData(
    KyHVACRSysAppObjDocumentData* document) const {
  if (document) KyList::Free(std::exchange(document->airDiffuserComponents, makeRecords()));
}
