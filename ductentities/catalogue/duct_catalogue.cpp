#include <coreentities/records/list.h>
#include <ductentities/catalogue/duct_catalogue.h>

#include <memory>
#include <utility>

namespace {

/// The stated part of the own block, or a block cleared to its head when it is longer than ours.
template <class Block>
void takeStatedPart(const Block& incoming, Block& own) {
  if (!copyStatedPartOfBlock(incoming, own)) own = Block();
}

}  // namespace

KyItemDataList* KyHVACRAirDuctDimensionAppObj::kyGetItemData() const {
  return kyMakeFilledRecord<KyHVACRAirDuctDimensionAppObjDataList>();
}

void* KyHVACRAirDuctDimensionAppObj::kyFillItemDataInternal(KyItemDataList* record) const {
  auto* own = KyHVACRAirDuctDimensionAppObjDataList::cast(record);
  if (!own || !KyBaseAppObj::kyFillItemDataInternal(record)) return nullptr;
  copyBlock(data_, own->data);
  return own->NextStructHeadData();
}

void KyHVACRAirDuctDimensionAppObj::kySetItemData(const KyItemDataList* record) {
  if (!kyIsFullRecord(record)) return;
  KyBaseAppObj::kySetItemData(record);
  takeStatedPart(static_cast<const KyHVACRAirDuctDimensionAppObjDataList*>(record)->data, data_);
}

KyItemDataList* KyHVACRAirDuctAppObj::kyGetItemData() const {
  return kyMakeFilledRecord<KyHVACRAirDuctAppObjDataList>();
}

// The sizes go with the record, so that a product read from one and applied to a new one keeps them.
void* KyHVACRAirDuctAppObj::kyFillItemDataInternal(KyItemDataList* record) const {
  auto* own = KyHVACRAirDuctAppObjDataList::cast(record);
  if (!own || !KyBasePipeAppObj::kyFillItemDataInternal(record)) return nullptr;
  KyChainBuilder sizes;
  for (const auto& dimension : dimensions_) sizes.add(dimension->kyGetItemData());
  KyItemDataList* const kept = own->data.dimensions;
  copyBlock(data_, own->data);
  own->data.dimensions = kept;
  sizes.storeIn(own->data.dimensions);
  return own->NextStructHeadData();
}

void KyHVACRAirDuctAppObj::kySetItemData(const KyItemDataList* record) {
  if (!kyIsFullRecord(record)) return;
  KyBasePipeAppObj::kySetItemData(record);
  takeStatedPart(static_cast<const KyHVACRAirDuctAppObjDataList*>(record)->data, data_);
  // The chain is the host's only when the stated part reaches its slot.
  const KyItemDataList* const sizes = std::exchange(data_.dimensions, nullptr);
  for (const auto* child : recordsOf<KyHVACRAirDuctDimensionAppObjDataList>(sizes)) {
    auto dimension = std::make_shared<KyHVACRAirDuctDimensionAppObj>();
    dimension->kySetItemData(child);
    dimensions_.push_back(std::move(dimension));
  }
}
