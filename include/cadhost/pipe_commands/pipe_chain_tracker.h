#pragma once

#include <base/export.h>
#include <cadhost/commands/objects_command.h>
#include <cadhost/views/dimension_previews.h>
#include <cadhost/views/drawable_base.h>
#include <coreentities/placement/level_relative_placement.h>
#include <coreentities/records/entity_records.h>
#include <drawkit/editor/trackers.h>

#include <functional>

class KyBaseNetworkManager;
class KyBasePipeChainEntity;
class KyConstraintsPipeChainTrackManager;
class KyDbDatabase;
class KyVerticalTrackingManager;
class KyViewsManager;

/// Moves the last point of a chain that is being drawn to the cursor, keeps its last bend one that can be made,
/// measures the last segment, and shows the chain with the segment it would hook to and the constraint arms.
///
/// It keeps references to all it is given, and changes nothing but the chain, which is not in the drawing.
class DUCT_API KyBasePipeChainEntityTracker : public OdStaticRxObject<OdEdPointDefTracker>,
                                              public KyReadParamsAndOptionsTracker {
 public:
  using PointCallback = std::function<void(const OdGePoint3d&)>;
  /// Gives the point that the cursor stands for, or the invalid point for none.
  using PointFilter = std::function<OdGePoint3d(const OdGePoint3d&, const KyViewsManager&,
                                                const KyConstraintsPipeChainTrackManager&, const PointCallback&)>;

  KyBasePipeChainEntityTracker(KyBasePipeChainEntityDataList* chainData, KyBasePipeChainEntity* chain,
                               const KyDbDatabase* database, KyBaseNetworkManager& manager, const KyViewsManager& views,
                               const KyVerticalTrackingManager& verticalTracking,
                               KyConstraintsPipeChainTrackManager& constraints, const OdGePoint3d& basePoint,
                               const OdDbObjectId& dimStyleId, const OdDbObjectId& lineTypeId,
                               const PointFilter& pointFilter);
  ~KyBasePipeChainEntityTracker() override;

  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;
  void setValue(const OdGePoint3d& point) override;
  OdGePoint3d basePoint() const override { return basePoint_; }

  /// Gives the chain the parameters that the host has just filled in.
  void updateParams() override;
  void updateOptions() override {}

 private:
  class KyBasePipeChainEntityUI : public KyDrawableBase {
   public:
    KyBasePipeChainEntityUI(const KyBasePipeChainEntityTracker& tracker, const OdDbObjectId& lineTypeId)
        : tracker_(tracker), lineTypeId_(lineTypeId) {}

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    const KyBasePipeChainEntityTracker& tracker_;
    OdDbObjectId lineTypeId_;
  };

  /// Whether the constraints give a frame for the last point.
  bool constrained() const;
  /// Moves the chain's end to the base point. False when nothing changed that must be drawn again.
  bool followBasePoint();
  void alignFirstSegmentWithUcs(bool& good);
  void moveLastPoint(bool constrained);

  OdGePoint3d basePoint_;
  KyBasePipeChainEntityDataList* chainData_;
  KyBasePipeChainEntity* chain_;
  const KyVerticalTrackingManager& verticalTracking_;
  KyBaseNetworkManager& manager_;
  const KyViewsManager& views_;
  KyConstraintsPipeChainTrackManager& constraints_;
  KyLevelRelativeAxis2Placement3D goodSecondLast_{OdDbObjectId(), Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D};
  KyLevelRelativeAxis2Placement3D goodLast_{OdDbObjectId(), Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D};
  KyAlignedDimensionDrawablePtr dimension_;
  PointFilter pointFilter_;
  OdStaticRxObject<KyBasePipeChainEntityUI> drawable_;
};
