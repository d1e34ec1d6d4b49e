#pragma once

#include <coreentities/levels/level_object.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/ductnet/grips/grip_drag_fixture.h"

namespace support {

// Seeded runs of random edits on two levels, with windows for the edits that a person makes with the mouse: after each
// edit the networks must be as sound as the invariants checkers ask, one undo must give the drawing as it was before
// and one redo as it was after, and at the end a saved drawing must open as it was. The seed is the test's parameter.
class RandomEdits : public HvacrGripDragTest, public testing::WithParamInterface<std::uint32_t> {
 protected:
  static constexpr double kGrid = 2.0;

  RandomEdits();

  enum class Outcome {
    Skipped,
    // Undone and redone afterwards; one that changed nothing is not looked at again.
    Done,
    // As Done, but one that changed nothing must also have left no undo step of its own.
    Command,
    // Taken back by the edit itself: it must leave the drawing as it was.
    RolledBack,
  };

  /// One random edit, described in the log; `broken` says what the edit itself found wrong.
  virtual Outcome edit(std::string& log, std::string& broken);
  /// The edits of the network logic's own functions, as the commands call them.
  Outcome networkEdit(std::string& log, std::string& broken);

  /// The first fault that `count` edits lead to, with the log of the edits; empty when there is none.
  std::string run(int count);

  OdDbObjectId randomLevel() { return pick(database().kyGetSortedLevelIds()); }
  OdDbObjectId upperLevel() { return database().kyGetSortedLevelIds()[1]; }
  int step(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  template <class T>
  T pick(const OdArray<T>& items) {
    return items[static_cast<std::size_t>(step(0, static_cast<int>(items.size()) - 1))];
  }

  // On a coarse grid, on the ground level or the one above it.
  OdGePoint3d point(double height) { return {step(0, 5) * kGrid, step(0, 5) * kGrid, height}; }
  double height() { return randomLevel().openAs<KyBaseLevelObject>()->elevation() + 1.0; }
  std::vector<OdGePoint3d> chainPoints();
  OdGePoint3d pointOn(const KyBasePipeChainEntity& duct);
  std::vector<OdGePoint3d> branchFrom(const OdGePoint3d& start);

  static std::string text(const OdGePoint3d& point);

  // The drawing before the last edit that changed it, which an undo would now give; unknown after an edit that
  // changed nothing but may have left a step of its own, and after anything else that leaves one, such as a change
  // of the current level.
  std::optional<DrawingDump> lastStepBefore_;
  static std::string numberOf(const OdDbObjectId& id) { return "#" + std::to_string(id.getHandle()); }

 private:
  std::map<OdDbObjectId, OdGePoint3d> guestPositions();
  std::string guestsMoved(const std::map<OdDbObjectId, OdGePoint3d>& before);
  double totalLength(const OdDbObjectIdArray& ducts);

  std::mt19937 random_;
};

}  // namespace support
