#pragma once

#include <drawkit/runtime/object.h>

#include <cstdint>

namespace ductentities {

inline constexpr int kDrawingVersion = 33;
inline constexpr int kMaintenanceVersion = 55;
/// A program without this module may still transform, recolour, clone and move the entities to another layer.
inline constexpr std::uint32_t kProxyFlags = 0x8E;

}  // namespace ductentities

/// DRAWKIT_DEFINE_CLASS with what drawings record about every class of this module.
#define HVACR_DEFINE_CLASS(Class, DxfName)                                                                    \
  DRAWKIT_DEFINE_CLASS(                                                                                       \
      Class, .dxfName = DxfName, .appName = u"ductentities", .drawingVersion = ductentities::kDrawingVersion, \
      .maintenanceVersion = ductentities::kMaintenanceVersion, .proxyFlags = ductentities::kProxyFlags)
