#pragma once

#include <drawkit/editor/input_options.h>

/// What the views and the editing aids read in the option word of a point request.
namespace KyPointOption {

inline constexpr OdEd::Options kNotProjected = 0x2;  ///< The picked point is not brought onto the UCS plane.
inline constexpr OdEd::Options kNoSnap = 0x40;       ///< Neither to the grid nor to objects.
inline constexpr OdEd::Options kOrtho = 0x80;        ///< Ortho applies, if it is on.
/// A digit key opens the host's text box, and a dimension shows the distance from the base point.
inline constexpr OdEd::Options kTypedNumbers = 0x400;
inline constexpr OdEd::Options kNoDimensionPreview = 0x4000;

}  // namespace KyPointOption
