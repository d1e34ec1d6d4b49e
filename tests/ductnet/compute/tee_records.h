#pragma once

// The input records of a small network as the compute run writes them for a drawing: a start node, a fan 2 m on, a
// tee 4 m further, and two diffusers of 500 m³/h, one 4 m straight on and one 4 m to the side. Each duct is a chain of
// one segment with one sub-link. Ducts come from a round catalogue of 100 to 400 mm.

#include <calcstore/database.h>

#include <cstdint>

#include "ductnet/compute/run_records.h"

namespace support {

struct TeeRecords {
  static constexpr std::uint64_t kStart = 0x10, kFan = 0x11, kTee = 0x12, kDiffuser1 = 0x13, kDiffuser2 = 0x14;
  static constexpr std::uint64_t kToFan = 0x20, kToTee = 0x21, kStraightOn = 0x22, kToSide = 0x23;

  // The element id of a whole object, and of sub-link 0 of segment 0 of a chain.
  static constexpr std::uint64_t id(std::uint64_t handle, std::uint64_t base = 0) {
    return KyHVACREngineModelDatabase::GetID(handle + base);
  }
  static constexpr std::uint64_t link(std::uint64_t chain, std::uint64_t base = 0) {
    return KyHVACREngineModelDatabase::GetID(chain + base, 0, 0);
  }

  // `base` shifts every handle, so that two networks can share a store.
  static compute::RunRecords make(std::int8_t direction = KY_FLOW_DIRECTION_SUPPLY,
                                  std::int8_t sizingMode = KY_AIR_DUCT_SIZING_MODE_COSTANT_PRESSURE_DROP,
                                  std::int8_t balancingMode = KY_AIR_DUCT_BALANCING_MODE_SHUTTER,
                                  std::uint64_t base = 0);

  // Appends the records of `other` to `into`.
  static void append(compute::RunRecords& into, const compute::RunRecords& other);

  // Writes the inputs as the driver does, in its order.
  static void save(KyHVACREngineModelDatabase& store, const compute::RunRecords& records);
};

}  // namespace support
