// Seeded runs of random edits that a person makes: grips dragged with the mouse, the transforms of "Utilities" on
// random selections and levels moved among levels of unequal height, between the network edits of the logic's own
// functions. The checks after each edit are those of the network edits. GRIP_EDITS_SEED and GRIP_EDITS_SEEDS choose
// other seeds, GRIP_EDITS_EDITS the number of edits of each.

#include <base/text.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/modules/interfaces.h>
#include <coreentities/records/view_records.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/plenum_entity.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tests/ductnet/network/random_edits.h"

namespace support {
namespace {

int numberFromEnvironment(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : otherwise;
}

class RandomGripEditsTest : public RandomEdits {
 protected:
  RandomGripEditsTest() {
    // Unequal heights, so that a moved level changes the heights of the places it passes; and a picture on it.
    drawing.addLevel(u"Attic", 4.5);
    const OdDbObjectId attic = database().kyGetSortedLevelIds().back();
    drawing.edit([&] {
      const auto image = KyBaseRasterImageEntity::createObject();
      image->setOwnedLevelId(attic);
      image->setOrientation({1, 2, attic.openAs<KyBaseLevelObject>()->elevation()}, {20, 0, 0}, {0, 10, 0});
      const OdDbObjectId picture =
          database().getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(image);
      attic.openAs<KyBaseLevelObject>(OdDb::kForWrite)->setBackgroundId(picture);
    });
    drawing.takeNotices();
  }

  Outcome edit(std::string& log, std::string& broken) override {
    switch (step(0, 9)) {
      case 0:
      case 1:
      case 2: return dragAGrip(log, broken);
      case 3:
      case 4: return transform(log);
      case 5: return moveALevel(log, broken);
      default: return networkEdit(log, broken);
    }
  }

  // A person picks the level to work on first; that is a step of its own to undo.
  void makeCurrent(const OdDbObjectId& level) {
    if (level == database().kyGetCurrentLevelId()) return;
    KySetDocumentCurrentLevelId(&document(), level.getHandle());
    lastStepBefore_.reset();
  }

  OdDbObjectId ownedLevelOf(const OdDbObjectId& id) const {
    const auto entity = id.openAs<OdDbEntity>();
    const auto* onLevel = dynamic_cast<const KyLevelEntityInterface*>(entity.get());
    return onLevel ? onLevel->ownedLevelId() : OdDbObjectId();
  }

  // A random grip of a random element, dragged by a random offset on the grid, or let go with Esc.
  Outcome dragAGrip(std::string& log, std::string& broken) {
    OdDbObjectIdArray elements = idsOf<KyBasePipeChainEntity>();
    elements.appendAll(idsOf<KyBasePipeChainJunctionEntity>());
    elements.appendAll(idsOf<KyBaseNetworkLeafNodeEntity>());
    elements.appendAll(idsOf<KyHVACRSysNetworkPlenumEntity>());
    elements.appendAll(idsOf<KyBasePipeChainGuestEntity>());
    elements.appendAll(idsOf<KyHVACRSysRoomEntity>());
    if (elements.isEmpty()) return Outcome::Skipped;
    const OdDbObjectId id = pick(elements);
    makeCurrent(ownedLevelOf(id));
    select(id);
    if (!grips().gripMap().contains(id)) return Outcome::Skipped;
    const std::size_t count = grips().entryOf(id).grips.size();
    const std::size_t index = static_cast<std::size_t>(step(0, static_cast<int>(count) - 1));
    // A grip of a point on another level is dragged where that level is the current one.
    if (const KyGripAppData* data = KyGripAppData::of(grips().entryOf(id).grips[index]->data())) {
      if (!data->secondId().isNull() && data->secondId() != database().kyGetCurrentLevelId()) {
        makeCurrent(data->secondId());
        select(id);
        if (!grips().gripMap().contains(id) || grips().entryOf(id).grips.size() != count) return Outcome::Skipped;
      }
    }
    const OdExGripDataPtr grip = grips().entryOf(id).grips[index];
    OdGePoint3d from = grip->point();
    if (const KyGripAppData* data = KyGripAppData::of(grip->data()); data && !data->secondId().isNull()) {
      from = KyViewportHelpers::computeViewportDependentLocation(database().activeViewportId(), from);
    }
    const OdGeVector3d offset(kGrid * step(-2, 2), kGrid * step(-1, 1), 0.0);
    const OdGePoint3d to = from + offset;
    const bool cancel = step(0, 7) == 0;
    log += std::string(cancel ? "let go of" : "drag") + " grip " + std::to_string(index) + " of " + numberOf(id) +
           " at " + text(from) + " by " + text(OdGePoint3d::kOrigin + offset);

    // Both ends of the drag in the window, a pixel a centimetre.
    z = levelView()->UcsPlane().origin().z;
    const OdGePoint3d middle(std::round((from.x + to.x) * 50.0) / 100.0, std::round((from.y + to.y) * 50.0) / 100.0, z);
    levelView()->gsView()->setView(middle + OdGeVector3d(0, 0, 10), middle, OdGeVector3d::kYAxis,
                                   windows->width() / 100.0, windows->height() / 100.0);
    cancel ? dragAndCancel(id, from, to) : drag(id, from, to);
    for (const std::u16string& warning : warnings()) log += ", told " + base::ToUtf8String(warning);
    if (!grips().drags().empty()) broken = "the drag left drags behind";
    document().ClearSelection(true);
    return cancel ? Outcome::RolledBack : Outcome::Command;
  }

  // One of the seven transforms of "Utilities" on a random selection, with its points typed in.
  Outcome transform(std::string& log) {
    OdDbObjectIdArray elements = idsOf<KyBaseEntity>();
    OdDbObjectIdArray chosen;
    for (const OdDbObjectId& id : elements)
      if (step(0, 2) == 0) chosen.append(id);
    if (chosen.isEmpty()) return Outcome::Skipped;
    makeCurrent(randomLevel());
    const auto at = [](double x, double y) {
      std::ostringstream out;
      out << " " << x << "," << y;
      return out.str();
    };
    const OdGePoint2d base(kGrid * step(0, 5), kGrid * step(0, 5));
    const OdGeVector2d offset(kGrid * step(-2, 2), kGrid * step(-2, 2));
    const int quarter = step(1, 3);
    const OdGeVector2d turned = OdGeVector2d(OdGeVector2d::kXAxis).rotateBy(quarter * M_PI / 2);
    const bool clone = step(0, 2) == 0;
    std::string line = clone ? "Utilities CloneAnd" : "Utilities ";
    double lift = 0.0;
    bool isZeroMove = false;
    switch (step(0, 3)) {
      case 0:
        line += "MoveEntities" + at(base.x, base.y) + at(base.x + offset.x, base.y + offset.y);
        isZeroMove = !clone && offset.isZeroLength();
        break;
      case 1:
        line +=
            "RotateEntities" + at(base.x, base.y) + at(base.x + 1, base.y) + at(base.x + turned.x, base.y + turned.y);
        break;
      case 2: {
        // Along the grid or across it.
        const OdGeVector2d along = step(0, 1) ? turned : turned + turned.perpVector();
        line += "MirrorEntities" + at(base.x, base.y) + at(base.x + along.x, base.y + along.y);
        break;
      }
      default:
        if (clone) return Outcome::Skipped;
        lift = 0.5 * step(-1, 1);
        line += "VerticalMoveEntities";
        break;
    }
    log += line;
    if (line.ends_with("VerticalMoveEntities")) log += " by " + std::to_string(lift);
    log += " of";
    for (const OdDbObjectId& id : chosen) log += " " + numberOf(id);
    answers->onRecord = [lift](const char* callback, KyItemDataList* record) {
      if (std::string_view(callback) != "getDialogCommandParameters") return;
      auto& request = static_cast<KyVerticalMoveEntitiesParamDataList*>(record)->data;
      request.isAbsoluteValue = false;
      request.value = lift;
    };
    document().ClearSelection(true);
    document().SelectEntities(chosen);
    answers->execute(base::ToWideString(line));
    answers->onRecord = nullptr;
    answers->clear();
    for (const std::u16string& warning : warnings()) log += ", told " + base::ToUtf8String(warning);
    document().ClearSelection(true);
    // A vertical move of 0 and a move onto the base point leave nothing. Any other transform may map the selection
    // onto itself, as a mirror through a diffuser does, and the kit keeps the step of an object rewritten unchanged.
    const bool movesNothing = line.ends_with("VerticalMoveEntities") ? lift == 0.0 : isZeroMove;
    return movesNothing ? Outcome::Command : Outcome::Done;
  }

  // The points of each chain, and the place of each element that is not held by one, with the levels that own them.
  using Places = std::map<OdDbObjectId, std::vector<std::pair<OdDbObjectId, OdGePoint3d>>>;
  Places levelPlaces() const {
    Places places;
    for (const OdDbObjectId& id : idsOf<OdDbEntity>()) {
      if (const auto chain = id.openAs<KyBasePipeChainEntity>()) {
        // The ends of one on nodes follow the nodes, which follow the other chains on them.
        if (chain->nodeIdOnStartPoint() || chain->nodeIdOnEndPoint()) continue;
        for (std::size_t index = 0; index < chain->nr_points(); ++index) {
          const KyLevelRelativeAxis2Placement3D& point = chain->getPointAt(index);
          places[id].emplace_back(point.ownedLevelId(), point.absoluteLocation());
        }
      } else if (const auto image = id.openAs<KyBaseRasterImageEntity>()) {
        places[id].emplace_back(image->ownedLevelId(), image->orientation().origin);
      } else if (const auto entity = id.openAs<KyBaseEntity>(); entity && !isHeldByAChain(id)) {
        places[id].emplace_back(entity->ownedLevelId(), entity->location());
      }
    }
    return places;
  }
  static bool isHeldByAChain(const OdDbObjectId& id) {
    if (id.openAs<KyBasePipeChainGuestEntity>()) return true;
    if (const auto leaf = id.openAs<KyBaseNetworkLeafNodeEntity>()) return !leaf->linkedPipeChainId().isNull();
    if (const auto junction = id.openAs<KyBasePipeChainJunctionEntity>()) return junction->nr_linkedPipeChains() > 0;
    const auto node = id.openAs<KyBaseNetworkAdvancedNodeEntity>();
    if (!node) return false;
    for (std::size_t outlet = 0; outlet < node->nr_outlets(); ++outlet)
      if (node->isLinked(outlet)) return true;
    return false;
  }
  static double elevationOf(const OdDbObjectId& level) {
    return level.isNull() ? 0.0 : level.openAs<KyBaseLevelObject>()->elevation();
  }

  Outcome moveALevel(std::string& log, std::string& broken) {
    const OdDbObjectId level = randomLevel();
    const bool up = step(0, 1);
    const std::string keyword = up ? "MoveLevelUp" : "MoveLevelDown";
    log += keyword + " " + numberOf(level);
    const Places before = levelPlaces();
    std::map<OdDbObjectId, double> elevations;
    for (const OdDbObjectId& id : database().kyGetSortedLevelIds()) elevations[id] = elevationOf(id);
    answers->execute(u"LevelCmds " + base::ToWideString(keyword) + u" " +
                     base::ToWideString(std::to_string(level.getHandle())));
    answers->clear();
    // An element keeps its place relative to the level that owned it, and may then belong to another. A chain that
    // lies in its first level keeps its shape and goes with the level of one of its ends, what it holds with it; any
    // other keeps each point's place relative to its level.
    const auto riseOf = [&](const OdDbObjectId& level) { return elevationOf(level) - elevations[level]; };
    const Places after = levelPlaces();
    for (const auto& [id, points] : before) {
      if (!after.contains(id) || after.at(id).size() != points.size()) continue;
      const double rise = after.at(id).front().second.z - points.front().second.z;
      const bool followsAnEnd =
          std::abs(rise - riseOf(points.front().first)) < 1e-6 || std::abs(rise - riseOf(points.back().first)) < 1e-6;
      bool keepsShape = true;
      bool keepsEachPlace = true;
      for (std::size_t index = 0; index < points.size(); ++index) {
        const auto& [level, was] = points[index];
        const OdGePoint3d& now = after.at(id)[index].second;
        keepsShape = keepsShape && now.isEqualTo(was + OdGeVector3d(0, 0, rise), KyThresholds::zero_CmTol);
        keepsEachPlace =
            keepsEachPlace && now.isEqualTo(was + OdGeVector3d(0, 0, riseOf(level)), KyThresholds::zero_CmTol);
      }
      if ((followsAnEnd && keepsShape) || keepsEachPlace) continue;
      broken += numberOf(id) + " was at";
      for (const auto& [level, point] : points) broken += " " + text(point) + " on " + numberOf(level);
      broken += " and is at";
      for (const auto& [level, point] : after.at(id)) broken += " " + text(point) + " on " + numberOf(level);
      broken += "\n";
    }
    return Outcome::Command;
  }
};

TEST_P(RandomGripEditsTest, KeepsTheNetworksSound) {
  EXPECT_EQ(run(numberFromEnvironment("GRIP_EDITS_EDITS", 50)), "");
}

const auto kFirstSeed = static_cast<std::uint32_t>(numberFromEnvironment("GRIP_EDITS_SEED", 1));
INSTANTIATE_TEST_SUITE_P(Seeds, RandomGripEditsTest,
                         testing::Range<std::uint32_t>(
                             kFirstSeed,
                             kFirstSeed + static_cast<std::uint32_t>(numberFromEnvironment("GRIP_EDITS_SEEDS", 80))));

}  // namespace
}  // namespace support
