#pragma once

#include <cstdint>

/// The command types of the HVACR module's object command, run by KyExecuteCommandObject with the HVACR logic
/// module's type. Hosts rely on the values.
namespace KyHVACRCommandType {
enum : std::uint16_t {
  NetworkStartNode = 1,
  AirDuctChain = 2,
  AirDiffuser = 3,
  NetworkFan = 4,
  NetworkPlenum = 5,
  AirDuctChainDiffuser = 6,
  AirDuctChainTool = 7,
  Room = 8,
  AirDuctChainBlockage = 9,
  SplitAirDuctChain = 16,
  EditAirDuctCurveChain = 17,
  MergeAirDuctChain = 18,
  RotateAirDuctChain = 19,
  RepairAirDuctChain = 20,
  EditRoomFootprint = 25,
  RoomAirDiffuserFlowRates = 32,
};
}  // namespace KyHVACRCommandType
