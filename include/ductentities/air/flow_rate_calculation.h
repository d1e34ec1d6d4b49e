#pragma once

#include <base/export.h>
#include <coreentities/common/enumerations.h>
#include <drawkit/database/object_id.h>

struct KyHVACRSysRoomAirDiffuserDataList;

/// Shares out the air that a room needs among its diffusers. It only reads, so several threads may call it at once.
struct DUCT_API KyFlowRateCalculationUtilities {
  /// The flow, in m³/h, of each of the room's diffusers in that kind of network whose flow the user has not set: an
  /// equal share of what the others leave of the rated flow, and never negative. 0 without a room or a kind.
  static double ComputeRoomDependentAirDiffusersFlowRate(const OdDbObjectId& roomId, NetworkType networkType);

  /// A new chain with one record per diffuser of the room, which the caller frees. Null when there is none.
  static KyHVACRSysRoomAirDiffuserDataList* FillAirDiffuserEntityDataListFor(const OdDbObjectId& roomId);
};
