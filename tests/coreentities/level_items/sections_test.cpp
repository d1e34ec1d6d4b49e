/*
 * Tests a section entity, given by a line in plan, a side to look to and a clip depth. The fixture
 * fills the section from a record, and the tests then transform it, hand it further records or
 * send it through a file. Most checks read the clip depth location, the middle of the line moved
 * by the depth towards the viewed side, because it shows line, side and level at once.
 */
#include <coreentities/common/thresholds.h>
#include <coreentities/records/level_entity_records.h>
#include <coreentities/sections/section_entity.h>
#include <drawkit/graphics/recording.h>
#include <gmock/gmock.h>

#include "tests/coreentities/support/drawing.h"
#include "tests/drawkit/support/errors.h"
#include "tests/support/geometry.h"
#include "tests/support/temp_dir.h"

namespace {

class Sections : public testing::Test, public TestDrawing {
 protected:
  // Relies on the order of the fields below: the levels exist before the record names one of them.
  // The section gets its database before it reads the record, since a level handle has a meaning
  // only within a database.
  Sections() {
    record->block<KyBaseEntityData>().levelHandle = levels[1].getHandle();
    record->data.enableClipping = true;
    record->data.clipDepth = 2;
    section->setDatabaseDefaults(db);
    section->kySetItemData(record.get());
    section->setSectionLineLocation({OdGePoint3d(0, 0, 3), OdGePoint3d(10, 0, 3)});
  }

  OdDbObjectIdArray levels = addLevels({3, 3});
  KyRecordPtr<KyBaseSectionEntityDataList> record = makeRecord<KyBaseSectionEntityDataList>();
  KyBaseSectionEntityPtr section = KyBaseSectionEntity::createObject();
};

TEST_F(Sections, LookToTheLeftOfTheirLineAndMirrorWithIt) {
  // Looking along the line from x = 0 to x = 10, left is +y: the middle (5, 0) moved by the depth
  // 2 gives (5, 2).
  EXPECT_TRUE(isNear(section->sectionClipDepthLocation(), {5, 2, 3}));
  section->transformBy(OdGeMatrix3d::scaling({-1, 1, 1}));
  EXPECT_TRUE(isNear(section->sectionClipDepthLocation(), {-5, 2, 3}));
  // The mirrored line runs towards -x, so its left is now -y. The direction must be inverted for
  // the section to keep looking at the mirrored side, +y.
  EXPECT_TRUE(section->invertViewDirection());

  OdGeExtents3d extents;
  section->getGeomExtents(extents);
  EXPECT_EQ(extents, OdGeExtents3d({-10, 0, 3}, {0, 2, 3}));
  EXPECT_EQ(odgiRecord(*section).bounds, extents);

  EXPECT_FALSE(section->isDegenerate(KyThresholds::zero_CmTol));
  // The length counts in plan only: the ends are 2 apart in height, but just 0.002 across.
  section->setSectionLineLocation({OdGePoint3d(0, 0, 3), OdGePoint3d(0.002, 0, 5)});
  EXPECT_TRUE(section->isDegenerate(KyThresholds::zero_CmTol));
}

TEST_F(Sections, ARecordLeavesTheLineAndTheSideAlone) {
  section->setInvertViewDirection(true);
  record->data.clipDepth = 4;
  section->kySetItemData(record.get());
  // The new depth is applied on the side chosen before, and the line is still where it was.
  EXPECT_TRUE(isNear(section->sectionClipDepthLocation(), {5, -4, 3}));

  record->data.clipDepth = std::nan("");
  // This value would be valid by itself. It must not be taken over either, because the depth in
  // the same record is refused.
  record->data.enableClipping = false;
  EXPECT_EQ(errorOf([&] { section->kySetItemData(record.get()); }), OdResult::kInvalidInput);
  const KyRecordPtr<> filled(section->kyGetItemData());
  const auto* own = KyBaseSectionEntityDataList::cast(filled.get());
  EXPECT_EQ(own->data.clipDepth, 4);
  EXPECT_TRUE(own->data.enableClipping);
  EXPECT_EQ(own->block<KyBaseEntityData>().levelHandle, levels[1].getHandle());
}

TEST_F(Sections, FollowTheirLevelAndSurviveAFile) {
  section->setInvertViewDirection(true);
  section->setViewportId(db->activeViewportId());
  const OdDbHandle handle = append(section).getHandle();
  writable<KyBaseLevelObject>(levels[1])->setElevation(4);

  const support::TempDir folder;
  const KyDbDatabasePtr read = savedAndRead(folder.wide("section.dwg"));
  const KyBaseSectionEntityPtr reloaded = read->getOdDbObjectId(handle).safeOpenObject();
  EXPECT_TRUE(isNear(reloaded->sectionClipDepthLocation(), {5, -2, 4}));
  // The viewport is stored as a reference that is translated on reading, so it points to the
  // viewport of the new database.
  EXPECT_EQ(reloaded->viewportId(), read->activeViewportId());
}

}  // namespace
