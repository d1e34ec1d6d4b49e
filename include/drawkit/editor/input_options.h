#pragma once

#include <cstdint>

namespace OdEd {

/// The option word of a request. It reaches the IO stream unchanged, and a bit may mean one thing to one kind of
/// request and something else to another.
using Options = std::uint32_t;

// Any value
inline constexpr Options kThrowOtherInput = 0x40000000;  ///< Text that does not convert is not asked again.
inline constexpr Options kThrowEmptyInput = 0x80000000;  ///< An empty answer does not take the default.

// Texts
inline constexpr Options kTextRequired = 0x2;

// Points
inline constexpr Options kPointNoLimitsCheck = 0x1;
inline constexpr Options kPointRubberBand = 0x4;
inline constexpr Options kPointRectFrame = 0x8;

// Distances and angles
inline constexpr Options kDistanceFromLastPoint = 0x80;
inline constexpr Options kAngleIgnoresBase = 0x100;
inline constexpr Options kDistanceFlat = 0x200;
inline constexpr Options kDistanceSigned = 0x400;
inline constexpr Options kDistancePerpendicular = 0x800;
inline constexpr Options kDistanceNotZero = 0x1000;
inline constexpr Options kDistanceNotNegative = 0x2000;

// Selections
inline constexpr Options kSelectAtLastPoint = 0x1;
inline constexpr Options kSelectWithoutBox = 0x2;
inline constexpr Options kSelectIgnorePickfirst = 0x4;
inline constexpr Options kSelectSingle = 0x8;
inline constexpr Options kSelectAllowEmpty = 0x10;
inline constexpr Options kSelectRemove = 0x20;
inline constexpr Options kSelectKeepHighlight = 0x40;
inline constexpr Options kSelectInAnySpace = 0x80;
inline constexpr Options kSelectNonEntities = 0x100;
inline constexpr Options kSelectPaperViewport = 0x200;
inline constexpr Options kSelectSubentitiesWithControl = 0x400;
inline constexpr Options kSelectOnLockedLayers = 0x800;
inline constexpr Options kSelectSubentities = 0x1000;

}  // namespace OdEd
