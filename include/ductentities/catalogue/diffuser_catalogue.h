#pragma once

#include <coreentities/app_objects/catalogue.h>
#include <ductentities/records/diffuser_records.h>

#include <cstdint>
#include <string>

struct KyHVACRSysAppObjDocumentData;

/// A diffuser product. Terminal and chain diffusers name theirs by its key.
class DUCT_API KyHVACRAirDiffuserAppObj : public KyBaseAppObj {
 public:
  static constexpr KyZAMModuleType KY_MODULEID = KyZAMModuleType::HVACRObjects;
  static constexpr std::uint16_t KY_ITEMTYPE = KyHVACRAirDiffuserAppObjDataList::KY_ITEMTYPE;

  bool kyIsUserArchive() const { return data_.isUserArchive; }
  std::int64_t kyArchID() const { return data_.archiveId; }
  std::u16string kyBrandSeriesModel() const { return std::u16string(base::textOf(data_.brandSeriesModel)); }
  DiffuserGridShape kyOutletShape() const { return data_.outletShape; }
  double kyOutletFirstDimension() const { return data_.outletFirstDimension; }
  double kyOutletSecondDimension() const { return data_.outletSecondDimension; }
  double kyNominalFlowRate() const { return data_.nominalFlowRate; }
  double kyNominalPressureDrop() const { return data_.nominalPressureDrop; }
  std::u16string kyImagePath() const { return std::u16string(base::textOf(data_.imagePath)); }

  KyZAMModuleType kyModuleId() const override { return KY_MODULEID; }
  std::uint16_t kyItemType() const override { return KY_ITEMTYPE; }
  KyItemDataList* kyGetItemData() const override;
  /// A shorter, older block replaces the fields that it has. A longer one cannot be read, and clears them all.
  void kySetItemData(const KyItemDataList* record) override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;

 private:
  KyHVACRAirDiffuserAppObjData data_;
};

/// The diffuser products of a project, which travel inside the record of its document. Iterating gives the items.
class DUCT_API KyHVACRAirDiffuserComponentStorage : public KyAppObjCatalogue<KyHVACRAirDiffuserAppObj> {
 public:
  /// Empty for an unknown key.
  OdSharedPtr<KyHVACRAirDiffuserAppObj> kyGetAirDiffuserComponent(std::int64_t key) const { return find(key); }

  /// Replaces all items, passing over records that are no diffuser product. False, and the catalogue empty, when there
  /// is no list.
  bool kySetItemData(const KyHVACRSysAppObjDocumentData* document);
  /// Hangs new records of all items in the block of a fresh document record.
  void kyAllocAndFillData(KyHVACRSysAppObjDocumentData* document) const;
};
