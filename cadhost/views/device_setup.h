#pragma once

// The one way in which every view of the core sets up its graphics device.

#include <desktop/desktop.h>
#include <drawkit/graphics/device.h>

namespace ky_views {

/// A device of the GUI manager that draws into the window, with the properties that every view of the core wants.
OdGsDevicePtr createWindowDevice(HWND window, HDC deviceContext);

}  // namespace ky_views
