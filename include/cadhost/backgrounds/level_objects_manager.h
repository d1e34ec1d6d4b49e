#pragma once

#include <base/export.h>
#include <coreentities/database/database.h>
#include <drawkit/database/entity.h>

class KyBaseLevelObject;
class KyBaseLogicDocument;
class KyBaseBlockRefEntity;
class KyBaseRasterImageEntity;
class KyBaseTableLegendEntity;
class KyBaseLabelLegendEntity;

/// Keeps the objects that belong to a level without being part of a network (its background and its sections) in
/// step with it: a background stays at its level's UCS origin height, goes with its level, and is known to every
/// viewport. One per drawing, owned by the base logic document.
class DUCT_API KyBaseLevelObjectsManager {
 public:
  /// The document is borrowed; it outlives the manager.
  explicit KyBaseLevelObjectsManager(KyBaseLogicDocument* document) : document_(document) {}
  KyBaseLevelObjectsManager(const KyBaseLevelObjectsManager&) = default;
  KyBaseLevelObjectsManager& operator=(const KyBaseLevelObjectsManager&) = default;
  virtual ~KyBaseLevelObjectsManager() = default;

  // Grips. A background has four grips that stretch its clip edge by edge and two that move it whole; a table
  // legend has one that moves it, a label legend one for its text block and one for its leader point. Each grip carries
  // the entity's level as its second id.

  /// At the legend's position, raised to its level's elevation. Always kOk.
  virtual OdResult getGripPoints(const KyBaseTableLegendEntity* legend, OdDbGripDataPtrArray& grips) const;
  /// Index 0 at the text block, raised to the leader point's z; index 1 at the leader point. Always kOk.
  virtual OdResult getGripPoints(const KyBaseLabelLegendEntity* legend, OdDbGripDataPtrArray& grips) const;
  /// None for an image of fewer than four vertices. Always kOk.
  virtual OdResult getGripPoints(const KyBaseRasterImageEntity* image, OdDbGripDataPtrArray& grips) const;
  /// None for a reference whose clip is not four corners. Always kOk.
  virtual OdResult getGripPoints(const KyBaseBlockRefEntity* reference, OdDbGripDataPtrArray& grips) const;
  /// Moves the legend by the whole offset. Always kOk.
  virtual OdResult moveGripPointsAt(KyBaseTableLegendEntity* legend, const OdDbVoidPtrArray& appData,
                                    const OdGeVector3d& offset, int flags);
  /// The text block moves by the whole offset. The leader point moves only where the logic module of the labelled
  /// element accepts it, perhaps adjusted; without a host or such a module it stays. Always kOk.
  virtual OdResult moveGripPointsAt(KyBaseLabelLegendEntity* legend, const OdDbVoidPtrArray& appData,
                                    const OdGeVector3d& offset, int flags);
  /// The offset counts on the xy plane only. kInvalidInput, with no change, for an offset with no horizontal part;
  /// kInvalidInput for a grip that is not the image's, and what earlier grips did stays. An image of fewer than
  /// four vertices is left as it is. A clip edge stops on the opposite edge and at the image's frame.
  virtual OdResult moveGripPointsAt(KyBaseRasterImageEntity* image, const OdDbVoidPtrArray& appData,
                                    const OdGeVector3d& offset, int flags);
  /// As for an image, and kInvalidInput, with no change, for a clip that is not four corners. An edge is pushed
  /// outward without limit and inward at most onto the opposite edge.
  virtual OdResult moveGripPointsAt(KyBaseBlockRefEntity* reference, const OdDbVoidPtrArray& appData,
                                    const OdGeVector3d& offset, int flags);

  /// Backgrounds, legends and sections stay where they are: the copy of a level copies none of them.
  virtual void CopyLevelObjectsFromTo(KyDbDatabase* database, const OdDbObjectId& sourceLevelId,
                                      const OdDbObjectId& targetLevelId) const;
  /// Puts the background of each level of `elevationsBefore` at its level's UCS origin height. A level move drops
  /// the snapshots before its events arrive, so the modified handler cannot do it then. Errors pass on to the
  /// caller's transaction.
  virtual void PostProcessingLevelsOrderChange(KyDbDatabase* database, const KyLevelElevations& elevationsBefore) const;

  /// Reads a background drawing's file when a drawing is opened. Other entities are ignored.
  void InitializeEntity(OdDbEntity* entity) const;

  /// After a change of its elevation, height, floor, ceiling or UCS offset, moves the level's own background to its
  /// new UCS origin height, in one transaction of its own that is rolled back on an error.
  void DbReactorLevelObjectModified(KyDbDatabase* database, const KyBaseLevelObject* level) const;
  /// Erases the level's own background and the sections it owns with it, in one transaction of its own that is
  /// rolled back on an error. An undo is left alone: it restores them by itself.
  void DbReactorLevelObjectErased(KyDbDatabase* database, const KyBaseLevelObject* level, bool erased) const;

  void DbReactorBlockRefAppended(KyDbDatabase* database, const KyBaseBlockRefEntity* background) const;
  void DbReactorRasterImageAppended(KyDbDatabase* database, const KyBaseRasterImageEntity* background) const;
  /// The level forgets the erased background, and the viewports mark it erased. They run inside the erase event and
  /// swallow every error; what was done before it stays.
  void DbReactorBlockRefErased(KyDbDatabase* database, const KyBaseBlockRefEntity* background, bool erased) const;
  /// As for a drawing, after removing the picture's image definition.
  void DbReactorRasterImageErased(KyDbDatabase* database, const KyBaseRasterImageEntity* background, bool erased) const;

  /// Marks the level as having a background in every viewport that has an extension. Errors end it quietly.
  void LevelBackgroundAppend(KyDbDatabase* database, const OdDbObjectId& levelId) const;

 private:
  void LevelBackgroundErase(KyDbDatabase* database, const OdDbObjectId& levelId) const;
  void BackgroundErased(KyDbDatabase* database, const OdDbEntity* background, bool erased) const;

  KyBaseLogicDocument* document_;
};
