/*
 * Carries a room's HVACR data block to and from host records, with the base class handling its
 * part first in both directions.
 */
#include <ductentities/air/room_app_object.h>

KyItemDataList* KyHVACRSysRoomAppObj::kyGetItemData() const {
  return kyMakeFilledRecord<KyHVACRSysRoomAppObjDataList>();
}

void* KyHVACRSysRoomAppObj::kyFillItemDataInternal(KyItemDataList* record) const {
  auto* full = KyHVACRSysRoomAppObjDataList::cast(record);
  if (!full || !KyBaseRoomAppObj::kyFillItemDataInternal(record)) return nullptr;
  copyBlock(data_, full->data);
  return full->NextStructHeadData();
}

void KyHVACRSysRoomAppObj::kySetItemData(const KyItemDataList* record) {
  if (!kyIsFullRecord(record)) return;
  KyBaseRoomAppObj::kySetItemData(record);
  // A block that cannot be taken resets the own data to its defaults instead of leaving old
  // values.
  if (!copyStatedPartOfBlock(static_cast<const KyHVACRSysRoomAppObjDataList*>(record)->data, data_)) {
    data_ = KyHVACRSysRoomAppObjData();
  }
}
