#pragma once

#include <base/export.h>
#include <coreentities/app_objects/app_object.h>
#include <drawkit/runtime/shared_ptr.h>
#include <ductentities/records/project_records.h>

#include <cstdint>
#include <vector>

// Of a record's own block these classes take as much as its head states, so that a shorter, older one replaces only the
// fields that it has. A longer one cannot be read, and clears them all.

/// One size in which a duct product is made.
class DUCT_API KyHVACRAirDuctDimensionAppObj : public KyBaseAppObj {
 public:
  static constexpr KyZAMModuleType KY_MODULEID = KyZAMModuleType::HVACRObjects;
  static constexpr std::uint16_t KY_ITEMTYPE = KyHVACRItemType::AirDuctDimensionAppObj;

  double kyDimension() const { return data_.dimension; }
  double kyThickness() const { return data_.thickness; }

  KyZAMModuleType kyModuleId() const override { return KY_MODULEID; }
  std::uint16_t kyItemType() const override { return KY_ITEMTYPE; }
  KyItemDataList* kyGetItemData() const override;
  void kySetItemData(const KyItemDataList* record) override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;

 private:
  KyHVACRAirDuctDimensionAppObjData data_;
};

/// A duct product. A copy shares its sizes with the source.
class DUCT_API KyHVACRAirDuctAppObj : public KyBasePipeAppObj {
 public:
  using Dimensions = std::vector<OdSharedPtr<KyHVACRAirDuctDimensionAppObj>>;

  static constexpr KyZAMModuleType KY_MODULEID = KyZAMModuleType::HVACRObjects;
  static constexpr std::uint16_t KY_ITEMTYPE = KyHVACRItemType::AirDuctAppObj;

  bool kyIsPreInsulated() const { return data_.isPreInsulated; }
  const Dimensions& kyDimensions() const { return dimensions_; }

  KyZAMModuleType kyModuleId() const override { return KY_MODULEID; }
  std::uint16_t kyItemType() const override { return KY_ITEMTYPE; }
  KyItemDataList* kyGetItemData() const override;
  /// The record's sizes are appended to those that the product has.
  void kySetItemData(const KyItemDataList* record) override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;

 private:
  KyHVACRAirDuctAppObjData data_;  // Its child slot is always null.
  Dimensions dimensions_;
};
