// A picture as a level's background, placed and calibrated by the base module's object command.

#include <base/files.h>
#include <base/text.h>
#include <cadhost/api/commands.h>
#include <cadhost/api/documents.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/graphics/view.h>

#include <fstream>

#include "tests/cadhost/object_commands/background_fixture.h"
#include "tests/support/geometry.h"
#include "tests/support/paths.h"

namespace support {
namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kPicture = KyBaseCommandType::InsertRasterImage;
constexpr std::uint16_t kCalibration = KyBaseCommandType::CalibrateRasterImage;

class BackgroundPicture : public BackgroundTest {
 protected:
  // Puts a picture of 40 by 20 pixels, a pixel a metre, with its corner on (1, 1) and a line of 2.5 m along its lower
  // edge that is really 5 m long.
  OdDbObjectId placeScaledPng() {
    choosePicture(writePng("plan.png", 40, 20), 5.0);
    answers->type(u"1,1").type(u"1,1").type(u"3.5,1").press(KyRequestReadCommandParameters).press(KyConfirmCommand);
    run(kPicture);
    EXPECT_EQ(answers->pending(), 0u);
    return backgroundOf(currentLevel());
  }
  KyBaseRasterImageEntityPtr picture(const OdDbObjectId& id) const { return id.openAs<KyBaseRasterImageEntity>(); }
  std::size_t timesAsked(const char16_t* key) const {
    return static_cast<std::size_t>(std::ranges::count(answers->texts(), app.text(key)));
  }
};

TEST_F(BackgroundPicture, IsPlacedAndScaledByItsLineOfKnownLength) {
  const OdDbObjectId id = placeScaledPng();
  ASSERT_FALSE(id.isNull());
  EXPECT_TRUE(messages().empty());
  const KyBaseRasterImageEntityPtr image = picture(id);
  ASSERT_TRUE(image);
  const OdDbRasterImage::Orientation placed = image->orientation();
  EXPECT_TRUE(isNear(placed.origin, onLevel(1, 1), 1e-9));
  EXPECT_TRUE(isNear(OdGePoint3d::kOrigin + placed.u, {80, 0, 0}, 1e-9));
  EXPECT_TRUE(isNear(OdGePoint3d::kOrigin + placed.v, {0, 40, 0}, 1e-9));
  EXPECT_EQ(image->kyRefLineStartPoint(), OdGePoint2d(1, 1));
  EXPECT_EQ(image->kyRefLineEndPoint(), OdGePoint2d(6, 1));
  EXPECT_TRUE(image->visibility() == OdDb::kVisible) << "the short hiding of the new entity is over";
  EXPECT_EQ(image->ownedLevelId(), currentLevel());

  // Its definition names the copy, under the background's name.
  const OdDbRasterImageDefPtr definition = image->imageDefId().safeOpenObject();
  const std::string name =
      "KYLevel" + std::to_string(currentLevel().getHandle()) + "_KYBkGrnd" + std::to_string(id.getHandle());
  EXPECT_EQ(definition->sourceFileName(), OdString::fromUtf8("KyBackgrounds\\" + name + ".bkgr"));
  const OdDbDictionaryPtr images = database().getImageDictionaryId(false).safeOpenObject();
  EXPECT_EQ(images->getAt(OdString::fromUtf8("[" + name + "]")), definition->objectId());
  EXPECT_TRUE(fs::exists(copies() / (name + ".bkgr")));

  KyUndo(drawing);
  EXPECT_TRUE(backgroundOf(currentLevel()).isNull());
  EXPECT_TRUE(entities<KyBaseRasterImageEntity>().empty());
}

// While the far end of the line still follows the cursor, a confirmation would take wherever the mouse is: it is
// not taken before the line is drawn, nor while the real length is not given.
TEST_F(BackgroundPicture, AConfirmationCountsOnlyForADrawnLineWithARealLength) {
  // The host says at once that the real length is not known.
  choosePicture(writePng("plan.png", 40, 20), 0.0);
  answers->press(KyRequestReadCommandParameters);
  answers->press(KyConfirmCommand).type(u"1,1");
  answers->press(KyConfirmCommand).type(u"1,1");
  answers->press(KyConfirmCommand).type(u"3.5,1");
  answers->press(KyConfirmCommand);
  run(kPicture);
  EXPECT_EQ(timesAsked(u"strCmdCreateRasterImage_GetLocation"), 3u);
  EXPECT_EQ(timesAsked(u"strKyCadParamRasterImageRefLineStartPnt"), 2u);
  EXPECT_EQ(timesAsked(u"strKyCadParamRasterImageRefLineEndPnt"), 2u);
  EXPECT_EQ(timesAsked(u"strKyCadParamRasterImageEditRefLine"), 2u);
  // The answers ran out at the last request, which cancels: nothing stays.
  EXPECT_TRUE(entities<KyBaseRasterImageEntity>().empty());
  EXPECT_TRUE(backgroundOf(currentLevel()).isNull());
}

TEST_F(BackgroundPicture, AJpegIsSizedByItsOwnResolution) {
  // 64 pixels at two a centimetre are 32 cm; the line along its width is said to be 32 cm too.
  choosePicture(writeJpeg("plan.jpg", 64, 32, 2), 0.32);
  answers->type(u"0,0").type(u"0,0").type(u"0.32,0").press(KyRequestReadCommandParameters).press(KyConfirmCommand);
  run(kPicture);
  const KyBaseRasterImageEntityPtr image = picture(backgroundOf(currentLevel()));
  ASSERT_TRUE(image);
  EXPECT_NEAR(image->orientation().u.length(), 0.32, 1e-12);
  EXPECT_NEAR(image->orientation().v.length(), 0.16, 1e-12);
}

TEST_F(BackgroundPicture, CancellingAnywhereLeavesNothingBehind) {
  const fs::path file = writePng("plan.png", 40, 20);
  const std::vector<std::vector<std::u16string>> cases = {
      {u"KYCANCEL"}, {u"1,1", u"KYCANCEL"}, {u"1,1", u"1,1", u"word"}, {u"1,1", u"1,1", u"3,1", u"x,y"}, {u"1,1"},
  };
  for (const auto& typed : cases) {
    choosePicture(file, 5.0);
    for (const std::u16string& text : typed) answers->type(text);
    run(kPicture);
    EXPECT_TRUE(entities<KyBaseRasterImageEntity>().empty()) << typed.size();
    EXPECT_TRUE(backgroundOf(currentLevel()).isNull());
    const OdDbDictionaryPtr images = database().getImageDictionaryId(false).openAs<OdDbDictionary>();
    EXPECT_TRUE(!images || images->ids().empty());
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(BackgroundPicture, AFileThatIsNoPictureGivesAnErrorAndChangesNothing) {
  const OdDbObjectId old = placeScaledPng();
  std::ofstream(dir / "broken.png") << "this is no picture";
  for (const fs::path& file : {dir / "broken.png", dir / "missing.jpg"}) {
    choosePicture(file, 5.0);
    run(kPicture);
    EXPECT_EQ(messages(), (std::vector<std::u16string>{app.text(u"strCmdCreateRasterImage_BackgroundAlreadyPresent"),
                                                       app.text(u"strKyCadErrInvalidRasterImage")}));
    EXPECT_EQ(backgroundOf(currentLevel()), old);
    EXPECT_EQ(entities<KyBaseRasterImageEntity>(), std::vector<OdDbObjectId>{old});
  }
}

// Such a path names no file. Converted anyway, it would name the picture beside it with U+FFFD in place of the lone
// surrogate.
TEST_F(BackgroundPicture, APathThatIsNotValidUtf16IsRefusedAndCopiesNothing) {
  writePng("plan\xEF\xBF\xBD.png", 40, 20);
  choosePicture(base::fromPath(dir.path()) + u"/plan\xD800.png", 5.0);
  run(kPicture);
  EXPECT_EQ(messages(), std::vector<std::u16string>{app.text(u"strCmdCreateRasterImage_InvalidFilePath")});
  EXPECT_TRUE(backgroundOf(currentLevel()).isNull());
  EXPECT_TRUE(entities<KyBaseRasterImageEntity>().empty());
  EXPECT_FALSE(fs::exists(copies()));
}

TEST_F(BackgroundPicture, CalibratingScalesItAboutItsCorner) {
  const OdDbObjectId id = placeScaledPng();
  // The line is 5 m long now; said to be 10 m, everything doubles about the corner.
  calibrateWith(id, 10.0);
  answers->press(KyRequestReadCommandParameters).press(KyConfirmCommand);
  run(kCalibration);
  KyBaseRasterImageEntityPtr image = picture(id);
  EXPECT_TRUE(isNear(image->orientation().origin, onLevel(1, 1), 1e-9));
  EXPECT_NEAR(image->orientation().u.length(), 160.0, 1e-9);
  EXPECT_EQ(image->kyRefLineEndPoint(), OdGePoint2d(11, 1));
  EXPECT_TRUE(image->visibility() == OdDb::kVisible);

  // Confirmed with the length it has, nothing changes.
  calibrateWith(id, 10.0);
  answers->press(KyRequestReadCommandParameters).press(KyConfirmCommand);
  run(kCalibration);
  image = picture(id);
  EXPECT_NEAR(image->orientation().u.length(), 160.0, 1e-9);
  EXPECT_EQ(image->kyRefLineEndPoint(), OdGePoint2d(11, 1));

  // A cancel changes nothing and leaves the picture shown.
  calibrateWith(id, 1.0);
  answers->press(KyRequestReadCommandParameters).press(KyCancelCommand);
  run(kCalibration);
  image = picture(id);
  EXPECT_NEAR(image->orientation().u.length(), 160.0, 1e-9);
  EXPECT_TRUE(image->visibility() == OdDb::kVisible);
  EXPECT_TRUE(messages().empty());
}

// The end of the line is taken up by its grip and put down elsewhere: a line of 5 m made 10 m with the same real
// length halves the picture.
TEST_F(BackgroundPicture, CalibratingByMovingAnEndOfTheLine) {
  const OdDbObjectId id = placeScaledPng();
  windows->pumpMessages();
  calibrateWith(id, 5.0);
  answers->press(KyRequestReadCommandParameters);
  clickAt(onLevel(6, 1));
  clickAt(onLevel(11, 1));
  answers->then([&] { windows->savePicture(levelView(), picturePath("background_picture_calibrating")); });
  answers->press(KyConfirmCommand);
  run(kCalibration);
  const KyBaseRasterImageEntityPtr image = picture(id);
  // Within the pixel of the click.
  EXPECT_NEAR(image->orientation().u.length(), 40.0, 0.1);
  EXPECT_EQ(image->kyRefLineStartPoint(), OdGePoint2d(1, 1));
  EXPECT_TRUE(image->kyRefLineEndPoint().isEqualTo({6, 1}, OdGeTol(0.02)));
}

// The calibration applies the whole record that the host returns: a host that starts from the picture's own record
// keeps its look, one that fills in only the handle and the real length makes it black and fully transparent.
TEST_F(BackgroundPicture, CalibrationAppliesTheWholeRecordThatTheHostReturns) {
  const OdDbObjectId id = placeScaledPng();
  const auto look = [&] {
    const auto record = drawing.record<KyBaseRasterImageEntityDataList>(id.getHandle());
    const KyBaseRasterImageEntityData& data = record->data;
    return std::vector<int>{data.brightness, data.contrast, data.fade, data.alpha};
  };
  const std::vector<int> placed = look();
  ASSERT_EQ(placed, (std::vector<int>{50, 50, 50, 127}));

  calibrateWith(id, 10.0);
  answers->press(KyRequestReadCommandParameters).press(KyConfirmCommand);
  run(kCalibration);
  EXPECT_NEAR(picture(id)->orientation().u.length(), 160.0, 1e-9);
  EXPECT_EQ(look(), placed);

  answers->onRecord = [&](const char* callback, KyItemDataList* record) {
    if (std::string_view(callback) != "getCommandParameters") return;
    record->objectHandle = id.getHandle();
    KyBaseRasterImageEntityDataList::cast(record)->data.refLineLength = 20.0;
  };
  answers->press(KyRequestReadCommandParameters).press(KyConfirmCommand);
  run(kCalibration);
  const KyBaseRasterImageEntityPtr image = picture(id);
  EXPECT_NEAR(image->orientation().u.length(), 320.0, 1e-9);
  EXPECT_EQ(look(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(image->transparency().alpha(), 0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(BackgroundPicture, CalibrationNeedsAPictureAndALevelView) {
  answers->onRecord = [](const char*, KyItemDataList*) {};
  run(kCalibration);
  EXPECT_EQ(messages(), std::vector<std::u16string>{app.text(u"strCmdCalibrateRasterImage_RasterImageNotSelected")});
}

TEST_F(BackgroundPicture, IsThereAgainAfterReopening) {
  const OdDbObjectId id = placeScaledPng();
  const OdDbRasterImage::Orientation placed = picture(id)->orientation();
  windows->savePicture(levelView(), picturePath("background_picture_placed"));
  drawing.save();
  const host::Drawing reopened(app, drawing.path());
  KyDbDatabase& read = *static_cast<KyDocument*>(reopened)->Database();
  const KyBaseRasterImageEntityPtr image = read.getOdDbObjectId(id.getHandle()).openAs<KyBaseRasterImageEntity>();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->orientation(), placed);
  const OdDbRasterImageDefPtr definition = image->imageDefId().safeOpenObject();
  EXPECT_EQ(definition->load(), OdResult::kOk);
  ASSERT_TRUE(definition->image());
  EXPECT_EQ(definition->image()->pixelWidth(), 40);
}

}  // namespace
}  // namespace support
