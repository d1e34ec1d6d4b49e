/*
 * Checks a drawing's networks against rules that must hold between commands, and turns drawings
 * into text that can be compared. An inspection visits the levels and entities, checks each object
 * and meanwhile rebuilds the adjacency lists from the objects' own links. It then holds those
 * lists against the manager's lists, the level index and the stored ownership, and tests the
 * spatial index with the entities' boxes. Faults are collected as lines rather than stopping the
 * run. The dumps use the same descriptions as the fault report and are compared handle by handle.
 */
#include "tests/support/network_invariants.h"

#include <base/text.h>
#include <cadhost/document/document.h>
#include <cadhost/network/chain_end.h>
#include <cadhost/network/network_manager.h>
#include <coreentities/database/networks_storage.h>
#include <coreentities/levels/level_helpers.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/filer.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace support {
namespace {

using AdvancedNode = KyBaseNetworkAdvancedNodeEntity;
using Chain = KyBasePipeChainEntity;
using Guest = KyBasePipeChainGuestEntity;
using Junction = KyBasePipeChainJunctionEntity;
using LeafNode = KyBaseNetworkLeafNodeEntity;

// The logic takes points within a centimetre for the same.
constexpr OdGeTol kLinkTol = KyThresholds::zero_CmTol;
// Used for places on a duct's axis and for the overlap of boxes, where the centimetre allowed for
// links would be too coarse.
constexpr OdGeTol kAxisTol{KyThresholds::Mm};

OdDbObjectIdArray entityIdsOf(const KyDbDatabase& database) {
  OdDbObjectIdArray ids = database.getModelSpaceId().openAs<OdDbBlockTableRecord>()->ids();
  // Later steps open these ids and use the objects without testing for null, so erased entities
  // must not be among them.
  std::erase_if(ids, [](const OdDbObjectId& id) { return id.isErased(); });
  return ids;
}

std::string numberOf(const OdDbObjectId& id) { return "#" + std::to_string(id.getHandle()); }

std::string nameOf(const OdDbObjectId& id) {
  // Opens erased objects too, because a fault may have to name an object that is gone.
  const OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
  return (object ? base::ToUtf8String(object->isA()->name()) : "nothing") + " " + numberOf(id);
}

// Collects what the object would write to a file: its bytes, and apart from them the ids it refers
// to.
OdDbFiledData filedDataOf(const OdDbObject& object) {
  OdDbDwgFiler filer;
  object.dwgOutFields(&filer);
  return filer.takeData();
}

// A node's side of a link.
struct Link {
  OdDbObjectId chainId;
  // True for the chain's start, false for its end.
  bool onFirst = true;
  OdGePoint3d location;
};

// Brings three kinds of node to one form: a junction lists its chains, an advanced node its
// outlets, and a leaf has one chain at most. Other objects give an empty list.
std::vector<Link> linksOf(const OdDbObject* object) {
  std::vector<Link> links;
  if (const auto junction = Junction::cast(object)) {
    for (const OdDbObjectId& chainId : junction->linkedPipeChainIds()) {
      const KyBaseLinkedPipeChainSegmentOutlet outlet = junction->getLinkOf(chainId);
      links.push_back(
          {chainId, outlet.linkedOnFirstPipeChainPoint(), outlet.outGoingPipeChainSegmentPlacement().location()});
    }
  } else if (const auto node = AdvancedNode::cast(object)) {
    for (std::size_t index = 0; index < node->nr_outlets(); ++index) {
      bool onFirst = true;
      const OdDbObjectId chainId = node->linkedPipeChainIdOfOutlet(index, onFirst);
      // Free outlets are skipped, so a position in the result is not an outlet index.
      if (chainId) links.push_back({chainId, onFirst, node->locationOfOutlet(index)});
    }
  } else if (const auto leaf = LeafNode::cast(object); leaf && leaf->linkedPipeChainId()) {
    links.push_back({leaf->linkedPipeChainId(), leaf->linkedOnFirstPipeChainPoint(), leaf->location()});
  }
  return links;
}

// Good for one run, since the rebuilt lists and the faults pile up in its members.
class Inspection {
 public:
  // The ids are read through the database reference, so that member must stay declared before
  // them.
  Inspection(const KyDocument& document, const KyBaseNetworkManager& manager)
      : document_(document), database_(*document.Database()), manager_(manager), ids_(entityIdsOf(database_)) {}

  std::vector<std::string> run() {
    for (const OdDbObjectId& id : database_.kyGetSortedLevelIds()) checkObject(id.openObject());
    for (const OdDbObjectId& id : ids_) {
      const OdDbObjectPtr object = id.openObject();
      // Comes before the casts below, while the local pointer is the only one that this code holds
      // on the object.
      checkObject(object);
      if (const auto chain = Chain::cast(object)) checkChain(chain);
      if (const auto node = KyBaseNetworkNodeEntity::cast(object)) checkNode(node);
      if (const auto junction = Junction::cast(object)) checkJunction(junction);
      if (const auto guest = Guest::cast(object)) checkGuest(guest);
      // Chains are left out because each of their points carries a level of its own, which is
      // checked point by point.
      if (const auto element = KyBaseNetworkElementEntity::cast(object); element && !Chain::cast(object)) {
        checkLevel(id, element->ownedLevelId(), element->location(), "");
      }
    }
    // Both comparisons need the loop above to be finished, since checking the nodes and chains is
    // what fills the lists.
    if (manager_.networkAdjacencyListNodes() != nodes_) faults_.push_back("The adjacency list of nodes is out of date");
    if (manager_.networkAdjacencyListEdges() != edges_) faults_.push_back("The adjacency list of edges is out of date");
    checkLevelIndex();
    checkOwnership();
    checkSpatialIndex();
    return faults_;
  }

 private:
  // The manager's elements of each level, which a level copy goes by, are those that the lists hold on it.
  void checkLevelIndex() {
    std::map<OdDbObjectId, std::vector<OdDbObjectId>> onLevel;
    const auto enter = [&](const auto& entries) {
      for (const auto& entry : entries) {
        const auto element = entry.first.template openAs<KyBaseNetworkElementEntity>();
        // An element that cannot be opened is entered under the null id.
        onLevel[element ? element->ownedLevelId() : OdDbObjectId()].push_back(entry.first);
      }
    };
    enter(nodes_);
    enter(edges_);
    // Creates an empty entry for a level without elements, so that elements the manager still
    // keeps there are noticed.
    for (const OdDbObjectId& levelId : database_.kyGetSortedLevelIds()) onLevel[levelId];
    for (auto& [levelId, ids] : onLevel) {
      // The manager's list is compared as a sequence, so it too has to be in ascending order.
      std::ranges::sort(ids);
      if (manager_.networkElementIdsOnLevel(levelId) != ids) {
        faults_.push_back("The elements of the level " + numberOf(levelId) + " are out of date");
      }
    }
  }

  // Returns the condition, so that a caller can stop where later checks depend on it. The fault
  // text is built even when the rule holds; places that test first and pass false avoid that.
  bool expect(bool holds, const OdDbObjectId& id, const std::string& fault) {
    if (!holds) faults_.push_back(nameOf(id) + " " + fault);
    return holds;
  }

  void checkObject(const OdDbObject* object) {
    const OdDbObjectId id = object->objectId();
    // The one reference allowed is the caller's own pointer, so this must run before the caller
    // takes another.
    expect(object->numRefs() == 1 && !object->isWriteEnabled(), id, "is still open");
    expect(!document_.getModifyingObjectPreviousState(object), id, "still has a snapshot");
    for (const OdDbFiledData::Reference& reference : filedDataOf(*object).references) {
      if (reference.id.isErased()) {
        expect(false, id, "names the erased " + nameOf(reference.id));
      } else if (reference.id && !reference.id.openObject(OdDb::kForRead)) {
        // A null reference is allowed. Only an id that is set must lead to an object.
        expect(false, id, "names " + numberOf(reference.id) + ", which is not in the drawing");
      }
    }
  }

  void checkChain(const Chain* chain) {
    const OdDbObjectId id = chain->objectId();
    // Entered before the first possible return, so that a faulty chain does not also make the
    // adjacency list look out of date.
    edges_[id] = {chain->nodeIdOnStartPoint(), chain->nodeIdOnEndPoint()};
    // The point checks subtract one from the number of segments, which must therefore not be zero.
    if (!expect(!chain->isDegenerate(), id, "has no segment")) return;
    for (std::size_t index = 0; index < chain->nr_points(); ++index) checkPoint(chain, index);

    for (const bool onFirst : {true, false}) {
      const OdDbObjectId nodeId = KyPipeChainEnd(chain, onFirst).nodeId();
      const auto holdsEnd = [&](const Link& link) { return link.chainId == id && link.onFirst == onFirst; };
      // Chain and end must both match. A chain that starts and ends at the same node thus counts
      // once for each end, while an end held twice or not at all is a fault.
      if (nodeId && std::ranges::count_if(linksOf(nodeId.openObject()), holdsEnd) != 1) {
        expect(false, id, "names " + nameOf(nodeId) + ", which does not hold that end once");
      }
    }
    const OdDbObjectIdArray guestIds = chain->guestIds();
    for (const OdDbObjectId& guestId : guestIds) {
      const auto guest = guestId.openAs<Guest>();
      // Checks the link from the host's side: the guest must exist, name this chain as its host
      // and be listed once.
      expect(guest && guest->hostPipeChainId() == id && std::ranges::count(guestIds, guestId) == 1, id,
             "wrongly lists the guest " + numberOf(guestId));
    }
  }

  // The level that holds the place, or across a boundary within a millimetre of it the level on the other side.
  void checkLevel(const OdDbObjectId& id, const OdDbObjectId& levelId, const OdGePoint3d& place,
                  const std::string& where) {
    const auto ownerAt = [&](double rise) {
      return KyLevelHelpers::computeOwnedLevelIdOf(&database_, place + OdGeVector3d(0, 0, rise));
    };
    // A place 0.4 mm above a boundary may name the level above or the one below, because one of
    // the shifted places falls on the other side.
    if (levelId == ownerAt(0.0) || levelId == ownerAt(-KyThresholds::Mm) || levelId == ownerAt(KyThresholds::Mm))
      return;
    std::ostringstream at;
    at << place.z;
    expect(false, id, "lies at z " + at.str() + where + " on " + numberOf(levelId) + ", which does not hold it");
  }

  void checkPoint(const Chain* chain, std::size_t index) {
    const OdDbObjectId id = chain->objectId();
    const std::string where = " at point " + std::to_string(index);
    const KyLevelRelativeAxis2Placement3D point = chain->getPointAt(index);
    // There is one more point than segments, so the last point shares the last segment: points 0,
    // 1 and 2 of a chain go with segments 0, 1 and 1.
    const OdGeLineSeg3d segment = chain->segmentAt(std::min(index, chain->nr_segments() - 1));
    expect(point.isValid() && point.ownedLevelId(), id, "has no valid placement" + where);
    checkLevel(id, point.ownedLevelId(), point.absoluteLocation(), where);
    expect(segment.length() > KyThresholds::Micron, id, "has an empty segment" + where);
    expect(point.axis().isEqualTo(segment.direction(), KyThresholds::zero_MicronTol), id,
           "has a frame off its segment" + where);
    // The cross product alone would accept a frame of zero vectors, so the third direction must
    // have unit length as well.
    expect(point.axis()
                   .crossProduct(point.refDirection())
                   .isEqualTo(point.crossDirection(), KyThresholds::zero_MicronTol) &&
               point.crossDirection().isUnitLength(KyThresholds::zero_MicronTol),
           id, "has no right-handed frame" + where);
  }

  void checkNode(const KyBaseNetworkNodeEntity* node) {
    const OdDbObjectId id = node->objectId();
    // Enters the node even when it has no links, as the manager's list is expected to name lone
    // nodes too.
    OdDbObjectIdArray& chainIds = nodes_[id];
    expect(node->placement().isValid(), id, "has no valid placement");
    for (const Link& link : linksOf(node)) {
      // Recorded before the chain is checked, so that the rebuilt list shows what the node itself
      // claims.
      chainIds.append(link.chainId);
      const auto chain = link.chainId.openAs<Chain>();
      const KyPipeChainEnd end(chain, link.onFirst);
      if (!expect(chain && end.nodeId() == id, id, "holds " + numberOf(link.chainId) + ", which does not name it"))
        continue;
      // A junction meets the chain's end point, other nodes the end of its axis. The two can
      // differ, so the kind of node decides which one is compared.
      const OdGePoint3d endPoint = Junction::cast(node) ? end.point() : end.axisPoint();
      expect(link.location.isEqualTo(endPoint, kLinkTol), id, "is away from the end of " + numberOf(link.chainId));
    }
  }

  void checkJunction(const Junction* junction) {
    const OdDbObjectId id = junction->objectId();
    const std::vector<Link> links = linksOf(junction);
    // A junction that is not bonded has only an upper limit on its chains. A bonded one needs at
    // least two and sits at the mean of its outlets: with outlets at x 1 and x 3 it belongs at x
    // 2.
    if (!junction->isBondedToPipes()) {
      expect(links.size() <= junction->bondedPipesMaxNr(), id, "has too many chains");
    } else if (expect(links.size() >= 2, id, "has fewer than two chains")) {
      OdGePoint3d mean;
      for (const Link& link : links) mean += link.location.asVector() / static_cast<double>(links.size());
      expect(junction->location().isEqualTo(mean, kLinkTol), id, "is away from the mean of its outlets");
    }
  }

  void checkGuest(const Guest* guest) {
    const OdDbObjectId id = guest->objectId();
    const auto host = guest->hostPipeChainId().openAs<Chain>();
    // The remaining checks measure against the host's axis, so they end here without a host that
    // lists the guest.
    if (!expect(host && host->containsGuest(id), id, "is not in the list of a host")) return;
    const OdGeLineSeg3d axis = host->axisSegmentAt(guest->hostPipeChainSegmentIdx());
    expect(axis.isOn(guest->positionOnPipeChainAxis(), kAxisTol), id, "is off the axis of its segment");
    expect(guest->location().isEqualTo(guest->positionOnPipeChainAxis(), kAxisTol), id, "is away from its position");
  }

  // Walks from node to chains and from chain to end nodes until nothing new turns up. Free ends
  // are null and are skipped, and the set of reached ids stops the walk in a loop. An id in
  // neither list is still counted as reached but leads nowhere.
  std::set<OdDbObjectId> componentOf(const OdDbObjectId& start) const {
    std::set<OdDbObjectId> reached;
    for (OdDbObjectIdArray open{start}; !open.isEmpty();) {
      const OdDbObjectId id = open.back();
      open.pop_back();
      if (!id || !reached.insert(id).second) continue;
      if (nodes_.contains(id)) open.appendAll(nodes_.at(id));
      if (edges_.contains(id)) open.appendAll({edges_.at(id).first, edges_.at(id).second});
    }
    return reached;
  }

  // A node that has one chain twice ends the walk that hands out the ownership.
  bool endsWalk(const OdDbObjectId& id) const {
    // A set drops repeats, so chains {7, 7} shrink from two to one and the node counts as ending
    // the walk.
    return nodes_.contains(id) && std::set(nodes_.at(id).begin(), nodes_.at(id).end()).size() < nodes_.at(id).size();
  }

  // Where several start nodes are joined it says only that the owner is one of them. Comparing with a reopened
  // drawing says which.
  void checkOwnership() {
    const auto storage = database_.kyGetNetworksStorageDictionaryId().openAs<KyBaseNetworksStorageDicObject>();
    for (const OdDbObjectId& ownerId : storage->networkOwnerIds()) {
      expect(nodes_.contains(ownerId), ownerId, "owns a network but is no node");
      const std::set<OdDbObjectId> component = componentOf(ownerId);
      for (const OdDbObjectId& id : storage->networkElementIdsOf(ownerId)) {
        // This direction holds in any case: an element may not be credited to an owner that it is
        // not connected to.
        if (!component.contains(id)) expect(false, id, "is not joined to its owner " + numberOf(ownerId));
      }
      // Beyond such a node elements may rightly have no owner, so the reverse check is left out
      // for the whole component.
      if (std::ranges::any_of(component, [&](const OdDbObjectId& id) { return endsWalk(id); })) continue;
      for (const OdDbObjectId& id : component) {
        if (!storage->networkOwnerOf(id)) expect(false, id, "is joined to " + numberOf(ownerId) + " but has no owner");
      }
    }
    // Catches typed nodes in components that have no recorded owner, which the loop over the
    // owners does not visit.
    for (const auto& [id, chainIds] : nodes_) {
      const bool hasType = id.openAs<KyBaseNetworkNodeEntity>()->networkType() != NetworkType::None;
      expect(!hasType || storage->networkOwnerOf(id), id, "has a network type but no owner");
    }
  }

  void checkSpatialIndex() {
    std::map<OdDbObjectId, OdGeExtents3d> boxes;
    for (const OdDbObjectId& id : ids_) {
      const auto entity = id.openAs<KyBaseEntity>();
      // Entities without extents get no box, so a search that finds one of them is reported below.
      if (OdGeExtents3d box; entity && entity->getGeomExtents(box) == OdResult::kOk) boxes[id] = box;
    }
    for (const auto& [id, box] : boxes) {
      // Each corner shows a box that is stored too small. The whole shows others that are stored too large.
      for (const OdGePoint3d& corner : {box.minPoint(), box.maxPoint()}) {
        expect(database_.searchEntities(corner, KyThresholds::Mm, {}, {}).contains(id), id,
               "is not found at its corner");
      }
      for (const OdDbObjectId& found : database_.searchEntities(box, {}, {})) {
        if (!boxes.contains(found) || !boxes.at(found).intersects(box, kAxisTol))
          expect(false, found, "is found where it is not");
      }
    }
  }

  const KyDocument& document_;
  const KyDbDatabase& database_;
  const KyBaseNetworkManager& manager_;
  OdDbObjectIdArray ids_;
  // Each node with the chains it claims, gathered from the nodes themselves and not from the
  // manager.
  KyNetworkNodeMap nodes_;
  // Each chain with the nodes it names at its start and its end.
  KyNetworkEdgeMap edges_;
  std::vector<std::string> faults_;
};

std::ostream& operator<<(std::ostream& out, const OdGePoint3d& point) {
  return out << " (" << point.x << ", " << point.y << ", " << point.z << ")";
}

// Serves both the reader of a report and the comparison of dumps, so it may hold only what
// survives a save and reopen. Coordinates print with the stream's six significant digits; a
// smaller change shows only in the data hash of a dump.
std::string describe(const OdDbObjectId& id) {
  std::ostringstream out;
  out << nameOf(id);
  const auto entity = id.openAs<KyBaseEntity>();
  if (const auto chain = Chain::cast(entity)) {
    for (const KyLevelRelativeAxis2Placement3D& point : chain->points()) out << point.absoluteLocation();
    out << " line " << static_cast<int>(chain->locationLine()) << " size " << chain->sectionFirstDimension() << " from "
        << numberOf(chain->nodeIdOnStartPoint()) << " to " << numberOf(chain->nodeIdOnEndPoint());
  } else if (entity) {
    out << entity->location();
  }
  if (const auto guest = Guest::cast(entity)) {
    out << " on " << numberOf(guest->hostPipeChainId()) << " segment " << guest->hostPipeChainSegmentIdx();
  }
  for (const Link& link : linksOf(entity)) out << (link.onFirst ? " start of " : " end of ") << numberOf(link.chainId);
  // An object of another kind gives a null entity, which has no database to ask for an owner.
  if (const OdDbObjectId ownerId = entity ? entity->kyDatabase()->kyGetNetworkOwnerOf(id) : OdDbObjectId()) {
    out << " network " << numberOf(ownerId);
  }
  return out.str();
}

}  // namespace

std::vector<std::string> networkFaults(const KyDocument& document, const KyBaseNetworkManager& manager) {
  return Inspection(document, manager).run();
}

// Keyed by handle, so two dumps can be compared only if objects keep their handles. The standard
// promises equal hashes only within one run of a program, so a dump is not fit to be stored for a
// later run.
DrawingDump dumpDrawing(const KyDbDatabase& database) {
  OdDbObjectIdArray ids = database.kyGetSortedLevelIds();
  ids.appendAll(entityIdsOf(database));
  DrawingDump dump;
  for (const OdDbObjectId& id : ids) {
    const OdDbFiledData data = filedDataOf(*id.openObject());
    std::string text = describe(id) + " data " + std::to_string(std::hash<std::string>()(data.bytes)) + " ids";
    for (const OdDbFiledData::Reference& reference : data.references) text += " " + numberOf(reference.id);
    dump[id.getHandle()] = text;
  }
  return dump;
}

// With 1: a and 2: b expected, and 2: c and 3: d found, it reports a as missing, b against c as
// changed and d as surplus. Equal dumps give an empty list.
std::vector<std::string> differences(const DrawingDump& expected, const DrawingDump& actual) {
  std::vector<std::string> lines;
  for (const auto& [handle, text] : expected) {
    if (!actual.contains(handle)) {
      lines.push_back("missing: " + text);
    } else if (actual.at(handle) != text) {
      lines.push_back("expected " + text + "\n but got " + actual.at(handle));
    }
  }
  for (const auto& [handle, text] : actual) {
    if (!expected.contains(handle)) lines.push_back("surplus: " + text);
  }
  return lines;
}

// Covers the live entities of model space, one line each. Levels are not among them.
std::string describeNetworks(const KyDbDatabase& database) {
  std::string text;
  for (const OdDbObjectId& id : entityIdsOf(database)) text += describe(id) + "\n";
  return text;
}

}  // namespace support
