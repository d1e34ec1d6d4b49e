#pragma once

#include <coreentities/app_objects/app_object.h>
#include <ductentities/records/room_records.h>

#include <cstdint>

/// An application room with the air that it needs, in m³/h.
class DUCT_API KyHVACRSysRoomAppObj : public KyBaseRoomAppObj {
 public:
  static constexpr KyZAMModuleType KY_MODULEID = KyZAMModuleType::HVACRObjects;
  static constexpr std::uint16_t KY_ITEMTYPE = KyHVACRSysRoomAppObjDataList::KY_ITEMTYPE;

  double kySupplyAirFlowRated() const { return data_.supplyAirFlowRated; }
  double kyReturnAirFlowRated() const { return data_.returnAirFlowRated; }

  KyZAMModuleType kyModuleId() const override { return KY_MODULEID; }
  std::uint16_t kyItemType() const override { return KY_ITEMTYPE; }
  KyItemDataList* kyGetItemData() const override;
  /// A shorter, older block replaces the fields that it has. A longer one cannot be read, and clears them all.
  void kySetItemData(const KyItemDataList* record) override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;

 private:
  KyHVACRSysRoomAppObjData data_;
};
