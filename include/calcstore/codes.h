#pragma once

// The codes that the calculation records hold. They are stored in files, so a value never changes. Each is a constant
// expression and also an object that the library exports under its name, odd spellings included.

#include <base/export.h>

#include <cstdint>

// The way the air moves in a network.
DUCT_API inline constexpr std::int8_t KY_FLOW_DIRECTION_UNKNOWN = 0;
DUCT_API inline constexpr std::int8_t KY_FLOW_DIRECTION_SUPPLY = 1;
DUCT_API inline constexpr std::int8_t KY_FLOW_DIRECTION_EXTRACTION = 2;

// Only dry air can be calculated.
DUCT_API inline constexpr std::int8_t KY_FLUID_TYPE_UNKNOWN = 0;
DUCT_API inline constexpr std::int8_t KY_FLUID_TYPE_DRY_AIR = 1;
DUCT_API inline constexpr std::int8_t KY_FLUID_TYPE_GAX_MIXTURE = 2;
DUCT_API inline constexpr std::int8_t KY_FLUID_TYPE_WATER = 3;

// A start node has a given pressure; an end node is a diffuser or a blockage.
DUCT_API inline constexpr std::int8_t KY_NODE_TYPE_UNKNOWN = 0;
DUCT_API inline constexpr std::int8_t KY_NODE_TYPE_START_NODE = 1;
DUCT_API inline constexpr std::int8_t KY_NODE_TYPE_END_NODE = 2;
DUCT_API inline constexpr std::int8_t KY_NODE_TYPE_COMPUTATIONAL_NODE = 3;

// Units of a flow rate: kg/s, m³/s, m³/h.
DUCT_API inline constexpr std::int8_t KY_FLOWRATE_UM_UNKNOWN = 0;
DUCT_API inline constexpr std::int8_t KY_FLOWRATE_UM_KG_S = 1;
DUCT_API inline constexpr std::int8_t KY_FLOWRATE_UM_M3_S = 2;
DUCT_API inline constexpr std::int8_t KY_FLOWRATE_UM_M3_H = 3;

// The friction law of a link.
DUCT_API inline constexpr std::int8_t KY_LINK_POWERLAWS_AIRDUCT_UNKNOWN = 0;
DUCT_API inline constexpr std::int8_t KY_LINK_POWERLAWS_AIRDUCT_COLEBROOK = 1;

// A circular section has its diameter in the first dimension.
DUCT_API inline constexpr std::int8_t KY_LINK_SHAPE_UNKNOWN = 0;
DUCT_API inline constexpr std::int8_t KY_LINK_SHAPE_CIRCULAR = 1;
DUCT_API inline constexpr std::int8_t KY_LINK_SHAPE_RECTANGULAR = 2;

// Keep the given dimensions, size within the limits, or copy the chain before.
DUCT_API inline constexpr std::int8_t KY_LINK_SIZING_CONSTRAINTS_UNKNOWN = 0;
DUCT_API inline constexpr std::int8_t KY_LINK_SIZING_CONSTRAINTS_VALUE = 1;
DUCT_API inline constexpr std::int8_t KY_LINK_SIZING_CONSTRAINTS_RANGE = 2;
DUCT_API inline constexpr std::int8_t KY_LINK_SIZING_CONSTRAINTS_TOPREVIOUS = 3;

// The sizing method of a network.
DUCT_API inline constexpr std::int8_t KY_AIR_DUCT_SIZING_MODE_UNKNOWN = 0;
DUCT_API inline constexpr std::int8_t KY_AIR_DUCT_SIZING_MODE_FIXED_DIMENSIONS = 1;
DUCT_API inline constexpr std::int8_t KY_AIR_DUCT_SIZING_MODE_COSTANT_PRESSURE_DROP = 2;
DUCT_API inline constexpr std::int8_t KY_AIR_DUCT_SIZING_MODE_STATIC_RECOVERY = 3;

// How a computed dimension becomes one of the catalogue.
DUCT_API inline constexpr std::int8_t KY_AIR_DUCT_ROUNDING_MODE_UNKNOWN = 0;
DUCT_API inline constexpr std::int8_t KY_AIR_DUCT_ROUNDING_MODE_UP = 1;
DUCT_API inline constexpr std::int8_t KY_AIR_DUCT_ROUNDING_MODE_DOWN = 2;
DUCT_API inline constexpr std::int8_t KY_AIR_DUCT_ROUNDING_MODE_NEAREST = 3;

// Balance by adding shutter losses, by changing the flow rates, or not at all.
DUCT_API inline constexpr std::int8_t KY_AIR_DUCT_BALANCING_MODE_UNKNOWN = 0;
DUCT_API inline constexpr std::int8_t KY_AIR_DUCT_BALANCING_MODE_SHUTTER = 1;
DUCT_API inline constexpr std::int8_t KY_AIR_DUCT_BALANCING_MODE_FLOWRATE = 2;
DUCT_API inline constexpr std::int8_t KY_AIR_DUCT_BALANCING_MODE_NONE = 3;

// The kind of network that a fitting is in.
DUCT_API inline constexpr std::int8_t KY_DUCT_FITTING_NETWORK_TYPE_NONE = 0;
DUCT_API inline constexpr std::int8_t KY_DUCT_FITTING_NETWORK_TYPE_SUPPLY = 1;
DUCT_API inline constexpr std::int8_t KY_DUCT_FITTING_NETWORK_TYPE_EXHAUSTION_RETUN = 2;

// What a fitting is in the drawing.
DUCT_API inline constexpr std::int8_t KY_FITTING_SOURCE_TYPE_NONE = 0;
DUCT_API inline constexpr std::int8_t KY_FITTING_SOURCE_TYPE_DUCT_CHAINS_JUNCTION = 1;
DUCT_API inline constexpr std::int8_t KY_FITTING_SOURCE_TYPE_DUCT_CHAIN_INTERNAL_JUNCTION = 2;
DUCT_API inline constexpr std::int8_t KY_FITTING_SOURCE_TYPE_AIR_DUCT_DIFFUSER = 3;

// Shapes of ducts and fan outlets in the post-analysis.
DUCT_API inline constexpr std::int8_t PSA_SHAPE_UNKNOWN = 0;
DUCT_API inline constexpr std::int8_t PSA_SHAPE_CIRCULAR = 1;
DUCT_API inline constexpr std::int8_t PSA_SHAPE_RECTANGULAR = 2;

// The component of a link that has none. Not all ones, which means "none" for fitting families.
DUCT_API inline constexpr std::uint64_t KY_LINK_NO_COMPONENT_KEY = 0xFFFFFFFFFFFFFFFE;
