#include <coreentities/database/database.h>
#include <ductentities/catalogue/project_document.h>

#include <cstddef>
#include <cstring>

const KyHVACRSysAppObjDocument* KyHVACRSysAppObjDocument::of(const KyDbDatabase* database) {
  return database ? dynamic_cast<const KyHVACRSysAppObjDocument*>(
                        database->kyGetAppObjDocumentByModuleId(KyZAMModuleType::HVACRObjects))
                  : nullptr;
}

bool KyHVACRSysAppObjDocument::kySetItemData(const KyItemDataList* record) {
  // A host may have written an older, shorter block: only what it states is taken.
  const auto* incoming = KyHVACRSysAppObjDocumentDataList::castStatedPart(record);
  if (!incoming || incoming->data.size > sizeof(KyHVACRSysAppObjDocumentData)) return false;
  // The head too: the document then tells which layout the host wrote.
  std::memmove(static_cast<void*>(&data_), &incoming->data, incoming->data.size);
  // A block too short to hold the whole list pointer brings no list, and never a part of one.
  constexpr std::size_t kListEnd = offsetof(KyHVACRSysAppObjDocumentData, airDiffuserComponents) + sizeof(void*);
  if (incoming->data.size < kListEnd) data_.airDiffuserComponents = nullptr;
  const bool hasCatalogue = diffusers_.kySetItemData(&data_);
  // The list belongs to the record.
  data_.airDiffuserComponents = nullptr;
  return hasCatalogue;
}

KyItemDataList* KyHVACRSysAppObjDocument::kyGetItemData() const {
  KyRecordPtr<KyHVACRSysAppObjDocumentDataList> record = makeRecord<KyHVACRSysAppObjDocumentDataList>();
  copyBlock(data_, record->data);
  record->data.airDiffuserComponents = nullptr;
  diffusers_.kyAllocAndFillData(&record->data);
  return record.release();
}
