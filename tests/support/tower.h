#pragma once

#include <drawkit/geometry/point.h>
#include <ductnet/records.h>

#include <cstddef>
#include <vector>

#include "host/drawing.h"

namespace support {

/// An office tower drawn the way a designer would leave it: on every storey a corridor along X with rooms either side,
/// a supply and an extraction network, each fed from a start node in the shaft up a riser, through its fan and along
/// the corridor main, with a tee and a branch to a diffuser in every room. About `kElementsPerLevel` HVACR entities a
/// storey, none of them clashing and every network ready to be calculated.
///
/// It is built through the exported functions and the network manager's factories, one edit per storey, so that the
/// networks' own reactions make every tee, elbow and cut, as they do for drawn ducts. The drawing's project data is
/// set to the tower's products first; a host sets it again after each open, with `setProject`.
class Tower {
 public:
  static constexpr int kBays = 27;  ///< Of two rooms each, one either side of the corridor.
  static constexpr std::size_t kElementsPerLevel = 496;
  static constexpr std::size_t kRoomsPerLevel = 2 * kBays;
  /// What copying a storey copies: all but the rooms.
  static constexpr std::size_t kNetworkElementsPerLevel = kElementsPerLevel - kRoomsPerLevel;
  static constexpr std::size_t kStoreyShare = 500;  ///< Of the elements asked for.
  static constexpr double kBayWidth = 6.0;          ///< Along X, from 0.
  static constexpr double kLevelHeight = 4.0;
  static constexpr double kRoomDepth = 6.0;  ///< From the corridor wall, along Y.
  static constexpr double kCorridorHalfWidth = 1.5;

  /// One network of a storey. Its main runs along X at `y`, `height` above the floor.
  struct Run {
    NetworkType type;
    double y;
    double height;
    double riserX;  ///< The shaft, and the start node at its foot.
    double fanX;
    /// Where its branches leave the main in a bay, towards +Y and towards -Y.
    double northBranchX;
    double southBranchX;
  };
  static constexpr Run kSupply{NetworkType::Supply, 0.5, 3.4, -2.0, -1.0, 2.0, 3.0};
  static constexpr Run kExtraction{NetworkType::Return, -0.5, 2.6, -4.0, -3.0, 4.0, 5.0};

  /// Builds a storey for each 500 elements asked for, rounded, and at least one. The drawing should be new: its ground
  /// level is taken as the first storey. Throws host::Error when an edit fails.
  Tower(host::Drawing& drawing, std::size_t elements);

  /// Gives the drawing the tower's products: round ducts of 100 to 1000 mm, a grille, an office room whose two
  /// diffusers share 300 m³/h each way, and the fitting families of the sample fitting database.
  static void setProject(host::Drawing& drawing);
  /// Rounding up, balancing by shutter, with the sample fitting database.
  static KyHVACRSysComputeSettings computeSettings();

  std::size_t levelCount() const { return levels_.size(); }
  /// From the bottom up.
  const std::vector<host::Handle>& levels() const { return levels_; }
  /// How many HVACR entities the drawing holds, the tower's and the ones its reactions made.
  std::size_t elementCount() const { return elements_; }
  static std::size_t hvacrEntityCount(const host::Drawing& drawing);

  /// The floor of a storey, counted from 0 at the ground.
  static double floorOf(std::size_t level) { return static_cast<double>(level) * kLevelHeight; }
  /// A point of a network's main, `x` along the corridor.
  static OdGePoint3d onMain(const Run& run, std::size_t level, double x) {
    return {x, run.y, floorOf(level) + run.height};
  }
  /// Where the main of a network ends: at its last branch, which leaves it as an elbow.
  static double mainEnd(const Run& run) { return (kBays - 1) * kBayWidth + run.southBranchX; }

 private:
  class Storey;

  std::vector<host::Handle> levels_;
  std::size_t elements_ = 0;
};

}  // namespace support
