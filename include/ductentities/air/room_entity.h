#pragma once

#include <coreentities/entities/room_entity.h>
#include <ductentities/common/hvacr_entity.h>
#include <ductentities/records/room_records.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class KyHVACRSysRoomAppObj;

/// A diffuser that serves a room.
struct LinkedAirDiffuserData {
  OdDbObjectId diffuserId;
  /// 0 or 1 on a chain diffuser, and `AIRDIFFUSER_SIDE` for a terminal one.
  std::uint64_t slot = 0;

  bool operator==(const LinkedAirDiffuserData&) const = default;
};

/// A room with the air that it needs and the diffusers that serve it. It does not follow them: a link to an erased
/// diffuser stays, and counts for nothing, until the room logic removes it.
class DUCT_API KyHVACRSysRoomEntity
    : public KyHVACREntity<KyBaseRoomEntity, KyHVACRSysRoomEntityDataList, KyHVACRSysRoomLiteEditEntityDataList> {
  DRAWKIT_DECLARE_CLASS(KyHVACRSysRoomEntity, KyBaseRoomEntity);

  /// In the order of linking.
  std::vector<LinkedAirDiffuserData> linkedAirDiffusers() const { return links_; }
  bool isLinkedTo(const OdDbObjectId& diffuserId, std::uint64_t slot) const;
  /// Both give false, and leave the room untouched, when there is nothing to do. A room files at most 32767 links, and
  /// refuses one more with OdError(kInvalidInput).
  bool addAirDiffuserRelationship(const OdDbObjectId& diffuserId, std::uint64_t slot);
  bool removeAirDiffuserRelationship(const OdDbObjectId& diffuserId, std::uint64_t slot);
  void removeAirDiffuserRelationships();

  /// The rated flows of its application room, in m³/h; 0 without one.
  double supplyNetworkFlowRate() const;
  double returnNetworkFlowRate() const;

  KyOSnapEntityType osnapEntityType() const override { return KyOSnapEntityType::Room; }
  /// A new record, which the caller frees.
  static KyBaseComponentPropertyForLegendAppObjDataList* kyGetPropertiesForLegend();

 protected:
  OdSharedPtr<KyHVACRSysRoomAppObj> appRoomHVACR() const;
  std::vector<OdString> buildRoomLabel(bool isSelected, bool isFootprintValid) const override;
  void fillRecord(Record& record) const override;
  void applyRecord(const Record& record) override;
  void writeData(OdDbDwgFiler& filer) const override;
  void readData(OdDbDwgFiler& filer, std::int16_t version) override;
  OdString legendValue(std::uint16_t property, std::uint16_t subPart) const override;

 private:
  std::uint8_t state_ = 0;
  std::vector<LinkedAirDiffuserData> links_;
};

using KyHVACRSysRoomEntityPtr = OdSmartPtr<KyHVACRSysRoomEntity>;
