/*
 * Checks how a picture or a foreign drawing becomes a background file of a drawing, and how such
 * files and their definitions are removed again. An import takes a source file, a folder and the
 * ids of a level and a background; the two handles make the file name in the KyBackgrounds folder,
 * and the cleaning later reads that name to tell whether its objects still exist. A picture is
 * copied byte for byte, whereas a drawing is read, flattened, purged and written anew. The
 * fixtures share one temporary folder per test with the open drawing.
 */
#include <base/files.h>
#include <cadhost/api/documents.h>
#include <cadhost/backgrounds/background_utilities.h>
#include <cadhost/document/drawing_files.h>
#include <cadhost/service/service.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/xref.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/mtext.h>
#include <drawkit/entities/polylines.h>
#include <drawkit/entities/raster_image.h>
#include <drawkit/files/file_kind.h>

#include <fstream>

#include "tests/cadhost/document/document_fixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, and the temporary stream closes at the end of the
// statement, so the file is complete before the next step reads it.
void writeBytes(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A section entity serves as the background, since the import needs an object with a handle.
// sectionId adds a new section on every call, so a test that needs the same background twice has
// to keep the id.
class BackgroundFiles : public support::DocumentTest {
 protected:
  OdDbObjectId levelId() const { return document().objectIdOf(drawing.currentLevel()); }
  OdDbObjectId sectionId() { return document().objectIdOf(addSection({0, 0, 0})); }
  OdString folder() const { return OdString(dir.wide()); }
  fs::path copies() const { return dir / "KyBackgrounds"; }
};

TEST_F(BackgroundFiles, APictureIsCopiedUnderTheNameOfItsLevelAndBackground) {
  const OdDbObjectId level = levelId();
  const OdDbObjectId background = sectionId();
  // The reported name has brackets and the file name has none: with level handle 18 and background
  // handle 52 they are "[KYLevel18_KYBkGrnd52]" and "KYLevel18_KYBkGrnd52.bkgr".
  const OdString expectedName = OdString::format(u"[KYLevel%u_KYBkGrnd%u]", std::uint64_t{level.getHandle()},
                                                 std::uint64_t{background.getHandle()});
  const std::string file =
      "KYLevel" + std::to_string(level.getHandle()) + "_KYBkGrnd" + std::to_string(background.getHandle()) + ".bkgr";

  // Without a drawing's extension the file is a picture, and is only copied: a second import overwrites the first.
  for (const char* source : {"plan.png", "noextension", ".hidden", "trailing."}) {
    // Each source holds its own name as content, so the read below tells which import wrote the
    // file last.
    writeBytes(dir / source, source);
    OdString name = u"stale";
    const OdString path = KyBkGroundUtilites::Import(OdString(dir.wide(source)), folder(), level, background, name);
    // The path is relative to the given folder and joined with a backslash, whatever separator the
    // platform uses.
    EXPECT_EQ(path, u"KyBackgrounds\\" + OdString::fromUtf8(file)) << source;
    EXPECT_EQ(name, expectedName);
    EXPECT_EQ(base::readFile(copies() / file), source);
  }
}

TEST_F(BackgroundFiles, MissingInputOrAFailedCopyGivesNoPath) {
  writeBytes(dir / "plan.png", "picture");
  const OdString source(dir.wide("plan.png"));
  OdString name = u"stale";
  EXPECT_TRUE(KyBkGroundUtilites::Import(u"", folder(), levelId(), sectionId(), name).isEmpty());
  // The stale name must be cleared even though the import stops at the missing source, or a caller
  // could take it for the new background's name.
  EXPECT_TRUE(name.isEmpty());
  EXPECT_TRUE(KyBkGroundUtilites::Import(source, u"", levelId(), sectionId(), name).isEmpty());
  EXPECT_TRUE(KyBkGroundUtilites::Import(source, folder(), {}, sectionId(), name).isEmpty());
  EXPECT_TRUE(KyBkGroundUtilites::Import(source, folder(), levelId(), {}, name).isEmpty());
  // None of the four refused calls may leave a folder behind, so the inputs have to be checked
  // before it is made.
  EXPECT_FALSE(fs::exists(copies()));

  // The name is known once the folder is there, also when the copy then fails.
  EXPECT_TRUE(
      KyBkGroundUtilites::Import(OdString(dir.wide("gone.png")), folder(), levelId(), sectionId(), name).isEmpty());
  EXPECT_FALSE(name.isEmpty());
}

TEST_F(BackgroundFiles, AnUnreadableDrawingGivesNoPath) {
  // The extension counts in capitals too. Taken for a picture, this file would simply be copied
  // and would give a path, so the empty path shows that it was read as a drawing.
  writeBytes(dir / "broken.DXF", "this is no drawing at all");
  OdString name;
  EXPECT_TRUE(
      KyBkGroundUtilites::Import(OdString(dir.wide("broken.DXF")), folder(), levelId(), sectionId(), name).isEmpty());
}

// A foreign plan, written as DXF, with things above the floor and things nothing uses.
class ForeignPlan : public BackgroundFiles {
 protected:
  // Runs before each test of this fixture and writes the same plan in both drawing formats. The
  // database itself goes away at the end, so the tests work from the files alone.
  ForeignPlan() {
    const OdDbDatabasePtr plan = g_KyZAMBaseService.createDatabase();
    const OdDbBlockTableRecordPtr model = plan->getModelSpaceId().safeOpenObject(OdDb::kForWrite);

    const auto text = OdDbMText::createObject();
    text->setLocation({1, 2, 5});
    text->setContents(u"Plant room");
    model->appendOdDbEntity(text);
    const auto outline = OdDbPolyline::createObject();
    // Makes room for two vertices, of which just the second is given a point; the height is a
    // single elevation for the whole outline, not a z per vertex.
    outline->reset(true, 2);
    outline->setPointAt(1, {10, 0});
    outline->setElevation(2);
    model->appendOdDbEntity(outline);
    const auto slanted = OdDbLine::createObject();
    slanted->setStartPoint({0, 0, 0});
    slanted->setEndPoint({4, 3, 7});
    model->appendOdDbEntity(slanted);
    const auto upright = OdDbLine::createObject();  // Flattened to a point, which still lies on the plane.
    upright->setStartPoint({5, 5, 0});
    upright->setEndPoint({5, 5, 3});
    model->appendOdDbEntity(upright);

    const OdDbLayerTablePtr layers = plan->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    const auto unused = OdDbLayerTableRecord::createObject();
    unused->setName(u"Unused");
    layers->add(unused);

    // The dictionary is created on demand, and the entry put into it is referred to by nothing,
    // which makes it a candidate for purging.
    const OdDbObjectId components = plan->getNamedDictionaryId(u"ACAD_DGNLINESTYLECOMP", true);
    const OdDbDictionaryPtr dictionary = components.safeOpenObject(OdDb::kForWrite);
    dictionary->setAt(u"Dashes", OdDbDictionary::createObject());

    // The mixed case of the two extensions makes the import recognise them regardless of case.
    saveDatabaseToFile(plan, OdString(dir.wide("plan.Dxf")), OdDb::kDxf, OdDb::kDxfVersion);
    saveDatabaseToFile(plan, OdString(dir.wide("plan.DWG")), OdDb::kDwg, OdDb::kDrawingVersion);
  }

  OdDbDatabasePtr imported(std::string_view source) {
    OdString name;
    const OdString path =
        KyBkGroundUtilites::Import(OdString(dir.wide(source)), folder(), levelId(), sectionId(), name);
    EXPECT_FALSE(path.isEmpty());
    // Whatever the source was, the stored file must not be DXF. It is then read back through the
    // service, so the tests see what was written and not a database still in memory.
    EXPECT_FALSE(drawkit::isDxfFile(folder() + u"\\" + path));
    return g_KyZAMBaseService.readFile(folder() + u"\\" + path);
  }
};

TEST_F(ForeignPlan, IsFlattenedAndBecomesADrawingFile) {
  const OdDbDatabasePtr copy = imported("plan.Dxf");
  ASSERT_TRUE(copy);

  std::vector<std::string> found;
  const OdDbBlockTableRecordPtr model = copy->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIterator it = model->newIterator(); !it.done(); it.step()) {
    const OdDbObjectPtr object = it.open();
    if (const auto text = OdDbMText::cast(object)) {
      EXPECT_EQ(text->location(), OdGePoint3d(1, 2, 0));
      EXPECT_EQ(text->contents(), u"Plant room");
      found.push_back("text");
    } else if (const auto outline = OdDbPolyline::cast(object)) {
      EXPECT_EQ(outline->elevation(), 0);
      EXPECT_EQ(outline->numVerts(), 2u);
      found.push_back("outline");
    } else if (const auto line = OdDbLine::cast(object)) {
      EXPECT_EQ(line->startPoint().z, 0);
      EXPECT_EQ(line->endPoint().z, 0);
      // The slanted line's end goes from (4, 3, 7) to (4, 3, 0), which tells it from the upright
      // one, whose two ends now both lie at (5, 5, 0).
      found.push_back(line->endPoint() == OdGePoint3d(4, 3, 0) ? "slanted" : "upright");
    }
  }
  // The order is that in which the plan's entities were appended, so this fails if flattening
  // drops, doubles or reorders one, the line of no length included.
  EXPECT_THAT(found, testing::ElementsAre("text", "outline", "slanted", "upright"));
}

TEST_F(ForeignPlan, LosesWhatNothingUsesButKeepsTheLineStyleComponents) {
  const OdDbDatabasePtr copy = imported("plan.DWG");
  ASSERT_TRUE(copy);

  const OdDbLayerTablePtr layers = copy->getLayerTableId().safeOpenObject();
  EXPECT_FALSE(layers->has(u"Unused"));
  const OdDbDictionaryPtr named = copy->getNamedObjectsDictionaryId().safeOpenObject();
  const OdDbDictionaryPtr components = named->getAt(u"ACAD_DGNLINESTYLECOMP", OdDb::kForRead);
  // The dictionary itself has to survive the purge although its entry does not, so the two are
  // checked apart.
  ASSERT_TRUE(components);
  EXPECT_FALSE(components->has(u"Dashes"));
}

TEST_F(BackgroundFiles, StaleCopiesAreDeletedAndOthersLeftAlone) {
  const OdDbObjectId level = levelId();
  const OdDbObjectId live = sectionId();
  const OdDbObjectId erased = sectionId();
  // The id goes on giving its handle after the erase, so a file name can still be made for a
  // background that is gone.
  drawing.edit([&] { erased.safeOpenObject(OdDb::kForWrite)->erase(); });
  // Takes the level as a plain number, so that a name can also be made for a level that does not
  // exist.
  const auto fileOf = [&](const OdDbObjectId& background, std::uint64_t levelHandle) {
    return "KYLevel" + std::to_string(levelHandle) + "_KYBkGrnd" + std::to_string(background.getHandle()) + ".bkgr";
  };
  const std::string kept = fileOf(live, level.getHandle());
  // Each misses the pattern in another way: a name without the prefix, another extension, and no
  // digits where the handles belong.
  const std::string others[] = {"notes.bkgr", "KYLevel12_KYBkGrnd34.png", "KYLevel_KYBkGrnd.bkgr"};
  // Either half is enough to make a file stale: an erased background on a live level, a live
  // background on an unknown level, or a background handle that names nothing.
  const std::string stale[] = {fileOf(erased, level.getHandle()), fileOf(live, 999999),
                               "KYLevel12_KYBkGrnd999998.bkgr"};

  // Nothing to clean is no error.
  KyRemoveTempBkGrndFiles(drawing);
  // The folder does not exist yet, and the result is false because nothing was removed.
  EXPECT_FALSE(KyBkGroundUtilites::RemoveTempBkGrndFiles(&database()));

  fs::create_directory(copies());
  for (const std::string& name : {kept, others[0], others[1], others[2], stale[0], stale[1], stale[2]}) {
    writeBytes(copies() / name, name);
  }
  KyRemoveTempBkGrndFiles(drawing);
  for (const std::string& name : {kept, others[0], others[1], others[2]}) EXPECT_TRUE(fs::exists(copies() / name));
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(copies() / name)) << name;
  KyRemoveTempBkGrndFiles(nullptr);
}

TEST_F(BackgroundFiles, DefinitionsAreRemovedOnlyWhenTheyAreOfTheirKind) {
  OdDbObjectId block;
  OdDbObjectId definition;
  drawing.edit([&] {
    block = OdDbXRefManExt::addNewXRefDefBlock(&database(), u"KyBackgrounds\\none.bkgr", u"[xref]")->objectId();
    const OdDbDictionaryPtr images = database().getImageDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    definition = images->setAt(u"[image]", OdDbRasterImageDef::createObject());
  });
  EXPECT_FALSE(KyBkGroundUtilites::RemoveXrefBlkTblRecord({}));
  EXPECT_FALSE(KyBkGroundUtilites::RemoveImageDef({}));
  drawing.edit([&] {
    // The refusals come first, while both objects exist. That the matching calls then succeed
    // shows that the refused ones left their objects in place.
    EXPECT_FALSE(KyBkGroundUtilites::RemoveXrefBlkTblRecord(definition));
    EXPECT_FALSE(KyBkGroundUtilites::RemoveImageDef(block));
    EXPECT_TRUE(KyBkGroundUtilites::RemoveXrefBlkTblRecord(block));
    EXPECT_TRUE(KyBkGroundUtilites::RemoveImageDef(definition));
  });
  EXPECT_TRUE(block.isErased());
  EXPECT_TRUE(definition.isErased());
}

}  // namespace
