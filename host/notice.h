#pragma once

#include <cstdint>

namespace host {

/// Something that a drawing has told its host.
struct Notice {
  enum Kind {
    kUndoRedo,  ///< `value` has kCanUndo and kCanRedo.
    kLayers,
    kLevels,
    kCurrentLevelObject,
    kCurrentLevel,
    kSettings,
    kProjectDataCreated,  ///< `value` is the module type.
    kAppObjChanged,       ///< `value` is the record's item type.
    kActiveViewport,
    kViewportCreated,  ///< `value` is the viewport's handle.
    kViewportErased,   ///< Likewise.
  };
  static constexpr std::uint64_t kCanUndo = 1;
  static constexpr std::uint64_t kCanRedo = 2;

  Kind kind;
  std::uint64_t value = 0;

  bool operator==(const Notice&) const = default;
};

}  // namespace host
