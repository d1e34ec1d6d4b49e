#pragma once

#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/network/network_manager.h>
#include <cadhost/rooms/rooms_manager.h>
#include <cadhost/states/object_state.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/coreentities/support/test_entities.h"
#include "tests/support/drawing_test.h"
#include "tests/support/geometry.h"
#include "tests/support/network_invariants.h"

namespace support {

// The short names of the base network classes that the tests hold.
using AdvancedNode = KyBaseNetworkAdvancedNodeEntity;
using Chain = KyBasePipeChainEntity;
using Guest = KyBasePipeChainGuestEntity;
using Junction = KyBasePipeChainJunctionEntity;
using LeafNode = KyBaseNetworkLeafNodeEntity;

// The base manager with the test entities, and with leaf nodes that take their chain as a module's would.
class TestNetworkManager : public KyBaseNetworkManager {
 public:
  using KyBaseNetworkManager::KyBaseNetworkManager;

  KyBasePipeChainEntityPtr CreatePipeChain(const KyItemDataList* record) const override;
  KyBasePipeChainJunctionEntityPtr CreatePipeChainJunction(const KyItemDataList* record) const override;

  bool addPipeChainLinkToNetworkLeafNode(LeafNode* leaf, const Chain* chain, bool onFirst) override;
  bool updatePipeChainLinkOfNetworkLeafNode(LeafNode* leaf, const Chain* chain, bool onFirst, const OdGeTol& pointTol,
                                            const OdGeTol& vectorTol) override;
  bool removePipeChainRelationshipFromNetworkNode(AdvancedNode* node, const Chain* chain, bool onFirst,
                                                  std::size_t& outlet) override;
  bool copyPipeChainPntData(const Chain* source, std::size_t sourceIndex, Chain* target,
                            std::size_t targetIndex) override;

  bool updatePointOfPipeChain(Chain* chain, const OdGePoint3d& location, std::size_t index) override;
  /// Lets a guest fit anywhere, and notes where it was asked to.
  bool isGuestLocationOnHostSegmentAcceptable(const OdGePoint3d& start, double startOffset, const OdGePoint3d& end,
                                              double endOffset, const OdGePoint3d& location,
                                              const Guest* guest) const override;

  bool refusesPointMoves = false;
  mutable std::vector<OdGeLineSeg3d> guestFitQuestions;
  // The calls of the join to the point data: (source index, target index).
  std::vector<std::pair<std::size_t, std::size_t>> pointDataCopies;

  using KyBaseNetworkManager::activeViewType;
  using KyBaseNetworkManager::computeLinkedJunctionPipeChainSegment;
  using KyBaseNetworkManager::isConsistentWithPipeChainOnPoint;
  using KyBaseNetworkManager::removePipeChainRelationshipFromNetworkElement;
  using KyBaseNetworkManager::searchConsistentPipeChainNearPointForPipeChainGuest;
  using KyBaseNetworkManager::validateLinkedPipeChainPlacementsConsistenceOnNetworkElementLocationUpdating;
};

class NetworkLogicDocument : public KyLogicDocument {
 public:
  NetworkLogicDocument(KyDocument* document, KyZAMLogicModule* module)
      : KyLogicDocument(document, module), network(this), rooms(this) {}

  TestNetworkManager network;
  KyBaseRoomsManager rooms;
};

// Stands for the logic module of a product: it hands the events of the test entities to the managers.
class NetworkModule : public KyZAMLogicModule {
 public:
  NetworkModule() { kyInitModule(); }
  ~NetworkModule() override { kyUninitModule(); }

  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::HVACRLogic; }
  void* kyGetHModule() const override { return nullptr; }
  KyItemDataList* kyAllocItemData(std::uint16_t) const override { return nullptr; }
  void kyFreeItemData(KyItemDataList*) const override {}
  KyItemDataList* kyCloneItemData(const KyItemDataList*) const override { return nullptr; }
  bool kyCopyItemData(const KyItemDataList*, KyItemDataList*) const override { return false; }
  std::unique_ptr<KyLogicDocument> kyCreateLogicDocument(KyDocument* document) override {
    return std::make_unique<NetworkLogicDocument>(document, this);
  }
  KyLogicDocument* kyGetLogicDocument(KyDocument* document) override {
    return document->kyGetLogicDocumentById(kyModuleId());
  }
  KyBaseComponentPropertyForLegendAppObjDataList* kyGetComponentPropertiesForLegend(const KyDocument*) override {
    return nullptr;
  }
  void kyUpgradeDatabase(KyDbDatabase*) override {}
  void kyInitDatabase(KyDbDatabase*) override {}
  void kyInitStructures(KyDbDatabase*) override {}
  void kyInitEntity(OdDbEntity* entity) override;
  void kyFinalize(KyDbDatabase*) override {}
  DefaultEntityCmdParams kyInitDefaultEntityCmdParams(KyDbDatabase*, std::uint16_t) const override { return {}; }
  bool IsObjectAllowed4Transformations(const OdDbObject*, TransformationTypes) const override { return true; }
  double ObjectZCoord4VerticalMoveTransformation(const OdDbObject*) const override { return kNoValue; }
  void ConfigureClonedEntitiesMapping(const OdDbObjectIdArray&, OdDbIdMapping&) const override {}

  DeleteObjectCheckResultData kyCanDeleteObject(KyDocument* document, const OdDbObject* object) const override;
  void kyCopyLevelObjectsFromTo(KyDocument* document, const OdDbObjectId& sourceLevelId,
                                const OdDbObjectId& targetLevelId) const override;
  void kyPostProcessingLevelsOrderChange(KyDocument* document,
                                         const KyLevelElevations& elevationsBefore) const override;
  void kyDbReactorObjectAppend(KyDbDatabase* database, const OdDbObject* object) override;
  void kyDbReactorObjectModified(KyDbDatabase* database, const OdDbObject* object) override;
  void kyDbReactorObjectErased(KyDbDatabase* database, const OdDbObject* object, bool erased) override;
  std::unique_ptr<KyObjectState> getObjectState(const OdDbObject* object) const override;
  OdResult getGripPoints(const OdDbEntity* entity, OdDbGripDataPtrArray& grips, double viewUnitSize, int gripSize,
                         const OdGeVector3d& viewDirection, int flags) const override;
  OdResult moveGripPointsAt(OdDbEntity* entity, const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                            int flags) override;

 private:
  NetworkLogicDocument* logicOf(const KyDbDatabase* database) const;
};

// The modules run before the drawing opens, so that it gets its logic document.
struct RunningModules {
  RunningModules() { objects.initApp(); }
  ~RunningModules() { objects.uninitApp(); }

  OdStaticRxObject<TestEntitiesModule> objects;
  NetworkModule logic;
};

constexpr KyPipeSection roundDuct(double diameter) { return {PipeSectionShape::Circular, diameter, 0.0}; }

// A running document with levels at 0 and 3 m, and the network logic listening. Each helper that changes the drawing
// is one undo step, as a command would be, unless it runs inside `step`.
class NetworkTest : public testing::Test {
 protected:
  NetworkTest();
  ~NetworkTest() override;

  KyDocument& document() const { return *static_cast<KyDocument*>(drawing); }
  KyDbDatabase& database() const { return *document().Database(); }
  TestNetworkManager& manager() const;

  /// One undo step; the events are delivered when it ends.
  void step(const std::function<void()>& work) { document().RunTransaction(work); }

  /// Upright at its start, the frames carried on from there. The level comes from each point.
  OdSmartPtr<TestChain> makeChain(const std::vector<OdGePoint3d>& points, const KyPipeSection& section = roundDuct(0.2),
                                  PipeLocationLine line = PipeLocationLine::Middle) const;
  OdDbObjectId append(OdDbEntity* entity);
  /// Appended alone, so that the network logic hooks it.
  OdDbObjectId addChain(const std::vector<OdGePoint3d>& points, const KyPipeSection& section = roundDuct(0.2),
                        PipeLocationLine line = PipeLocationLine::Middle) {
    return append(makeChain(points, section, line));
  }
  /// A junction whose outlets are the ends of the chains that lie at the location. The append event links them.
  OdDbObjectId addJunction(const OdGePoint3d& location, const OdDbObjectIdArray& chainIds);
  OdDbObjectId addLeaf(const OdGePoint3d& location);
  /// On that segment of the host, at the point of its axis nearest to `near`.
  OdDbObjectId addGuest(const OdDbObjectId& hostId, std::size_t segment, const OdGePoint3d& near);

  template <class Entity = KyBaseEntity>
  static OdSmartPtr<Entity> read(const OdDbObjectId& id) {
    return id.openObject(OdDb::kForRead);
  }
  template <class Entity = KyBaseEntity>
  static OdSmartPtr<Entity> writable(const OdDbObjectId& id) {
    return id.openObject(OdDb::kForWrite);
  }
  std::vector<OdGePoint3d> pointsOf(const OdDbObjectId& chainId) const;
  /// The live chains, in the order of the model space.
  OdDbObjectIdArray chains() const;
  OdDbObjectIdArray entitiesOf(const OdRxClass* type) const;

  /// The drawing as saved and opened again in a second document.
  DrawingDump reopenedDump();
  /// Fails the test with a picture of the networks when an invariant is broken.
  void expectSound(const std::string& when = {}) const;

  TempDir dir;
  host::Application app;
  RunningModules modules;
  host::Drawing drawing;
  OdDbObjectId ground;
  OdDbObjectId upper;
};

}  // namespace support
