/*
 * Cuts the segments of a pipe chain down to the parts that lie on one level. The level's elevation
 * range is fetched once, and pieceWithin then keeps, shortens or drops each segment. Pieces keep
 * the order and direction of the chain.
 */
#include <coreentities/common/thresholds.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/levels/level_helpers.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kTolerance = KyThresholds::Micron;

std::optional<OdGeLineSeg3d> pieceWithin(const OdGeLineSeg3d& segment, const KyElevationRange& range) {
  const OdGePoint3d start = segment.startPoint();
  const OdGeVector3d along = segment.endPoint() - start;
  if (std::abs(along.z) <= kTolerance) {
    // A level pipe belongs to the range with its bottom and without its top, so one at the border
    // of two stacked levels is counted on the upper one alone.
    const bool isOwned = start.z >= range.bottom - kTolerance && start.z < range.top - kTolerance;
    return isOwned ? std::optional(segment) : std::nullopt;
  }

  // Positions run from 0 at the start to 1 at the end of the segment. For a range from 3 to 6, a
  // riser from 2 to 10 gives 0.125 and 0.5.
  const double atBottom = std::clamp((range.bottom - start.z) / along.z, 0.0, 1.0);
  const double atTop = std::clamp((range.top - start.z) / along.z, 0.0, 1.0);
  // A falling pipe meets the top first, so the two are sorted.
  const auto [from, to] = std::minmax(atBottom, atTop);
  // A riser that only touches the level is not on it.
  if ((to - from) * std::abs(along.z) <= kTolerance) return std::nullopt;
  return OdGeLineSeg3d(start + along * from, start + along * to);
}

}  // namespace

std::vector<OdGeLineSeg3d> KyLevelHelpers::computePipeChainSubSegmentsOnLevel(const KyBasePipeChainEntity* chain,
                                                                              const OdDbObjectId& levelId) {
  std::vector<OdGeLineSeg3d> pieces;
  if (!chain) return pieces;
  // No tolerance is asked for here because pieceWithin applies its own. A level that cannot be
  // opened gives an empty range and so no pieces.
  const KyElevationRange range = getLevelElevationLimits(levelId, 0.0);
  for (std::size_t i = 0; i < chain->nr_segments(); ++i) {
    if (const auto piece = pieceWithin(chain->segmentAt(i), range)) pieces.push_back(*piece);
  }
  return pieces;
}
