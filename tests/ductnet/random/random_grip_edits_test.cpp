// Seeded runs of random edits that a person makes: grips dragged with the mouse, the transforms of "Utilities" on
// random selections and levels moved among levels of unequal height, between the network edits of the logic's own
// functions. The checks after each edit are those of the network edits.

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

#include <sstream>

#include "tests/ductnet/network/random_edits.h"

namespace support {
namespace {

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
    switch (step(0, 3)) {
      case 0: line += "MoveEntities" + at(base.x, base.y) + at(base.x + offset.x, base.y + offset.y); break;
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
    return Outcome::Command;
  }

  // Where each element lies with respect to the level that owns it: a level move changes none of it.
  std::map<OdDbObjectId, std::string> levelPlaces() const {
    std::map<OdDbObjectId, std::string> places;
    const auto relative = [](const OdDbObjectId& level, const OdGePoint3d& point) {
      const double elevation = level.isNull() ? 0.0 : level.openAs<KyBaseLevelObject>()->elevation();
      std::ostringstream out;
      out << " " << level.getHandle() << ":" << point.x << "," << point.y << "," << point.z - elevation;
      return out.str();
    };
    for (const OdDbObjectId& id : idsOf<OdDbEntity>()) {
      std::string& place = places[id];
      if (const auto chain = id.openAs<KyBasePipeChainEntity>()) {
        for (std::size_t index = 0; index < chain->nr_points(); ++index) {
          const KyLevelRelativeAxis2Placement3D& point = chain->getPointAt(index);
          place += relative(point.ownedLevelId(), point.absoluteLocation());
        }
      } else if (const auto image = id.openAs<KyBaseRasterImageEntity>()) {
        place = relative(image->ownedLevelId(), image->orientation().origin);
      } else if (const auto entity = id.openAs<KyBaseEntity>()) {
        place = relative(entity->ownedLevelId(), entity->location());
      }
    }
    return places;
  }

  Outcome moveALevel(std::string& log, std::string& broken) {
    const OdDbObjectId level = randomLevel();
    const bool up = step(0, 1);
    const std::string keyword = up ? "MoveLevelUp" : "MoveLevelDown";
    log += keyword + " " + numberOf(level);
    const auto before = levelPlaces();
    answers->execute(u"LevelCmds " + base::ToWideString(keyword) + u" " +
                     base::ToWideString(std::to_string(level.getHandle())));
    answers->clear();
    const auto after = levelPlaces();
    for (const auto& [id, place] : before) {
      if (after.contains(id) && after.at(id) != place) {
        broken += numberOf(id) + " was at" + place + " and is at" + after.at(id) + "\n";
      }
    }
    return Outcome::Command;
  }
};

TEST_P(RandomGripEditsTest, KeepsTheNetworksSound) { EXPECT_EQ(run(50), ""); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomGripEditsTest, testing::Range<std::uint32_t>(1, 41));

}  // namespace
}  // namespace support
