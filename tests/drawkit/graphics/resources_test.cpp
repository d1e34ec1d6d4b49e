/*
 * Checks the parts that drawing relies on but that need no scene: the palette, packed colours,
 * text measures and the reading of image files. The image tests write their files into a temporary
 * folder, with PNG data from OdGiRasterImage itself and JPEG data from orangeJpeg, then load them
 * back. Cut versions of the same data show which error a damaged file gives.
 */
#include <base/files.h>
#include <drawkit/geometry/angle.h>
#include <drawkit/graphics/raster_services.h>
#include <drawkit/graphics/text.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/drawkit/support/errors.h"
#include "tests/support/drawing.h"
#include "tests/support/temp_dir.h"

// This needs <cstdio> before it.
#include <jpeglib.h>

namespace {

// 64 by 32 pixels of one orange, at 254 dots an inch.
std::string orangeJpeg() {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  // The library's standard handler ends the process on a fatal error, so the calls below have no
  // result to check.
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer the library allocates the memory itself and leaves it to the caller to
  // free. Pointer and size are final after jpeg_finish_compress, which is why they are read below
  // it.
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = 64;
  jpeg.image_height = 32;
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  // This needs the colour space set before it and resets the density, so the density has to
  // follow.
  jpeg_set_defaults(&jpeg);
  jpeg.density_unit = 1;
  jpeg.X_density = jpeg.Y_density = 254;
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<JSAMPLE> row;
  for (int x = 0; x < 64; ++x) row.insert(row.end(), {250, 120, 10});
  for (JSAMPROW samples = row.data(); jpeg.next_scanline < jpeg.image_height;) jpeg_write_scanlines(&jpeg, &samples, 1);
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

TEST(Palette, FollowsTheBackground) {
  const OdPalette onBlack = odcmAcadPalette(0);
  EXPECT_EQ(onBlack[1], odRgb(255, 0, 0));
  EXPECT_EQ(onBlack[7], odRgb(255, 255, 255));
  EXPECT_EQ(onBlack[40], odRgb(255, 191, 0));
  EXPECT_EQ(onBlack[160], odRgb(0, 63, 255));
  // Entry 0 is the background itself, and entry 7 turns from white to black on a light one.
  const OdPalette onPaper = odcmAcadPalette(odRgb(250, 250, 240));
  EXPECT_EQ(onPaper[0], odRgb(250, 250, 240));
  EXPECT_EQ(onPaper[7], odRgb(0, 0, 0));
}

TEST(Color, SurvivesPacking) {
  for (const auto color : {OdCmColor::byLayer(), OdCmColor::byBlock(), OdCmColor::fromIndex(255), OdCmColor(1, 2, 3)}) {
    EXPECT_EQ(OdCmColor::fromPacked(color.packed()), color);
  }
  // The low byte 0x4B is 75.
  EXPECT_EQ(OdCmTransparency::fromPacked(0x0200004B).alpha(), 75);
}

TEST(TextMetrics, HeightIsThatOfACapital) {
  const OdGiTextMetrics plain = odgiMeasureText(u"HH", {2.0});
  EXPECT_NEAR(plain.top, 2.0, 0.01);
  EXPECT_NEAR(plain.bottom, 0.0, 0.01);
  EXPECT_NEAR(odgiMeasureText(u"HH", {2.0, 0.5}).advance, plain.advance / 2, 1e-9);
  // A slant of 45 degrees moves the top of the last letter to the right by the height times tan
  // 45°, which is 2.
  EXPECT_NEAR(odgiMeasureText(u"HH", {2.0, 1.0, kPi / 4}).right, plain.right + 2.0, 0.01);
  EXPECT_LT(odgiMeasureText(u"g", {2.0}).bottom, -0.3);
}

TEST(TextMetrics, BrokenCharactersSpoilNothingElse) {
  const double alone = odgiMeasureText(u"Ж", {}).advance;
  // Half of a surrogate pair, a zero and a noncharacter stand before the letter. The list form
  // keeps the zero inside the string, where a plain pointer to characters would end at it.
  const std::u16string broken{0xD800, u'\0', 0xFFFF, u'Ж'};
  EXPECT_GT(odgiMeasureText(broken, {}).advance, alone);
  EXPECT_EQ(odgiMeasureText(u"Ж", {}).advance, alone);
  // Spaces advance but leave no ink, so the right edge stays at 0.
  EXPECT_EQ(odgiMeasureText(u"  ", {}).right, 0.0);
}

TEST(RasterImage, ReadsPngAndJpegByContent) {
  const support::TempDir folder;
  // Both names mislead on purpose: PNG data under an unknown extension, and further down JPEG data
  // under .png. The second pixel is half transparent and must keep its alpha.
  OdGiRasterImage(2, 1, {0xFFFF0000, 0x80000080}).writePng(folder.wide("a.bkgr"));
  const OdGiRasterImagePtr png = OdGiRasterImage::load(folder.wide("a.bkgr"));
  EXPECT_EQ(png->colorAt(0, 0), odRgb(255, 0, 0));
  EXPECT_EQ(png->pixels()[1], 0x80000080);
  EXPECT_EQ(png->defaultResolution().x, 0.0);

  base::writeFileAtomically(folder / "b.png", orangeJpeg());
  const OdGiRasterImagePtr jpeg = OdGiRasterImage::load(folder.wide("b.png"));
  EXPECT_EQ(jpeg->pixelWidth(), 64);
  EXPECT_EQ(jpeg->pixelHeight(), 32);
  // JPEG loses a little, hence the tolerance. Red and blue are far apart, so swapped channels
  // would show.
  EXPECT_NEAR(odRed(jpeg->colorAt(5, 5)), 250, 3);
  EXPECT_NEAR(odBlue(jpeg->colorAt(5, 5)), 10, 3);
  // 254 dots an inch are 10 a millimetre, or 10000 a metre. The PNG above states no resolution and
  // gives 0.
  EXPECT_NEAR(jpeg->defaultResolution().y, 10000.0, 1e-6);
}

TEST(RasterImage, UnreadableFilesGiveAnError) {
  const support::Kit kit;
  const support::TempDir folder;
  const OdRxRasterServicesPtr services = odrxDynamicLinker()->loadModule(u"RxRasterServices");
  const std::u16string path = folder.wide("image");
  EXPECT_EQ(errorOf([&] { OdGiRasterImage::load(path); }), OdResult::kCannotOpenFile);

  OdGiRasterImage(50, 50, std::vector<std::uint32_t>(2500, 0xFF123456)).writePng(path);
  const std::string png = base::readFile(folder / "image");
  const std::string jpeg = orangeJpeg();
  // Twelve bytes still hold the whole PNG signature of eight, so the format is known and the file
  // counts as damaged, not as unsupported. At a missing JPEG end libjpeg itself merely warns, but
  // the loader must report an error.
  const std::pair<std::string, OdResult> cases[] = {
      {"", OdResult::kUnsupportedFormat},           {"plain text", OdResult::kUnsupportedFormat},
      {png.substr(0, 12), OdResult::kDamagedFile},  {png.substr(0, png.size() - 40), OdResult::kDamagedFile},
      {jpeg.substr(0, 30), OdResult::kDamagedFile}, {jpeg.substr(0, jpeg.size() - 20), OdResult::kDamagedFile}};
  for (const auto& [bytes, error] : cases) {
    base::writeFileAtomically(folder / "image", bytes);
    EXPECT_EQ(errorOf([&] { OdGiRasterImage::load(path); }), error) << bytes.size();
    // For the same file the service answers with null where load gives an error.
    EXPECT_EQ(services->loadRasterImage(path), nullptr);
  }
}

}  // namespace
