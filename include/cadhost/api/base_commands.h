#pragma once

#include <cstdint>

/// The command types of the base logic module's object command. All but the last have defaults. Hosts rely on the
/// values.
namespace KyBaseCommandType {
enum : std::uint16_t {
  InsertSection = 1,
  InsertBlockRef = 2,
  InsertRasterImage = 3,
  CalibrateRasterImage = 7,
  /// Empties the working selection, and tells the host.
  ClearSelection = 0xFFFF,
};
}  // namespace KyBaseCommandType
