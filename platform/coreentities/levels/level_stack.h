#pragma once

#include <coreentities/database/database.h>
#include <drawkit/database/reactors.h>

#include <atomic>
#include <mutex>

/// A drawing's levels from the bottom up. They are asked for with every point that is placed or painted, so they are
/// sorted once after each change of a level.
class LevelStack final : private OdDbChangeObserver {
 public:
  explicit LevelStack(KyDbDatabase& database);
  ~LevelStack();

  const KyLevelElevations& levels();

 private:
  void objectChanged(const OdDbObject& object, Change change) noexcept override;

  KyDbDatabase& database_;
  KyLevelElevations levels_;
  std::atomic<bool> stale_ = true;
  std::mutex sorting_;
};
