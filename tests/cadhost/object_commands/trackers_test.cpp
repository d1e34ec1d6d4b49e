// The trackers of the base object command on their own.

#include <cadhost/object_commands/raster_image_entity_tracker.h>
#include <cadhost/object_commands/section_entity_tracker.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/sections/section_entity.h>
#include <drawkit/database/dictionary.h>

#include "tests/cadhost/object_commands/object_command_fixture.h"
#include "tests/support/geometry.h"

namespace support {
namespace {

using Trackers = ObjectCommandTest;

TEST_F(Trackers, TheSideOfTheCursorTurnsTheSection) {
  const KyBaseSectionEntityPtr section = KyBaseSectionEntity::createObject();
  section->setSectionLineLocation(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0)));
  const struct {
    OdGePoint3d cursor;
    bool inverted;
  } cases[] = {{{2, 1, 0}, false}, {{2, -1, 0}, true}, {{2, 0, 0}, false}, {{9, 0, 3}, false}, {{-5, -0.5, 2}, true}};
  for (const auto& each : cases) {
    EXPECT_EQ(KyBaseSectionEntityTracker::invertViewDirectionForPoint(section, each.cursor), each.inverted)
        << each.cursor.x << ", " << each.cursor.y;
  }
  section->setSectionLineLocation(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(0.005, 0, 0)));
  EXPECT_FALSE(KyBaseSectionEntityTracker::invertViewDirectionForPoint(section, {2, -1, 0})) << "degenerate";
}

TEST_F(Trackers, TheSectionLineKeepsItsLastUsefulEnd) {
  const KyBaseSectionEntityPtr section = KyBaseSectionEntity::createObject();
  section->setSectionLineLocation(OdGeLineSeg3d(OdGePoint3d(1, 1, 0), OdGePoint3d(1.002, 1, 0)));
  KyBaseSectionEntityTracker tracker(section.get(), nullptr);
  tracker.setValue({1.0005, 1, 0});
  EXPECT_TRUE(isNear(section->sectionLineLocation().endPoint(), {1.002, 1, 0}, 1e-12));
  tracker.setValue({5, 1, 0});
  tracker.setValue({1, 1.0009, 0});
  EXPECT_TRUE(isNear(section->sectionLineLocation().endPoint(), {5, 1, 0}, 1e-12));

  // Then the line stays, and only the side follows the cursor.
  tracker.setDirectionPhase(true);
  tracker.setValue({3, -2, 0});
  EXPECT_TRUE(section->invertViewDirection());
  EXPECT_TRUE(isNear(section->sectionLineLocation().endPoint(), {5, 1, 0}, 1e-12));
}

class RasterTracker : public ObjectCommandTest {
 protected:
  RasterTracker() {
    parameters->data.brightness = 150;
    parameters->data.contrast = 20;
    parameters->data.fade = 101;
    parameters->data.refLineLength = 0.0;
    const OdDbDictionaryPtr images = database().getImageDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
    definition->setImage(std::make_shared<OdGiRasterImage>(4, 2, std::vector<std::uint32_t>(8, 0xFFFFFFFF)));
    definitionId = images->setAt(u"[picture]", definition);
  }

  KyRecordPtr<KyBaseRasterImageEntityDataList> parameters = makeRecord<KyBaseRasterImageEntityDataList>();
  OdDbObjectId definitionId;
};

TEST_F(RasterTracker, FollowsTheCursorStepByStepInItsOwnViewOnly) {
  KyBaseRasterImageEntityTracker tracker(definitionId, onLevel(0, 0), {4, 0, 0}, {0, 2, 0}, parameters.get(),
                                         &document().viewsManager());
  EXPECT_EQ(tracker.image().brightness(), 100);
  EXPECT_EQ(tracker.image().contrast(), 20);
  EXPECT_EQ(tracker.image().fade(), 100);
  EXPECT_EQ(tracker.state(), kRasterImageLocation);

  tracker.setValue(onLevel(3, 2, 7));
  EXPECT_TRUE(isNear(tracker.locationPoint(), onLevel(3, 2), 1e-12)) << "on the working plane";
  tracker.setState(kRasterImageRefLineStart);
  tracker.setValue(onLevel(4, 4));
  EXPECT_EQ(tracker.p0(), tracker.p1());
  EXPECT_EQ(tracker.scaleFactor(), 1.0);
  EXPECT_FALSE(tracker.isRasterImageFullyDefined());
  tracker.setState(kRasterImageRefLineEnd);
  tracker.setValue(onLevel(6, 4));
  EXPECT_TRUE(isNear(tracker.p1(), onLevel(6, 4), 1e-12));
  EXPECT_FALSE(tracker.isRasterImageFullyDefined()) << "no real length yet";
  parameters->data.refLineLength = 5.0;
  EXPECT_TRUE(tracker.isRasterImageFullyDefined());
  EXPECT_DOUBLE_EQ(tracker.scaleFactor(), 2.5);

  document().viewsManager().SetActiveView(windows->view(ViewType::View3D));
  tracker.setValue(onLevel(9, 9));
  EXPECT_TRUE(isNear(tracker.p1(), onLevel(6, 4), 1e-12)) << "another view moves nothing";
}

}  // namespace
}  // namespace support
