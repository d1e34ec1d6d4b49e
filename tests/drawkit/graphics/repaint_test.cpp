// A view keeps the drawing's pixels between paints and paints again only where the drawing changed. Whatever the
// change, the next paint must show what a new view of the drawing shows at its first paint.

#include <drawkit/database/layer_table.h>
#include <drawkit/entities/lines.h>

#include <functional>
#include <vector>

#include "tests/drawkit/graphics/scene.h"
#include "tests/drawkit/support/sample_entities.h"

namespace {

using support::Picture;
using support::pixelsApart;
using support::pixelsOf;

// Sets the long-lived view of the fixture against a new one on the same database. The samples are
// appended before a test starts its undo record, so undoing the test's changes leaves them in
// place.
class Repaint : public Scene {
 protected:
  Repaint() {
    // Every kind of entity, on top of each other in a corner of the screen, so that a change there leaves most of
    // the picture as it was.
    ids = support::SampleEntities(*database).append();
    // This replaces the plan set by Scene. It shows x from -3 to 35 and y from about -17.9 to 5.9,
    // the limits on which the out of sight cases below depend.
    screen.showPlan({16, -6, 0}, 38.0);
  }

  // Paints as well as reads: a call brings the view up to date, so the next one has to deal just
  // with the changes made since.
  Picture picture() const { return pixelsOf(*screen.paint()); }

  // What a view that has never painted shows with the same camera and render mode, and the same drawables besides the
  // drawing.
  Picture freshPicture(const std::function<void(OdGsView&)>& addDrawables = {}) const {
    // Camera and render mode are copied by hand. Transient drawables belong to a view and not to
    // the database, so the caller has to add them again.
    support::Screen fresh(*database);
    fresh.view().setCamera(screen.view().camera());
    fresh.view().setRenderMode(screen.view().renderMode());
    if (addDrawables) addDrawables(fresh.view());
    return pixelsOf(*fresh.paint());
  }

  // Returns the first match in the order of appending, opened for writing. Steps that ask for the
  // same kind thus get the same entity, which lets a later step take a highlight away again.
  OdDbEntityPtr entityOfKind(const OdRxClass* kind) const {
    for (const OdDbObjectId id : ids) {
      if (OdDbEntityPtr entity = id.openAs<OdDbEntity>(OdDb::kForWrite); entity->isKindOf(kind)) return entity;
    }
    ADD_FAILURE() << "No sample entity of that kind";
    return nullptr;
  }

  OdDbObjectIdArray ids;
};

TEST_F(Repaint, EveryChangeShowsAsInANewView) {
  struct Case {
    const char* change;
    std::function<void()> make;
  };
  // The steps build on one another and can't be reordered freely: the highlight has to be there
  // before it is removed, and the redo has to follow the undo directly.
  const Case cases[] = {
      {"a line moves across the others",
       [&] {
         entityOfKind(OdDbLine::desc())->transformBy(OdGeMatrix3d::translation({0.4, -0.3, 0}));
       }},
      {"a circle gets a colour and a line weight",
       [&] {
         const OdDbEntityPtr circle = entityOfKind(OdDbCircle::desc());
         circle->setColor(OdCmColor::fromRgb(kRed));
         circle->setLineWeight(OdDb::kLineWeight050);
       }},
      {"a thick line is drawn through the texts and a hatch",
       [&] {
         const OdDbLinePtr line = support::makeLine({0, -10, 0}, {22, -8, 0});
         line->setLineWeight(OdDb::kLineWeight100);
         support::appendToModelSpace(*database, line);
       }},
      {"an entity is highlighted", [&] { entityOfKind(OdDbCircle::desc())->highlight(); }},
      {"so is a text", [&] { entityOfKind(OdDbMText::desc())->highlight(); }},
      {"it is no longer highlighted", [&] { entityOfKind(OdDbCircle::desc())->highlight(false); }},
      {"an entity is erased", [&] { entityOfKind(OdDbLine::desc())->erase(true); }},
      {"all is undone", [&] { database->undo(); }},
      {"all is redone", [&] { database->redo(); }},
      {"a layer changes colour",
       [&] {
         database->getLayerZeroId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(OdCmColor::fromRgb(kGreen));
       }},
      {"the view moves",
       [&] {
         view().dolly({0.5, 0.25, 0});
       }},
      {"a line out of sight comes into it",
       [&] {
         const OdDbObjectId line = support::appendToModelSpace(*database, support::makeLine({-60, -8, 0}, {-50, 1, 0}));
         // This paint lets the view deal with the line while it is out of sight, at x = -60 to
         // -50. The move by 55 then brings it to x = -5 to 5, across the left edge of the view.
         picture();
         edit(line)->transformBy(OdGeMatrix3d::translation({55, 0, 0}));
       }},
  };
  // Opens the record before the first step, so that one undo takes back the changes of the steps
  // so far.
  database->startUndoRecord();
  Picture before = picture();
  for (const Case& step : cases) {
    SCOPED_TRACE(step.change);
    step.make();
    const Picture after = picture();
    // A step that changed nothing on the screen would make the next comparison worthless, so it
    // fails here. The match with the new view has to be exact to the pixel.
    EXPECT_GT(pixelsApart(after, before), 0u);
    EXPECT_EQ(pixelsApart(after, freshPicture()), 0u);
    before = after;
  }
  screen.savePicture("repainted_view");
}

TEST_F(Repaint, WhatLiesUnderOrOverTheDrawingIsPaintedAsItIsNow) {
  OdGePoint3d end(20, -8, 0);
  OdCmEntityColor color = OdCmEntityColor::fromRgb(kBlue);
  // The script reads end and color through references each time it is drawn. The changes below
  // merely assign to them, without a call to the view, and the next paint must show the new values
  // all the same.
  ScriptedDrawable under([&](OdGiViewportDraw& draw) {
    draw.traits().setTrueColor(color);
    draw.traits().setLineWeight(OdDb::kLineWeight100);
    draw.geometry().line({0, -4, 0}, end);
  });
  ScriptedDrawable over(lineScript({2, -12, 0}, {14, 2, 0}));
  const auto addDrawables = [&](OdGsView& shown) {
    // The model comes from the device of the view it is added to, so the fixture's view and each
    // new view get their own.
    const OdGsModelPtr below = shown.device()->createModel();
    below->setRenderType(OdGsModel::kUnderDrawing);
    shown.add(&under, below);
    shown.add(&over, nullptr);
  };
  addDrawables(view());
  Picture before = picture();
  const std::function<void()> changes[] = {
      [&] {
        end = {26, -2, 0};
      },
      [&] { color = OdCmEntityColor::fromRgb(kRed); },
      [&] {
        entityOfKind(OdDbLine::desc())->transformBy(OdGeMatrix3d::translation({1, -1, 0}));
      },
      [&] { view().erase(&under); },
  };
  for (const auto& change : changes) {
    change();
    const Picture after = picture();
    EXPECT_GT(pixelsApart(after, before), 0u);
    EXPECT_EQ(pixelsApart(after, freshPicture([&](OdGsView& shown) {
                            // Once the last change has taken the lower line out of the fixture's
                            // view, the count is 1 and the new view must get the upper line alone.
                            if (view().numTransientDrawables() == 2) return addDrawables(shown);
                            shown.add(&over, nullptr);
                          })),
              0u);
    before = after;
  }
}

TEST_F(Repaint, AChangeOutOfSightLeavesThePictureAsItWas) {
  const Picture before = picture();
  // The view ends at x = 35, far short of this line, so neither adding nor erasing it may alter a
  // pixel.
  const OdDbObjectId faraway = add(lineScript({100, 0, 0}, {101, 0, 0}));
  EXPECT_EQ(pixelsApart(picture(), before), 0u);
  edit(faraway)->erase(true);
  EXPECT_EQ(pixelsApart(picture(), before), 0u);
}

}  // namespace
