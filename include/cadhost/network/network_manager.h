#pragma once

#include <base/export.h>
#include <cadhost/modules/logic_module.h>
#include <cadhost/network/network_types.h>
#include <coreentities/entities/network_advanced_node_entity.h>
#include <coreentities/entities/network_leaf_node_entity.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/entities/pipe_chain_guest_entity.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class KyBaseLevelObject;
class KyLogicDocument;
class KyObjectState;

/// Keeps the networks of one drawing consistent while they are drawn and edited; docs/networks.md has the rules.
///
/// The elements live in the drawing, and the adjacency lists are the manager's only state. Throughout:
/// - Points are absolute. `kNoIndex` is no index, the invalid vector a direction that is not given.
/// - `onAxis` chooses the middle of a chain's section in place of its location line.
/// - `onFirst` names the end of a chain: its first point, or else its last.
/// - An entity may be passed open for read. It is upgraded when, and only when, it changes.
class DUCT_API KyBaseNetworkManager {
 public:
  using Chain = KyBasePipeChainEntity;
  using Junction = KyBasePipeChainJunctionEntity;
  using AdvancedNode = KyBaseNetworkAdvancedNodeEntity;
  using LeafNode = KyBaseNetworkLeafNodeEntity;
  using Guest = KyBasePipeChainGuestEntity;
  using Outlet = KyBaseLinkedPipeChainSegmentOutlet;

  explicit KyBaseNetworkManager(KyLogicDocument* logicDocument) : logicDocument_(logicDocument) {}
  KyBaseNetworkManager(const KyBaseNetworkManager&) = delete;
  KyBaseNetworkManager& operator=(const KyBaseNetworkManager&) = delete;
  virtual ~KyBaseNetworkManager();

  /// New elements that are not yet appended. A null record gives the defaults.
  virtual KyBasePipeChainEntityPtr CreatePipeChain(const KyItemDataList* record) const = 0;
  virtual KyBasePipeChainJunctionEntityPtr CreatePipeChainJunction(const KyItemDataList* record) const = 0;

  OdDbObjectId ComputeOwnedLevelIdOf(const OdGePoint3d& point) const;
  void ComputeLevelAndRelativePointOf(const OdGePoint3d& point, OdDbObjectId& levelId,
                                      OdGePoint3d& relativePoint) const;

  // Where an element may go. None of these changes the drawing.

  /// What the fittings at its two ends take from a segment, plus a centimetre.
  virtual double MinimumPipeChainSegmentLength(const Chain* chain, std::size_t segment, const OdGeTol& tol) const;
  /// A junction at the point decides alone. Otherwise every chain and node there must be consistent.
  virtual bool CheckPointIsValidForPipeChain(const KyDbDatabase* database, const OdGePoint3d& point,
                                             const OdGeVector3d& direction, const OdGeVector3d& reference,
                                             const OdGeVector3d& cross, double radius, const OdDbObjectId& chainId,
                                             NetworkType type, PipeLocationLine line, const OdGeTol& tol) const;
  /// Every chain there must offer an end that is free or this element's, a vertex, or room for a cut.
  virtual bool CheckPointIsValidForJunction(const KyDbDatabase* database, const OdGePoint3d& point, double radius,
                                            const NetworkElementParamStruct& params, bool onAxis,
                                            const OdGeTol& tol) const;
  /// Every chain there must offer an end that is free or this element's.
  virtual bool CheckPointIsValidForNetworkNodeOutlet(const KyDbDatabase* database, const OdGePoint3d& point,
                                                     double radius, const NetworkElementParamStruct& params,
                                                     const OdGeTol& tol) const;
  /// These three refuse only a point inside a chain of another network type.
  virtual bool CheckPointIsValidForNetworkNode(const KyDbDatabase* database, const OdGePoint3d& point, double radius,
                                               const NetworkElementParamStruct& params, const OdGeTol& tol) const;
  virtual bool CheckPointIsValidForNetworkLeafNode(const KyDbDatabase* database, const OdGePoint3d& point,
                                                   double radius, const NetworkElementParamStruct& params,
                                                   const OdGeTol& tol) const;
  virtual bool CheckPointIsValidForPipeChainGuestEntity(const KyDbDatabase* database, const OdGePoint3d& point,
                                                        double radius, const NetworkElementParamStruct& params,
                                                        const OdGeTol& tol) const;

  // How an element sits on its chain. Here the placements come back as they are, and no guest fits anywhere.

  virtual Axis2Placement3D ComputeJunctionPipeChainDepedentPlacement(const OdDbObjectId& chainId,
                                                                     const OdRxClass* elementClass,
                                                                     const Axis2Placement3D& placement,
                                                                     bool onFirst) const;
  virtual Axis2Placement3D computeNetworkNodePipeChainDepedentPlacement(const OdDbObjectId& chainId,
                                                                        const OdRxClass* elementClass,
                                                                        const Axis2Placement3D& placement,
                                                                        bool onFirst) const;
  virtual Axis2Placement3D computeNetworkLeafNodePipeChainDepedentPlacement(const OdDbObjectId& chainId,
                                                                            const OdRxClass* elementClass,
                                                                            const Axis2Placement3D& placement,
                                                                            bool onFirst) const;
  virtual Axis2Placement3D computeGuestPipeChainDepedentPlacement(const OdDbObjectId& hostId, const Guest* guest,
                                                                  const Axis2Placement3D& placement) const;
  /// The offsets are what the fittings at the segment's ends take from it.
  virtual bool isGuestLocationOnHostSegmentAcceptable(const OdGePoint3d& start, double startOffset,
                                                      const OdGePoint3d& end, double endOffset,
                                                      const OdGePoint3d& location, const Guest* guest) const;
  virtual double getGuestDimensionAlongHostPipeChainAxis(const Guest* guest) const;
  virtual void deriveGuestPipeChainDependentDimensions(const OdDbObjectId& hostId, PipeSectionShape& shape,
                                                       double& first, double& second) const;
  virtual bool isGuestOnPointOverlappedToExistingGuest(const KyDbDatabase* database, const Guest* guest,
                                                       const OdGePoint3d& location) const;
  /// Half the chain's largest dimension.
  virtual double computePipeChainCuttingOffsetForNetworkNode(const Chain* chain, const OdRxClass* elementClass) const;
  /// The frame of the end point, at its absolute location.
  virtual Axis2Placement3D getPipeChainExtremePointPlacement(const Chain* chain, bool onFirst, bool onAxis) const;
  /// The point of that axis segment that is closest to the placement; invalid when the chain does not open.
  OdGePoint3d getLinkedPipeChainSegmentProjection(const OdDbObjectId& chainId, std::size_t segment,
                                                  const Axis2Placement3D& placement, const OdGeTol& tol) const;

  // Hooks: the element that a point would be joined to, or null, and where. `chainId` is the chain being drawn.

  /// Tries junctions, then leaf nodes and outlets, then chains. `index` is the outlet, or the segment that is hit.
  OdDbObjectId HookPipeChainPointToConsistentNetworkElementAlongDir(
      const KyDbDatabase* database, const OdGePoint3d& point, const OdGeVector3d& direction,
      const OdGeVector3d& reference, const OdGeVector3d& cross, double radius, const OdDbObjectId& chainId,
      NetworkType type, PipeLocationLine line, PipeSectionShape shape, double first, double second,
      OdGePoint3d& hookedPoint, std::size_t& index, const OdGeTol& tol) const;
  /// `segment` is kNoIndex when an end of the chain is hit.
  OdDbObjectId HookPipeChainPointToConsistentPipeChainAlongDir(const KyDbDatabase* database, const OdGePoint3d& point,
                                                               const OdGeVector3d& direction,
                                                               const OdGeVector3d& reference, const OdGeVector3d& cross,
                                                               double radius, const OdDbObjectId& chainId,
                                                               NetworkType type, PipeLocationLine line,
                                                               OdGePoint3d& hookedPoint, std::size_t& segment,
                                                               const OdGeTol& tol) const;
  OdDbObjectId HookNetworkNodeOutletToConsistentPipeChain(const KyDbDatabase* database, const OdGePoint3d& point,
                                                          double radius, const NetworkElementParamStruct& params,
                                                          Axis2Placement3D& placement, bool& onFirst,
                                                          const OdGeTol& tol) const;
  OdDbObjectId HookNetworkLeafNodePointToConsistentPipeChain(const KyDbDatabase* database, const OdGePoint3d& point,
                                                             double radius, const NetworkElementParamStruct& params,
                                                             Axis2Placement3D& placement, bool& onFirst,
                                                             const OdGeTol& tol) const;
  OdDbObjectId HookPipeChainGuestPointToConsistentPipeChain(const KyDbDatabase* database, const OdGePoint3d& point,
                                                            double radius, const Guest* guest,
                                                            const NetworkElementParamStruct& params,
                                                            std::size_t& segment, Axis2Placement3D& placement,
                                                            const OdGeTol& tol) const;

  // Moving a point of a chain

  /// Whether the frame of a point meets those of its neighbours without twist.
  bool CheckConsistenceOfPipeChain(const Chain* chain, std::size_t index, const OdGeTol& tol) const;
  /// How the point's frame turns when it moves there: about the next point, or the previous one for the last.
  OdGeMatrix3d computeRotationMatrix4PipeChainPoint(const Chain* chain, std::size_t index,
                                                    const OdGePoint3d& location) const;
  /// Turns the neighbouring frames with it. False, and nothing changed, for a point on its neighbour and for a move
  /// that would twist a chain of the drawing.
  bool UpdatePipeChainPoint(Chain* chain, const OdGePoint3d& location, std::size_t index);

  // Split, join and rotate. They run in the caller's transaction.

  /// The segment that a cut at the point would fall on, or kNoIndex. The ends of a chain never count as vertices.
  std::size_t RetrieveSegmentIdxToSplit(const OdGePoint3d& point, const Chain* chain, bool onAxis,
                                        OdGePoint3d& splitPoint, bool& onVertex, const OdGeTol& tol) const;
  bool CanSplitPipeChainSegmentOnPoint(const Chain* chain, const OdGePoint3d& point, std::size_t segment,
                                       double clearance, bool onAxis, const OdGeTol& tol) const;
  /// The chain keeps what lies before the point. Gives the new chain and the node at its far end; both are null when
  /// nothing was cut. The ends at the cut are free.
  std::pair<OdDbObjectId, OdDbObjectId> SplitPipeChainOnPoint(Chain* chain, const OdGePoint3d& point,
                                                              std::size_t segment, bool onAxis,
                                                              KyHeldEntities& modified, const OdGeTol& tol);
  /// Whether they have one section and are the only two chains of a plain junction.
  bool CanJoinPipeChainEntities(const Chain* kept, const Chain* absorbed, const OdGeTol& tol) const;
  /// Erases `absorbed` and the junction. False when they share no end. Throws OdError when the joined chain would be
  /// twisted; the caller must then roll back.
  bool JoinPipeChainEntities(Chain* kept, Chain* absorbed, const OdGeTol& tol);
  /// Turns the section about the location line.
  bool RotatePipeChainEntity(Chain* chain, double angle);

  // Grips. A chain has a stretch grip at each vertex and a move grip at the middle of each segment, a junction or a
  // leaf node one move grip; a segment no longer than a centimetre has none, nor has its start. A move is checked
  // against the network first, on an element of the drawing with a warning when it is refused: then it gives
  // kGripMoveRefused and leaves the element as the grips before left it. A zero offset is refused too, silently, and a
  // chain without the segment that a move needs gives kInvalidInput.

  OdResult getGripPoints(const Chain* chain, OdDbGripDataPtrArray& grips, double viewUnitSize, int gripSize,
                         const OdGeVector3d& viewDirection, int flags) const;
  OdResult getGripPoints(const Junction* junction, OdDbGripDataPtrArray& grips, double viewUnitSize, int gripSize,
                         const OdGeVector3d& viewDirection, int flags) const;
  OdResult getGripPoints(const LeafNode* leaf, OdDbGripDataPtrArray& grips, double viewUnitSize, int gripSize,
                         const OdGeVector3d& viewDirection, int flags) const;
  /// An end that is dragged onto an element slides along its axis to meet it.
  OdResult moveGripPointsAt(Chain* chain, const OdDbVoidPtrArray& appData, const OdGeVector3d& offset, int flags,
                            const OdGeTol& tol);
  /// A bonded junction takes its outlets along; any other drops its links, for the chains to hook again.
  OdResult moveGripPointsAt(Junction* junction, const OdDbVoidPtrArray& appData, const OdGeVector3d& offset, int flags,
                            const OdGeTol& tol);
  /// The leaf node takes the chain end that it is dropped on, or none.
  OdResult moveGripPointsAt(LeafNode* leaf, const OdDbVoidPtrArray& appData, const OdGeVector3d& offset, int flags,
                            const OdGeTol& tol);

  /// The diagonal of the node's extents, or a centimetre when it has none: how far a node looks for its chains.
  static double nodeSearchRadiusOf(const KyBaseEntity* element);
  /// The directions along which a driven grip of an element with that placement may be dragged.
  static OdArray<OdGeVector3d> gripDriveVectorsOf(const Axis2Placement3D& placement);

  // Levels

  virtual DeleteObjectCheckResultData kyCanDeleteLevel(const KyDbDatabase* database,
                                                       const KyBaseLevelObject* level) const;
  /// Copies what lies wholly on the source level, with the links among it.
  virtual void CopyLevelObjectsFromTo(KyDbDatabase* database, const OdDbObjectId& sourceLevelId,
                                      const OdDbObjectId& targetLevelId) const;
  virtual void PostProcessingLevelsOrderChange(KyDbDatabase* database, const KyLevelElevations& elevationsBefore) const;

  // Database events. `pointTol` decides whether something has moved, `vectorTol` whether it has turned.

  virtual void DbReactorLevelObjectModified(KyDbDatabase* database, const KyBaseLevelObject* level);
  virtual void DbReactorLevelObjectErased(KyDbDatabase* database, const KyBaseLevelObject* level, bool erased);

  virtual void DbReactorPipeChainAppend(KyDbDatabase* database, const Chain* chain, const OdGeTol& pointTol,
                                        const OdGeTol& vectorTol);
  virtual void DbReactorPipeChainModified(KyDbDatabase* database, const Chain* chain, const OdGeTol& pointTol,
                                          const OdGeTol& vectorTol);
  virtual void DbReactorPipeChainErased(KyDbDatabase* database, const Chain* chain, bool erased);

  virtual void DbReactorPipeChainJunctionAppend(KyDbDatabase* database, const Junction* junction,
                                                const OdGeTol& pointTol, const OdGeTol& vectorTol, double length);
  virtual void DbReactorPipeChainJunctionModified(KyDbDatabase* database, const Junction* junction,
                                                  const OdGeTol& pointTol, const OdGeTol& vectorTol, double length);
  virtual void DbReactorPipeChainJunctionErased(KyDbDatabase* database, const Junction* junction, bool erased);

  virtual void DbReactorPipeChainGuestAppend(KyDbDatabase* database, const Guest* guest, const OdGeTol& pointTol,
                                             const OdGeTol& vectorTol, double length);
  virtual void DbReactorPipeChainGuestModified(KyDbDatabase* database, const Guest* guest, const OdGeTol& pointTol,
                                               const OdGeTol& vectorTol, double length);
  virtual void DbReactorPipeChainGuestErased(KyDbDatabase* database, const Guest* guest, bool erased);

  virtual void DbReactorNetworkAdvancedNodeAppend(KyDbDatabase* database, const AdvancedNode* node,
                                                  const OdGeTol& pointTol, const OdGeTol& vectorTol, double length);
  virtual void DbReactorNetworkAdvancedNodeModified(KyDbDatabase* database, const AdvancedNode* node,
                                                    const OdGeTol& pointTol, const OdGeTol& vectorTol, double length);
  virtual void DbReactorNetworkAdvancedNodeErased(KyDbDatabase* database, const AdvancedNode* node, bool erased);

  virtual void DbReactorNetworkLeafNodeAppend(KyDbDatabase* database, const LeafNode* leaf, const OdGeTol& pointTol,
                                              const OdGeTol& vectorTol, double length);
  virtual void DbReactorNetworkLeafNodeModified(KyDbDatabase* database, const LeafNode* leaf, const OdGeTol& pointTol,
                                                const OdGeTol& vectorTol, double length);
  virtual void DbReactorNetworkLeafNodeErased(KyDbDatabase* database, const LeafNode* leaf, bool erased);

  // Snapshots. A degenerate chain or junction has none.

  std::unique_ptr<KyObjectState> getObjectState(const Chain* chain) const;
  std::unique_ptr<KyObjectState> getObjectState(const Junction* junction) const;
  std::unique_ptr<KyObjectState> getObjectState(const AdvancedNode* node) const;
  std::unique_ptr<KyObjectState> getObjectState(const LeafNode* leaf) const;
  std::unique_ptr<KyObjectState> getObjectState(const Guest* guest) const;

  // The networks as a graph. Copy a map to walk it while the drawing changes.

  const KyNetworkNodeMap& networkAdjacencyListNodes() const { return nodes_; }
  const KyNetworkEdgeMap& networkAdjacencyListEdges() const { return edges_; }
  /// Enters an object of a drawing that is being opened. Anything but a chain or a node is ignored.
  void InitializeNetworkAdjacencyLists(const OdDbObject* object);
  /// The chains and nodes of the lists that the level owns, in order of handle. The first call goes over every element
  /// of the lists; after it the answer follows the lists' changes, so that it costs what the level holds.
  const std::vector<OdDbObjectId>& networkElementIdsOnLevel(const OdDbObjectId& levelId) const;
  /// Makes room in the adjacency lists for the elements of dense index below `indices` (OdDbObjectId::denseIndex),
  /// before an open enters them one by one: growing the lists of a large drawing step by step moves all their entries
  /// again, out of the caches.
  void reserveNetworkAdjacencyLists(std::size_t indices);

 protected:
  KyLogicDocument* logicDocument() const { return logicDocument_; }
  /// A 3D view when there is no active one.
  ViewType activeViewType() const;
  bool networkAdjacencyListsChanged() const { return adjacencyChanged_; }
  void resetNetworkAdjacencyListsChanged() { adjacencyChanged_ = false; }
  /// What the lists have changed in since the last call, so that work derived from them can follow only that: the
  /// elements whose entries changed, and those that their entries named before, in no order and maybe repeated.
  /// Nothing when more changed than is worth listing; then anything may have.
  std::optional<std::vector<OdDbObjectId>> takeNetworkAdjacencyChanges();
  /// The elements whose entries name the element: the nodes that list a chain, the chains that end on a node. They
  /// are the element's own entry where the links are held by both sides, and tell more where they are not.
  const OdDbObjectIdArray* networkAdjacencyNamersOf(const OdDbObjectId& id) const;

  // Proximity

  /// At a junction or a leaf node, at an enabled outlet, which `outlet` then names, or inside a chain.
  virtual bool isPointNearNetworkEntity(const OdDbObject* object, const OdGePoint3d& point, std::size_t& outlet,
                                        const OdGeTol& tol) const;
  /// Inside the end segment, and no further from the end than the chain's search extent.
  bool isPointNearPipeChainExtremePoint(const OdGePoint3d& point, const Chain* chain, bool onFirst, bool onAxis,
                                        OdGePoint3d& endPoint, const OdGeTol& tol) const;
  bool isPointNearPipeChainSegment(const OdGePoint3d& point, const Chain* chain, bool onAxis, OdGePoint3d& projected,
                                   std::size_t& segment, const OdGeTol& tol) const;
  bool isPointOnPipeChainSegment(const OdGePoint3d& point, const Chain* chain, bool onAxis, std::size_t& segment,
                                 const OdGeTol& tol) const;
  /// Whether a chain that arrives along `direction` meets an inner vertex, or a segment with room for a junction.
  bool isValidPipeChainHookingPointAlongDir(const OdGePoint3d& point, const OdGeVector3d& direction,
                                            const OdGeVector3d& reference, const OdGeVector3d& cross,
                                            const Chain* chain, bool onAxis, std::size_t& segment,
                                            OdGePoint3d& hookedPoint, const OdGeTol& tol) const;

  // Whether the chain `chainId` may end on an element that the point is near

  virtual bool isConsistentWithPipeChainOnPoint(const Junction* junction, const OdGePoint3d& point,
                                                const OdDbObjectId& chainId, NetworkType type, PipeLocationLine line,
                                                OdGePoint3d& hookedPoint, const OdGeTol& tol) const;
  virtual bool isConsistentWithPipeChainOnPoint(const LeafNode* leaf, const OdGePoint3d& point,
                                                const OdDbObjectId& chainId, NetworkType type, PipeLocationLine line,
                                                OdGePoint3d& hookedPoint, const OdGeTol& tol) const;
  virtual bool isConsistentWithPipeChainOnPoint(const AdvancedNode* node, const OdGePoint3d& point,
                                                const OdDbObjectId& chainId, NetworkType type, PipeLocationLine line,
                                                OdGePoint3d& hookedPoint, std::size_t outlet, const OdGeTol& tol) const;
  virtual bool isConsistentWithPipeChainOnPoint(const Chain* chain, const OdGePoint3d& point,
                                                const OdDbObjectId& chainId, NetworkType type, PipeLocationLine line,
                                                const OdGeVector3d& direction, const OdGeVector3d& reference,
                                                const OdGeVector3d& cross, bool onAxis, OdGePoint3d& hookedPoint,
                                                std::size_t& segment, const OdGeTol& tol) const;

  // Whether a leaf node or an outlet may take the end of the chain that the point is near

  virtual bool isConsistentWithNetworkLeafNodeOnPoint(const Chain* chain, const OdGePoint3d& point,
                                                      const NetworkElementParamStruct& params, bool onAxis,
                                                      bool& onFirst, const OdGeTol& tol) const;
  virtual bool isConsistentWithNetworkNodeOutletOnPoint(const Chain* chain, const OdGePoint3d& point,
                                                        const NetworkElementParamStruct& params, bool onAxis,
                                                        bool& onFirst, const OdGeTol& tol) const;

  // Searches: the first element near the point that is consistent, or null

  /// The chains within the radius that the point lies inside of, in the order of the search.
  OdArray<KyBasePipeChainEntityPtr> searchPipeChainsNearPoint(const KyDbDatabase* database, const OdGePoint3d& point,
                                                              double radius, const OdGeTol& tol) const;
  OdDbObjectId searchConsistentJunctionNearPointForPipeChain(const KyDbDatabase* database, const OdGePoint3d& point,
                                                             double radius, const OdDbObjectId& chainId,
                                                             NetworkType type, PipeLocationLine line,
                                                             OdGePoint3d& hookedPoint, const OdGeTol& tol) const;
  OdDbObjectId searchConsistentNetworkNodeNearPointForPipeChain(const KyDbDatabase* database, const OdGePoint3d& point,
                                                                double radius, const OdDbObjectId& chainId,
                                                                NetworkType type, PipeLocationLine line,
                                                                OdGePoint3d& hookedPoint, std::size_t& outlet,
                                                                const OdGeTol& tol) const;
  OdDbObjectId searchConsistentPipeChainNearPointAlongDirForPipeChain(
      const KyDbDatabase* database, const OdGePoint3d& point, const OdGeVector3d& direction,
      const OdGeVector3d& reference, const OdGeVector3d& cross, double radius, const OdDbObjectId& chainId,
      NetworkType type, PipeLocationLine line, bool onAxis, OdGePoint3d& hookedPoint, std::size_t& segment,
      const OdGeTol& tol) const;
  OdDbObjectId searchConsistentPipeChainNearPointForNetworkLeafNode(const KyDbDatabase* database,
                                                                    const OdGePoint3d& point, double radius,
                                                                    const NetworkElementParamStruct& params,
                                                                    bool onAxis, Axis2Placement3D& placement,
                                                                    bool& onFirst, const OdGeTol& tol) const;
  OdDbObjectId searchConsistentPipeChainNearPointForNetworkNodeOutlet(const KyDbDatabase* database,
                                                                      const OdGePoint3d& point, double radius,
                                                                      const NetworkElementParamStruct& params,
                                                                      bool onAxis, Axis2Placement3D& placement,
                                                                      bool& onFirst, const OdGeTol& tol) const;
  OdDbObjectId searchConsistentPipeChainNearPointForPipeChainGuest(const KyDbDatabase* database,
                                                                   const OdGePoint3d& point, double radius,
                                                                   const Guest* guest,
                                                                   const NetworkElementParamStruct& params, bool onAxis,
                                                                   std::size_t& segment, Axis2Placement3D& placement,
                                                                   const OdGeTol& tol) const;

  // The chain's side of a link. Each tells whether it changed the chain; none clears an end that names another node.

  virtual bool setPipeChainNetworkElementRelationship(const KyBaseEntity* element, Chain* chain, bool onFirst);
  virtual bool resetPipeChainNetworkElementRelationship(const KyBaseEntity* element, Chain* chain, bool onFirst);
  bool setPipeChainNetworkElementRelationship(const OdDbObjectId& elementId, Chain* chain, bool onFirst, double length);
  bool resetPipeChainNetworkElementRelationship(const OdDbObjectId& elementId, Chain* chain, bool onFirst);
  /// Moves the chain's end onto the junction's outlet, and frees the end when it cannot go there.
  bool updatePipeChainNetworkElementRelationship(const Junction* junction, Chain* chain, const OdGeTol& tol,
                                                 double length);
  virtual bool addGuestRelationshipToPipeChain(Chain* chain, const OdDbObjectId& guestId);
  bool resetPipeChainGuestRelationship(const OdDbObjectId& guestId, Chain* chain);

  // The element's side of a link, for any kind of element. `outlet` matters to advanced nodes only.

  virtual bool addPipeChainRelationshipToNetworkElement(KyBaseEntity* element, const Chain* chain, bool onFirst,
                                                        std::size_t outlet);
  virtual bool updatePipeChainRelationshipOfNetworkElement(KyBaseEntity* element, const Chain* chain, bool onFirst,
                                                           std::size_t outlet, const OdGeTol& pointTol,
                                                           const OdGeTol& vectorTol);
  virtual bool removePipeChainRelationshipFromNetworkElement(KyBaseEntity* element, const Chain* chain, bool onFirst,
                                                             std::size_t& outlet);

  // The same for each kind

  virtual bool addLinkedPipeChainSegmentToJunction(Junction* junction, const Chain* chain, bool onFirst);
  virtual bool updateLinkedPipeChainSegmentOfJunction(Junction* junction, const Chain* chain, bool onFirst,
                                                      const OdGeTol& pointTol, const OdGeTol& vectorTol);
  virtual bool removeLinkedPipeChainSegmentOfJunction(Junction* junction, const Chain* chain);
  /// Here these two change nothing and give true: only a module knows how its leaf nodes sit on a chain.
  virtual bool addPipeChainLinkToNetworkLeafNode(LeafNode* leaf, const Chain* chain, bool onFirst);
  virtual bool updatePipeChainLinkOfNetworkLeafNode(LeafNode* leaf, const Chain* chain, bool onFirst,
                                                    const OdGeTol& pointTol, const OdGeTol& vectorTol);
  virtual bool addPipeChainLinkToNetworkNode(AdvancedNode* node, const Chain* chain, bool onFirst, std::size_t outlet);
  /// Here it only tells whether the outlet holds that end of the chain.
  virtual bool updatePipeChainLinkOfNetworkNode(AdvancedNode* node, const Chain* chain, bool onFirst,
                                                std::size_t outlet, const OdGeTol& pointTol, const OdGeTol& vectorTol);
  virtual bool removePipeChainRelationshipFromNetworkNode(AdvancedNode* node, const Chain* chain, bool onFirst,
                                                          std::size_t& outlet);

  // Junctions and guests

  /// The outlet that an end presents to a junction.
  Outlet computeLinkedJunctionPipeChainSegment(const Chain* chain, bool onFirst) const;
  /// The outlet moved by the offset, and turned to keep aiming at the far end of its segment.
  Outlet applyOffsetTo(const Outlet& outlet, const OdGeVector3d& offset) const;
  /// Refreshes the outlets from the chains and centres the junction on them. Tells whether it is open for write.
  bool updatePipeChainJunction(KyDbDatabase* database, Junction* junction, const OdGeTol& tol);
  /// The same, but a degenerate junction is erased.
  bool removeUpdatePipeChainJunction(KyDbDatabase* database, Junction* junction, const OdGeTol& tol);
  bool removePipeChainGuest(Guest* guest);
  /// These two tell whether the end segment of a chain can follow an element that is about to move.
  bool validateLinkedPipeChainSegmentLengthOnNetworkElementLocationUpdating(const OdDbObjectId& elementId,
                                                                            const OdDbObjectId& chainId,
                                                                            double length) const;
  bool validateLinkedPipeChainPlacementsConsistenceOnNetworkElementLocationUpdating(const OdDbObjectId& elementId,
                                                                                    const OdDbObjectId& chainId,
                                                                                    const OdGePoint3d& location,
                                                                                    const OdGeTol& tol) const;

  // What a module adds to points and copies

  virtual bool updatePointOfPipeChain(Chain* chain, const OdGePoint3d& location, std::size_t index);
  /// Carries the data of an inner vertex over in a join. Both indices count points.
  virtual bool copyPipeChainPntData(const Chain* source, std::size_t sourceIndex, Chain* target,
                                    std::size_t targetIndex);
  /// Completes a clone that a level copy has made.
  virtual void copyData(const KyBaseNetworkElementEntity* source, KyBaseNetworkElementEntity* target) const;

 private:
  // Long operations, each with its working data. They are defined beside the members that use them.
  class ChainReaction;
  class NodeReaction;
  class ChainSplit;
  class ChainJoin;
  class LevelCopy;
  class ChainGripMove;

  // The reactions that follow the events above, once the adjacency lists are up to date.
  void dbReactorPipeChainAppendModified(KyDbDatabase* database, const Chain* chain, bool append,
                                        const OdGeTol& pointTol, const OdGeTol& vectorTol);
  void dbReactorPipeChainErased(KyDbDatabase* database, const Chain* chain, bool erasing, const OdGeTol& tol);
  void dbReactorPipeChainJunctionAppendModified(KyDbDatabase* database, const Junction* junction, bool append,
                                                const OdGeTol& pointTol, const OdGeTol& vectorTol, double length);
  void dbReactorPipeChainJunctionErased(KyDbDatabase* database, const Junction* junction, bool erasing);
  void dbReactorPipeChainGuestAppendModified(KyDbDatabase* database, const Guest* guest, bool append,
                                             const OdGeTol& pointTol, const OdGeTol& vectorTol, double length);
  void dbReactorPipeChainGuestErased(KyDbDatabase* database, const Guest* guest, bool erasing);
  void dbReactorNetworkAdvancedNodeAppendModified(KyDbDatabase* database, const AdvancedNode* node, bool append,
                                                  const OdGeTol& pointTol, const OdGeTol& vectorTol, double length);
  void dbReactorNetworkAdvancedNodeErased(KyDbDatabase* database, const AdvancedNode* node, bool erasing);
  void dbReactorNetworkLeafNodeAppendModified(KyDbDatabase* database, const LeafNode* leaf, bool append,
                                              const OdGeTol& pointTol, const OdGeTol& vectorTol, double length);
  void dbReactorNetworkLeafNodeErased(KyDbDatabase* database, const LeafNode* leaf, bool erasing);

  bool validatePipeChainSegmentsLengthsOnPointUpdating(const Chain* chain, const OdGePoint3d& location,
                                                       std::size_t index) const;
  bool validatePipeChainPlacementsConsistenceOnPointUpdating(const Chain* chain, const OdGePoint3d& location,
                                                             std::size_t index, const OdGeTol& tol) const;
  bool validatePipeChainSegmentsLengthsOnSegmentUpdating(const Chain* chain, const OdGeLineSeg3d& target,
                                                         std::size_t segment) const;
  bool validatePipeChainPlacementsConsistenceOnSegmentUpdating(const Chain* chain, const OdGeLineSeg3d& target,
                                                               std::size_t segment, const OdGeTol& tol) const;
  bool updateSegmentOfPipeChain(Chain* chain, const OdGeLineSeg3d& target, std::size_t segment);

  void handOverLink(KyBaseEntity* node, const Chain* from, bool fromFirst, const Chain* to, bool toFirst);
  void relevelNetworks(KyDbDatabase* database);

  void add_updateNetworkAdjacencyListsOf(const OdDbObject* object);
  void removeFromNetworkAdjacencyLists(const OdDbObject* object);
  void updateNetworkAdjacencyListsOnErase(const OdDbObject* object, bool erased);
  /// The entry of `id` has changed from naming `before` to naming `after`.
  void noteNetworkAdjacencyChange(const OdDbObjectId& id, std::span<const OdDbObjectId> before,
                                  std::span<const OdDbObjectId> after);

  KyLogicDocument* logicDocument_;
  KyNetworkNodeMap nodes_;
  KyNetworkEdgeMap edges_;
  bool adjacencyChanged_ = false;
  KyObjectIdTable<OdDbObjectIdArray> namers_;
  std::vector<OdDbObjectId> adjacencyChanges_;
  bool adjacencyChangesOverflowed_ = false;

  /// Notes the level of a chain or node of the lists, once the levels are indexed.
  void noteLevelOf(const OdDbObject* object) const;
  void dropLevelOf(const OdDbObjectId& id) const;

  // The level of each chain and node of the lists, and the elements of each level in order of handle; filled by the
  // first question about a level.
  mutable bool levelsIndexed_ = false;
  mutable KyObjectIdTable<OdDbObjectId> elementLevels_;
  mutable std::unordered_map<OdDbObjectId, std::vector<OdDbObjectId>> levelElements_;
};
