// A level view keeps the drawing's pixels between paints. After whatever a designer does, its next paint must show
// what a new view of the same viewport shows at its first paint.

#include <cadhost/api/commands.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <cadhost/api/views.h>
#include <cadhost/views/view.h>
#include <drawkit/graphics/layout_helper.h>
#include <drawkit/graphics/selection.h>
#include <drawkit/graphics/view.h>
#include <ductnet/command_types.h>
#include <gtest/gtest.h>

#include <base/format.h>

#include <functional>
#include <vector>

#include "host/answers.h"
#include "host/windows.h"
#include "tests/support/paths.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tower.h"

namespace {

using support::Picture;
using support::pixelsApart;
using support::pixelsOf;
using support::Tower;

// Size of the window in pixels; the field below takes its shape from it.
constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// Opens a saved tower in a single level window and compares paints of it. The helpers ask for the
// view anew at each use, because a test replaces it while it runs.
class RepaintTest : public testing::Test {
 protected:
  RepaintTest() {
    {
      // Two storeys, saved, so that the level view can be the only window, as in the benchmarks.
      host::Drawing built(app);
      // This drawing lives in a block of its own, so it is gone before the same file is opened for
      // the test.
      built.open(dir / "tower.drawing");
      const Tower tower(built, 2 * Tower::kStoreyShare);
      built.save();
    }
    windows = std::make_unique<host::Windows>(drawing, kWidth, kHeight, ViewType::Level);
    drawing.open(dir / "tower.drawing");
    Tower::setProject(drawing);
    KySetDocumentCurrentLevelId(drawing, drawing.levels()[1].objectHandle);
    KySetDocumentActiveViewportId(drawing, viewport());
    // Four bays of the corridor, seen from above; the record keeps the camera for the views made anew.
    const OdGePoint3d center = Tower::onMain(Tower::kSupply, 1, Tower::mainEnd(Tower::kSupply) / 2);
    // The height is 800 / 1280 = 0.625 of the width, so the field fills the window without a strip
    // beside it.
    view()->gsView()->setView(center + OdGeVector3d::kZAxis, center, OdGeVector3d::kYAxis, 4 * Tower::kBayWidth,
                              4 * Tower::kBayWidth * kHeight / kWidth);
    view()->PropagateActiveViewChanges(true);
  }
  // The windows go first, while the drawing that they show is still there.
  ~RepaintTest() override { windows.reset(); }

  host::Handle viewport() const { return drawing.viewport(ViewType::Level); }
  KyView* view() const { return windows->view(viewport()); }

  Picture paint() const {
    // Messages still waiting are handled first, so that what they change is in the picture.
    windows->pumpMessages();
    KyViewOnPaint(view());
    return pixelsOf(*view()->device()->snapshot());
  }

  // The picture of a view made anew for the viewport, which from then on is the view under test.
  Picture freshPaint() {
    // A view pointer taken before this call must not be used after it. The new window's viewport
    // is made the active one again, as in the constructor.
    windows->destroy(viewport());
    windows->show(viewport());
    KySetDocumentActiveViewportId(drawing, viewport());
    return paint();
  }

  std::u16string typed(const OdGePoint3d& point) const {
    // Typed coordinates count from the origin of the view's plane, so a world point is made
    // relative to it. Its axes are not applied.
    const OdGeVector3d relative = point - view()->UcsPlane().origin();
    return base::format(u"%.6f,%.6f,%.6f", relative.x, relative.y, relative.z);
  }

  // Members are destroyed from the last to the first: the directory outlasts the application and
  // the drawing that use its files.
  support::TempDir dir;
  host::Application app;
  host::Drawing drawing{app};
  std::unique_ptr<host::Windows> windows;
};

TEST_F(RepaintTest, EachStepShowsAtTheNextPaintAsInANewView) {
  const OdGePoint3d center = view()->gsView()->target();
  // A point on the main, 1.5 units along from the middle of the view.
  const OdGePoint3d onMain = Tower::onMain(Tower::kSupply, 1, center.x + 1.5);
  const auto mainAt = [&] {
    // A box 0.1 units wide and 2 high around the point. Crossing takes whatever the box touches,
    // and the first hit is used.
    const OdGePoint3d box[] = {onMain - OdGeVector3d(0.05, 0.05, 1), onMain + OdGeVector3d(0.05, 0.05, 1)};
    const OdDbObjectIdArray ids = odgsPick(view()->viewportId(), box, OdDbSelectionMode::kCrossing);
    return ids.empty() ? OdDbObjectId() : ids.front();
  };
  // Carries the selected main from the third step to the last, so the steps cannot be reordered
  // freely.
  std::vector<OdDbObjectId> selected;
  struct Step {
    const char* what;
    std::function<void()> make;
  };
  const Step steps[] = {
      {"a branch is drawn from the supply main",
       [&] {
         host::Answers answers(drawing);
         // The start, then a point 0.6 units away in Y, then the word that ends the chain.
         answers.type(typed(onMain)).type(typed(onMain + OdGeVector3d(0, 0.6, 0))).type(u"KYENDCHAINPIPE");
         KyExecuteCommandObject(drawing, KyZAMModuleType::HVACRLogic, KyHVACRCommandType::AirDuctChain, 0);
       }},
      {"it is undone", [&] { KyUndo(drawing); }},
      {"the main is selected",
       [&] {
         const OdDbObjectId main = mainAt();
         // A failed assertion leaves this lambda but not the test. The list then stays empty, and
         // the last step stops on its size before it reads the front.
         ASSERT_FALSE(main.isNull());
         KySelectEntity(drawing, main.getHandle());
         selected.push_back(main);
       }},
      {"the wheel zooms out", [&] { windows->wheel(view(), kWidth / 3, kHeight / 3, -120); }},
      {"the storey below is made current",
       [&] { KySetDocumentCurrentLevelId(drawing, drawing.levels()[0].objectHandle); }},
      {"the selected main is deleted out of sight, and its storey made current again",
       [&] {
         ASSERT_EQ(selected.size(), 1u);
         // The main stands on the storey with index 1 while index 0 is current, so the deletion
         // itself has nothing to show until the storey is switched back.
         ASSERT_TRUE(KyDeleteObject(drawing, selected.front().getHandle(), BulkControlOperators::Single));
         KySetDocumentCurrentLevelId(drawing, drawing.levels()[1].objectHandle);
       }},
  };
  Picture before = paint();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.make();
    const Picture after = paint();
    // A step that changed no pixel would make the next comparison prove nothing.
    EXPECT_GT(pixelsApart(after, before), 0u);
    // The fresh paint also replaces the view, so the next step starts from a new view that has
    // been painted once. As the two pictures must be equal, the one before the replacement can
    // serve as the next starting picture.
    EXPECT_EQ(pixelsApart(after, freshPaint()), 0u);
    before = after;
  }
  windows->savePicture(view(), support::picturePath("repainted_level_view"));
}

}  // namespace
