// How far a viewport shows each level away from its true height, as level items ask while they draw.

#include <coreentities/levels/level_item.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/graphics/recording.h>
#include <gtest/gtest.h>

#include "tests/coreentities/support/drawing.h"

namespace {

// Remembers the shift that it was given for a level when it was drawn.
class ShiftProbe : public OdGiDrawable {
 public:
  explicit ShiftProbe(const OdDbObjectId& levelId) : levelId_(levelId) {}

  mutable OdGeMatrix3d shift = OdGeMatrix3d::translation({99, 99, 99});

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override { shift = kyLevelDisplayShift(*draw, levelId_); }

 private:
  OdDbObjectId levelId_;
};

class LevelShift : public testing::Test, public TestDrawing {
 protected:
  OdGeMatrix3d shiftIn(OdDbStub* viewportId, const OdDbObjectId& levelId) const {
    OdStaticRxObject<ShiftProbe> probe(levelId);
    odgiRecord(probe, {.viewportId = viewportId});
    return probe.shift;
  }

  void spreadLevels(double offset) const {
    const auto viewport = db->activeViewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite);
    const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(viewport, OdDb::kForWrite, true);
    extension->setViewType(ViewType::View3D);
    extension->setLevelsOffset(true, offset);
  }

  OdDbObjectIdArray levels = addLevels({3, 3, 3});
};

TEST_F(LevelShift, RaisesEachLevelByTheOffsetOfTheLevelsBelowItInA3DViewThatSpreadsThem) {
  for (const int level : {0, 1, 2}) {
    EXPECT_EQ(shiftIn(db->activeViewportId().stub(), levels[level]), OdGeMatrix3d())
        << "a plain viewport, level " << level;
  }
  spreadLevels(10.0);
  for (const int level : {0, 1, 2}) {
    EXPECT_EQ(shiftIn(db->activeViewportId().stub(), levels[level]), OdGeMatrix3d::translation({0, 0, 10.0 * level}))
        << level;
  }
  // Drawn without a viewport, nothing moves.
  EXPECT_EQ(shiftIn(nullptr, levels[2]), OdGeMatrix3d());
}

}  // namespace
