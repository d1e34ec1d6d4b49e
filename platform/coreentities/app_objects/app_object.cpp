#include <coreentities/app_objects/app_object.h>

void KyBaseAppObj::kyFillItemData(KyItemDataList* record) const {
  if (kyIsFullRecord(record)) {
    kyFillItemDataInternal(record);
  }
}

void* KyBaseAppObj::kyFillItemDataInternal(KyItemDataList* record) const {
  if (!kyIsFullRecord(record)) {
    return nullptr;
  }
  auto* own = static_cast<KyBaseAppObjDataList*>(record);
  copyBlock(data_, own->data);
  return own->NextStructHeadData();
}

void KyBaseAppObj::kySetItemData(const KyItemDataList* record) {
  if (kyIsFullRecord(record)) {
    copyBlock(static_cast<const KyBaseAppObjDataList*>(record)->data, data_);
    data_.InitVersionAndSize();
  }
}

double KyBasePipeAppObj::externalDimension(double inner) const {
  const double insulation = kyHasInsulation() ? pipeData_.insulationThickness : 0.0;
  return inner + 2.0 * (pipeData_.materialThickness + insulation);
}

double KyBasePipeAppObj::kySectionFirstExternalDimension() const {
  return externalDimension(kySectionFirstDimension());
}

double KyBasePipeAppObj::kySectionSecondExternalDimension() const {
  return externalDimension(kySectionSecondDimension());
}

void* KyBasePipeAppObj::kyFillItemDataInternal(KyItemDataList* record) const {
  if (!KyBaseAppObj::kyFillItemDataInternal(record)) {
    return nullptr;
  }
  auto* own = static_cast<KyBasePipeAppObjDataList*>(record);
  copyBlock(pipeData_, own->data);
  return own->NextStructHeadData();
}

void KyBasePipeAppObj::kySetItemData(const KyItemDataList* record) {
  KyBaseAppObj::kySetItemData(record);
  if (kyIsFullRecord(record)) {
    copyBlock(static_cast<const KyBasePipeAppObjDataList*>(record)->data, pipeData_);
    pipeData_.InitVersionAndSize();
  }
}

void* KyBaseRoomAppObj::kyFillItemDataInternal(KyItemDataList* record) const {
  if (!KyBaseAppObj::kyFillItemDataInternal(record)) {
    return nullptr;
  }
  auto* own = static_cast<KyBaseRoomAppObjDataList*>(record);
  copyBlock(roomData_, own->data);
  return own->NextStructHeadData();
}

void KyBaseRoomAppObj::kySetItemData(const KyItemDataList* record) {
  KyBaseAppObj::kySetItemData(record);
  if (kyIsFullRecord(record)) {
    base::copyText(roomData_.zoneName,
                   base::textOf(static_cast<const KyBaseRoomAppObjDataList*>(record)->data.zoneName));
  }
}
