/*
 * Checks that a level, its background entity and the viewports' records of that background stay in
 * step. The tests change one side, by erasing, raising, renaming or reopening, and read the
 * others. Level and background name each other, and the helpers set both ends within one edit,
 * since the tests rely on finding either from the other. Undo has to restore the same state
 * without the reactions to a change running once more on top of it.
 */
#include <cadhost/document/document.h>
#include <coreentities/backgrounds/block_ref_entity.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/sections/section_entity.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/database/xref.h>

#include <optional>

#include "tests/cadhost/document/document_fixture.h"

namespace {

using host::Handle;
using Level = KyBaseLevelObjectDataList;

// Two levels of 3 m, the upper one with a picture for its background.
class LevelObjects : public support::DocumentTest {
 protected:
  // Runs after the members below are set, so the upper level exists by now, with its floor at 3.
  LevelObjects() { picture = addPicture(upper); }

  OdDbObjectId idOf(Handle handle) const { return document().objectIdOf(handle); }
  KyBaseLevelObjectPtr level(Handle handle) const { return idOf(handle).openObject(); }

  Handle addPicture(Handle onLevel) {
    Handle handle = 0;
    drawing.edit([&] {
      const OdDbDictionaryPtr images = database().getImageDictionaryId(true).safeOpenObject(OdDb::kForWrite);
      const auto definition = OdDbRasterImageDef::createObject();
      definition->setSize({200, 100});
      const OdDbObjectId definitionId = images->setAt(u"[picture]", definition);
      const auto image = KyBaseRasterImageEntity::createObject();
      image->setOwnedLevelId(idOf(onLevel));
      image->setImageDefId(definitionId);
      // Placed at the level's own height from the start, so that a later change of height can only
      // come from the behaviour under test.
      image->setOrientation({1, 2, level(onLevel)->ucsOriginZcoord()}, {20, 0, 0}, {0, 10, 0});
      image->setClipBoundaryToWholeImage();
      handle = append(image);
      // The level is tied to the picture last, because the picture has an id only once it is
      // appended.
      const KyBaseLevelObjectPtr owner = idOf(onLevel).openObject(OdDb::kForWrite);
      owner->setBackgroundId(idOf(handle));
    });
    return handle;
  }

  Handle addDrawing(Handle onLevel) {
    Handle handle = 0;
    drawing.edit([&] {
      // The block stands for an external drawing. The reference needs its id, so the definition is
      // made first.
      const OdDbBlockTableRecordPtr block =
          OdDbXRefManExt::addNewXRefDefBlock(&database(), u"KyBackgrounds\\plan.bkgr", u"[plan]");
      const auto reference = KyBaseBlockRefEntity::createObject();
      reference->setOwnedLevelId(idOf(onLevel));
      reference->setBlockTableRecord(block->objectId());
      reference->setPosition({5, 6, level(onLevel)->ucsOriginZcoord()});
      handle = append(reference);
      const KyBaseLevelObjectPtr owner = idOf(onLevel).openObject(OdDb::kForWrite);
      owner->setBackgroundId(idOf(handle));
    });
    return handle;
  }

  OdDbRasterImage::Orientation pictureOrientation() const {
    const OdSmartPtr<KyBaseRasterImageEntity> image = idOf(picture).openObject();
    return image->orientation();
  }

  // What each viewport with an extension says of the level's background.
  std::vector<std::optional<KyBackgroundsVisibility>> visibilities(Handle of) const {
    // One entry for each viewport that has the extension. An empty optional means that the
    // extension holds nothing on this level, which is not the same as Erased.
    std::vector<std::optional<KyBackgroundsVisibility>> result;
    const OdDbViewportTablePtr table = database().getViewportTableId().safeOpenObject();
    for (const OdDbObjectId& id : table->ids()) {
      const OdDbViewportTableRecordPtr viewport = id.safeOpenObject();
      if (const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(viewport)) {
        result.push_back(extension->levelBackgroundVisibility(idOf(of)));
      }
    }
    return result;
  }

  const Handle lower = drawing.currentLevel();
  const Handle upper = drawing.addLevel(u"Upper", 3);
  Handle picture = 0;
};

TEST_F(LevelObjects, ABackgroundIsKnownToEveryViewportUntilItIsErased) {
  const auto seen = visibilities(upper);
  // Each() also accepts an empty list, so without this line the next check could pass with no
  // viewport at all.
  ASSERT_FALSE(seen.empty());
  EXPECT_THAT(seen, testing::Each(std::optional(KyBackgroundsVisibility::Present)));

  // Read while the picture is still alive, as its id is the only way from here to the definition.
  const OdDbObjectId definition = OdSmartPtr<KyBaseRasterImageEntity>(idOf(picture).openObject())->imageDefId();
  drawing.edit([&] { idOf(picture).safeOpenObject(OdDb::kForWrite)->erase(); });
  // With the level still there, the entry stays and changes to Erased. The level's link is
  // cleared, and the definition goes with the picture that used it.
  EXPECT_THAT(visibilities(upper), testing::Each(std::optional(KyBackgroundsVisibility::Erased)));
  EXPECT_TRUE(level(upper)->backgroundId().isNull());
  EXPECT_TRUE(definition.isErased());

  // The undo brings back what was stored, and nothing here undoes it a second time.
  KyUndo(drawing);
  EXPECT_EQ(level(upper)->backgroundId(), idOf(picture));
  EXPECT_FALSE(definition.isErased());
}

TEST_F(LevelObjects, ABackgroundFollowsItsLevelsHeightAndNothingElse) {
  const Handle plan = addDrawing(lower);
  // Opens the entity at each call, so every check reads the present position.
  const auto planPosition = [&] { return OdSmartPtr<KyBaseBlockRefEntity>(idOf(plan).openObject())->position(); };

  // A higher lower level lifts the floor of the upper one from 3 to 4.5, and the picture with it.
  // The plan lies on the floor of the lower level, which stays at 0.
  drawing.modify<Level>(lower, [](Level& record) { record.data.height = 4.5; });
  EXPECT_EQ(pictureOrientation().origin, OdGePoint3d(1, 2, 4.5));
  EXPECT_EQ(pictureOrientation().u, OdGeVector3d(20, 0, 0));
  EXPECT_EQ(pictureOrientation().v, OdGeVector3d(0, 10, 0));
  EXPECT_EQ(planPosition(), OdGePoint3d(5, 6, 0));

  // The offset raises the plan of this level alone. The level above does not move, so its picture
  // stays at 4.5.
  drawing.modify<Level>(lower, [](Level& record) { record.data.ucsOriginZOffset = 0.25; });
  EXPECT_EQ(planPosition(), OdGePoint3d(5, 6, 0.25));
  EXPECT_EQ(pictureOrientation().origin, OdGePoint3d(1, 2, 4.5));

  drawing.modify<Level>(upper, [](Level& record) { base::copyText(record.data.name, u"Roof"); });
  EXPECT_EQ(pictureOrientation().origin, OdGePoint3d(1, 2, 4.5));

  // Three edits, three undo steps. The first two take back the name and the offset, which returns
  // the plan to 0, and the third takes back the height, which returns the picture to 3.
  KyUndo(drawing);
  KyUndo(drawing);
  EXPECT_EQ(planPosition(), OdGePoint3d(5, 6, 0));
  KyUndo(drawing);
  EXPECT_EQ(pictureOrientation().origin, OdGePoint3d(1, 2, 3));
}

// Counts the changes of pictures that reach the modules.
class PictureWatch : public support::ScriptedModule {
 public:
  int changes = 0;

  // Hears of every kind of object, so the cast picks out the pictures.
  void kyDbReactorObjectModified(KyDbDatabase*, const OdDbObject* object) override {
    if (KyBaseRasterImageEntity::cast(object)) ++changes;
  }
};

TEST_F(LevelObjects, ABackgroundAlreadyAtItsHeightIsLeftAlone) {
  // Made after the fixture has added its picture, so that edit is not counted.
  PictureWatch watch;
  drawing.modify<Level>(upper, [](Level& record) { record.data.ceilingWidth = 0.4; });
  // Such a small shift is within the tolerance: the picture is not rewritten, and the modules hear
  // of no change.
  drawing.modify<Level>(upper, [](Level& record) { record.data.ucsOriginZOffset = 5e-7; });
  EXPECT_EQ(watch.changes, 0);
  // Half a metre is a real change: the picture is written exactly once and goes from 3 to 3.5.
  drawing.modify<Level>(upper, [](Level& record) { record.data.ucsOriginZOffset = 0.5; });
  EXPECT_EQ(watch.changes, 1);
  EXPECT_EQ(pictureOrientation().origin, OdGePoint3d(1, 2, 3.5));
}

TEST_F(LevelObjects, AReorderedStackPutsEachBackgroundAtItsLevelsHeight) {
  // As a level move leaves them: the levels exchanged, the backgrounds not yet.
  const KyLevelElevations before = database().kyGetSortedLevelElevations(true);
  drawing.edit([&] {
    const OdSmartPtr<KyBaseRasterImageEntity> image = idOf(picture).openObject(OdDb::kForWrite);
    // Only the picture is put out of place, at 7, while its level remains at 3. The elevations in
    // before therefore equal the present ones, and the right height has to come from the level
    // itself, not from a difference between old and new.
    image->setOrientation({1, 2, 7}, {20, 0, 0}, {0, 10, 0});
  });
  ASSERT_TRUE(document().PostProcessingLevelsOrderChange(before));
  EXPECT_EQ(pictureOrientation().origin, OdGePoint3d(1, 2, 3));
}

TEST_F(LevelObjects, ALevelTakesItsBackgroundAndSectionsWithIt) {
  // Adds a section and then gives it to a level, in an edit of its own.
  const auto sectionOn = [&](Handle on) {
    const Handle section = addSection({0, 0, 1});
    drawing.edit([&] {
      const OdSmartPtr<KyBaseSectionEntity> entity = idOf(section).openObject(OdDb::kForWrite);
      entity->setOwnedLevelId(idOf(on));
    });
    return section;
  };
  const Handle own = sectionOn(upper);
  // The control: a section on the level that stays must survive.
  const Handle other = sectionOn(lower);

  ASSERT_TRUE(drawing.erase({upper}));
  EXPECT_FALSE(isAlive(picture));
  EXPECT_FALSE(isAlive(own));
  EXPECT_TRUE(isAlive(other));
  // The level's entries went with it, and the erased background wrote none again.
  EXPECT_THAT(visibilities(upper), testing::Each(std::nullopt));

  // One undo brings back the level together with what was erased along with it, and the link to
  // the picture holds again.
  KyUndo(drawing);
  EXPECT_TRUE(isAlive(picture));
  EXPECT_TRUE(isAlive(own));
  EXPECT_EQ(level(upper)->backgroundId(), idOf(picture));
}

TEST_F(LevelObjects, ABackgroundIsStillThereAfterReopening) {
  const Handle plan = addDrawing(lower);
  const auto again = reopened();
  KyDocument& reopenedDocument = *static_cast<KyDocument*>(*again);
  // Handles are the same in the reopened drawing, but ids belong to one open database and so are
  // looked up again through the new document.
  for (const auto& [levelHandle, background] : {std::pair{upper, picture}, std::pair{lower, plan}}) {
    const KyBaseLevelObjectPtr level = reopenedDocument.objectIdOf(levelHandle).openObject();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->backgroundId(), reopenedDocument.objectIdOf(background));
    const OdDbObjectPtr entity = level->backgroundId().openObject();
    ASSERT_TRUE(entity);
    // The way back from the background to its level. The cast is to a reference, so an entity
    // without this interface would throw instead of giving a null pointer.
    EXPECT_EQ(dynamic_cast<const KyLevelEntityInterface&>(*entity).ownedLevelId(), level->objectId());
  }
}

}  // namespace
