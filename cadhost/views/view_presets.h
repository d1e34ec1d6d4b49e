#pragma once

#include <cadhost/api/views.h>
#include <drawkit/geometry/point.h>

#include <array>

namespace ky_views {

/// Where the camera of a 3D preset stands, seen from a target at the origin; its up vector; and the UCS axes it sets.
/// The navigation cube's parts point the same ways.
struct ViewPreset {
  OdGeVector3d eye;
  OdGeVector3d up;
  OdGeVector3d ucsX;
  OdGeVector3d ucsY;
};

inline constexpr std::size_t kPresetCount = static_cast<std::size_t>(ViewType3D::None);

inline const std::array<ViewPreset, kPresetCount>& viewPresets() {
  static const std::array<ViewPreset, kPresetCount> presets = [] {
    using V = OdGeVector3d;
    const V x = V::kXAxis, y = V::kYAxis, z = V::kZAxis;
    return std::array<ViewPreset, kPresetCount>{{
        {{0, 0, 1}, y, x, y},
        {{0, 0, -1}, y, x, y},
        {{0, -1, 0}, z, x, z},
        {{0, 1, 0}, z, x, z},
        {{-1, 0, 0}, z, y, z},
        {{1, 0, 0}, z, y, z},
        {{0, 1, 1}, -y, x, y},
        {{0, -1, 1}, y, x, y},
        {{1, 0, 1}, -x, x, y},
        {{-1, 0, 1}, x, x, y},
        {{0, 1, -1}, y, x, y},
        {{0, -1, -1}, -y, x, y},
        {{1, 0, -1}, x, x, y},
        {{-1, 0, -1}, -x, x, y},
        {{1, 1, 0}, z, x, y},
        {{-1, 1, 0}, z, x, y},
        {{1, -1, 0}, z, x, y},
        {{-1, -1, 0}, z, x, y},
        {{1, 1, 1}, V(-0.5, -0.5, 1).normal(), x, y},
        {{-1, 1, 1}, V(0.5, -0.5, 1).normal(), x, y},
        {{1, -1, 1}, V(-0.5, 0.5, 1).normal(), x, y},
        {{-1, -1, 1}, V(0.5, 0.5, 1).normal(), x, y},
        {{1, 1, -1}, V(0.5, 0.5, 1).normal(), x, y},
        {{-1, 1, -1}, V(-0.5, 0.5, 1).normal(), x, y},
        {{1, -1, -1}, V(0.5, -0.5, 1).normal(), x, y},
        {{-1, -1, -1}, V(-0.5, -0.5, 1).normal(), x, y},
    }};
  }();
  return presets;
}

}  // namespace ky_views
