/*
 * Checks the guide that a drawing's ortho manager draws into a plan view of the same database:
 * black while hidden, green once shown, running between the two points of the last
 * computeOrthoPoint call.
 */
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/ortho_manager.h>

#include "tests/support/drawing_test.h"
#include "tests/support/geometry.h"
#include "tests/support/screen.h"

namespace {

class OrthoGuide : public support::DrawingTest {
 protected:
  OrthoGuide() { screen.showPlan({}, 16.0); }

  KyEditorObject& editor() const { return static_cast<KyDocument*>(drawing)->CommandController().editorObject(); }

  support::Screen screen{*static_cast<KyDocument*>(drawing)->Database()};
};

TEST_F(OrthoGuide, IsAGreenLineFromTheBasePointWhileShown) {
  KyOrthoManager& ortho = editor().orthoManager();
  OdGePoint3d point(3, 2, 0);
  EXPECT_TRUE(ortho.computeOrthoPoint(point, {-2, -1, 0}));
  EXPECT_TRUE(isNear(point, OdGePoint3d(3, 2, 0))) << "no active view, no working plane: the point stays free";
  ASSERT_EQ(ortho.addDrawables(&screen.view()), 1);
  // The sampled place is halfway along the guide: between (-2, -1) and (3, 2) the middle is (0.5,
  // 0.5).
  EXPECT_EQ(screen.colorAt({0.5, 0.5, 0}), odRgb(0, 0, 0)) << "hidden";

  ortho.setShown(true);
  const OdRgb onLine = screen.colorAt({0.5, 0.5, 0});
  EXPECT_GT(odGreen(onLine), 0);
  EXPECT_EQ(odRed(onLine), 0);
  EXPECT_EQ(odBlue(onLine), 0);
  screen.savePicture("ortho_guide");
  ortho.setShown(false);
  // Pairs with addDrawables on the same view, so the manager does not stay in it after the test.
  ortho.removeDrawables(&screen.view());
}

}  // namespace
