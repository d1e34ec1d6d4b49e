#pragma once

#include <drawkit/graphics/recording.h>

namespace drawkit::graphics {

/// Whether two recordings paint the same pixels wherever they are painted. Which objects drew what does not count.
/// Figures that are not numbers count as different.
bool samePainting(const OdGiRecording& a, const OdGiRecording& b);

}  // namespace drawkit::graphics
