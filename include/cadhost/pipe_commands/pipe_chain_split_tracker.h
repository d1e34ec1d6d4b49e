#pragma once

#include <base/export.h>
#include <cadhost/views/dimension_previews.h>
#include <cadhost/views/drawable_base.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/geometry/line.h>

#include <cstddef>
#include <limits>
#include <vector>

class KyBaseNetworkManager;
class KyBasePipeChainEntity;

/// Follows the cursor over a chain that is to be cut: finds the segment and the point of the cut, snaps it to a
/// segment end within the chain's search extent, tells whether the cut can be made there, and measures it from the
/// nearer end of the segment. Shows the segment green or red, the distance and the section at the cut.
///
/// It keeps the chain and the manager it is given, and changes neither.
class DUCT_API KyBasePipeChainEntitySplitTracker : public OdStaticRxObject<OdEdPointTracker> {
 public:
  static constexpr std::size_t kNoSegment = std::numeric_limits<std::size_t>::max();
  /// Each part of a cut chain is at least this many times its largest section dimension long.
  static constexpr double kMinimumPartFactor = 0.625;

  /// `onAxis` works on the axis segments of the chain, else on its located segments.
  KyBasePipeChainEntitySplitTracker(const KyBasePipeChainEntity* chain, const KyBaseNetworkManager& manager,
                                    bool onAxis, const OdDbObjectId& dimStyleId);
  ~KyBasePipeChainEntitySplitTracker() override;
  KyBasePipeChainEntitySplitTracker(const KyBasePipeChainEntitySplitTracker&) = delete;
  KyBasePipeChainEntitySplitTracker& operator=(const KyBasePipeChainEntitySplitTracker&) = delete;

  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;
  void setValue(const OdGePoint3d& point) override;

  /// The end of the segment from which the cut is measured; the invalid point when none.
  OdGePoint3d pivotPoint() const { return pivot_; }
  /// From the pivot into the segment; the invalid vector when none.
  OdGeVector3d direction() const { return direction_; }

  std::size_t segmentIndex() const { return segment_; }
  OdGePoint3d splitPoint() const { return splitPoint_; }
  bool isValid() const { return valid_; }
  const std::vector<OdGePoint3d>& outline() const { return outline_; }

 private:
  class KyBasePipeChainEntitySplitTrackerUI : public KyDrawableBase {
   public:
    explicit KyBasePipeChainEntitySplitTrackerUI(const KyBasePipeChainEntitySplitTracker& tracker)
        : tracker_(tracker) {}

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    const KyBasePipeChainEntitySplitTracker& tracker_;
  };

  /// The segment under the cursor, or the invalid segment.
  OdGeLineSeg3d currentSegment() const;
  void placePivot(const OdGeLineSeg3d& segment);
  void buildOutline();

  const KyBasePipeChainEntity* chain_;
  const KyBaseNetworkManager& manager_;
  bool onAxis_;
  KyAlignedDimensionDrawablePtr dimension_;
  std::size_t segment_ = kNoSegment;
  OdGePoint3d splitPoint_ = OdGePoint3d::kInvalid;
  bool valid_ = false;
  OdGePoint3d pivot_ = OdGePoint3d::kInvalid;
  OdGeVector3d direction_ = OdGeVector3d::kInvalid;
  std::vector<OdGePoint3d> outline_;
  OdStaticRxObject<KyBasePipeChainEntitySplitTrackerUI> drawable_;
};
