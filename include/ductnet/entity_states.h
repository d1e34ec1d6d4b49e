/*
 * Snapshots of HVACR elements, each filled from an entity by its constructor and read-only through
 * its own getters afterwards. The fields added here are held by value, so they keep the old state
 * while the entity changes. Each class extends the base snapshot of its kind, and a fan counts as
 * a junction.
 */
#pragma once

#include <base/export.h>
#include <cadhost/states/entity_states.h>
#include <drawkit/database/object_id.h>

#include <array>
#include <cstdint>

class KyHVACRSysAirDiffuserEntity;
class KyHVACRSysAirDuctChainDiffuserEntity;
class KyHVACRSysAirDuctChainJunctionEntity;
class KyHVACRSysNetworkFanEntity;

// What the HVACR reactions compare an element with after it has changed, beyond what the base snapshots hold.

class DUCT_API KyHVACRSysAirDiffuserEntityState : public KyNetworkLeafNodeEntityState {
 public:
  explicit KyHVACRSysAirDiffuserEntityState(const KyHVACRSysAirDiffuserEntity* diffuser);

  OdDbObjectId linkedRoomId() const { return roomId_; }
  OdGePoint3d diffuserAirLocationLocation() const { return airLocation_; }

 private:
  OdDbObjectId roomId_;
  OdGePoint3d airLocation_;
};

class DUCT_API KyHVACRSysAirDuctChainDiffuserEntityState : public KyBasePipeChainGuestEntityState {
 public:
  explicit KyHVACRSysAirDuctChainDiffuserEntityState(const KyHVACRSysAirDuctChainDiffuserEntity* diffuser);

  // Beyond the two grids: false, null and the invalid point.
  bool diffuserEnabled(std::uint64_t slot) const;
  // The slot numbers start at 0, so 0 and 1 are real and 2 already gives the null id.
  OdDbObjectId linkedRoomId(std::uint64_t slot) const;
  OdGePoint3d diffuserAirOutletLocation(std::uint64_t slot) const;

 private:
  struct Slot {
    bool enabled = false;
    OdDbObjectId roomId;
    // Set explicitly so that a blank slot cannot pass for an outlet at a real position.
    OdGePoint3d airOutlet = OdGePoint3d::kInvalid;
  };

  // Returns a reference, so the blank slot must outlive the call.
  const Slot& slotOrBlank(std::uint64_t slot) const;

  std::array<Slot, 2> slots_;
};

class DUCT_API KyHVACRSysAirDuctChainJunctionEntityState : public KyPipeChainJunctionEntityState {
 public:
  explicit KyHVACRSysAirDuctChainJunctionEntityState(const KyHVACRSysAirDuctChainJunctionEntity* junction);

  double ratioCurvatureRadius() const { return ratio_; }
  double transitionLength() const { return transitionLength_; }

 private:
  double ratio_;
  double transitionLength_;
};

class DUCT_API KyHVACRSysNetworkFanEntityState : public KyPipeChainJunctionEntityState {
 public:
  explicit KyHVACRSysNetworkFanEntityState(const KyHVACRSysNetworkFanEntity* fan);

  double width() const { return width_; }
  double depth() const { return depth_; }
  double height() const { return height_; }

 private:
  // These have no default value, so the constructor must set all three. The fan's cutting offset
  // is computed from the same three sizes.
  double width_;
  double depth_;
  double height_;
};
