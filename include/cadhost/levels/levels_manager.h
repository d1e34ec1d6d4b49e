#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/runtime/string.h>

#include <memory>
#include <unordered_set>

class KyBaseLevelObject;
class KyBaseLogicDocument;
class KyDbDatabase;
class KyObjectState;

/// Keeps the levels of a drawing one stack: linked both ways, each beginning where the one below ends, and each floor
/// as thick as the ceiling under it.
class DUCT_API KyLevelsManager {
 public:
  explicit KyLevelsManager(KyBaseLogicDocument* owner) : owner_(owner) {}
  KyLevelsManager(const KyLevelsManager&) = default;
  KyLevelsManager& operator=(const KyLevelsManager&) = default;
  virtual ~KyLevelsManager();

  /// `message` names the first fault from the bottom, or is emptied.
  bool CheckLevelsDataConsistence(OdString& message) const;

  /// Exchanges a level with its neighbour. Elevation, height, floor and ceiling belong to the place in the stack, so
  /// the two exchange those as well. False, and nothing changed, when there is no such neighbour.
  /// Inhibit the reactions until the move's events have been delivered.
  bool MoveLevel(const OdDbObjectId& levelId, bool up);

  /// From a height in a view that shows the levels `levelsOffset` apart to the true height. False in a gap between
  /// two levels; `worldZ` is then `displayZ`.
  bool userModelToWorld(double levelsOffset, double displayZ, double& worldZ) const;

  // Reactions. They repair the stack around the level; when that fails, they leave the drawing as they found it.
  void InhibitDatabaseReactorEvents(bool inhibit) { inhibited_ = inhibit; }
  void DbReactorLevelObjectAppend(KyDbDatabase* database, const KyBaseLevelObject* level);
  void DbReactorLevelObjectModified(KyDbDatabase* database, const KyBaseLevelObject* level);
  void DbReactorLevelObjectErased(KyDbDatabase* database, const KyBaseLevelObject* level, bool erased);

  virtual std::unique_ptr<KyObjectState> getObjectState(const KyBaseLevelObject* level) const;

 private:
  void dbReactorLevelObjectAppendModified(const KyBaseLevelObject& level, bool appended);

  KyBaseLogicDocument* owner_;
  std::unordered_set<OdDbObjectId> updating_;  // changed by a reaction; their events are still to come
  bool inhibited_ = false;
};
