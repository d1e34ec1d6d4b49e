// The flow distribution of the rooms takes precedence over this. It lets the chain diffuser be built and used in a
// build of the module without rooms, where a grid has no room and so no share of one.
#include <drawkit/runtime/error.h>
#include <ductentities/air/flow_rate_calculation.h>

[[gnu::weak]] double KyFlowRateCalculationUtilities::ComputeRoomDependentAirDiffusersFlowRate(
    const OdDbObjectId& roomId, NetworkType) {
  if (roomId.isNull()) return 0.0;
  throw OdError(OdResult::kNotImplemented);
}
