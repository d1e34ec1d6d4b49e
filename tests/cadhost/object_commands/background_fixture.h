#pragma once

#include <coreentities/backgrounds/block_ref_entity.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/records/level_entity_records.h>

#include <filesystem>
#include <string>

#include "tests/cadhost/object_commands/object_command_fixture.h"

namespace support {

// The host's dialog of the background commands answers with a file, and for pictures with a real length.
class BackgroundTest : public ObjectCommandTest {
 protected:
  /// A plan from another program, drawn in millimetres.
  static std::filesystem::path foreignPlan();

  /// The dialog chooses this drawing; the scales make millimetres metres by default.
  void chooseDrawing(const std::filesystem::path& file, KyBackgroundAnchor anchor = KyBackgroundAnchor::LowerLeft,
                     double scaleX = 0.001, double scaleY = 0.001);
  /// The same with the path as the host gives it, which may be one that names no file.
  void chooseDrawing(const std::u16string& file, KyBackgroundAnchor anchor = KyBackgroundAnchor::LowerLeft,
                     double scaleX = 0.001, double scaleY = 0.001);
  /// The dialog chooses this picture, and "KYREADPARAMS" gives the line of known length `realLength`.
  void choosePicture(const std::filesystem::path& file, double realLength);
  void choosePicture(const std::u16string& file, double realLength);
  /// "KYREADPARAMS" of a calibration names the picture and gives its line `realLength`.
  void calibrateWith(const OdDbObjectId& image, double realLength);

  /// A drawing of our own in DXF, 10 by 4 m with a roof at 5 m and a layer nobody uses.
  std::filesystem::path writePlan(const std::string& name) const;
  /// A picture of `width` by `height` pixels: white, with a black frame and a red square in its lower left corner.
  std::filesystem::path writePng(const std::string& name, int width, int height) const;
  /// The same orange all over, at `pixelsPerCentimetre`.
  std::filesystem::path writeJpeg(const std::string& name, int width, int height, int pixelsPerCentimetre) const;

  OdDbObjectId currentLevel() const { return document().objectIdOf(drawing.currentLevel()); }
  OdDbObjectId backgroundOf(const OdDbObjectId& level) const;
  std::filesystem::path copies() const { return dir / "KyBackgrounds"; }
};

}  // namespace support
