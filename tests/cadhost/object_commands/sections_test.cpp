// Placing sections by the base module's object command: typed and clicked points, cancels, the view of a section,
// its turning grip and its erasure.

#include <cadhost/api/commands.h>
#include <cadhost/api/documents.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/object_commands/section_entity_tracker.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/grip_app_data.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/records/level_entity_records.h>
#include <coreentities/sections/section_entity.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/database/viewport_table.h>

#include "tests/cadhost/object_commands/object_command_fixture.h"
#include "tests/support/geometry.h"
#include "tests/support/paths.h"

namespace support {
namespace {

constexpr std::uint16_t kSection = KyBaseCommandType::InsertSection;

class PlaceSection : public ObjectCommandTest {
 protected:
  KyBaseSectionEntityPtr onlySection() const {
    const std::vector<OdDbObjectId> sections = entities<KyBaseSectionEntity>();
    EXPECT_EQ(sections.size(), 1u);
    return sections.empty() ? nullptr : KyBaseSectionEntityPtr(sections.front().openAs<KyBaseSectionEntity>());
  }
  std::size_t viewportCount() const { return drawing.viewports().size(); }
  void expectLine(const KyBaseSectionEntity& section, const OdGePoint3d& start, const OdGePoint3d& end) const {
    EXPECT_TRUE(isNear(section.sectionLineLocation().startPoint(), start, 1e-9));
    EXPECT_TRUE(isNear(section.sectionLineLocation().endPoint(), end, 1e-9));
  }
  std::size_t timesAsked(const char16_t* key) const {
    return static_cast<std::size_t>(std::ranges::count(answers->texts(), app.text(key)));
  }
};

TEST_F(PlaceSection, TypedPointsMakeASectionWithItsOwnViewInOneUndoStep) {
  const std::size_t viewportsBefore = viewportCount();
  answers->type(u"0,0").type(u"8,0").type(u"4,-2");
  run(kSection);
  EXPECT_TRUE(messages().empty());
  const KyBaseSectionEntityPtr section = onlySection();
  ASSERT_TRUE(section);
  expectLine(*section, onLevel(0, 0), onLevel(8, 0));
  EXPECT_TRUE(section->invertViewDirection()) << "the side below a line drawn to the right";
  EXPECT_EQ(section->ownedLevelId(), document().objectIdOf(drawing.currentLevel()));

  // Its viewport shows it, and its view is made active, looking the way the section looks.
  const OdDbObjectId viewportId = section->viewportId();
  ASSERT_FALSE(viewportId.isNull());
  EXPECT_EQ(viewportCount(), viewportsBefore + 1);
  const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(viewportId.openAs<OdDbViewportTableRecord>());
  ASSERT_TRUE(extension);
  EXPECT_EQ(extension->viewType(), ViewType::Section);
  EXPECT_EQ(extension->sectionId(), section->objectId());
  KyView* view = windows->view(viewportId.getHandle());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(document().viewsManager().ActiveKyView(), view);
  EXPECT_TRUE(view->ViewDirection().isEqualTo(-section->sectionViewDirection(), OdGeTol(1e-9)));

  // The next section starts from this one's record.
  const auto* defaults = KyBaseSectionEntityDataList::cast(
      document().kyGetLogicDocumentById(KyZAMModuleType::BaseLogic)->GetDefaultEntityCmdParams(kSection));
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->objectHandle, section->objectId().getHandle());

  const OdDbObjectId sectionId = section->objectId();
  KyUndo(drawing);
  windows->pumpMessages();
  EXPECT_TRUE(entities<KyBaseSectionEntity>().empty());
  EXPECT_EQ(viewportCount(), viewportsBefore);
  EXPECT_EQ(windows->view(viewportId.getHandle()), nullptr);
  EXPECT_TRUE(sectionId.isErased());
}

TEST_F(PlaceSection, AnEndWithinACentimetreOfTheStartIsAskedAgain) {
  answers->type(u"1,1").type(u"1.005,1").type(u"1,1").type(u"1,4").type(u"3,2");
  run(kSection);
  EXPECT_EQ(timesAsked(u"strCmdCreateSection_GetEndPoint"), 3u);
  const KyBaseSectionEntityPtr section = onlySection();
  ASSERT_TRUE(section);
  expectLine(*section, onLevel(1, 1), onLevel(1, 4));
  EXPECT_TRUE(section->invertViewDirection()) << "a line drawn upwards looks left by default";
}

// A click back on the start, after the line has followed the cursor away, keeps the line the cursor drew: no section
// is ever made without length.
TEST_F(PlaceSection, ClickingBackOnTheStartKeepsTheLineThatTheCursorDrew) {
  clickAt(onLevel(0, 0));
  moveTo(onLevel(6, 0));
  clickAt(onLevel(0, 0));
  clickAt(onLevel(3, 2));
  run(kSection);
  const KyBaseSectionEntityPtr section = onlySection();
  ASSERT_TRUE(section);
  expectLine(*section, onLevel(0, 0), onLevel(6, 0));
  EXPECT_FALSE(section->invertViewDirection());
  EXPECT_EQ(answers->pending(), 0u);
}

TEST_F(PlaceSection, EndingAtAnyPromptLeavesNothingBehind) {
  const std::size_t viewportsBefore = viewportCount();
  const std::vector<std::vector<std::u16string>> cases = {
      {},  // Esc at the start
      {u"KYCANCEL"},
      {u"0,0", u"KYCONFIRM"},
      {u"0,0", u"4,0"},  // Esc at the side
      {u"0,0", u"4,0", u"KYCONFIRM"},
      {u"0,0", u"4,0", u"KYCANCEL"},
      {u"0,0", u"4,0", u"there"},  // a word that is no keyword
  };
  for (const auto& typed : cases) {
    for (const std::u16string& text : typed) answers->type(text);
    run(kSection);
    EXPECT_TRUE(entities<KyBaseSectionEntity>().empty()) << typed.size();
    EXPECT_EQ(viewportCount(), viewportsBefore);
    EXPECT_EQ(answers->pending(), 0u);
  }
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(drawing.canUndo());
}

// The host changes the depth while the end is asked; with the default depth the arrow grip would lie on the depth
// grip.
TEST_F(PlaceSection, TheArrowGripTurnsTheSectionAndItsView) {
  answers->onRecord = [](const char* callback, KyItemDataList* record) {
    if (std::string_view(callback) == "getCommandParameters")
      KyBaseSectionEntityDataList::cast(record)->data.clipDepth = 2;
  };
  answers->type(u"0,0").press(KyRequestReadCommandParameters).type(u"8,0").type(u"4,2");
  run(kSection);
  OdDbObjectId sectionId;
  OdGePoint3d arrowAt;
  KyView* sectionView = nullptr;
  {
    // Held open, the section would tell of its changes only when let go.
    const KyBaseSectionEntityPtr placed = onlySection();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->clipDepth(), 2.0);
    sectionId = placed->objectId();
    sectionView = windows->view(placed->viewportId().getHandle());
    OdDbGripDataPtrArray grips;
    const int gripSize = database().appServices()->getGRIPSIZE();
    ASSERT_EQ(KyViewsManager::getGripPoints(placed, grips, 0.01, gripSize, OdGeVector3d::kZAxis, 0), OdResult::kOk);
    const auto arrow = std::ranges::find_if(
        grips, [](const OdDbGripDataPtr& grip) { return KyGripAppData::of(grip.get())->index() == 5; });
    ASSERT_NE(arrow, grips.end());
    arrowAt = (*arrow)->gripPoint;
  }
  ASSERT_NE(sectionView, nullptr);
  const OdGeVector3d looking = sectionView->ViewDirection();

  document().viewsManager().SetActiveView(levelView());
  document().SelectEntities({sectionId});
  click(arrowAt);
  windows->pumpMessages();
  {
    // Let go before the undo, whose event an open section would hold back.
    const auto turned = sectionId.openAs<KyBaseSectionEntity>();
    EXPECT_TRUE(turned->invertViewDirection());
    expectLine(*turned, onLevel(0, 0), onLevel(8, 0));
  }
  EXPECT_TRUE(sectionView->ViewDirection().isEqualTo(-looking, OdGeTol(1e-9)));

  // The turn is a step of its own: undo takes back the turn, not the section.
  KyUndo(drawing);
  windows->pumpMessages();
  ASSERT_FALSE(sectionId.isErased());
  EXPECT_FALSE(sectionId.openAs<KyBaseSectionEntity>()->invertViewDirection());
  EXPECT_TRUE(sectionView->ViewDirection().isEqualTo(looking, OdGeTol(1e-9))) << "the view follows its section back";
  KyRedo(drawing);
  windows->pumpMessages();
  EXPECT_TRUE(sectionView->ViewDirection().isEqualTo(-looking, OdGeTol(1e-9)));
}

TEST_F(PlaceSection, ErasingTheSectionTakesItsViewAlong) {
  answers->type(u"0,0").type(u"8,0").type(u"4,2");
  run(kSection);
  const std::vector<OdDbObjectId> sections = entities<KyBaseSectionEntity>();
  ASSERT_EQ(sections.size(), 1u);
  const OdDbObjectId viewportId = sections.front().openAs<KyBaseSectionEntity>()->viewportId();
  ASSERT_NE(windows->view(viewportId.getHandle()), nullptr);
  const std::size_t viewportsBefore = viewportCount();
  EXPECT_TRUE(drawing.erase({sections.front().getHandle()}));
  windows->pumpMessages();
  EXPECT_TRUE(sections.front().isErased());
  EXPECT_EQ(viewportCount(), viewportsBefore - 1);
  EXPECT_EQ(windows->view(viewportId.getHandle()), nullptr);
}

// A room of four walls and a duct under the ceiling, cut by a section across it. The pictures show the preview while
// the side is asked (the line, and the yellow arrow at the cursor) and then the section's own view.
TEST_F(PlaceSection, PicturesOfThePreviewAndOfTheSectionView) {
  const double corners[][2] = {{0, 0}, {10, 0}, {10, 6}, {0, 6}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    for (const double height : {0.0, 3.0}) {
      addLine(onLevel(corners[i][0], corners[i][1]) + OdGeVector3d(0, 0, height),
              onLevel(corners[i + 1][0], corners[i + 1][1]) + OdGeVector3d(0, 0, height));
    }
    addLine(onLevel(corners[i][0], corners[i][1]), onLevel(corners[i][0], corners[i][1]) + OdGeVector3d(0, 0, 3));
  }
  addLine(onLevel(2, 1, 2.5), onLevel(8, 1, 2.5));
  addLine(onLevel(8, 1, 2.5), onLevel(8, 5, 2.5));

  clickAt(onLevel(-1, 3));
  clickAt(onLevel(11, 3));
  moveTo(onLevel(5, 1));
  answers->then([&] { windows->savePicture(levelView(), picturePath("section_placed_side_preview")); });
  clickAt(onLevel(5, 1));
  run(kSection);
  const KyBaseSectionEntityPtr section = onlySection();
  ASSERT_TRUE(section);
  EXPECT_TRUE(section->invertViewDirection());
  KyView* view = windows->view(section->viewportId().getHandle());
  ASSERT_NE(view, nullptr);
  windows->savePicture(view, picturePath("section_placed_view"));
}

}  // namespace
}  // namespace support
