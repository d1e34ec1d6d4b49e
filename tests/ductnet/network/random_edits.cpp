/*
 * Plays a seeded series of random edits on a drawing with several levels and checks each one by
 * undoing and redoing it. The loop dumps the drawing, lets the virtual edit function make one
 * change, and reads the returned outcome to decide which dumps must agree. Random choices go
 * through one generator, so an added or dropped draw changes the rest of the run for a seed. After
 * the last edit the drawing is opened again from its saved form and compared with the one in
 * memory.
 */
#include "tests/ductnet/network/random_edits.h"

#include <cadhost/api/documents.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace support {
namespace {

// One difference to a line. Callers take an empty text to mean that the two dumps agree.
std::string differencesText(const DrawingDump& expected, const DrawingDump& actual) {
  std::string found;
  for (const std::string& line : differences(expected, actual)) found += line + "\n";
  return found;
}

}  // namespace

// Together with the ground level these make three levels. At least two must remain, because
// upperLevel() takes the second one without looking at the count.
RandomEdits::RandomEdits() : random_(GetParam()) {
  drawing.addLevel(u"First floor", 3.0);
  drawing.addLevel(u"Second floor", 3.0);
}

RandomEdits::Outcome RandomEdits::edit(std::string& log, std::string& broken) { return networkEdit(log, broken); }

// Two or three points along the grid, none twice; so no chain comes back to its own start.
std::vector<OdGePoint3d> RandomEdits::chainPoints() {
  // The height is drawn once, and the steps below change only x or y, so the chain lies flat on
  // one level.
  std::vector<OdGePoint3d> points{point(height())};
  const int count = step(2, 3);
  // A candidate that hits an earlier point is dropped and drawn again from the same last point:
  // after (0, 0) and (2, 0), a step of -2 in x gives (0, 0) and does not count. Only vertices are
  // compared, so a chain may still fold back over itself, as in (0, 0), (6, 0), (2, 0).
  while (static_cast<int>(points.size()) < count) {
    OdGePoint3d next = points.back();
    (step(0, 1) ? next.x : next.y) += step(1, 3) * kGrid * (step(0, 1) ? 1 : -1);
    if (std::ranges::find(points, next) == points.end()) points.push_back(next);
  }
  return points;
}

std::string RandomEdits::text(const OdGePoint3d& point) {
  std::ostringstream out;
  out << "(" << point.x << ", " << point.y << ", " << point.z << ")";
  return out.str();
}

// A point of a duct where a new one may begin: an end, an inner vertex or the middle of a segment.
OdGePoint3d RandomEdits::pointOn(const KyBasePipeChainEntity& duct) {
  const std::size_t index = static_cast<std::size_t>(step(0, static_cast<int>(duct.nr_points()) - 1));
  const OdGePoint3d vertex = duct.getPointAt(index).absoluteLocation();
  // The last vertex has no segment after it and is returned as it is. On a duct from (0, 0) to (4,
  // 0), index 0 gives (0, 0) or the middle (2, 0), and index 1 gives (4, 0).
  if (index + 1 == duct.nr_points() || step(0, 1)) return vertex;
  return vertex + (duct.getPointAt(index + 1).absoluteLocation() - vertex) * 0.5;
}

// Off a point of a duct, across the grid.
std::vector<OdGePoint3d> RandomEdits::branchFrom(const OdGePoint3d& start) {
  // One or two grid squares along x or y, at the height of the start. The direction is drawn
  // without regard to the duct, so a branch can also run along it.
  OdGePoint3d end = start;
  (step(0, 1) ? end.x : end.y) += step(1, 2) * kGrid * (step(0, 1) ? 1 : -1);
  return {start, end};
}

// Where each guest lies on its duct's axis.
std::map<OdDbObjectId, OdGePoint3d> RandomEdits::guestPositions() {
  std::map<OdDbObjectId, OdGePoint3d> positions;
  for (const OdDbObjectId& id : idsOf<KyBasePipeChainGuestEntity>()) {
    positions[id] = id.openAs<KyBasePipeChainGuestEntity>()->positionOnPipeChainAxis();
  }
  return positions;
}

// Split and join move no guest that they keep.
std::string RandomEdits::guestsMoved(const std::map<OdDbObjectId, OdGePoint3d>& before) {
  // Only guests found both before and after are compared; one that the edit added or removed is
  // passed over.
  for (const auto& [id, position] : guestPositions()) {
    const auto was = before.find(id);
    if (was != before.end() && !was->second.isEqualTo(position, KyThresholds::zero_CmTol)) {
      return "guest " + numberOf(id) + " moved";
    }
  }
  return {};
}

double RandomEdits::totalLength(const OdDbObjectIdArray& ducts) {
  double length = 0.0;
  for (const OdDbObjectId& id : ducts) {
    if (const auto duct = id.openAs<KyBasePipeChainEntity>()) length += duct->length();
  }
  return length;
}

// Each kind appends its description without a line end, which run() adds. A kind may return
// Skipped only while the drawing is untouched, since run() then drops the text and checks nothing.
RandomEdits::Outcome RandomEdits::networkEdit(std::string& log, std::string& broken) {
  const OdDbObjectIdArray ducts = idsOf<KyHVACRSysAirDuctChainEntity>();
  OdDbObjectIdArray nodes = idsOf<KyBaseNetworkLeafNodeEntity>();
  nodes.appendAll(idsOf<KyHVACRSysNetworkFanEntity>());
  // Kinds with several case labels come up more often: 24 and 25 both fall to the default, so
  // moving a duct is twice as likely as erasing one.
  const int kind = step(0, 25);
  // From 5 upwards a duct must exist, even for kinds that do not use it, such as the blockage.
  // Both guards keep pick() from an empty list, where it would ask for a number from 0 to -1.
  if (kind >= 5 && ducts.isEmpty()) return Outcome::Skipped;
  if ((kind == 6 || kind == 7) && nodes.isEmpty()) return Outcome::Skipped;
  const OdDbObjectId duct = ducts.isEmpty() ? OdDbObjectId() : pick(ducts);
  const std::string number = numberOf(duct);
  switch (kind) {
    case 0:
    case 1: {
      const auto points = chainPoints();
      log += "duct";
      for (const auto& at : points) log += " " + text(at);
      addDuct(points);
      return Outcome::Done;
    }
    case 2:
    case 3:
    case 4: {
      const OdGePoint3d at = point(height());
      const char* kinds[] = {"start node", "diffuser", "fan"};
      log += std::string(kinds[kind - 2]) + " at " + text(at);
      KyBaseEntityPtr node;
      if (kind == 2) node = network().CreateNetworkStartNode(nullptr);
      if (kind == 3) node = network().CreateNetworkEndNode(nullptr);
      if (kind == 4) node = network().CreateNetworkFanNode(nullptr);
      addAt(node.get(), at);
      return Outcome::Done;
    }
    case 5:
      log += "erase duct " + number;
      erase({duct});
      return Outcome::Done;
    case 6: {
      const OdDbObjectId node = pick(nodes);
      log += "erase node #" + std::to_string(node.getHandle());
      erase({node});
      return Outcome::Done;
    }
    case 7: {
      const OdDbObjectId node = pick(nodes);
      const OdGePoint3d at = point(height());
      log += "move node #" + std::to_string(node.getHandle()) + " to " + text(at);
      change<KyBaseEntity>(node, [&](KyBaseEntity& entity) { entity.setLocation(at); });
      return Outcome::Done;
    }
    case 8: {
      const auto points = branchFrom(pointOn(*duct.openAs<KyBasePipeChainEntity>()));
      log += "duct off " + number + " " + text(points.front()) + " " + text(points.back());
      addDuct(points);
      return Outcome::Done;
    }
    case 9: {
      // A duct with both ends on one other duct, around a corner of the grid.
      const auto host = duct.openAs<KyBasePipeChainEntity>();
      // The corner takes x from one end and y from the other: (0, 0) to (4, 2) goes round by (4,
      // 0). If the ends shared x or y, the corner would fall on one of them, so such ducts are
      // skipped, as are those with ends at different heights.
      const OdGePoint3d from = host->firstPoint();
      const OdGePoint3d to = host->lastPoint();
      // Rotated elements lie on the grid only up to rounding.
      if (std::abs(from.x - to.x) < 1e-6 || std::abs(from.y - to.y) < 1e-6 || std::abs(from.z - to.z) > 1e-9) {
        return Outcome::Skipped;
      }
      log += "duct from start to end of " + number;
      addDuct({from, {to.x, from.y, from.z}, to});
      return Outcome::Done;
    }
    case 10: {
      // Lengths are summed over the whole drawing, so it does not matter which ducts the split
      // leaves: 6 may become 3 + 3. The ids are collected again afterwards to count the new part.
      const double before = totalLength(ducts);
      const auto guests = guestPositions();
      log += "split " + number;
      drawing.edit([&] {
        const auto chain = duct.openAs<KyBasePipeChainEntity>(OdDb::kForWrite);
        const OdGePoint3d at =
            chain->getPointAt(0).absoluteLocation() +
            (chain->getPointAt(1).absoluteLocation() - chain->getPointAt(0).absoluteLocation()) * 0.5;
        KyHeldEntities held;
        network().SplitPipeChainOnPoint(chain.get(), at, 0, true, held, KyThresholds::zero_CmTol);
      });
      const double after = totalLength(idsOf<KyHVACRSysAirDuctChainEntity>());
      if (std::abs(after - before) > KyThresholds::Mm) broken = "the split changed the length";
      // The first finding is kept; the guests are looked at only if the length was right.
      if (broken.empty()) broken = guestsMoved(guests);
      return Outcome::Done;
    }
    case 11: {
      const auto chain = duct.openAs<KyBasePipeChainEntity>();
      const OdDbObjectId junctionId = chain->nodeIdOnEndPoint();
      const auto junction = junctionId.openAs<KyBasePipeChainJunctionEntity>();
      // With exactly two ducts on the junction, taking this one out of the list leaves the single
      // partner for the join. Only the end point is looked at, and an end without a junction is
      // skipped here too.
      if (!junction || junction->nr_linkedPipeChains() != 2) return Outcome::Skipped;
      OdDbObjectIdArray pair = junction->linkedPipeChainIds();
      pair.remove(duct);
      const auto other = pair.front().openAs<KyBasePipeChainEntity>();
      if (!other || !network().CanJoinPipeChainEntities(chain.get(), other.get(), KyThresholds::zero_CmTol)) {
        return Outcome::Skipped;
      }
      const OdDbObjectId otherId = other->objectId();
      const double before = totalLength(ducts);
      const auto guests = guestPositions();
      log += "join " + number + " with #" + std::to_string(otherId.getHandle());
      drawing.edit([&] {
        network().JoinPipeChainEntities(duct.openAs<KyBasePipeChainEntity>(OdDb::kForWrite).get(),
                                        otherId.openAs<KyBasePipeChainEntity>(OdDb::kForWrite).get(),
                                        KyThresholds::zero_CmTol);
      });
      const double after = totalLength(idsOf<KyHVACRSysAirDuctChainEntity>());
      if (std::abs(after - before) > KyThresholds::Mm) broken = "the join changed the length";
      if (broken.empty()) broken = guestsMoved(guests);
      return Outcome::Done;
    }
    case 12:
      log += "rotate " + number;
      drawing.edit([&] {
        network().RotatePipeChainEntity(duct.openAs<KyBasePipeChainEntity>(OdDb::kForWrite).get(), M_PI / 2);
      });
      return Outcome::Done;
    case 13: {
      // The first side is 0.2, 0.4, 0.6 or 0.8, and the second stays 0.2.
      const double first = 0.2 * step(1, 4);
      log += "resize " + number + " to " + std::to_string(first);
      change<KyBasePipeChainEntity>(
          duct, [&](KyBasePipeChainEntity& chain) { chain.SetUserForcedDimensions(true, first, 0.2); });
      return Outcome::Done;
    }
    case 14: {
      log += "abort a duct";
      // The exception leaves drawing.edit() after the duct was added, and is caught only outside
      // it, so the edit has to take the duct back. RolledBack then makes run() compare the drawing
      // with the dump from before.
      try {
        drawing.edit([&] {
          addDuct(chainPoints());
          throw std::runtime_error("changed my mind");
        });
      } catch (const std::runtime_error&) {
      }
      return Outcome::RolledBack;
    }
    case 15:
    case 16: {
      // On the middle of a segment, where a guest has room.
      const auto host = duct.openAs<KyBasePipeChainEntity>();
      const OdGePoint3d at = host->axisSegmentAt(0).midPoint();
      const bool isTool = kind == 15;
      log += std::string(isTool ? "tool" : "chain diffuser") + " on " + number + " at " + text(at);
      KyBasePipeChainGuestEntityPtr guest =
          isTool ? network().CreateAirDuctChainTool(nullptr) : network().CreateAirDuctChainDiffuser(nullptr);
      // A guest that gets no place yields a null id, and the attempt counts as skipped.
      return addGuestAt(guest.get(), at) ? Outcome::Done : Outcome::Skipped;
    }
    case 17: {
      const OdGePoint3d at = point(height());
      log += "blockage at " + text(at);
      addAt(network().CreateAirDuctChainBlockage(nullptr).get(), at);
      return Outcome::Done;
    }
    case 18: {
      const OdGePoint3d at = point(height());
      log += "plenum at " + text(at);
      addAt(network().CreateNetworkPlenumNode(nullptr).get(), at);
      return Outcome::Done;
    }
    case 19:
      log += "copy the ground level upwards";
      // A refused copy counts as rolled back and not as skipped, so that run() checks that it left
      // nothing behind.
      if (!document().CopyLevelObjectsFromTo(groundLevel(), upperLevel())) return Outcome::RolledBack;
      return Outcome::Done;
    case 20: {
      // Raises the upper level; a duct that spans both levels tilts.
      log += "raise the upper level";
      // Points drawn later follow the raised level, as height() reads the elevation anew each
      // time.
      change<KyBaseLevelObject>(upperLevel(),
                                [](KyBaseLevelObject& level) { level.setElevation(level.elevation() + 0.5); });
      return Outcome::Done;
    }
    case 21: {
      // A room of four grid squares, on one of the two levels.
      const OdGePoint2d corner(kGrid * step(0, 4), kGrid * step(0, 4));
      const bool onUpper = step(0, 1);
      log +=
          "room at (" + std::to_string(corner.x) + ", " + std::to_string(corner.y) + ")" + (onUpper ? " upstairs" : "");
      const FacetModeler::Profile2D footprint(
          FacetModeler::Contour2D::rectangle(corner, {corner.x + 2 * kGrid, corner.y + 2 * kGrid}));
      addRoom(footprint, onUpper ? upperLevel() : groundLevel());
      return Outcome::Done;
    }
    case 22: {
      const OdDbObjectIdArray rooms = idsOf<KyHVACRSysRoomEntity>();
      // The check for ducts above says nothing about rooms, so their list needs its own guard
      // before pick().
      if (rooms.isEmpty()) return Outcome::Skipped;
      const OdDbObjectId room = pick(rooms);
      log += "erase room #" + std::to_string(room.getHandle());
      erase({room});
      return Outcome::Done;
    }
    case 23: {
      // The top level goes, unless a duct runs from it to another; a new one takes its place afterwards.
      const OdDbObjectIdArray levels = database().kyGetSortedLevelIds();
      // Erasing starts only from three levels, so two are left for upperLevel() and the copy
      // between levels.
      if (levels.size() < 3) {
        log += "add a level";
        drawing.addLevel(u"Top floor", 3.0);
        return Outcome::Done;
      }
      const auto top = levels.back().openAs<KyBaseLevelObject>();
      if (network().kyCanDeleteLevel(&database(), top.get()).result == DeleteObjectCheckResult::Refused) {
        return Outcome::Skipped;
      }
      const OdDbObjectId topId = levels.back();
      log += "erase the top level";
      drawing.edit([&] { topId.openObject(OdDb::kForWrite)->erase(); });
      return Outcome::Done;
    }
    default: {
      // Both parts can come out as 0, one draw in nine. Such a move is not skipped here; run()
      // deals with edits that change nothing.
      const OdGeVector3d offset(kGrid * step(-1, 1), kGrid * step(-1, 1), 0.0);
      log += "move duct " + number + " by " + text(OdGePoint3d::kOrigin + offset);
      change<KyBasePipeChainEntity>(
          duct, [&](KyBasePipeChainEntity& chain) { chain.transformBy(OdGeMatrix3d::translation(offset)); });
      return Outcome::Done;
    }
  }
}

std::string RandomEdits::run(int count) {
  std::string log;
  // Skipped attempts count too, so `count` is the number of tries and not of edits made.
  for (int index = 0; index < count; ++index) {
    const DrawingDump before = dumpDrawing(database());
    std::string broken;
    const std::size_t logged = log.size();
    const Outcome outcome = edit(log, broken);
    if (outcome == Outcome::Skipped) {
      // Some kinds write their description before they find that they cannot go on; cutting back
      // to the earlier length removes it.
      log.resize(logged);
      continue;
    }
    log += "\n";
    // Findings are returned before any undo, while the drawing is still as the edit left it.
    if (!broken.empty()) return log + broken;
    if (std::string found = faults(); !found.empty()) return log + found;
    // An edit that was taken back has no step to undo, so undo and redo are passed by. The dump
    // kept for the edit before it stays valid.
    if (outcome == Outcome::RolledBack) {
      if (std::string found = differencesText(before, dumpDrawing(database())); !found.empty()) {
        return log + "the abort left:\n" + found;
      }
      continue;
    }
    const DrawingDump after = dumpDrawing(database());
    if (after == before) {
      // Done may have left an undo step although nothing changed, so what the next undo gives is
      // no longer known and the kept dump is dropped. The check further down is for Command, which
      // networkEdit() does not return but an overriding edit can, and it needs a known dump to
      // compare with.
      if (outcome == Outcome::Done || !lastStepBefore_) {
        lastStepBefore_.reset();
        continue;
      }
      // A command that changed nothing leaves nothing to undo: an undo takes back the edit before it.
      KyUndo(drawing);
      if (std::string found = differencesText(*lastStepBefore_, dumpDrawing(database())); !found.empty()) {
        return log + "an undo after it differs from the drawing before the edit before it:\n" + found;
      }
      // Puts the earlier edit back, so the kept dump still tells what an undo would give.
      KyRedo(drawing);
      continue;
    }
    // A single undo must give back the whole edit. If the edit had left two steps, the drawing
    // would stop halfway and differ from the dump.
    KyUndo(drawing);
    if (std::string found = differencesText(before, dumpDrawing(database())); !found.empty()) {
      return log + "undo differs:\n" + found;
    }
    KyRedo(drawing);
    if (std::string found = differencesText(after, dumpDrawing(database())); !found.empty()) {
      return log + "redo differs:\n" + found;
    }
    // Equal dumps do not replace the invariants, which are asked again on the redone drawing.
    if (std::string found = faults(); !found.empty()) return log + "after redo:\n" + found;
    // Set only here, after an undo has been seen to give exactly this dump.
    lastStepBefore_ = before;
  }
  // Owns the reopened drawing, and `reread` below refers into it, so it must live until the last
  // comparison is done.
  const std::unique_ptr<host::Drawing> copy = reopened();
  const KyDbDatabase& reread = *static_cast<KyDocument*>(*copy)->Database();
  if (std::string found = differencesText(dumpDrawing(database()), dumpDrawing(reread)); !found.empty()) {
    return log + "reopened differs:\n" + found + "\nnow:\n" + describeNetworks(database()) + "\nreopened:\n" +
           describeNetworks(reread);
  }
  return {};
}

}  // namespace support
