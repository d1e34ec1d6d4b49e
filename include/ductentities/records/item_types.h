#pragma once

#include <cstdint>

/// The item types of the HVACR objects module. Hosts rely on the values.
namespace KyHVACRItemType {

enum : std::uint16_t {
  AppObjDocument = 1,

  DuctChain = 16,
  VertexFitting = 17,
  Junction = 19,
  ChainDiffuser = 20,
  StartNode = 21,
  AirDiffuser = 22,
  Fan = 23,
  Plenum = 24,
  Tool = 25,
  AdditionalLocalLoss = 26,
  JunctionFitting = 27,
  Room = 28,
  RoomAirDiffuser = 29,
  Blockage = 30,

  AirDuctAppObj = 256,
  AirDuctDimensionAppObj = 257,
  AirDiffuserAppObj = 258,
  RoomAppObj = 259,

  DuctChainLiteEdit = 4112,
  JunctionLiteEdit = 4115,
  ChainDiffuserLiteEdit = 4116,
  StartNodeLiteEdit = 4117,
  AirDiffuserLiteEdit = 4118,
  FanLiteEdit = 4119,
  PlenumLiteEdit = 4120,
  ToolLiteEdit = 4121,
  RoomLiteEdit = 4122,
  BlockageLiteEdit = 4123,
};

}  // namespace KyHVACRItemType
