/*
 * Builds the 256-entry colour table from ten listed colours, 240 computed from hue, brightness and
 * paleness, and six greys. The table for a black background is made once and shared.
 * odcmAcadPalette adapts a copy to another background, while OdCmEntityColor::rgb() without an
 * argument uses the shared one.
 */
#include <drawkit/graphics/color.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFirstHueEntry = 10;
constexpr int kFirstGreyEntry = 250;
constexpr int kEntriesPerHue = 10;
constexpr double kDegreesPerHue = 15.0;

// Each hue comes in five brightnesses, and each of those in a full and a pale form.
OdRgb hueEntry(int index) {
  constexpr double kBrightness[] = {255.0, 204.0, 153.0, 127.0, 76.0};
  const int hue = (index - kFirstHueEntry) / kEntriesPerHue;
  const int shade = index % kEntriesPerHue;
  const double saturation = shade % 2 == 0 ? 1.0 : 0.5;
  const auto channel = [&](double peakDegrees) {
    // The remainder takes the shorter way round the circle, so 345 degrees is 15 from red.
    const double distance = std::abs(std::remainder(hue * kDegreesPerHue - peakDegrees, 360.0));
    // A primary is full within 60 degrees of its peak and gone at 120. Index 30 is at 30 degrees:
    // red is full, green is 90 away at 0.5 and blue is gone, which gives 255, 127, 0.
    const double strength = std::clamp(2.0 - distance / 60.0, 0.0, 1.0);
    return static_cast<std::uint8_t>(kBrightness[shade / 2] * (1.0 - saturation * (1.0 - strength)));
  };
  return odRgb(channel(0.0), channel(120.0), channel(240.0));
}

OdPalette makePaletteOnBlack() {
  OdPalette palette{odRgb(0, 0, 0),       odRgb(255, 0, 0),    odRgb(255, 255, 0), odRgb(0, 255, 0),
                    odRgb(0, 255, 255),   odRgb(0, 0, 255),    odRgb(255, 0, 255), odRgb(255, 255, 255),
                    odRgb(128, 128, 128), odRgb(192, 192, 192)};
  for (int index = kFirstHueEntry; index < kFirstGreyEntry; ++index) palette[index] = hueEntry(index);
  int index = kFirstGreyEntry;
  for (const std::uint8_t grey : {51, 91, 132, 173, 214, 255}) palette[index++] = odRgb(grey, grey, grey);
  return palette;
}

const OdPalette& paletteOnBlack() {
  static const OdPalette palette = makePaletteOnBlack();
  return palette;
}

bool isLight(OdRgb color) { return 0.299 * odRed(color) + 0.587 * odGreen(color) + 0.114 * odBlue(color) > 127.5; }

}  // namespace

OdPalette odcmAcadPalette(OdRgb background) {
  OdPalette palette = paletteOnBlack();
  palette[0] = background;
  // White would vanish on a light background. A grey of 128 already counts as light, 127 does not.
  if (isLight(background)) palette[OdCmEntityColor::kForeground] = odRgb(0, 0, 0);
  return palette;
}

OdRgb OdCmEntityColor::rgb() const { return rgb(paletteOnBlack()); }
