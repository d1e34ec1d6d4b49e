#pragma once

#include <drawkit/graphics/context.h>
#include <drawkit/graphics/device.h>

#include <optional>
#include <vector>

#include "platform/drawkit/graphics/paint/canvas.h"

namespace drawkit::graphics {

inline constexpr int kDefaultDeviceWidth = 1280;
inline constexpr int kDefaultDeviceHeight = 800;

/// What a device shares with the layout helpers in front of it.
struct DeviceState {
  DeviceState();
  ~DeviceState();

  std::vector<OdGsDevice*> fronts;  ///< Views name the last one.
  OdGiContextPtr context;
  OdRxDictionaryPtr properties;
  std::vector<OdGsViewPtr> views;

  int width = kDefaultDeviceWidth;
  int height = kDefaultDeviceHeight;
  OdRgb background = 0;
  OdPalette palette = odcmAcadPalette(0);

  std::optional<Canvas> frame;
  bool valid = false;
};

}  // namespace drawkit::graphics
