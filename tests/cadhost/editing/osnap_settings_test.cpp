/*
 * Checks that the editor's snap manager answers from the settings stored in the drawing, so a
 * change to them shows at the next query without a call to refresh it.
 */
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/osnap_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/database/settings_object.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/entities/lines.h>

#include "tests/support/drawing_test.h"

namespace {

class SnapSettings : public support::DrawingTest {
 protected:
  KyOsnapManager& manager() const { return document().CommandController().editorObject().snapManager(); }
  // The settings are edited in a copy and written back whole, so values that the edit leaves alone
  // keep their stored state.
  void change(const std::function<void(KySettings&)>& edit) const {
    const auto settings = database().objectsSettings(OdDb::kForWrite);
    KySettings values = settings->values();
    edit(values);
    settings->setValues(values);
  }
};

TEST_F(SnapSettings, ModesAndApertureComeFromTheDrawing) {
  // 1286 is 2 + 4 + 256 + 1024, one bit at 1 << mode for each of the four modes.
  EXPECT_EQ(manager().snapModes(), 1286) << "end point, midpoint, perpendicular and nearest";
  EXPECT_EQ(manager().getAperture(), 10);
  change([](KySettings& values) {
    values.osnapMode = 1 << OdDb::kOsModeCen;
    values.snapApertureRadius = 4;
  });
  EXPECT_EQ(manager().snapModes(), 1 << OdDb::kOsModeCen);
  EXPECT_EQ(manager().getAperture(), 4);
}

TEST_F(SnapSettings, ThePlainEntitiesOfTheKitAreAskedAboutAsBaseObjects) {
  const auto line = OdDbLine::createObject();
  EXPECT_TRUE(manager().checkEntity(line.get()));
  // Clearing bit 1 alone is enough to have the line refused, as the mask's other bits stay as they
  // were.
  change([](KySettings& values) { values.baseEntityOSnapTypesBitMask &= ~(std::uint64_t{1} << 1); });
  EXPECT_FALSE(manager().checkEntity(line.get()));
  EXPECT_FALSE(manager().checkEntity(nullptr));
}

}  // namespace
