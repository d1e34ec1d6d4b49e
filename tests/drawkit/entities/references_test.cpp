/*
 * Tests entities that show something held elsewhere: block references, which draw a block's
 * content, and raster images, which draw a picture file through a definition. Results are read
 * from recorded primitives and from extents. The image test also sends the drawing through a file,
 * since finding the picture again depends on where that drawing was read from.
 */
#include <drawkit/graphics/recording.h>
#include <gmock/gmock.h>

#include "tests/drawkit/entities/trace.h"
#include "tests/drawkit/support/errors.h"
#include "tests/drawkit/support/sample_entities.h"
#include "tests/support/geometry.h"
#include "tests/support/temp_dir.h"

namespace {

using testing::SizeIs;

// The database comes from the kit, so the kit is declared first and outlives it.
class References : public testing::Test {
 protected:
  support::Kit kit;
  OdDbDatabasePtr db = kit.createDatabase();
};

TEST_F(References, ABlockIsScaledAboutItsOriginAndClippedByTheFilter) {
  const OdDbObjectId block = support::addBlock(*db, u"Plan", {support::makeLine({1, 1, 0}, {11, 5, 0})});
  block.openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->setOrigin({1, 1, 0});
  const auto reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(block);
  reference->setPosition({100, 0, 3});
  reference->setScaleFactors({2, 0.5, 1});
  // The line's end less the origin is (10, 4), scaled (20, 2), and moved (120, 2, 3).
  EXPECT_TRUE(isNear(odgiRecord(*reference).all<drawkit::recorded::Polyline>().at(0).points.back(), {120, 2, 3}));

  // The filter is given in the block's coordinates, before the origin is taken off: x = 6 becomes
  // (6 - 1) * 2 = 10, hence 110. The line's box is cut, not the line, so y still reaches 2.
  reference->setSpatialFilter({{{-50, -50}, {6, 50}}});
  OdGeExtents3d extents;
  reference->getGeomExtents(extents);
  EXPECT_EQ(extents, OdGeExtents3d({100, 0, 3}, {110, 2, 3}));
  EXPECT_THAT(odgiRecord(*reference).primitives.at(0).clip, testing::Pointee(SizeIs(4)));

  // Lies wholly beyond the line, which ends at x = 11, so nothing is left to measure.
  reference->setSpatialFilter({{{20, 20}, {30, 30}}});
  EXPECT_EQ(reference->getGeomExtents(extents), OdResult::kInvalidExtents);
}

TEST_F(References, ABlockThatHoldsItselfShowsOnce) {
  const OdDbBlockReferencePtr inner = OdDbBlockReference::createObject();
  // The block takes inner in before inner learns which block it shows, and this closes the circle.
  // Only the plain circle may come out, or drawing would never end.
  inner->setBlockTableRecord(support::addBlock(*db, u"Loop", {support::makeCircle({}, 1), inner}));
  const OdDbBlockReferencePtr outer = inner->clone();
  OdGeExtents3d extents;
  EXPECT_EQ(outer->getGeomExtents(extents), OdResult::kOk);
  EXPECT_THAT(outer->explode(), SizeIs(1));
  EXPECT_THAT(odgiRecord(*outer).primitives, SizeIs(1));
}

TEST_F(References, AnImageMapsPixelsFromItsUpperLeftCornerAndFindsItsFileAgain) {
  const support::TempDir folder;
  // The PNG is stored under an extension that does not tell its format, and is loaded under that
  // name.
  OdGiRasterImage(4, 2, std::vector<std::uint32_t>(8, 0xFF102030)).writePng(folder.wide("scan.bkgr"));
  const auto definition = OdDbRasterImageDef::createObject();
  // A relative path, which must be found again from the folder of the drawing that was read.
  definition->setSourceFileName(u".\\scan.bkgr");
  definition->setImage(OdGiRasterImage::load(folder.wide("scan.bkgr")));

  auto image = OdDbRasterImage::createObject();
  image->setImageDefId(support::addToDictionary(db->getImageDictionaryId(), u"Scan", definition));
  image->setOrientation({10, 20, 3}, {8, 0, 0}, {0, 4, 0});
  image->setBrightness(150);
  // The outline starts at the upper left, runs down, right and up, and repeats its first point.
  EXPECT_EQ(image->vertices(), (OdArray<OdGePoint3d>{{10, 24, 3}, {10, 20, 3}, {18, 20, 3}, {18, 24, 3}, {10, 24, 3}}));
  // Four pixels span 8 units, so one pixel is 2 units. The point is 2 right of and 4 below the
  // upper left corner (10, 24), which is pixel (1, 2).
  EXPECT_TRUE(isNear(image->getPixelToModelTransform().inverse() * OdGePoint3d(12, 20, 3), {1, 2, 0}));
  // Parallel axes span no area, so pixels could not be mapped back.
  EXPECT_EQ(errorOf([&] { image->setOrientation({}, {1, 0, 0}, {2, 0, 0}); }), OdResult::kDegenerateGeometry);

  const OdDbHandle handle = support::appendToModelSpace(*db, image).getHandle();
  support::saveDrawing(*db, folder.wide("plan.dwg"));
  const auto picturesOfReadDrawing = [&] {
    // Reads the drawing afresh on each call, so the picture file has to be looked up again.
    const OdDbDatabasePtr read = kit.readFile(folder.wide("plan.dwg"));
    const OdGiRecording drawn = odgiRecord(*read->getOdDbObjectId(handle).safeOpenObject());
    EXPECT_THAT(drawn.all<drawkit::recorded::Polyline>(), SizeIs(1));
    return drawn.all<drawkit::recorded::Image>();
  };
  // The 150 set above must be held to the limit of 100.
  EXPECT_EQ(picturesOfReadDrawing().at(0).adjustment.brightness, 100);
  std::filesystem::remove(folder / "scan.bkgr");
  // Without the file the picture is gone, but the single outline checked inside the lambda must
  // still be drawn.
  EXPECT_THAT(picturesOfReadDrawing(), SizeIs(0));
}

}  // namespace
