/*
 * Keeps earlier values of a level, a levels store's current level and the drawing settings, so
 * that they can still be read after the object has changed. Each class passes its object's id to
 * KyObjectState and holds the rest in private members filled at construction. There are no
 * setters, so a state must be made before the change it is to record. The level state can also be
 * compared with a live level.
 */
#pragma once

#include <cadhost/states/object_state.h>
#include <coreentities/database/settings_object.h>

class KyBaseLevelObject;

/// A level's links and dimensions as they were before it was changed.
class DUCT_API KyLevelObjectState : public KyObjectState {
 public:
  KyLevelObjectState(const OdDbObjectId& levelId, const OdDbObjectId& nextLevelId, const OdDbObjectId& previousLevelId,
                     double elevation, double floorWidth, double ceilingWidth, double height, double ucsOriginZOffset)
      : KyObjectState(levelId),
        nextLevelId_(nextLevelId),
        previousLevelId_(previousLevelId),
        elevation_(elevation),
        floorWidth_(floorWidth),
        ceilingWidth_(ceilingWidth),
        height_(height),
        ucsOriginZOffset_(ucsOriginZOffset) {}
  /// The level as it is now.
  explicit KyLevelObjectState(const KyBaseLevelObject* level);

  OdDbObjectId nextLevelId() const { return nextLevelId_; }
  OdDbObjectId previousLevelId() const { return previousLevelId_; }
  double elevation() const { return elevation_; }
  double floorWidth() const { return floorWidth_; }
  double ceilingWidth() const { return ceilingWidth_; }
  double height() const { return height_; }
  double ucsOriginZOffset() const { return ucsOriginZOffset_; }

  /// Whether the level's elevation, height, floor or ceiling now differs by more than a micron.
  bool dimensionsDifferFrom(const KyBaseLevelObject& level) const;

 private:
  OdDbObjectId nextLevelId_;
  OdDbObjectId previousLevelId_;
  double elevation_;
  double floorWidth_;
  double ceilingWidth_;
  double height_;
  // Not among the values dimensionsDifferFrom is declared to compare, and neither are the two
  // links; compare these through their getters.
  double ucsOriginZOffset_;
};

class DUCT_API KyLevelsStoreObjectState : public KyObjectState {
 public:
  // Both ids have the same type, so swapped arguments would compile: the store's goes to the base,
  // the current level's stays here.
  KyLevelsStoreObjectState(const OdDbObjectId& storeId, const OdDbObjectId& currentLevelId)
      : KyObjectState(storeId), currentLevelId_(currentLevelId) {}

  OdDbObjectId currentLevelId() const { return currentLevelId_; }

 private:
  OdDbObjectId currentLevelId_;
};

/// The settings that decide how entities are drawn.
class DUCT_API KyBaseSettingsObjectState : public KyObjectState {
 public:
  // `settings` must not be null: it is dereferenced for the base class before any member is set.
  explicit KyBaseSettingsObjectState(const KyBaseSettingsObject* settings)
      : KyObjectState(settings->objectId()), values_(settings->values()) {}

  bool lineWeightDisplay() const { return values_.lineWeightDisplay; }
  bool asSchematicDrawing() const { return values_.asSchematicDrawing; }
  OdDb::LineWeight schematicDrawingPipeChainLineWeight() const { return values_.schematicPipeChainLineWeight; }
  double schematicDrawingSymbolNodeDimension() const { return values_.schematicNodeDimension; }
  double schematicDrawingSymbolNodeDimension4DiffuserJunctionPipeChainGuest() const {
    return values_.schematicDiffuserDimension;
  }

 private:
  // Held by value, so the getters keep giving the old settings after the settings object changes.
  KySettings values_;
};
