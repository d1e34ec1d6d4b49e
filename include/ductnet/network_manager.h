#pragma once

#include <base/export.h>
#include <cadhost/network/network_manager.h>
#include <coreentities/database/database.h>
#include <ductnet/network_mistake.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

class KyHVACRSysAirDiffuserEntity;
class KyHVACRSysAirDuctChainBlockageEntity;
class KyHVACRSysAirDuctChainDiffuserEntity;
class KyHVACRSysAirDuctChainToolEntity;
class KyHVACRSysNetworkFanEntity;
class KyHVACRSysNetworkPlenumEntity;
class KyHVACRSysNetworkStartNodeEntity;
class OdDbIdMapping;

/// An element that a network reaches a second time, with the start node whose walk found it.
struct KyNetworkOwnershipConflict {
  OdDbObjectIdArray elementIds;
  OdDbObjectId ownerId;
};

/// The network manager of the HVACR elements. To the base rules it adds how each HVACR element is made, how a fan cuts
/// a duct, how nodes and on-duct elements sit on their ducts, which room each diffuser blows into, and which start
/// node owns each element.
///
/// It lives in the HVACR logic document of one drawing. What holds for the base manager holds here: points are
/// absolute, an entity may be passed open for read, and nothing is changed when a rule refuses.
class DUCT_API KyHVACRSysNetworkManager : public KyBaseNetworkManager {
 public:
  explicit KyHVACRSysNetworkManager(KyLogicDocument* logicDocument) : KyBaseNetworkManager(logicDocument) {}
  ~KyHVACRSysNetworkManager() override;

  // New elements, not yet appended, with the drawing's line types. A null record gives the defaults.

  KyBasePipeChainEntityPtr CreatePipeChain(const KyItemDataList* record) const override;
  KyBasePipeChainJunctionEntityPtr CreatePipeChainJunction(const KyItemDataList* record) const override;
  OdSmartPtr<KyHVACRSysNetworkStartNodeEntity> CreateNetworkStartNode(const KyItemDataList* record) const;
  OdSmartPtr<KyHVACRSysAirDiffuserEntity> CreateNetworkEndNode(const KyItemDataList* record) const;
  OdSmartPtr<KyHVACRSysNetworkFanEntity> CreateNetworkFanNode(const KyItemDataList* record) const;
  OdSmartPtr<KyHVACRSysNetworkPlenumEntity> CreateNetworkPlenumNode(const KyItemDataList* record) const;
  KyBasePipeChainGuestEntityPtr CreateAirDuctChainDiffuser(const KyItemDataList* record) const;
  KyBasePipeChainGuestEntityPtr CreateAirDuctChainTool(const KyItemDataList* record) const;
  OdSmartPtr<KyHVACRSysAirDuctChainBlockageEntity> CreateAirDuctChainBlockage(const KyItemDataList* record) const;

  /// A new record of an HVACR element kind with its defaults, which the caller frees; null for any other item type.
  static KyItemDataList* getDefaultEntityData(std::uint16_t itemType, const KyDbDatabase* database);
  /// The options of drawing a duct for item type 16; plain command options for any other.
  static KyItemDataList* getDefaultOptions(std::uint16_t itemType, const KyDbDatabase* database);

  // Placement rules

  Axis2Placement3D ComputeJunctionPipeChainDepedentPlacement(const OdDbObjectId& chainId, const OdRxClass* elementClass,
                                                             const Axis2Placement3D& placement,
                                                             bool onFirst) const override;
  /// A start node and a blockage face along the chain's end, a terminal diffuser against it.
  Axis2Placement3D computeNetworkLeafNodePipeChainDepedentPlacement(const OdDbObjectId& chainId,
                                                                    const OdRxClass* elementClass,
                                                                    const Axis2Placement3D& placement,
                                                                    bool onFirst) const override;
  Axis2Placement3D computeGuestPipeChainDepedentPlacement(const OdDbObjectId& hostId, const Guest* guest,
                                                          const Axis2Placement3D& placement) const override;
  bool isGuestLocationOnHostSegmentAcceptable(const OdGePoint3d& start, double startOffset, const OdGePoint3d& end,
                                              double endOffset, const OdGePoint3d& location,
                                              const Guest* guest) const override;
  double getGuestDimensionAlongHostPipeChainAxis(const Guest* guest) const override;
  void deriveGuestPipeChainDependentDimensions(const OdDbObjectId& hostId, PipeSectionShape& shape, double& first,
                                               double& second) const override;
  /// The span that the guest would take at the location, on the segment of its host that holds the location, against
  /// the other guests of that segment.
  bool isGuestOnPointOverlappedToExistingGuest(const KyDbDatabase* database, const Guest* guest,
                                               const OdGePoint3d& location) const override;

  /// A fan fits where each chain near the point offers an end that is free or the fan's own, a vertex, or a segment
  /// long enough to be cut under it.
  virtual bool CheckPointIsValidForNetworkFan(const KyDbDatabase* database, const OdGePoint3d& point, double radius,
                                              const NetworkElementParamStruct& params, bool onAxis,
                                              const OdGeTol& tol) const;
  OdDbObjectId HookNetworkFanPointToConsistentPipeChainToSplit(const KyDbDatabase* database, const OdGePoint3d& point,
                                                               double radius, const NetworkElementParamStruct& params,
                                                               std::size_t& segment, Axis2Placement3D& placement,
                                                               const OdGeTol& tol) const;
  OdDbObjectId HookNetworkFanPointToConsistentPipeChainToAttach(const KyDbDatabase* database, const OdGePoint3d& point,
                                                                double radius, const NetworkElementParamStruct& params,
                                                                Axis2Placement3D& placement, bool& onFirst,
                                                                const OdGeTol& tol) const;
  static double ComputePipeChainCuttingOffsetForNetworkFan(double width, double depth, double height);
  /// The turn about Z that makes the plenum's common outlet face the chain's end. The identity when there is none.
  OdGeMatrix3d computeNetworkPlenumPlacementTranformationFromOutletLinkedPipeChain(std::uint64_t face,
                                                                                   const Axis2Placement3D& outlet,
                                                                                   const OdDbObjectId& chainId,
                                                                                   bool onFirst,
                                                                                   const OdGeTol& tol) const;
  /// These two give the node its chain's section. True when they changed it.
  bool updateNetworkStartNode(KyHVACRSysNetworkStartNodeEntity* startNode, const Chain* chain) const;
  bool updateAirDuctChainBlockage(KyHVACRSysAirDuctChainBlockageEntity* blockage, const Chain* chain) const;

  // Grips. Each element has a move grip: an on-duct diffuser one at each of its diffusers, a plenum one at its common
  // outlet. A start node or fan that is free to turn, and a plenum whose common outlet is on a side, have a turn grip
  // too. A move runs the rules of placing the element again, by the steps that its command takes: refused, with a
  // warning for an element of the drawing, it gives kGripMoveRefused and leaves the element as the grips before left
  // it. A zero offset is refused silently.

  OdResult getGripPoints(const KyHVACRSysAirDuctChainToolEntity* tool, OdDbGripDataPtrArray& grips, double viewUnitSize,
                         int gripSize, const OdGeVector3d& viewDirection, int flags) const;
  OdResult getGripPoints(const KyHVACRSysAirDuctChainDiffuserEntity* diffuser, OdDbGripDataPtrArray& grips,
                         double viewUnitSize, int gripSize, const OdGeVector3d& viewDirection, int flags) const;
  OdResult getGripPoints(const KyHVACRSysNetworkStartNodeEntity* startNode, OdDbGripDataPtrArray& grips,
                         double viewUnitSize, int gripSize, const OdGeVector3d& viewDirection, int flags) const;
  OdResult getGripPoints(const KyHVACRSysAirDiffuserEntity* diffuser, OdDbGripDataPtrArray& grips, double viewUnitSize,
                         int gripSize, const OdGeVector3d& viewDirection, int flags) const;
  OdResult getGripPoints(const KyHVACRSysNetworkFanEntity* fan, OdDbGripDataPtrArray& grips, double viewUnitSize,
                         int gripSize, const OdGeVector3d& viewDirection, int flags) const;
  /// kNotApplicable, and no grips, for a plenum without a common outlet.
  OdResult getGripPoints(const KyHVACRSysNetworkPlenumEntity* plenum, OdDbGripDataPtrArray& grips, double viewUnitSize,
                         int gripSize, const OdGeVector3d& viewDirection, int flags) const;
  OdResult getGripPoints(const KyHVACRSysAirDuctChainBlockageEntity* blockage, OdDbGripDataPtrArray& grips,
                         double viewUnitSize, int gripSize, const OdGeVector3d& viewDirection, int flags) const;
  using KyBaseNetworkManager::getGripPoints;

  /// Dragged off its duct, a guest stays on it, within the segment nearest to where it was dropped.
  OdResult moveGripPointsAt(KyHVACRSysAirDuctChainToolEntity* tool, const OdDbVoidPtrArray& appData,
                            const OdGeVector3d& offset, int flags, const OdGeTol& tol);
  OdResult moveGripPointsAt(KyHVACRSysAirDuctChainDiffuserEntity* diffuser, const OdDbVoidPtrArray& appData,
                            const OdGeVector3d& offset, int flags, const OdGeTol& tol);
  OdResult moveGripPointsAt(KyHVACRSysNetworkStartNodeEntity* startNode, const OdDbVoidPtrArray& appData,
                            const OdGeVector3d& offset, int flags, const OdGeTol& tol);
  OdResult moveGripPointsAt(KyHVACRSysAirDiffuserEntity* diffuser, const OdDbVoidPtrArray& appData,
                            const OdGeVector3d& offset, int flags, const OdGeTol& tol);
  OdResult moveGripPointsAt(KyHVACRSysNetworkFanEntity* fan, const OdDbVoidPtrArray& appData,
                            const OdGeVector3d& offset, int flags, const OdGeTol& tol);
  OdResult moveGripPointsAt(KyHVACRSysNetworkPlenumEntity* plenum, const OdDbVoidPtrArray& appData,
                            const OdGeVector3d& offset, int flags, const OdGeTol& tol);
  OdResult moveGripPointsAt(KyHVACRSysAirDuctChainBlockageEntity* blockage, const OdDbVoidPtrArray& appData,
                            const OdGeVector3d& offset, int flags, const OdGeTol& tol);
  using KyBaseNetworkManager::moveGripPointsAt;
  /// Where the turn grip of a plenum stands, before the outlet on that face.
  static OdGePoint3d computePlenumRotationGripPoint(const KyHVACRSysNetworkPlenumEntity* plenum, std::uint64_t outlet,
                                                    std::uint64_t face);

  // Database events: the base reaction, then the HVACR one.

  void DbReactorPipeChainJunctionAppend(KyDbDatabase* database, const Junction* junction, const OdGeTol& pointTol,
                                        const OdGeTol& vectorTol, double length) override;
  void DbReactorPipeChainJunctionModified(KyDbDatabase* database, const Junction* junction, const OdGeTol& pointTol,
                                          const OdGeTol& vectorTol, double length) override;
  void DbReactorPipeChainJunctionErased(KyDbDatabase* database, const Junction* junction, bool erased) override;
  void DbReactorPipeChainGuestAppend(KyDbDatabase* database, const Guest* guest, const OdGeTol& pointTol,
                                     const OdGeTol& vectorTol, double length) override;
  void DbReactorPipeChainGuestModified(KyDbDatabase* database, const Guest* guest, const OdGeTol& pointTol,
                                       const OdGeTol& vectorTol, double length) override;
  void DbReactorPipeChainGuestErased(KyDbDatabase* database, const Guest* guest, bool erased) override;
  void DbReactorNetworkLeafNodeAppend(KyDbDatabase* database, const LeafNode* leaf, const OdGeTol& pointTol,
                                      const OdGeTol& vectorTol, double length) override;
  void DbReactorNetworkLeafNodeModified(KyDbDatabase* database, const LeafNode* leaf, const OdGeTol& pointTol,
                                        const OdGeTol& vectorTol, double length) override;
  void DbReactorNetworkLeafNodeErased(KyDbDatabase* database, const LeafNode* leaf, bool erased) override;

  // Network ownership. A bracket counts how deep it is nested: only the outermost one works it out, and only when the
  // adjacency lists have changed since the last time.

  void PreProcessingDbReactorNetworkElementAction();
  void PostProcessingDbReactorNetworkElementAction();
  std::uint8_t reactorDepth() const { return reactorDepth_; }
  /// Enters an entity of a drawing that is being opened into the adjacency lists, and notes the start nodes among
  /// them, so that the first working out of ownership need not open every node again to find them.
  void InitializeOpenedEntity(const OdDbObject* object);
  /// Rewrites the drawing's networks storage from the adjacency lists. Each start node owns what it reaches without
  /// passing another start node; what is reached twice is a conflict of the walk that found it.
  void computeElementsNetworkOwnership(OdDbObjectIdArray& startNodeIds, std::set<OdDbObjectId>& reached,
                                       std::vector<KyNetworkOwnershipConflict>& conflicts) const;

  // Mistakes

  /// Checks every network of the drawing and gives its mistakes, ordered by the handle of each one's first element.
  /// It works out network ownership first, which rewrites the networks storage; nothing else of the drawing changes.
  /// Should a check throw, the mistakes found until then are given.
  std::vector<NetworkMistake> GetNetworkMistakes() const;

  // Rooms of diffusers

  /// The room that holds most of a small sphere around the point, or null.
  OdDbObjectId searchRoomNearAirOutletDiffuserLocation(const KyDbDatabase* database, const KyBaseEntity* element,
                                                       const OdGePoint3d& point) const;
  /// The room's side of a diffuser's link. True when it changed the room, which stays open in `held`.
  bool addRoomAirDiffuserRelationship(const OdDbObjectId& diffuserId, std::uint64_t slot, const OdDbObjectId& roomId,
                                      KyHeldEntities& held) const;
  bool resetRoomAirDiffuserRelationship(const OdDbObjectId& diffuserId, std::uint64_t slot, const OdDbObjectId& roomId,
                                        KyHeldEntities& held) const;
  /// A plain junction at the point, linked to the chains of the outlets.
  void addNewPipeChainJunction(KyDbDatabase* database, const OdGePoint3d& point, const std::vector<Outlet>& outlets,
                               KyHeldEntities& held);

  // Snapshots: the HVACR ones where the network reactions need more than the base one.

  std::unique_ptr<KyObjectState> getObjectState(const Junction* junction) const;
  std::unique_ptr<KyObjectState> getObjectState(const LeafNode* leaf) const;
  std::unique_ptr<KyObjectState> getObjectState(const Guest* guest) const;
  using KyBaseNetworkManager::getObjectState;

  // Transformations and copies

  static bool IsObjectAllowed4Transformations(const OdDbObject* object, TransformationTypes type);
  /// The height that a vertical move starts from, or kNoValue.
  double ObjectZCoord4VerticalMoveTransformation(const OdDbObject* object) const;
  /// Maps every network reference of the objects that leaves the set to null.
  void ConfigureClonedEntitiesMapping(const OdDbObjectIdArray& ids, OdDbIdMapping& mapping) const;
  /// Marks a copy's name or description, so that it can be told from its source.
  void copyData(const KyBaseNetworkElementEntity* source, KyBaseNetworkElementEntity* target) const override;

 protected:
  bool isConsistentWithNetworkLeafNodeOnPoint(const Chain* chain, const OdGePoint3d& point,
                                              const NetworkElementParamStruct& params, bool onAxis, bool& onFirst,
                                              const OdGeTol& tol) const override;
  double computePipeChainCuttingOffsetForNetworkNode(const Chain* chain, const OdRxClass* elementClass) const override;
  /// Copies the vertex fitting; point indices as the base passes them, ends ignored.
  bool copyPipeChainPntData(const Chain* source, std::size_t sourceIndex, Chain* target,
                            std::size_t targetIndex) override;

  // Each of these is the base operation; a fan or a plenum then turns to its chains.

  bool addLinkedPipeChainSegmentToJunction(Junction* junction, const Chain* chain, bool onFirst) override;
  bool updateLinkedPipeChainSegmentOfJunction(Junction* junction, const Chain* chain, bool onFirst,
                                              const OdGeTol& pointTol, const OdGeTol& vectorTol) override;
  bool removeLinkedPipeChainSegmentOfJunction(Junction* junction, const Chain* chain) override;
  bool addPipeChainLinkToNetworkNode(AdvancedNode* node, const Chain* chain, bool onFirst, std::size_t outlet) override;
  bool updatePipeChainLinkOfNetworkNode(AdvancedNode* node, const Chain* chain, bool onFirst, std::size_t outlet,
                                        const OdGeTol& pointTol, const OdGeTol& vectorTol) override;
  bool removePipeChainRelationshipFromNetworkNode(AdvancedNode* node, const Chain* chain, bool onFirst,
                                                  std::size_t& outlet) override;
  /// A leaf node takes the chain's end and, for a start node or a blockage, its section.
  bool addPipeChainLinkToNetworkLeafNode(LeafNode* leaf, const Chain* chain, bool onFirst) override;
  bool updatePipeChainLinkOfNetworkLeafNode(LeafNode* leaf, const Chain* chain, bool onFirst, const OdGeTol& pointTol,
                                            const OdGeTol& vectorTol) override;

 private:
  struct FanChainHit {
    OdDbObjectId chainId;
    std::size_t segment = kNoIndex;
    Axis2Placement3D placement = Axis2Placement3D::INVALID_AXIS2PLACEMENT3D;
    bool onFirst = true;
  };

  bool updateNetworkFan(KyHVACRSysNetworkFanEntity* fan, const OdGeTol& tol);
  bool updateNetworkPlenum(KyHVACRSysNetworkPlenumEntity* plenum, const OdGeTol& tol);
  FanChainHit searchConsistentPipeChainToSplitNearPointForNetworkFan(const KyDbDatabase* database,
                                                                     const OdGePoint3d& point, double radius,
                                                                     const NetworkElementParamStruct& params,
                                                                     bool onAxis, const OdGeTol& tol) const;
  FanChainHit searchConsistentPipeChainToAttachNearExtremePointForNetworkFan(const KyDbDatabase* database,
                                                                             const OdGePoint3d& point, double radius,
                                                                             const NetworkElementParamStruct& params,
                                                                             bool onAxis, const OdGeTol& tol) const;
  /// The chains within the radius that the point is near, in the order of the search.
  OdArray<KyBasePipeChainEntityPtr> chainsNearPoint(const KyDbDatabase* database, const OdGePoint3d& point,
                                                    double radius, const OdGeTol& tol) const;

  void junctionAppendedOrModified(KyDbDatabase* database, const Junction* junction, const OdGeTol& pointTol,
                                  const OdGeTol& vectorTol, bool appended);
  void fanAppendedOrModified(KyDbDatabase* database, const KyHVACRSysNetworkFanEntity* fan, const OdGeTol& pointTol,
                             const OdGeTol& vectorTol, bool appended, KyHeldEntities& held);
  void hookFan(KyDbDatabase* database, const KyHVACRSysNetworkFanEntity* fan, const OdGeTol& tol, KyHeldEntities& held);
  void leafNodeAppendedOrModified(const LeafNode* leaf, const OdGeTol& pointTol, bool appended);
  void guestAppendedOrModified(const Guest* guest, const OdGeTol& pointTol, bool appended);
  /// Moves a diffuser's link from the rooms it leaves to the one it enters.
  void relinkRoom(const OdDbObjectId& diffuserId, std::uint64_t slot, const OdDbObjectId& previousRoom,
                  const OdDbObjectId& currentRoom, const OdDbObjectId& newRoom, bool roomChanged,
                  KyHeldEntities& held) const;

  /// The clashes of the reached elements and of their chains' guests.
  std::vector<NetworkElementsClash> computeClashDetections(const std::set<OdDbObjectId>& reached) const;

  /// Puts the guest on that segment of the duct, at the hook. False, and nothing changed, when it would overlap another
  /// guest of the drawing; true, and nothing changed, when the duct gives it no placement.
  bool updatePipeChainGuest(Guest* guest, const OdDbObjectId& chainId, std::size_t segment,
                            const Axis2Placement3D& hook) const;
  // One grip move each; the texts are the element's.
  OdResult moveGuestBy(Guest* guest, const OdGeVector3d& offset, const OdGeTol& tol, std::u16string_view captionKey,
                       std::u16string_view invalidKey, std::u16string_view overlapKey);
  OdResult moveLeafNodeBy(LeafNode* leaf, const OdGeVector3d& offset, const OdGeTol& tol,
                          std::u16string_view captionKey, std::u16string_view invalidKey);

  /// Brings the networks storage up to date with the adjacency lists after an edit.
  void updateNetworkOwnership();
  /// Works out again only the networks joined to what changed in the lists. False, and nothing changed, when the
  /// storage shows that it did not follow the lists.
  bool updateNetworksAround(const std::vector<OdDbObjectId>& changes);
  /// All that is joined, either way, to the changed elements and to what their entries named before.
  std::unordered_set<OdDbObjectId> regionOf(const std::vector<OdDbObjectId>& changes) const;

  std::uint8_t reactorDepth_ = 0;
  /// The start nodes met by InitializeOpenedEntity, and how many of the nodes in the lists it entered; taken by the
  /// next update of ownership, which trusts them only when every node in the lists was met so.
  std::vector<OdDbObjectId> openedStartNodeIds_;
  std::size_t openedNodeCount_ = 0;
  /// The networks storage that holds the ownership of the lists as they are, but for the changes still to be taken;
  /// null when that is not known, which makes the next update work everything out. The mistake analysis, which works
  /// everything out, sets it too.
  mutable OdDbObjectId followingStorageId_;
};
