#include "tests/cadhost/network/network_fixture.h"

#include <cadhost/network/chain_end.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/room_entity.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/database/block_table.h>

namespace support {
namespace {

// Serves as both tolerances wherever a reactor call takes two.
constexpr OdGeTol kTol = KyThresholds::zero_CmTol;
constexpr double kLength = KyThresholds::Mm;

// Ties the component registered in setProjectData to the chains from makeChain, which carry the
// same key.
constexpr std::int64_t kRoundComponent = 1;

// Null when there is no document, or when what it holds under this id is absent or of another
// class. The module's methods then do nothing or return a default.
NetworkLogicDocument* logicOfDocument(KyDocument* document) {
  return document ? dynamic_cast<NetworkLogicDocument*>(document->kyGetLogicDocumentById(KyZAMModuleType::HVACRLogic))
                  : nullptr;
}

// Gives the database one round component and two rooms. The records are locals joined by pointers,
// so they all have to live until kySetItemData has returned.
void setProjectData(KyDbDatabase& database) {
  TestComponent::Record round;
  round.block<KyBaseAppObjData>().key = kRoundComponent;
  round.block<KyBasePipeAppObjData>().sectionShape = PipeSectionShape::Circular;
  round.block<KyBasePipeAppObjData>().firstDimension = 0.2;
  TestAppRoom::Record office;
  office.block<KyBaseAppObjData>().key = 7;
  base::copyText(office.block<KyBaseAppObjData>().name, u"Office");
  TestAppRoom::Record store;
  store.block<KyBaseAppObjData>().key = 8;
  base::copyText(store.block<KyBaseAppObjData>().name, u"Store");
  // The list takes only its head, office; store is reached through this pointer.
  office.next = &store;

  KyBaseAppObjDocumentDataList project;
  project.data.pipeComponents = &round;
  project.data.rooms = &office;
  // The document for the base objects may already be there; it is created only if it is not, so
  // that existing data is not doubled.
  KyAppObjDocument* appObjects = database.kyGetAppObjDocumentByModuleId(KyZAMModuleType::BaseObjects);
  if (!appObjects) appObjects = database.kyCreateAppObjDocument(KyZAMModuleType::BaseObjects);
  // A refusal is reported without stopping, as this runs while the fixture is being constructed.
  EXPECT_TRUE(appObjects->kySetItemData(&project));
}

}  // namespace

// The manager

KyBasePipeChainEntityPtr TestNetworkManager::CreatePipeChain(const KyItemDataList*) const {
  return TestChain::createObject();
}

KyBasePipeChainJunctionEntityPtr TestNetworkManager::CreatePipeChainJunction(const KyItemDataList*) const {
  return TestJunction::createObject();
}

// A leaf sits on the axis end of its chain, as a product's would.
bool TestNetworkManager::addPipeChainLinkToNetworkLeafNode(LeafNode* leaf, const Chain* chain, bool onFirst) {
  const OdGePoint3d end = KyPipeChainEnd(chain, onFirst).axisPoint();
  // Both the link and the place are compared before the leaf is opened for writing. A leaf that
  // already fits is left untouched and the answer is false, so a repeated call causes no further
  // change. A leaf linked to the right end but standing elsewhere is still moved.
  const bool isLinked =
      leaf->linkedPipeChainId() == chain->objectId() && leaf->linkedOnFirstPipeChainPoint() == onFirst;
  if (isLinked && leaf->location().isEqualTo(end)) return false;
  leaf->upgradeOpen();
  leaf->setLinkedPipeChain(chain->objectId(), onFirst);
  leaf->setLocation(end);
  return true;
}

// Updating is the same as linking afresh, but the answer is true even when the leaf already
// fitted. The tolerances play no part, because the leaf is put exactly on the end.
bool TestNetworkManager::updatePipeChainLinkOfNetworkLeafNode(LeafNode* leaf, const Chain* chain, bool onFirst,
                                                              const OdGeTol&, const OdGeTol&) {
  addPipeChainLinkToNetworkLeafNode(leaf, chain, onFirst);
  return true;
}

bool TestNetworkManager::removePipeChainRelationshipFromNetworkNode(AdvancedNode* node, const Chain* chain,
                                                                    bool onFirst, std::size_t& outlet) {
  return KyBaseNetworkManager::removePipeChainRelationshipFromNetworkNode(node, chain, onFirst, outlet);
}

// A test can set refusesPointMoves to see how the manager copes with a product that turns a move
// down. The flag is tested first, so the chain is not touched in that case.
bool TestNetworkManager::updatePointOfPipeChain(Chain* chain, const OdGePoint3d& location, std::size_t index) {
  return !refusesPointMoves && KyBaseNetworkManager::updatePointOfPipeChain(chain, location, index);
}

// Accepts any place and records the segment's two ends in the order given. Tests read
// guestFitQuestions to learn which segments were asked about, and in which coordinates.
bool TestNetworkManager::isGuestLocationOnHostSegmentAcceptable(const OdGePoint3d& start, double,
                                                                const OdGePoint3d& end, double, const OdGePoint3d&,
                                                                const Guest*) const {
  guestFitQuestions.emplace_back(start, end);
  return true;
}

// Copies nothing; only the pair of indices is kept, for tests to check which point was matched
// with which.
bool TestNetworkManager::copyPipeChainPntData(const Chain*, std::size_t sourceIndex, Chain*, std::size_t targetIndex) {
  pointDataCopies.emplace_back(sourceIndex, targetIndex);
  return true;
}

// The module

NetworkLogicDocument* NetworkModule::logicOf(const KyDbDatabase* database) const {
  return database ? logicOfDocument(kyDocumentOf(database)) : nullptr;
}

// Enters the entity in the adjacency lists of its own document's manager. An entity for which no
// network logic is found is passed over.
void NetworkModule::kyInitEntity(OdDbEntity* entity) {
  if (const auto logic = logicOf(KyDbDatabase::cast(entity->database()))) {
    logic->network.InitializeNetworkAdjacencyLists(entity);
  }
}

// Only a level gets a real answer; any other object, or a document without network logic, gets a
// default-constructed result.
DeleteObjectCheckResultData NetworkModule::kyCanDeleteObject(KyDocument* document, const OdDbObject* object) const {
  const auto level = KyBaseLevelObject::cast(object);
  NetworkLogicDocument* logic = logicOfDocument(document);
  if (!level || !logic) return {};
  return logic->network.kyCanDeleteLevel(document->Database(), level);
}

void NetworkModule::kyCopyLevelObjectsFromTo(KyDocument* document, const OdDbObjectId& sourceLevelId,
                                             const OdDbObjectId& targetLevelId) const {
  if (NetworkLogicDocument* logic = logicOfDocument(document)) {
    logic->network.CopyLevelObjectsFromTo(document->Database(), sourceLevelId, targetLevelId);
  }
}

// The elevations are those from before the reorder. The manager needs them because the levels
// themselves already stand at their new heights.
void NetworkModule::kyPostProcessingLevelsOrderChange(KyDocument* document,
                                                      const KyLevelElevations& elevationsBefore) const {
  if (NetworkLogicDocument* logic = logicOfDocument(document)) {
    logic->network.PostProcessingLevelsOrderChange(document->Database(), elevationsBefore);
  }
}

// The first cast that succeeds picks the handler, so a type derived from another one in this row
// must be tested before it. The same holds for the other dispatching methods below. Objects of
// other kinds fall through without effect.
void NetworkModule::kyDbReactorObjectAppend(KyDbDatabase* database, const OdDbObject* object) {
  NetworkLogicDocument* logic = logicOf(database);
  if (!logic) return;
  TestNetworkManager& network = logic->network;
  if (const auto chain = KyBasePipeChainEntity::cast(object)) {
    // Chains take the two tolerances only, while the other kinds also take kLength.
    network.DbReactorPipeChainAppend(database, chain, kTol, kTol);
  } else if (const auto junction = KyBasePipeChainJunctionEntity::cast(object)) {
    network.DbReactorPipeChainJunctionAppend(database, junction, kTol, kTol, kLength);
  } else if (const auto guest = KyBasePipeChainGuestEntity::cast(object)) {
    network.DbReactorPipeChainGuestAppend(database, guest, kTol, kTol, kLength);
  } else if (const auto node = KyBaseNetworkAdvancedNodeEntity::cast(object)) {
    network.DbReactorNetworkAdvancedNodeAppend(database, node, kTol, kTol, kLength);
  } else if (const auto leaf = KyBaseNetworkLeafNodeEntity::cast(object)) {
    network.DbReactorNetworkLeafNodeAppend(database, leaf, kTol, kTol, kLength);
  } else if (const auto room = KyBaseRoomEntity::cast(object)) {
    logic->rooms.DbReactorRoomAppend(database, room, kTol, kTol, kLength);
  }
}

void NetworkModule::kyDbReactorObjectModified(KyDbDatabase* database, const OdDbObject* object) {
  NetworkLogicDocument* logic = logicOf(database);
  if (!logic) return;
  TestNetworkManager& network = logic->network;
  // Levels are handled on change and on erasure but not on append: a new height can hand points to
  // another level, as when the ground level is lowered from 3 to 2 and a point at 2.5 passes to
  // the upper one.
  if (const auto level = KyBaseLevelObject::cast(object)) {
    network.DbReactorLevelObjectModified(database, level);
  } else if (const auto chain = KyBasePipeChainEntity::cast(object)) {
    network.DbReactorPipeChainModified(database, chain, kTol, kTol);
  } else if (const auto junction = KyBasePipeChainJunctionEntity::cast(object)) {
    network.DbReactorPipeChainJunctionModified(database, junction, kTol, kTol, kLength);
  } else if (const auto guest = KyBasePipeChainGuestEntity::cast(object)) {
    network.DbReactorPipeChainGuestModified(database, guest, kTol, kTol, kLength);
  } else if (const auto node = KyBaseNetworkAdvancedNodeEntity::cast(object)) {
    network.DbReactorNetworkAdvancedNodeModified(database, node, kTol, kTol, kLength);
  } else if (const auto leaf = KyBaseNetworkLeafNodeEntity::cast(object)) {
    network.DbReactorNetworkLeafNodeModified(database, leaf, kTol, kTol, kLength);
  } else if (const auto room = KyBaseRoomEntity::cast(object)) {
    logic->rooms.DbReactorRoomModified(database, room, kTol, kTol, kLength);
  }
}

// The notice comes for an erasure and also when one is undone, with erased false. The flag is
// passed on so that the handler can tell taking links away from putting them back.
void NetworkModule::kyDbReactorObjectErased(KyDbDatabase* database, const OdDbObject* object, bool erased) {
  NetworkLogicDocument* logic = logicOf(database);
  if (!logic) return;
  TestNetworkManager& network = logic->network;
  if (const auto level = KyBaseLevelObject::cast(object)) {
    network.DbReactorLevelObjectErased(database, level, erased);
  } else if (const auto chain = KyBasePipeChainEntity::cast(object)) {
    network.DbReactorPipeChainErased(database, chain, erased);
  } else if (const auto junction = KyBasePipeChainJunctionEntity::cast(object)) {
    network.DbReactorPipeChainJunctionErased(database, junction, erased);
  } else if (const auto guest = KyBasePipeChainGuestEntity::cast(object)) {
    network.DbReactorPipeChainGuestErased(database, guest, erased);
  } else if (const auto node = KyBaseNetworkAdvancedNodeEntity::cast(object)) {
    network.DbReactorNetworkAdvancedNodeErased(database, node, erased);
  } else if (const auto leaf = KyBaseNetworkLeafNodeEntity::cast(object)) {
    network.DbReactorNetworkLeafNodeErased(database, leaf, erased);
  } else if (const auto room = KyBaseRoomEntity::cast(object)) {
    logic->rooms.DbReactorRoomErased(database, room, erased);
  }
}

// Null means that there is no state to keep, either because the document has no network logic or
// because the object is of none of these kinds.
std::unique_ptr<KyObjectState> NetworkModule::getObjectState(const OdDbObject* object) const {
  NetworkLogicDocument* logic = logicOf(KyDbDatabase::cast(object->database()));
  if (!logic) return nullptr;
  const TestNetworkManager& network = logic->network;
  if (const auto chain = KyBasePipeChainEntity::cast(object)) return network.getObjectState(chain);
  if (const auto junction = KyBasePipeChainJunctionEntity::cast(object)) return network.getObjectState(junction);
  if (const auto guest = KyBasePipeChainGuestEntity::cast(object)) return network.getObjectState(guest);
  if (const auto node = KyBaseNetworkAdvancedNodeEntity::cast(object)) return network.getObjectState(node);
  if (const auto leaf = KyBaseNetworkLeafNodeEntity::cast(object)) return network.getObjectState(leaf);
  if (const auto room = KyBaseRoomEntity::cast(object)) return logic->rooms.getObjectState(room);
  return nullptr;
}

// Chains, junctions, leaf nodes and rooms are asked for grips by their managers. Whatever matches
// none of these casts gets kNotImplemented, and grips stays as it was handed in.
OdResult NetworkModule::getGripPoints(const OdDbEntity* entity, OdDbGripDataPtrArray& grips, double viewUnitSize,
                                      int gripSize, const OdGeVector3d& viewDirection, int flags) const {
  NetworkLogicDocument* logic = logicOf(KyDbDatabase::cast(entity->database()));
  if (!logic) return OdResult::kNotImplemented;
  const TestNetworkManager& network = logic->network;
  if (const auto chain = KyBasePipeChainEntity::cast(entity))
    return network.getGripPoints(chain.get(), grips, viewUnitSize, gripSize, viewDirection, flags);
  if (const auto junction = KyBasePipeChainJunctionEntity::cast(entity))
    return network.getGripPoints(junction.get(), grips, viewUnitSize, gripSize, viewDirection, flags);
  if (const auto leaf = KyBaseNetworkLeafNodeEntity::cast(entity))
    return network.getGripPoints(leaf.get(), grips, viewUnitSize, gripSize, viewDirection, flags);
  const auto room = KyBaseRoomEntity::cast(entity);
  if (!room) return OdResult::kNotImplemented;
  return logic->rooms.getGripPoints(room, grips, viewUnitSize, gripSize, viewDirection, flags);
}

// Takes the same kinds in the same order as getGripPoints, so that a grip is moved by the manager
// that made it. A kind added to one of the two methods belongs in the other as well.
OdResult NetworkModule::moveGripPointsAt(OdDbEntity* entity, const OdDbVoidPtrArray& appData,
                                         const OdGeVector3d& offset, int flags) {
  NetworkLogicDocument* logic = logicOf(KyDbDatabase::cast(entity->database()));
  if (!logic) return OdResult::kNotImplemented;
  TestNetworkManager& network = logic->network;
  if (const auto chain = KyBasePipeChainEntity::cast(entity))
    return network.moveGripPointsAt(chain.get(), appData, offset, flags, kTol);
  if (const auto junction = KyBasePipeChainJunctionEntity::cast(entity))
    return network.moveGripPointsAt(junction.get(), appData, offset, flags, kTol);
  if (const auto leaf = KyBaseNetworkLeafNodeEntity::cast(entity))
    return network.moveGripPointsAt(leaf.get(), appData, offset, flags, kTol);
  const auto room = KyBaseRoomEntity::cast(entity);
  if (!room) return OdResult::kNotImplemented;
  return logic->rooms.moveGripPointsAt(room, appData, offset, flags);
}

// The fixture

NetworkTest::NetworkTest() : drawing(app, dir / "plan.drawing") {
  drawing.takeNotices();
  // A new drawing comes with at least one level, and the sorted order puts the lowest first.
  const OdDbObjectIdArray levels = database().kyGetSortedLevelIds();
  ground = levels[0];
  // The new level stands on top of the ground level, with its floor at elevation 3, so points at z
  // = 1 belong to ground and points at z = 4 to upper.
  upper = document().objectIdOf(drawing.addLevel(u"First floor", 3.0));
  setProjectData(database());
  // Comes last, so that an Undo in a test cannot take back the level or the project data set up
  // here.
  document().ClearUndoRecord();
}

// Any text the application was asked for and did not have fails the test that asked, whatever else
// that test checks.
NetworkTest::~NetworkTest() {
  for (const std::u16string& key : app.missingTexts()) ADD_FAILURE() << "No text for " << base::ToUtf8String(key);
}

// Looked up at each call. The document must have its network logic, because the result is
// dereferenced at once.
TestNetworkManager& NetworkTest::manager() const { return logicOfDocument(&document())->network; }

// Builds a chain with the database's defaults but does not append it, so no reaction runs and no
// links are made. It needs at least two points, and the first two must differ, as they give the
// direction.
OdSmartPtr<TestChain> NetworkTest::makeChain(const std::vector<OdGePoint3d>& points, const KyPipeSection& section,
                                             PipeLocationLine line) const {
  const auto chain = TestChain::createObject();
  chain->setDatabaseDefaults(&database());
  chain->setAppComponentKey(kRoundComponent);
  chain->SetUserForcedDimensions(true, section.first, section.second);
  chain->setLocationLine(line);
  const OdGeVector3d direction = points[1] - points[0];
  // A vertical chain cannot use Z as its upward reference, since the cross product with its own
  // direction would be zero; X takes its place.
  const OdGeVector3d up = direction.isParallelTo(OdGeVector3d::kZAxis) ? OdGeVector3d::kXAxis : OdGeVector3d::kZAxis;
  for (const OdGePoint3d& point : points) {
    // The double cross product gives the part of up that is square to the direction. For direction
    // (4, 0, 0) and up Z, the first product is (0, 4, 0), the second (0, 0, -16), and the sign
    // change makes it (0, 0, 16): upward, though not of unit length.
    const Axis2Placement3D frame(point, direction, up.crossProduct(direction).crossProduct(direction) * -1.0);
    // Each point goes to the level that holds its own height, so the two ends of a riser may
    // belong to different levels.
    chain->appendPoint(KyLevelRelativeAxis2Placement3D::onOwningLevel(&database(), frame));
  }
  // Until now every frame has the direction of the first segment, which is wrong after a bend.
  // This has to wait until all points are in, as a frame depends on its neighbours.
  KyNetworkElementUtilities::CheckPipeChainPointConsistence(chain, KyThresholds::zero_MicronTol);
  return chain;
}

// One entity makes one step, so a single Undo removes it together with the links that its
// appending brought about. The id is set inside the step and is valid once it has ended.
OdDbObjectId NetworkTest::append(OdDbEntity* entity) {
  OdDbObjectId id;
  step([&] {
    // Held only inside the lambda, so the model space is closed again before the step ends.
    const OdDbBlockTableRecordPtr modelSpace = database().getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    id = modelSpace->appendOdDbEntity(entity);
  });
  return id;
}

OdDbObjectId NetworkTest::addJunction(const OdGePoint3d& location, const OdDbObjectIdArray& chainIds) {
  const auto junction = TestJunction::createObject();
  junction->setDatabaseDefaults(&database());
  junction->setLocation(location);
  for (const OdDbObjectId& chainId : chainIds) {
    const auto chain = read<KyBasePipeChainEntity>(chainId);
    // A chain that does not start at the location is taken to end there, so the caller must pass
    // only chains that touch it.
    const bool onFirst = chain->firstPoint().isEqualTo(location, KyThresholds::zero_CmTol);
    junction->addLink(chainId, manager().computeLinkedJunctionPipeChainSegment(chain, onFirst));
  }
  return append(junction);
}

// Sets no link. The leaf becomes the node of a chain end at its location through the reaction to
// the append, so the chain has to be there first.
OdDbObjectId NetworkTest::addLeaf(const OdGePoint3d& location) {
  const auto leaf = TestLeaf::createObject();
  leaf->setDatabaseDefaults(&database());
  leaf->setLocation(location);
  return append(leaf);
}

OdDbObjectId NetworkTest::addGuest(const OdDbObjectId& hostId, std::size_t segment, const OdGePoint3d& near) {
  const auto host = read<KyBasePipeChainEntity>(hostId);
  // The given point need only be near: it is brought onto the segment's axis, and the guest's
  // location and its position on the axis are both set to the result, so they agree from the
  // start.
  const OdGePoint3d position = host->axisSegmentAt(segment).closestPointTo(near);
  const auto guest = TestGuest::createObject();
  guest->setDatabaseDefaults(&database());
  guest->setHostPipeChain(hostId, segment);
  guest->setPositionOnPipeChainAxis(position);
  guest->setLocation(position);
  return append(guest);
}

// Points are stored relative to their levels. Absolute places let a test tell a chain that moved
// from one whose points merely changed level.
std::vector<OdGePoint3d> NetworkTest::pointsOf(const OdDbObjectId& chainId) const {
  std::vector<OdGePoint3d> points;
  for (const KyLevelRelativeAxis2Placement3D& point : read<KyBasePipeChainEntity>(chainId)->points()) {
    points.push_back(point.absoluteLocation());
  }
  return points;
}

OdDbObjectIdArray NetworkTest::chains() const { return entitiesOf(KyBasePipeChainEntity::desc()); }

OdDbObjectIdArray NetworkTest::entitiesOf(const OdRxClass* type) const {
  OdDbObjectIdArray ids;
  for (const OdDbObjectId& id : database().getModelSpaceId().openAs<OdDbBlockTableRecord>()->ids()) {
    // Erasure is tested first because an erased object cannot be opened in the ordinary way.
    // Derived types count too, so asking for the base chain type finds every TestChain.
    if (!id.isErased() && id.openObject()->isKindOf(type)) ids.append(id);
  }
  return ids;
}

// Saves first, then reads the file into a second drawing beside the open one. Comparing the
// returned dump with one of the live drawing shows what a round trip loses. Faults are reported
// without stopping, so the dump is returned in any case.
DrawingDump NetworkTest::reopenedDump() {
  drawing.save();
  const host::Drawing copy(app, drawing.path());
  KyDocument& reopened = *static_cast<KyDocument*>(copy);
  // Its lists are built as it is read, and must come out as those that the edits kept up.
  for (const std::string& fault : networkFaults(reopened, logicOfDocument(&reopened)->network)) {
    ADD_FAILURE() << "reopened: " << fault;
  }
  return dumpDrawing(*reopened.Database());
}

// Passes silently when there are no faults. Otherwise all of them go into one failure, headed by
// the caller's label if there is one and followed by a description of the networks, which is built
// only then.
void NetworkTest::expectSound(const std::string& when) const {
  const std::vector<std::string> faults = networkFaults(document(), manager());
  if (faults.empty()) return;
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  ADD_FAILURE() << when << (when.empty() ? "" : ":\n") << text << describeNetworks(database());
}

}  // namespace support
