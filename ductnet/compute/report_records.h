#pragma once

// Rules of the system-description records that do not depend on the drawing.

#include <calcstore/records.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace compute {

// The id of the room of diffusers that have none: the element id of the null handle.
inline constexpr std::uint64_t kUnassignedRoomId = 0xFFFF;

// Graphical local losses of a run, one per key. A link that is not the common duct at either of its fittings can be
// met twice with the same key; the store would refuse the whole table, so the first record of a key stays.
class GraphicalLosses {
 public:
  explicit GraphicalLosses(std::vector<SDRGraphicalDuctLocalLoss>& records);

  // False, and nothing added, for a key that is there.
  bool add(SDRGraphicalDuctLocalLoss record);

 private:
  std::vector<SDRGraphicalDuctLocalLoss>& records_;
  std::set<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>> keys_;
};

// Whether a fitting duct's result describes a local loss of its own: a straight passage, a branch or a fork branch.
bool hasGraphicalLoss(const FTGDuctOutput& duct);

// The first room record: where diffusers without a room are counted.
SDRRoom unassignedRoom(std::u16string name);

}  // namespace compute
