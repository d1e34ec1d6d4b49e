// The mistake analysis of the HVACR networks: ownership, then the checks of start nodes, elements, rooms, unreached
// groups, fans and clashes, each appending to one list.

#include <cadhost/modules/logic_document.h>
#include <coreentities/app_objects/document.h>
#include <drawkit/runtime/thread_pool.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductnet/network_manager.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "ductnet/mistakes/analysis_jobs.h"
#include "ductnet/mistakes/clash_detection.h"
#include "ductnet/mistakes/network_checks.h"

namespace {

using namespace ductnet::mistakes;

using Mistakes = std::vector<NetworkMistake>;

// Moves the elements out of `source`, so a caller must not read that vector's contents afterwards.
// The order within `source` is kept, though sortMistakes settles the final one.
void appendAll(Mistakes& target, Mistakes&& source) {
  target.insert(target.end(), std::make_move_iterator(source.begin()), std::make_move_iterator(source.end()));
}

// Disabled start nodes, loops and start nodes that reach each other. The start nodes concerned go into `flagged`,
// whose networks are not analysed further.
Mistakes reportStartNodeConflicts(const OdDbObjectIdArray& startNodeIds,
                                  const std::vector<KyNetworkOwnershipConflict>& conflicts,
                                  std::unordered_set<OdDbObjectId>& flagged) {
  Mistakes found;
  for (const OdDbObjectId& id : startNodeIds) {
    const auto startNode = id.openAs<KyHVACRSysNetworkStartNodeEntity>();
    // An id that no longer opens as a start node is passed over just like an enabled one. Only a
    // start node that opens and is disabled is reported and flagged.
    if (!startNode || startNode->isEnabled()) continue;
    found.push_back({{id}, NetworkMistakeType::DisabledStartNode, id});
    flagged.insert(id);
  }
  // The owner is flagged for a plain loop as well as for a meeting of two start nodes, so
  // checkFans skips both networks. A null owner stands for no network and stays out of the set.
  for (const KyNetworkOwnershipConflict& conflict : conflicts) {
    if (!conflict.ownerId.isNull()) flagged.insert(conflict.ownerId);
  }
  for (const KyNetworkOwnershipConflict& conflict : conflicts) {
    // A start node among the elements, other than the owner itself, means that two networks meet.
    // For owner A and elements {duct, B}, with B a start node, B is flagged too and the type
    // becomes MultipleStartNodes; with {duct, junction} it stays NetworkLoop.
    const auto other = std::ranges::find_if(conflict.elementIds, [&](const OdDbObjectId& id) {
      return id != conflict.ownerId && id.openAs<KyHVACRSysNetworkStartNodeEntity>();
    });
    NetworkMistakeType type = NetworkMistakeType::NetworkLoop;
    if (other != conflict.elementIds.end()) {
      flagged.insert(*other);
      type = NetworkMistakeType::MultipleStartNodes;
    }
    OdDbObjectIdArray elements{conflict.ownerId};
    elements.appendAll(conflict.elementIds);
    found.push_back({std::move(elements), type, conflict.ownerId});
  }
  return found;
}

// Runs the fan check once for each start node that is not flagged. An empty `owned` list is still
// handed on, so a network without a fan is checked too.
Mistakes checkFans(const OdDbObjectIdArray& startNodeIds, const std::unordered_set<OdDbObjectId>& flagged,
                   const OdDbObjectIdArray& fans, const KyNetworkNodeMap& nodes) {
  Mistakes found;
  for (const OdDbObjectId& startNodeId : startNodeIds) {
    if (flagged.contains(startNodeId)) continue;
    OdDbObjectIdArray owned;
    std::ranges::copy_if(fans, std::back_inserter(owned), [&](const OdDbObjectId& fanId) {
      // A fan that does not open is left out, and so is one whose network id names another start
      // node.
      const auto fan = fanId.openAs<KyBaseNetworkElementEntity>();
      return fan && fan->networkId() == startNodeId;
    });
    appendAll(found, checkNetworkFan(startNodeId, owned, nodes));
  }
  return found;
}

// A clash has no main object, so its third field is a null id. Its type is taken over from the
// detection.
Mistakes clashMistakes(const std::vector<NetworkElementsClash>& clashes) {
  Mistakes found;
  for (const NetworkElementsClash& clash : clashes) found.push_back({{clash.first, clash.second}, clash.type, {}});
  return found;
}

// By the first element, as hosts list them; the rest of the key only makes the order the same from run to run.
void sortMistakes(Mistakes& mistakes) {
  // The return type is spelled out so that the tuple refers to the element list instead of copying
  // it at each comparison. `first` is a local, so it must be held by value. A mistake without
  // elements sorts under the null id.
  const auto key = [](const NetworkMistake& mistake) {
    const OdDbObjectId first = mistake.elementIds.isEmpty() ? OdDbObjectId() : mistake.elementIds.front();
    return std::tuple<OdDbObjectId, NetworkMistakeType, const OdDbObjectIdArray&, const OdDbObjectId&>(
        first, mistake.type, mistake.elementIds, mistake.mainObjectId);
  };
  std::ranges::sort(mistakes, [&](const NetworkMistake& a, const NetworkMistake& b) { return key(a) < key(b); });
}

}  // namespace

std::vector<NetworkMistake> KyHVACRSysNetworkManager::GetNetworkMistakes() const {
  OdDbObjectIdArray startNodeIds;
  std::set<OdDbObjectId> reached;
  std::vector<KyNetworkOwnershipConflict> conflicts;
  computeElementsNetworkOwnership(startNodeIds, reached, conflicts);

  // Declared outside the try block, so that a step that throws loses its own findings but not
  // those appended before it.
  Mistakes mistakes;
  KyDbDatabase* database = logicDocument()->kyDatabase();
  if (!database) return mistakes;
  try {
    std::unordered_set<OdDbObjectId> flagged;
    // Must run before the context is made and the jobs start, because `flagged` is complete only
    // after it.
    appendAll(mistakes, reportStartNodeConflicts(startNodeIds, conflicts, flagged));

    const KyNetworkNodeMap nodes = networkAdjacencyListNodes();
    const KyNetworkEdgeMap edges = networkAdjacencyListEdges();
    const KyBaseAppObjDocument* baseProject = database->kyGetBaseAppObjDocument();
    const ComponentCheck components(baseProject, KyHVACRSysAppObjDocument::of(database));
    const AnalysisContext context{reached, flagged, components};
    OdRxJobQueue queue = odThreadsCounter()->newQueue();

    NodeFindings nodeFindings = analyseNodes(queue, *database, nodes, context);
    // Only the mistake list is moved out. The rooms, unreached elements and fans of the same
    // findings are still needed below.
    appendAll(mistakes, std::move(nodeFindings.mistakes));
    EdgeFindings edgeFindings = analyseEdges(queue, *database, edges, context);
    appendAll(mistakes, std::move(edgeFindings.mistakes));

    // A set, so a room linked to several elements is checked once. An edge gives two rooms, either
    // of which may be null; the erase below takes the null id out again. Edges (R1, null) and (R1,
    // R2) leave {R1, R2}.
    std::set<OdDbObjectId> linkedRooms(nodeFindings.rooms.begin(), nodeFindings.rooms.end());
    for (const auto& [first, second] : edgeFindings.rooms) linkedRooms.insert({first, second});
    linkedRooms.erase(OdDbObjectId());
    // Holds the storage in this scope for as long as the room analysis uses the pointer to it.
    // Without a base project the analysis gets a null pointer.
    const std::optional<KyBaseRoomsStorage> rooms =
        baseProject ? std::optional(baseProject->kyRoomsStorage()) : std::nullopt;
    appendAll(mistakes, analyseLinkedRooms(queue, *database, linkedRooms, rooms ? &*rooms : nullptr));

    // Nodes and edges are joined before grouping, since a connected group can hold both kinds.
    OdDbObjectIdArray unreached = nodeFindings.unreached;
    unreached.appendAll(edgeFindings.unreached);
    appendAll(mistakes, groupUnreachedElements(unreached, nodes, edges));
    appendAll(mistakes, checkFans(startNodeIds, flagged, nodeFindings.fans, nodes));
    appendAll(mistakes, clashMistakes(computeClashDetections(reached)));
  } catch (...) {
    // What was found stays worth showing: the host lists it, and the calculation refuses what blocks.
  }
  // Outside the try block, so a list cut short by an exception is sorted as well.
  sortMistakes(mistakes);
  return mistakes;
}

// Makes a job queue of its own, so it can be called apart from GetNetworkMistakes. `reached` is
// the set filled by the ownership computation; without a database the result is empty.
std::vector<NetworkElementsClash> KyHVACRSysNetworkManager::computeClashDetections(
    const std::set<OdDbObjectId>& reached) const {
  KyDbDatabase* database = logicDocument()->kyDatabase();
  if (!database) return {};
  OdRxJobQueue queue = odThreadsCounter()->newQueue();
  return ductnet::mistakes::execClashDetection(*database, queue, reached);
}
