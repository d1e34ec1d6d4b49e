#pragma once

#include <base/export.h>
#include <coreentities/entities/room_entity.h>
#include <drawkit/database/grip_data.h>

#include <memory>

class KyDbDatabase;
class KyLogicDocument;
class KyObjectState;

/// What the rooms of every logic module share: the link to their application rooms, their grips and their solids.
class DUCT_API KyBaseRoomsManager {
 public:
  explicit KyBaseRoomsManager(KyLogicDocument* logicDocument) : logicDocument_(logicDocument) {}
  KyBaseRoomsManager(const KyBaseRoomsManager&) = delete;
  KyBaseRoomsManager& operator=(const KyBaseRoomsManager&) = delete;
  virtual ~KyBaseRoomsManager();

  KyLogicDocument* logicDocument() const { return logicDocument_; }
  std::unique_ptr<KyObjectState> getObjectState(const KyBaseRoomEntity* room) const;

  // Database events. They link and unlink the application room, and tell the host. The tolerances and the length are
  // for derived classes.

  virtual void DbReactorRoomAppend(KyDbDatabase* database, const KyBaseRoomEntity* room, const OdGeTol& pointTol,
                                   const OdGeTol& vectorTol, double length);
  virtual void DbReactorRoomModified(KyDbDatabase* database, const KyBaseRoomEntity* room, const OdGeTol& pointTol,
                                     const OdGeTol& vectorTol, double length);
  virtual void DbReactorRoomErased(KyDbDatabase* database, const KyBaseRoomEntity* room, bool erased);

  /// Grip 1 is the location. Each straight edge then has an even grip at its start and an odd one at its middle.
  /// In a plan only the rooms of the current level have grips.
  virtual OdResult getGripPoints(const KyBaseRoomEntity* room, OdDbGripDataPtrArray& grips, double viewUnitSize,
                                 int gripSize, const OdGeVector3d& viewDirection, int flags) const;
  /// A move that would leave a room of the drawing without a valid footprint around its location is ignored; a zero
  /// offset gives kGripMoveRefused and changes nothing.
  virtual OdResult moveGripPointsAt(KyBaseRoomEntity* room, const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                                    int flags);

  /// Rebuilds the solid from the footprint and the net height. Keeps the old one when they make no closed body.
  virtual void ComputeRoomProfile(KyBaseRoomEntity* room) const;
  /// Gives the room its footprint, its solid, and a location on the floor of its level.
  virtual bool FinalizeRoomData(KyBaseRoomEntity* room, const FacetModeler::Profile2D& footprint,
                                const OdGePoint2d& location) const;
  /// Rebuilds the solid of a room that is being modified, if its height or its footprint has changed.
  virtual void FinalizeRoomGeometry(KyBaseRoomEntity* room) const;

 private:
  KyLogicDocument* logicDocument_;
};
