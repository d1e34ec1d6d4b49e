/*
 * Exchanges diffuser products with the host, one record for each product and a chain of them for
 * the project's catalogue. A product lets its base class handle a record before it copies its own
 * block.
 */
#include <ductentities/catalogue/diffuser_catalogue.h>
#include <ductentities/records/project_records.h>

KyItemDataList* KyHVACRAirDiffuserAppObj::kyGetItemData() const {
  return kyMakeFilledRecord<KyHVACRAirDiffuserAppObjDataList>();
}

void* KyHVACRAirDiffuserAppObj::kyFillItemDataInternal(KyItemDataList* record) const {
  auto* full = KyHVACRAirDiffuserAppObjDataList::cast(record);
  if (!full || !KyBaseAppObj::kyFillItemDataInternal(record)) return nullptr;
  copyBlock(data_, full->data);
  return full->NextStructHeadData();
}

void KyHVACRAirDiffuserAppObj::kySetItemData(const KyItemDataList* record) {
  if (!kyIsFullRecord(record)) return;
  KyBaseAppObj::kySetItemData(record);
  // A refused block resets the product's own data to defaults.
  if (!copyStatedPartOfBlock(static_cast<const KyHVACRAirDiffuserAppObjDataList*>(record)->data, data_)) {
    data_ = KyHVACRAirDiffuserAppObjData();
  }
}

bool KyHVACRAirDiffuserComponentStorage::kySetItemData(const KyHVACRSysAppObjDocumentData* document) {
  const KyItemDataList* records = document ? document->airDiffuserComponents : nullptr;
  // Runs with a null chain as well when the document brings no list; the result tells the caller
  // which case it was.
  assign(records);
  return records != nullptr;
}

void KyHVACRAirDiffuserComponentStorage::kyAllocAndFillData(KyHVACRSysAppObjDocumentData* document) const {
  document->airDiffuserComponents = makeRecords();
}
