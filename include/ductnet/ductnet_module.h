#pragma once

#include <base/export.h>
#include <cadhost/modules/logic_module.h>

#include <cstdint>
#include <memory>

class KyHVACRSysCommands;
class KyHVACRSysLogicDocument;
struct KyHVACRSysComputeSettings;
struct KyHVACRSysTrackingData;
enum class ComputeResults : std::uint8_t;

/// The logic of the HVACR objects: it keeps their networks and rooms consistent, answers for them in transformations
/// and copies, and owns the module's records. One object for the whole process.
class DUCT_API ductnetModule final : public KyZAMLogicModule {
 public:
  static ductnetModule* Instance();

  /// Null for null and for a document that has no HVACR logic.
  KyHVACRSysLogicDocument* kyLogicDocumentForDb(const KyDocument* document) const;
  /// The holder of the module's object command, from the start of the module to its end; null otherwise.
  KyHVACRSysCommands* kyCommands() const { return commands_.get(); }
  /// One calculation of the document's networks, inside one transaction of the document: 1 done, 2 failed with the
  /// text in `error` (when it is not null) and the drawing as it was, 3 stopped by a warning, the drawing as it was.
  /// A document without HVACR logic, or a store that cannot be opened, gives 2 and leaves the drawing untouched.
  ComputeResults kyCompute(KyDocument* document, const KyHVACRSysComputeSettings& settings, char16_t* error);
  /// A chain of new mistake records numbered from 1, or null; null too for a document without HVACR logic.
  KyItemDataList* kyGetNetworkMistakes(KyDocument* document);
  /// False for a document without HVACR logic.
  bool kyGetTrackingData(KyDocument* document, KyHVACRSysTrackingData& data);

  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::HVACRLogic; }
  void* kyGetHModule() const override;
  KyItemDataList* kyAllocItemData(std::uint16_t itemType) const override;
  void kyFreeItemData(KyItemDataList* record) const override;
  KyItemDataList* kyCloneItemData(const KyItemDataList* record) const override;
  bool kyCopyItemData(const KyItemDataList* source, KyItemDataList* target) const override;
  /// Also loads the HVACR objects module; without it no HVACR entity can be made, and nothing else is missing.
  void kyInitModule() override;
  void kyUninitModule() override;

  std::unique_ptr<KyLogicDocument> kyCreateLogicDocument(KyDocument* document) override;
  KyLogicDocument* kyGetLogicDocument(KyDocument* document) override;
  // Legends. The ducts answer by their segments on the level, every other element by its own level; rooms may appear
  // in tables but carry no label.

  /// The legend properties of each HVACR class, as one chain; null when one of the classes fails.
  KyBaseComponentPropertyForLegendAppObjDataList* kyGetComponentPropertiesForLegend(const KyDocument*) override;
  /// Two empty texts for an item type of no HVACR class.
  KyLegendProperty kyGetLegendPreviewProperty(std::uint16_t componentType, LegendEntityType legendType,
                                              std::uint16_t property) const override;
  /// kOk with the anchor and direction of the label; kNotApplicable off the level; kNotImplemented for an entity of
  /// no labelled HVACR class, which leaves both untouched.
  OdResult kyCanHaveLabelLegend(const OdDbEntity* entity, std::uint16_t subPart, const OdDbObjectId& levelId,
                                OdGePoint3d& anchor, OdGeVector3d& direction) const override;
  /// kOk for an element on the level, kNotApplicable for anything else.
  OdResult kyCanHaveTableLegend(const OdDbEntity* entity, const OdDbObjectId& levelId) const override;
  /// Moves the point onto the element (onto its nearest segment on the level, for a duct); kNotImplemented, and the
  /// point untouched, for an entity of no labelled HVACR class.
  OdResult kyGetValidatedLabelLegendLeaderPoint(const OdDbEntity* entity, const OdDbObjectId& levelId,
                                                std::uint16_t subPart, OdGePoint3d& leaderPoint) const override;

  /// Adds the layers of the HVACR entities that the drawing lacks.
  void kyInitDatabase(KyDbDatabase* database) override;
  void kyUpgradeDatabase(KyDbDatabase*) override {}
  void kyInitStructures(KyDbDatabase*) override {}
  void kyInitEntity(OdDbEntity* entity) override;
  /// Works out which network each element belongs to.
  void kyFinalize(KyDbDatabase* database) override;

  /// What each HVACR command type starts from: its caption and its parameter and option records. A type of no
  /// command gets neither, and a line in the debug output.
  DefaultEntityCmdParams kyInitDefaultEntityCmdParams(KyDbDatabase* database, std::uint16_t commandType) const override;
  DefaultEntityCmdParams initDefaultEntityCmdParams(KyDbDatabase* database, std::uint16_t commandType) const;
  /// Guests and plain junctions follow their chains, and never move on their own.
  bool IsObjectAllowed4Transformations(const OdDbObject* object, TransformationTypes type) const override;
  double ObjectZCoord4VerticalMoveTransformation(const OdDbObject* object) const override;
  /// Cuts the links of the copies to what is not copied with them.
  void ConfigureClonedEntitiesMapping(const OdDbObjectIdArray& sourceIds, OdDbIdMapping& mapping) const override;
  DeleteObjectCheckResultData kyCanDeleteObject(KyDocument* document, const OdDbObject* object) const override;
  void kyCopyLevelObjectsFromTo(KyDocument* document, const OdDbObjectId& sourceLevelId,
                                const OdDbObjectId& targetLevelId) const override;
  void kyPostProcessingLevelsOrderChange(KyDocument* document,
                                         const KyLevelElevations& elevationsBefore) const override;
  bool kyNeedToCheckOsnap(const KyDbDatabase* database, KyOSnapEntityType type) override;

  void kyDbReactorObjectAppend(KyDbDatabase* database, const OdDbObject* object) override;
  void kyDbReactorObjectModified(KyDbDatabase* database, const OdDbObject* object) override;
  void kyDbReactorObjectErased(KyDbDatabase* database, const OdDbObject* object, bool erased) override;
  std::unique_ptr<KyObjectState> getObjectState(const OdDbObject* object) const override;

  // Grips. The network manager answers for the network elements, the rooms manager for rooms; every other entity
  // answers kNotImplemented.

  OdResult getGripPoints(const OdDbEntity* entity, OdDbGripDataPtrArray& grips, double viewUnitSize, int gripSize,
                         const OdGeVector3d& viewDirection, int flags) const override;
  OdResult moveGripPointsAt(OdDbEntity* entity, const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                            int flags) override;
  using KyZAMLogicModule::getGripPoints;
  using KyZAMLogicModule::moveGripPointsAt;

  /// Rebuilds the solid of a room.
  void FinalizeGeometryOf(KyBaseEntity* entity) const override;

 private:
  ductnetModule();
  ~ductnetModule() override;

  void kyInitLayers(KyDbDatabase* database) const;

  std::unique_ptr<KyHVACRSysCommands> commands_;
};
