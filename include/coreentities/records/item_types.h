#pragma once

#include <cstdint>

/// The item types of the base objects module. Hosts rely on the values.
namespace KyBaseItemType {

enum : std::uint16_t {
  AppObjDocument = 1,
  Settings = 2,
  Level = 3,
  Layer = 4,
  Viewport = 5,
  ViewportExtDic = 6,
  ViewParams = 7,

  Section = 16,
  BlockRef = 17,
  RasterImage = 18,
  LabelLegend = 19,
  TableLegend = 20,

  LegendLayout = 256,
  LegendLabelStyle = 257,
  LegendTableStyle = 258,
  LegendTableEntry = 259,
  ComponentPropertyForLegend = 260,
  RoomRelationship = 272,

  VerticalMoveParams = 512,
};

}  // namespace KyBaseItemType
