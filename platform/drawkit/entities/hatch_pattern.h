#pragma once

#include <drawkit/entities/hatch.h>

#include <optional>
#include <span>
#include <vector>

namespace drawkit {

using Ring = std::vector<OdGePoint2d>;

struct Stroke {
  OdGePoint2d from;
  OdGePoint2d to;
};

/// The strokes of a pattern inside the rings, by the even-odd rule. Nothing when the pattern is too dense to draw.
std::optional<std::vector<Stroke>> patternStrokes(std::span<const Ring> rings,
                                                  std::span<const OdDbHatch::PatternLine> pattern);

/// Groups rings into faces by the even-odd rule: the index of an outline, then those of its holes.
std::vector<std::vector<std::size_t>> nestRings(std::span<const Ring> rings);

}  // namespace drawkit
