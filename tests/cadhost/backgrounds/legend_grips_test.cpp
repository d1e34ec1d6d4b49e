/*
 * Checks how legends are dragged by their grips. The fixture asks the level objects manager for a
 * label's grips, hands their app data back to it with an offset, and reads the new positions from
 * the label itself. The leader's new place goes through the scripted logic, which can flatten or
 * refuse it, while the text block needs no such consent. The table test takes the same path
 * without a leader.
 */
#include <cadhost/backgrounds/level_objects_manager.h>
#include <cadhost/views/grip_app_data.h>
#include <coreentities/legends/legend_entities.h>
#include <coreentities/levels/level_object.h>

#include "tests/cadhost/document/document_fixture.h"

namespace {

// The logic of the labelled ducts: it takes a leader point to the ground, or refuses it.
class LabelledLogic : public support::ScriptedModule {
 public:
  LabelledLogic() : ScriptedModule(0x91) {}
  bool accepts = true;

  OdResult kyGetValidatedLabelLegendLeaderPoint(const OdDbEntity*, const OdDbObjectId&, std::uint16_t,
                                                OdGePoint3d& point) const override {
    // The height is overwritten even when the point is then refused, so a caller has to go by the
    // result and not by the point.
    point.z = 0;
    return accepts ? OdResult::kOk : OdResult::kNotApplicable;
  }
};

class LegendGrips : public support::DocumentTest {
 protected:
  LegendGrips() {
    const OdDbObjectId host = document().objectIdOf(addDuct({0, 0, 0}, static_cast<KyZAMModuleType>(0x11)));
    label->setOwnedLevelId(document().objectIdOf(drawing.currentLevel()));
    label->setHostId(host);
    label->setLeaderPoint({1, 1, 0});
    // The height of 2 is there to be ignored by the grip, which shows at 0, and yet kept by a
    // move, which adds to it.
    label->setBlockPosition({5, 5, 2});
    manager.getGripPoints(label.get(), grips);
  }

  // The text block's grip comes first and the leader's second. The pointers are taken from the
  // fixture's grips, so those must still be there when the move runs.
  OdDbVoidPtrArray both() const { return {KyGripAppData::of(grips.at(0).get()), KyGripAppData::of(grips.at(1).get())}; }

  LabelledLogic logic;
  KyBaseLevelObjectsManager manager{nullptr};
  OdSmartPtr<KyBaseLabelLegendEntity> label = KyBaseLabelLegendEntity::createObject();
  OdDbGripDataPtrArray grips;
};

TEST_F(LegendGrips, TheTextBlockMovesFreelyAndTheLeaderAsTheElementsLogicAllows) {
  ASSERT_EQ(grips.size(), 2u);
  EXPECT_EQ(grips[0]->gripPoint, OdGePoint3d(5, 5, 0));
  EXPECT_EQ(grips[1]->gripPoint, OdGePoint3d(1, 1, 0));

  // The block takes the whole offset, (5, 5, 2) to (6, 5, 5). The leader would reach (2, 1, 3),
  // and the logic brings it down to (2, 1, 0).
  ASSERT_EQ(manager.moveGripPointsAt(label.get(), both(), {1, 0, 3}, 0), OdResult::kOk);
  EXPECT_EQ(label->getBlockPosition(), OdGePoint3d(6, 5, 5));
  EXPECT_EQ(label->leaderPoint(), OdGePoint3d(2, 1, 0));

  logic.accepts = false;
  // A refused leader is no failure of the drag: the result is still kOk and the block moves on to
  // x 7.
  ASSERT_EQ(manager.moveGripPointsAt(label.get(), both(), {1, 0, 0}, 0), OdResult::kOk);
  EXPECT_EQ(label->getBlockPosition(), OdGePoint3d(7, 5, 5));
  EXPECT_EQ(label->leaderPoint(), OdGePoint3d(2, 1, 0));

  // Without its element the leader stays.
  label->setHostId({});
  logic.accepts = true;
  ASSERT_EQ(manager.moveGripPointsAt(label.get(), both(), {1, 0, 0}, 0), OdResult::kOk);
  EXPECT_EQ(label->leaderPoint(), OdGePoint3d(2, 1, 0));
}

// A table stands on its level's floor in the plan, whatever the height of its own insertion point.
TEST_F(LegendGrips, ATableShowsItsGripOnItsLevelAndMovesByTheWholeOffset) {
  drawing.addLevel(u"First", 3);
  // Two levels of 3 lie below this one, so its floor is at 6, and that is the height the grip must
  // show instead of the table's own 1.
  const OdDbObjectId second = document().objectIdOf(drawing.addLevel(u"Second", 3));
  const auto table = KyBaseTableLegendEntity::createObject();
  table->setOwnedLevelId(second);
  table->setPosition({2, 3, 1});
  OdDbGripDataPtrArray tableGrips;
  ASSERT_EQ(manager.getGripPoints(table.get(), tableGrips), OdResult::kOk);
  ASSERT_EQ(tableGrips.size(), 1u);
  EXPECT_EQ(tableGrips[0]->gripPoint, OdGePoint3d(2, 3, 6));
  EXPECT_EQ(KyGripAppData::of(tableGrips[0].get())->index(), 0);
  EXPECT_EQ(KyGripAppData::of(tableGrips[0].get())->secondId(), second);

  // Only the grip of index 0 moves a table. One of index 1 and a null pointer are passed over
  // without an error, so (2, 3, 1) shifts by (1, 0, 2) once and ends at (3, 3, 3).
  const OdDbGripDataPtr other = KyGripAppData::createMovableGripPoint(table->objectId(), {}, second, 1);
  const OdDbVoidPtrArray data{KyGripAppData::of(tableGrips[0].get()), KyGripAppData::of(other.get()), nullptr};
  ASSERT_EQ(manager.moveGripPointsAt(table.get(), data, {1, 0, 2}, 0), OdResult::kOk);
  EXPECT_EQ(table->position(), OdGePoint3d(3, 3, 3));
}

}  // namespace
