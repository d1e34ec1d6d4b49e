#pragma once

#include <base/export.h>
#include <coreentities/database/database.h>
#include <coreentities/modules/interfaces.h>
#include <coreentities/modules/module.h>
#include <coreentities/records/list.h>
#include <drawkit/database/entity.h>

#include <cstdint>
#include <memory>
#include <vector>

class KyBaseEntity;
class KyDocument;
class KyLogicDocument;
class KyObjectState;
class OdDbIdMapping;
struct KyBaseComponentPropertyForLegendAppObjDataList;

enum class TransformationTypes : std::uint8_t {
  Move = 0,
  VerticalMove = 1,
  Rotate = 2,
  Mirror = 3,
  CloneAndMove = 4,
  CloneAndRotate = 5,
  CloneAndMirror = 6,
};

enum class DeleteObjectCheckResult : std::uint8_t { Allowed = 0, Refused = 1, AskUser = 2 };

/// A module's say on a deletion. The texts are localised.
struct DeleteObjectCheckResultData {
  DeleteObjectCheckResult result = DeleteObjectCheckResult::Allowed;
  OdString message{};
  OdString caption{};
};

/// What an object command starts from. Either record may be null.
struct DefaultEntityCmdParams {
  std::uint16_t commandType = 0;
  OdString textKeyword{};  ///< The resource key of the command's caption.
  KyRecordPtr<> parameters{};
  KyRecordPtr<> options{};
};

/// The behaviour behind the objects of one objects module: what they allow, and how they react.
///
/// A logic module is one object for the whole process, and must outlive the service: it may be stopped as late as the
/// end of the process. All that it knows of a drawing lives in its `KyLogicDocument` or in the drawing.
class DUCT_API KyZAMLogicModule : public KyZAMModule {
 public:
  ~KyZAMLogicModule() override;

  /// The running module that an object belongs to. Null for null and for an object of no module.
  static KyZAMLogicModule* kyGetLogicModule(const OdDbObject* object);
  /// By its own type or by that of its objects module. Null while it is not running.
  static KyZAMLogicModule* kyGetLogicModuleById(KyZAMModuleType type);
  /// All that are running, in ascending type.
  static std::vector<KyZAMLogicModule*> kyLogicModules();

  virtual std::unique_ptr<KyLogicDocument> kyCreateLogicDocument(KyDocument* document) = 0;
  virtual KyLogicDocument* kyGetLogicDocument(KyDocument* document) = 0;

  // Legends

  /// A new chain, or null.
  virtual KyBaseComponentPropertyForLegendAppObjDataList* kyGetComponentPropertiesForLegend(
      const KyDocument* document) = 0;
  /// A property's name and a sample value. Both are empty by default.
  virtual KyLegendProperty kyGetLegendPreviewProperty(std::uint16_t componentType, LegendEntityType legendType,
                                                      std::uint16_t property) const;
  /// These two answer kOk for yes, and kNotApplicable by default.
  virtual OdResult kyCanHaveLabelLegend(const OdDbEntity* entity, std::uint16_t subPart, const OdDbObjectId& levelId,
                                        OdGePoint3d& anchor, OdGeVector3d& direction) const;
  virtual OdResult kyCanHaveTableLegend(const OdDbEntity* entity, const OdDbObjectId& levelId) const;
  /// kOk when the point, which it may move, is valid; kNotImplemented by default.
  virtual OdResult kyGetValidatedLabelLegendLeaderPoint(const OdDbEntity* entity, const OdDbObjectId& levelId,
                                                        std::uint16_t subPart, OdGePoint3d& leaderPoint) const;

  // Opening a drawing. In one transaction all modules get kyInitDatabase, then kyUpgradeDatabase, then kyInitEntity for
  // each entity of model space, then kyFinalize. Nothing calls kyInitStructures.

  virtual void kyUpgradeDatabase(KyDbDatabase* database) = 0;
  virtual void kyInitDatabase(KyDbDatabase* database) = 0;
  virtual void kyInitStructures(KyDbDatabase* database) = 0;
  virtual void kyInitEntity(OdDbEntity* entity) = 0;
  virtual void kyFinalize(KyDbDatabase* database) = 0;

  // Commands

  virtual DefaultEntityCmdParams kyInitDefaultEntityCmdParams(KyDbDatabase* database,
                                                              std::uint16_t commandType) const = 0;
  /// Every module is asked, and all must agree.
  virtual bool IsObjectAllowed4Transformations(const OdDbObject* object, TransformationTypes type) const = 0;
  /// kNoValue for an object without an elevation of its own.
  virtual double ObjectZCoord4VerticalMoveTransformation(const OdDbObject* object) const = 0;
  virtual void ConfigureClonedEntitiesMapping(const OdDbObjectIdArray& sourceIds, OdDbIdMapping& mapping) const = 0;
  /// Every module is asked. By default there is no objection.
  virtual DeleteObjectCheckResultData kyCanDeleteObject(KyDocument* document, const OdDbObject* object) const;
  virtual void kyCopyLevelObjectsFromTo(KyDocument* document, const OdDbObjectId& sourceLevelId,
                                        const OdDbObjectId& targetLevelId) const;
  virtual void kyPostProcessingLevelsOrderChange(KyDocument* document, const KyLevelElevations& elevationsBefore) const;
  /// False by default.
  virtual bool kyNeedToCheckOsnap(const KyDbDatabase* database, KyOSnapEntityType type);

  // Database events. The object's own module hears first, then all others.

  virtual void kyDbReactorObjectAppend(KyDbDatabase* database, const OdDbObject* object);
  virtual void kyDbReactorObjectOpenedForModify(KyDbDatabase* database, const OdDbObject* object);
  virtual void kyDbReactorObjectModified(KyDbDatabase* database, const OdDbObject* object);
  virtual void kyDbReactorObjectErased(KyDbDatabase* database, const OdDbObject* object, bool erased);
  /// A snapshot of one of the module's objects that is about to change. Null, the default, when none is needed.
  virtual std::unique_ptr<KyObjectState> getObjectState(const OdDbObject* object) const;

  // Grips. All answer kNotImplemented by default.

  virtual OdResult getGripPointsAtSubentPath(const OdDbFullSubentPath& path, OdDbGripDataPtrArray& grips,
                                             double viewUnitSize, int gripSize, const OdGeVector3d& viewDirection,
                                             std::uint32_t flags) const;
  virtual OdResult getGripPoints(const OdDbEntity* entity, OdArray<OdGePoint3d>& points) const;
  virtual OdResult getGripPoints(const OdDbEntity* entity, OdDbGripDataPtrArray& grips, double viewUnitSize,
                                 int gripSize, const OdGeVector3d& viewDirection, int flags) const;
  virtual OdResult moveGripPointsAtSubentPaths(OdDbEntity* entity, const OdDbFullSubentPathArray& paths,
                                               const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                                               std::uint32_t flags);
  virtual OdResult moveGripPointsAt(OdDbEntity* entity, const OdIntArray& indices, const OdGeVector3d& offset);
  virtual OdResult moveGripPointsAt(OdDbEntity* entity, const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                                    int flags);
  virtual OdResult hotGripPointFunc(OdDbEntity* entity, OdDbGripData* grip);

  /// Called, with the entity open for write, after it has taken a record or been transformed.
  virtual void FinalizeGeometryOf(KyBaseEntity* entity) const;
};
