/*
 * Checks the nodes, the edges and the linked rooms of duct networks in parallel and gathers the
 * mistakes it finds. Each pass queues one job per item through runJobs, where a job writes only to
 * the bucket it is handed, and the calling thread merges the buckets once the queue has finished.
 * For nodes and edges, standingOf decides first whether an element is unlinked, unreached, skipped
 * or ready, and only a ready one goes on to its own checks. The jobs share the AnalysisContext
 * without a lock, so it must not change while a pass runs.
 */
#include "ductnet/mistakes/analysis_jobs.h"

#include <coreentities/app_objects/rooms_storage.h>
#include <coreentities/database/database.h>
#include <coreentities/entities/network_element_entity.h>
#include <coreentities/helpers/scope_guards.h>
#include <drawkit/runtime/thread_pool.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>

#include <algorithm>

namespace ductnet::mistakes {
namespace {

// An on-duct diffuser's rooms are handed on as a pair, one for each slot, so this number cannot
// change alone.
constexpr std::uint64_t kDiffuserSlots = 2;
// This key and the next both mean that a room has no data linked to it, and the storage is not
// asked about either.
constexpr std::int64_t kNoRoomKey = -1;
constexpr std::int64_t kUnsetRoomKey = 0;

// In handle order, so that what the buckets gather comes in an order of its own, not in that of the hash.
template <class Map>
std::vector<typename Map::const_pointer> sortedEntries(const Map& map) {
  // The entries are pointers into the map, not copies, so the map must stay alive and unchanged
  // until the jobs are done.
  std::vector<typename Map::const_pointer> entries;
  entries.reserve(map.size());
  for (const auto& entry : map) entries.push_back(&entry);
  std::ranges::sort(entries, {}, [](const auto* entry) { return entry->first; });
  return entries;
}

// Runs `work(item, bucket)` for every item with the drawing open to readers, and gives the buckets.
template <class Bucket, class Item, class Work>
std::vector<Bucket> runJobs(OdRxJobQueue& queue, KyDbDatabase& database, const std::vector<Item>& items,
                            const Work& work) {
  // All buckets are made before the first job is queued and the vector never grows, since the jobs
  // hold a reference to it. The work writes without a lock, which relies on the queue never giving
  // one bucket to two jobs running at the same time.
  std::vector<Bucket> buckets(queue.numBuckets());
  // Lasts until the function returns, which is after the wait, so the reader mode covers every
  // job.
  const KyMultiThreadedModeSaver readers(&database, OdDb::kConcurrentReaders);
  for (const Item& item : items) {
    // `item` refers to the element in `items`, not to a copy made by the loop, so it stays valid
    // after the loop moves on. The callers pass a vector that lives until this function returns.
    queue.add([&buckets, &work, &item](std::size_t bucket) { work(item, buckets[bucket]); });
  }
  // Must come before the return: the jobs still refer to the buckets, the items and the work, and
  // the results are complete only now.
  queue.wait();
  return buckets;
}

template <class T>
void append(std::vector<T>& target, std::vector<T>&& source) {
  // Moves the elements over, so the source should not be read afterwards.
  target.insert(target.end(), std::make_move_iterator(source.begin()), std::make_move_iterator(source.end()));
}

// Where the element stands before its own checks. Ready is the only state in which they run.
enum class Standing { Skipped, Unlinked, Unreached, Ready };

// The order of the tests decides. An unlinked element is classified even if its network is
// flagged, and an unreached one is listed as such before the flag is looked at.
Standing standingOf(const KyBaseNetworkElementEntity& element, bool linked, const AnalysisContext& context) {
  if (!linked) return Standing::Unlinked;
  if (!context.reached.contains(element.objectId())) return Standing::Unreached;
  if (context.flagged.contains(element.networkId())) return Standing::Skipped;
  return Standing::Ready;
}

// The comparison is exact, so only a flow of precisely zero counts as missing; 0.1 gives
// DiffuserWithoutRoom.
NetworkMistakeType roomMistake(double flowRate) {
  return flowRate == 0.0 ? NetworkMistakeType::DiffuserWithoutRoomOrFlow : NetworkMistakeType::DiffuserWithoutRoom;
}

// The plenum's common outlet feeds a flexible duct, which cannot take the plenum's pressure.
bool feedsFlexibleDuct(const KyHVACRSysNetworkPlenumEntity& plenum) {
  std::uint64_t outlet = 0;
  std::uint64_t face = 0;
  // A missing outlet, duct or component each answers false, so a mistake is reported only when the
  // flexible duct is actually found.
  if (!plenum.getCommonOutletIndices(outlet, face)) return false;
  const auto duct = plenum.linkedPipeChainIdOfOutlet(outlet).openAs<KyHVACRSysAirDuctChainEntity>();
  if (!duct) return false;
  const auto component = duct->appComponent();
  return component && component->kyPipeData().isFlexible;
}

NetworkMistakeType checkNode(const KyBaseNetworkElementEntity& node, const AnalysisContext& context,
                             NodeFindings& found) {
  // Fans are collected before the component check, so one with a component mistake is still in the
  // list.
  if (KyHVACRSysNetworkFanEntity::cast(&node)) found.fans.append(node.objectId());
  const NetworkMistakeType component = context.components.checkElementComponent(&node);
  // A component mistake ends the check, so a node yields one mistake at most and the room of such
  // a diffuser is not collected.
  if (component != NetworkMistakeType::None) return component;
  if (const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(&node)) {
    found.rooms.append(diffuser->linkedRoomId());
    if (diffuser->linkedRoomId().isNull()) return roomMistake(diffuser->kyFlowRate());
  } else if (const auto plenum = KyHVACRSysNetworkPlenumEntity::cast(&node)) {
    if (feedsFlexibleDuct(*plenum)) return NetworkMistakeType::PlenumCommonOutletFlexibleDuct;
  }
  return NetworkMistakeType::None;
}

// One mistake per diffuser: a slot without room or flow outweighs one that only lacks a room.
NetworkMistakeType checkOnDuctDiffuser(const KyHVACRSysAirDuctChainDiffuserEntity& diffuser,
                                       const AnalysisContext& context, EdgeFindings& found) {
  // With a component mistake the function returns before any rooms are added, so the rooms of such
  // a diffuser do not reach the findings.
  const NetworkMistakeType component = context.components.checkElementComponent(&diffuser);
  if (component != NetworkMistakeType::None) return component;
  NetworkMistakeType worst = NetworkMistakeType::None;
  OdDbObjectId rooms[kDiffuserSlots];
  for (std::uint64_t slot = 0; slot < kDiffuserSlots; ++slot) {
    if (!diffuser.diffuserEnabled(slot)) continue;
    rooms[slot] = diffuser.linkedRoomId(slot);
    if (!rooms[slot].isNull()) continue;
    const NetworkMistakeType slotMistake = roomMistake(diffuser.diffuserFlowRate(slot));
    // The worse mistake is never overwritten. With flows of 0 and 50 and no rooms, slot 0 sets
    // DiffuserWithoutRoomOrFlow and slot 1 leaves it; with 50 and 0, slot 1 replaces the milder
    // one.
    if (worst != NetworkMistakeType::DiffuserWithoutRoomOrFlow) worst = slotMistake;
  }
  // A slot that is disabled or has no room leaves a null id in its place, so the position in the
  // pair still tells the slot.
  found.rooms.emplace_back(rooms[0], rooms[1]);
  return worst;
}

NetworkMistakeType checkEdge(const KyBaseNetworkElementEntity& chain, const std::pair<OdDbObjectId, OdDbObjectId>& ends,
                             const AnalysisContext& context, EdgeFindings& found) {
  // At least one end is set by now, as a chain with neither is Unlinked. An open end ends the
  // check at once, and the diffusers on that chain are not looked at.
  if (ends.first.isNull() || ends.second.isNull()) return NetworkMistakeType::OpenDuctChainEnd;
  const NetworkMistakeType component = context.components.checkElementComponent(&chain);
  if (component != NetworkMistakeType::None) return component;
  const auto duct = KyBasePipeChainEntity::cast(&chain);
  // An edge that is not a pipe chain has no guests to check.
  if (!duct) return NetworkMistakeType::None;
  for (const OdDbObjectId& guestId : duct->guestIds()) {
    const auto diffuser = guestId.openAs<KyHVACRSysAirDuctChainDiffuserEntity>();
    if (!diffuser) continue;
    const NetworkMistakeType mistake = checkOnDuctDiffuser(*diffuser, context, found);
    // Mistakes of guests are stored here under the guest's own id, with the network of the chain.
    // The return value speaks for the chain alone, and `record` adds that one later.
    if (mistake != NetworkMistakeType::None) found.mistakes.push_back({{guestId}, mistake, chain.networkId()});
  }
  return NetworkMistakeType::None;
}

// The mistake of an element on its own, once its standing is known.
void record(const KyBaseNetworkElementEntity& element, Standing standing, NetworkMistakeType mistake,
            std::vector<NetworkMistake>& mistakes) {
  if (mistake == NetworkMistakeType::None) return;
  // An unlinked element is reported with a null network id; the others carry the network they
  // belong to.
  const OdDbObjectId network = standing == Standing::Unlinked ? OdDbObjectId() : element.networkId();
  mistakes.push_back({{element.objectId()}, mistake, network});
}

}  // namespace

NodeFindings analyseNodes(OdRxJobQueue& queue, KyDbDatabase& database, const KyNetworkNodeMap& nodes,
                          const AnalysisContext& context) {
  const auto work = [&context](const KyNetworkNodeMap::value_type* entry, NodeFindings& found) {
    const auto node = entry->first.openAs<KyBaseNetworkElementEntity>();
    // An id that does not open as a network element is passed over without a mistake.
    if (!node) return;
    // A node counts as linked when its entry in the map lists at least one connection.
    const Standing standing = standingOf(*node, !entry->second.isEmpty(), context);
    NetworkMistakeType mistake = NetworkMistakeType::None;
    switch (standing) {
      case Standing::Unlinked: mistake = classifyUnlinkedElement(entry->first); break;
      // Unreached elements are only listed, with no mistake of their own, so `record` adds nothing
      // for them.
      case Standing::Unreached: found.unreached.append(entry->first); break;
      case Standing::Skipped: break;
      case Standing::Ready: mistake = checkNode(*node, context, found); break;
    }
    record(*node, standing, mistake, found.mistakes);
  };
  NodeFindings all;
  // Merging runs on the calling thread after runJobs has waited, so the combined findings need no
  // lock.
  for (NodeFindings& found : runJobs<NodeFindings>(queue, database, sortedEntries(nodes), work)) {
    append(all.mistakes, std::move(found.mistakes));
    all.fans.appendAll(found.fans);
    all.unreached.appendAll(found.unreached);
    all.rooms.appendAll(found.rooms);
  }
  return all;
}

EdgeFindings analyseEdges(OdRxJobQueue& queue, KyDbDatabase& database, const KyNetworkEdgeMap& edges,
                          const AnalysisContext& context) {
  const auto work = [&context](const KyNetworkEdgeMap::value_type* entry, EdgeFindings& found) {
    const auto chain = entry->first.openAs<KyBaseNetworkElementEntity>();
    if (!chain) return;
    const auto& ends = entry->second;
    // One end is enough to count as linked. A chain with a single end therefore becomes Ready, if
    // reached and not flagged, and is reported as OpenDuctChainEnd; one with no end goes to
    // classifyUnlinkedElement.
    const Standing standing = standingOf(*chain, !ends.first.isNull() || !ends.second.isNull(), context);
    NetworkMistakeType mistake = NetworkMistakeType::None;
    switch (standing) {
      case Standing::Unlinked: mistake = classifyUnlinkedElement(entry->first); break;
      case Standing::Unreached: found.unreached.append(entry->first); break;
      case Standing::Skipped: break;
      case Standing::Ready: mistake = checkEdge(*chain, ends, context, found); break;
    }
    record(*chain, standing, mistake, found.mistakes);
  };
  EdgeFindings all;
  for (EdgeFindings& found : runJobs<EdgeFindings>(queue, database, sortedEntries(edges), work)) {
    append(all.mistakes, std::move(found.mistakes));
    all.unreached.appendAll(found.unreached);
    // The pairs are moved over whole, so the two rooms of one diffuser stay together.
    append(all.rooms, std::move(found.rooms));
  }
  return all;
}

std::vector<NetworkMistake> analyseLinkedRooms(OdRxJobQueue& queue, KyDbDatabase& database,
                                               const std::set<OdDbObjectId>& rooms, const KyBaseRoomsStorage* storage) {
  using Mistakes = std::vector<NetworkMistake>;
  const auto work = [storage](const OdDbObjectId& roomId, Mistakes& found) {
    const auto room = roomId.openAs<KyHVACRSysRoomEntity>();
    if (!room) return;
    const std::int64_t key = room->appRoomKey();
    // Without a storage there is nothing to look the key up in, so any key other than -1 and 0
    // passes. Key 17 is known when the storage is null, but with a storage only if it exists
    // there.
    const bool known = key != kNoRoomKey && key != kUnsetRoomKey && (!storage || storage->kyAppRoomExists(key));
    // The network id stays empty, as the mistake belongs to the room and not to a network.
    if (!known) found.push_back({{roomId}, NetworkMistakeType::RoomWithoutRoomData, {}});
  };
  // runJobs takes a vector, and the set already gives the ids in order and without duplicates, so
  // each room is checked once and no sorting is needed.
  const std::vector<OdDbObjectId> ids(rooms.begin(), rooms.end());
  Mistakes all;
  for (Mistakes& found : runJobs<Mistakes>(queue, database, ids, work)) append(all, std::move(found));
  return all;
}

}  // namespace ductnet::mistakes
