/*
 * Stands in for the host's background dialogs and makes the files they choose. The choosing and
 * calibrating methods draw nothing themselves: they set the one `answers->onRecord` handler, which
 * fills in the command's record while a later `run` is going on. Each such call replaces the
 * handler before it, so the last one made before `run` counts. The writers put a small DXF, PNG or
 * JPEG into the test's own directory and return its path, ready to be chosen.
 */
#include "tests/cadhost/object_commands/background_fixture.h"

#include <base/files.h>
#include <base/text.h>
#include <cadhost/document/drawing_files.h>
#include <cadhost/service/service.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/mtext.h>
#include <drawkit/graphics/raster_image.h>
#include <jpeglib.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace support {

std::filesystem::path BackgroundTest::foreignPlan() {
  return "/usr/share/librecad/library/plan/architect/Complete-Lib-E.dxf";
}

void BackgroundTest::chooseDrawing(const std::filesystem::path& file, KyBackgroundAnchor anchor, double scaleX,
                                   double scaleY) {
  chooseDrawing(base::fromPath(file), anchor, scaleX, scaleY);
}

void BackgroundTest::chooseDrawing(const std::u16string& file, KyBackgroundAnchor anchor, double scaleX,
                                   double scaleY) {
  // Captures by value, because the handler is called after this method has returned. Records of
  // another type and other callbacks are left untouched.
  answers->onRecord = [=](const char* callback, KyItemDataList* record) {
    auto* chosen = KyBaseBlockRefEntityDataList::cast(record);
    if (!chosen || std::string_view(callback) != "getDialogCommandParameters") return;
    base::copyText(chosen->data.filePath, file);
    chosen->data.anchor = anchor;
    chosen->data.scaleX = scaleX;
    chosen->data.scaleY = scaleY;
  };
}

void BackgroundTest::choosePicture(const std::filesystem::path& file, double realLength) {
  choosePicture(base::fromPath(file), realLength);
}

void BackgroundTest::choosePicture(const std::u16string& file, double realLength) {
  // The command asks twice: the first callback takes the file, the later one the length, so one
  // handler has to serve both.
  answers->onRecord = [=](const char* callback, KyItemDataList* record) {
    auto* chosen = KyBaseRasterImageEntityDataList::cast(record);
    if (!chosen) return;
    if (std::string_view(callback) == "getDialogCommandParameters") {
      base::copyText(chosen->data.filePath, file);
    } else if (std::string_view(callback) == "getCommandParameters") {
      chosen->data.refLineLength = realLength;
    }
  };
}

void BackgroundTest::calibrateWith(const OdDbObjectId& image, double realLength) {
  // `this` is captured so that the picture's record is read when the callback comes, not when the
  // handler is set.
  answers->onRecord = [=, this](const char* callback, KyItemDataList* record) {
    if (std::string_view(callback) != "getCommandParameters") return;
    // As a host does: the picture's own record, with the new length.
    const auto current = drawing.record<KyBaseRasterImageEntityDataList>(image.getHandle());
    // The copy overwrites the record, so the new length has to be set after it.
    KyBaseRasterImageEntityDataList::CopyStructure(current.get(), record);
    KyBaseRasterImageEntityDataList::cast(record)->data.refLineLength = realLength;
  };
}

std::filesystem::path BackgroundTest::writePlan(const std::string& name) const {
  const OdDbDatabasePtr plan = g_KyZAMBaseService.createDatabase();
  const OdDbBlockTableRecordPtr model = plan->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  // The first corner is repeated at the end, so that `corners[i + 1]` closes the outline: for i =
  // 3 the line runs from (0, 4) to (0, 0). With two heights that gives eight lines.
  const OdGePoint3d corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}, {0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    for (const double height : {0.0, 5.0}) {
      const auto wall = OdDbLine::createObject();
      wall->setStartPoint(corners[i] + OdGeVector3d(0, 0, height));
      wall->setEndPoint(corners[i + 1] + OdGeVector3d(0, 0, height));
      model->appendOdDbEntity(wall);
    }
  }
  const auto label = OdDbMText::createObject();
  label->setLocation({1, 2, 5});
  label->setContents(u"Plant room");
  model->appendOdDbEntity(label);
  const auto unused = OdDbLayerTableRecord::createObject();
  unused->setName(u"Unused");
  OdDbLayerTablePtr(plan->getLayerTableId().safeOpenObject(OdDb::kForWrite))->add(unused);
  const std::filesystem::path path = dir / name;
  saveDatabaseToFile(plan, OdString(base::fromPath(path)), OdDb::kDxf, OdDb::kDxfVersion);
  return path;
}

std::filesystem::path BackgroundTest::writePng(const std::string& name, int width, int height) const {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), 0xFFFFFFFF);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      // For 40 by 20 pixels this is x < 10 and y >= 15, a block of 10 by 5. Row 0 is the top one,
      // so large y is at the bottom.
      const bool square = x < width / 4 && y >= height * 3 / 4;
      if (frame) pixels[static_cast<std::size_t>(y * width + x)] = 0xFF000000;
      // Painted after the frame, so the square covers it where they meet: the pixel in the lower
      // left corner is red, not black.
      if (square) pixels[static_cast<std::size_t>(y * width + x)] = 0xFFFF0000;
    }
  }
  const std::filesystem::path path = dir / name;
  OdGiRasterImage(width, height, std::move(pixels)).writePng(base::fromPath(path));
  return path;
}

std::filesystem::path BackgroundTest::writeJpeg(const std::string& name, int width, int height,
                                                int pixelsPerCentimetre) const {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  // The error handler has to be in place before the compressor is created, since creating it can
  // already report an error. This standard handler ends the process on a fatal one.
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, the library allocates one itself and enlarges it as needed, which is why
  // it is released with `free` below.
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = static_cast<JDIMENSION>(width);
  jpeg.image_height = static_cast<JDIMENSION>(height);
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  jpeg_set_defaults(&jpeg);
  // Set after `jpeg_set_defaults`, which would reset the density. Unit 2 means dots per
  // centimetre.
  jpeg.density_unit = 2;
  jpeg.X_density = jpeg.Y_density = static_cast<UINT16>(pixelsPerCentimetre);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<JSAMPLE> row;
  for (int x = 0; x < width; ++x) row.insert(row.end(), {250, 120, 10});
  // Every scanline is written from the same row. `jpeg_write_scanlines` advances `next_scanline`,
  // which ends the loop.
  for (JSAMPROW samples = row.data(); jpeg.next_scanline < jpeg.image_height;) jpeg_write_scanlines(&jpeg, &samples, 1);
  // Only after this do `buffer` and `size` describe the complete picture.
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  const std::filesystem::path path = dir / name;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(buffer), static_cast<std::streamsize>(size));
  std::free(buffer);
  return path;
}

// An id that does not open as a level gives a null id, the same as a level without a background.
OdDbObjectId BackgroundTest::backgroundOf(const OdDbObjectId& level) const {
  const auto object = level.openAs<KyBaseLevelObject>();
  return object ? object->backgroundId() : OdDbObjectId();
}

}  // namespace support
