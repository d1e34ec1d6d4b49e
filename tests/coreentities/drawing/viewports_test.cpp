/*
 * Tests viewports that the module makes from records, and the helpers that say where points and
 * levels appear in them. The fixture's create() hangs a view record under a viewport record and
 * hands both to the module, while setOffset() reads such a record back, changes it and sets it
 * again, so both directions are covered. The later tests ask KyViewportHelpers how a levels offset
 * moves a point and which points lie in the volume of a plan, a 3D view or a section.
 */
#include <coreentities/records/view_records.h>
#include <coreentities/sections/section_entity.h>
#include <coreentities/viewports/viewport_extension.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <drawkit/database/viewport_table.h>
#include <gmock/gmock.h>

#include "tests/coreentities/support/cube_entity.h"
#include "tests/coreentities/support/drawing.h"
#include "tests/drawkit/support/errors.h"

namespace {

using ViewportRecord = KyBaseViewportObjectDataList;
using ViewRecord = KyBaseViewportExtDicObjectDataList;

class Viewports : public testing::Test, protected TestDrawing {
 protected:
  OdDbObjectId create(ViewType type, OdDbObjectId sectionId = {}) {
    const auto record = makeRecord<ViewportRecord>();
    record->data.gridOn = true;
    record->data.gridIncrementX = 10.0;
    auto* view = ViewRecord::AllocStructure();
    record->childs = view;
    base::copyText(view->data.viewName, u"North");
    view->data.viewType = type;
    // Without a section this is the handle of a null id, which the module accepts for a 3D or plan
    // view but not for a section view.
    view->data.sectionHandle = sectionId.getHandle();
    return module.kyCreateObject(db, record.get())->objectId();
  }

  bool setOffset(OdDbObjectId viewportId, double offset) {
    // Starting from the viewport's own record keeps all its other values; only the two offset
    // fields change. A negative offset ends in an error rather than in false.
    const KyRecordPtr<> record(module.kyGetItemData(viewportId.openObject()));
    ViewRecord::cast(record->childs)->data.enableLevelsOffset = true;
    ViewRecord::cast(record->childs)->data.levelsOffset = offset;
    return module.kySetItemData(viewportId.openObject(OdDb::kForWrite), record.get());
  }

  coreentitiesModule& module = *coreentitiesModule::Instance();
  const OdDbObjectIdArray levels = addLevels({3.0, 3.0, 3.0});
};

TEST_F(Viewports, AreWholeByTheTimeOfTheirAppendEvent) {
  struct Listener : OdDbDatabaseReactor {
    // Reads the view type inside the event itself, so the test fails if the view data is attached
    // only after the viewport has been appended.
    void objectAppended(const OdDbDatabase*, const OdDbObject* object) override {
      if (OdDbViewportTableRecord::cast(object))
        seen.push_back(KyViewportHelpers::getViewportViewType(object->objectId()));
    }
    std::vector<ViewType> seen;
  };
  OdStaticRxObject<Listener> listener;
  db->addReactor(&listener);
  const OdDbObjectId id = create(ViewType::View3D);
  // The listener lives on the stack, so it has to leave the database before it goes out of scope.
  db->removeReactor(&listener);
  EXPECT_THAT(listener.seen, testing::ElementsAre(ViewType::View3D));

  const KyRecordPtr<> record(module.kyGetItemData(id.openObject()));
  const KyBaseViewportObjectData& data = ViewportRecord::cast(record.get())->data;
  EXPECT_TRUE(data.gridOn);
  EXPECT_EQ(data.gridIncrementX, 10.0);
  // The record set only the X increment, yet Y must come back greater than zero.
  EXPECT_GT(data.gridIncrementY, 0.0);
  EXPECT_EQ(OdString(base::textOf(ViewRecord::cast(record->childs)->data.viewName)), u"North");
  EXPECT_EQ(KyBaseViewportExtDicObject::kyGetExtDicObject(id.openAs<OdDbViewportTableRecord>())->viewportId(), id);
}

TEST_F(Viewports, ASenselessRecordMakesNone) {
  EXPECT_EQ(errorOf([&] { create(ViewType::Section); }), OdResult::kInvalidInput);
  EXPECT_EQ(errorOf([&] { create(static_cast<ViewType>(9)); }), OdResult::kInvalidInput);
  // The one viewport is the drawing's own; the refused records left nothing behind.
  EXPECT_EQ(db->getViewportTableId().openAs<OdDbViewportTable>()->ids().size(), 1u);
}

TEST_F(Viewports, TheLevelsOffsetRaisesPointsLevelsAndEntitiesAlike) {
  const OdDbObjectId id = create(ViewType::View3D);
  // The point is 0.5 above the base of the third level, which runs from 6 to 9.
  const OdGePoint3d point(1.0, 2.0, 6.5);
  const auto entity = append(CubeEntity::at(point)).openAs<KyBaseEntity>();
  EXPECT_EQ(KyViewportHelpers::computeViewportDependentLocation(id, point), point);

  EXPECT_TRUE(setOffset(id, 2.0));
  // Each level rises by the offset times its index, so a point on levels[2] goes from 6.5 to 6.5 +
  // 2 * 2 = 10.5. By the same rule levels[0] stays at 0 and levels[1] goes from 3 to 3 + 2 = 5.
  EXPECT_EQ(KyViewportHelpers::computeViewportDependentLocation(id, point), OdGePoint3d(1.0, 2.0, 10.5));
  EXPECT_EQ(entity->computeTransformMatrix(id) * OdGePoint3d(), OdGePoint3d(1.0, 2.0, 10.5));
  EXPECT_EQ(KyViewportHelpers::computeViewportDependentLevelElevation(id, levels[0]), 0.0);
  EXPECT_EQ(KyViewportHelpers::computeViewportDependentLevelElevation(id, levels[1]), 5.0);
  // With no viewport there is no offset, so the point comes back as it was.
  EXPECT_EQ(KyViewportHelpers::computeViewportDependentLocation({}, point), point);
  EXPECT_EQ(errorOf([&] { setOffset(id, -1.0); }), OdResult::kInvalidInput);
}

TEST_F(Viewports, APlanShowsTheCurrentLevel) {
  const OdDbObjectId plan = create(ViewType::Level);
  db->kySetCurrentLevelId(levels[1]);
  // The current level runs from 3 to 6 and owns its floor but not its ceiling: 3.0 is shown, while
  // 6.0 already belongs to the level above.
  for (const auto& [z, isShown] : {std::pair(2.5, false), {3.0, true}, {5.9, true}, {6.0, false}}) {
    EXPECT_EQ(KyViewportHelpers::isPointInViewportVolume(plan, {7.0, 7.0, z}), isShown) << z;
  }
  // A 3D view has no such limits: 60 is far above the top level, which ends at 9.
  EXPECT_TRUE(KyViewportHelpers::isPointInViewportVolume(create(ViewType::View3D), {7.0, 7.0, 60.0}));
}

TEST_F(Viewports, ASectionShowsWhatLiesBehindItsLine) {
  const auto section = KyBaseSectionEntity::createObject();
  section->setSectionLineLocation({OdGePoint3d(1, 1, 0), OdGePoint3d(5, 1, 0)});
  section->setClipDepth(2.0);
  const OdDbObjectId view = create(ViewType::Section, append(section));
  const auto shows = [&](double x, double y) { return KyViewportHelpers::isPointInViewportVolume(view, {x, y, 8.0}); };

  // The line from x = 1 to 5 at y = 1 and a depth of 2 span x from 1 to 5 and y from 1 to 3. The
  // corners (1, 1) and (5, 3) belong to the volume, and the points tried next lie 0.1 outside each
  // of its four sides.
  EXPECT_TRUE(shows(1.0, 1.0) && shows(5.0, 3.0));
  EXPECT_FALSE(shows(3.0, 0.9) || shows(3.0, 3.1) || shows(0.9, 2.0) || shows(5.1, 2.0));
  // Changing the section is enough, as the view follows it without being made anew. Now the depth
  // no longer limits what is seen.
  section->setEnableClipping(false);
  EXPECT_TRUE(shows(3.0, 100.0));
}

}  // namespace
