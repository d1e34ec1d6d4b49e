#pragma once

// The previews of the reference-system command: the axes being built, and the distance along Z.

#include <base/export.h>
#include <cadhost/views/drawable_base.h>
#include <drawkit/database/object_id.h>
#include <drawkit/editor/trackers.h>

#include <cstdint>

class OdDbAlignedDimension;
class OdDbDatabase;

/// Builds a coordinate system from an origin, a point on its X axis and a point on the positive Y side.
class DUCT_API RefSysThreePntsTracker : public OdStaticRxObject<OdEdPointDefTracker> {
 public:
  enum Step : std::uint8_t { kOrigin = 0, kXAxis = 1, kYAxis = 2 };

  explicit RefSysThreePntsTracker(OdDbDatabase* database) : preview_(this, database) {}

  /// A null view shows the preview in every view.
  void initialize(const OdDbObjectId& viewId, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                  const OdGeVector3d& yAxis, const OdDbObjectId& guideLineType);
  /// Takes the origin and goes on to the X axis.
  void setOrigin(const OdGePoint3d& origin);
  /// False for a point on the origin, and for an X axis along Z while Y is along it too.
  bool updateXAxis(const OdGePoint3d& point, bool advance);
  /// False for a point on the origin. A point on the X axis changes nothing.
  bool updateYAxis(const OdGePoint3d& point);

  const OdGePoint3d& origin() const { return origin_; }
  const OdGeVector3d& xAxis() const { return xAxis_; }
  const OdGeVector3d& yAxis() const { return yAxis_; }
  const OdGeVector3d& zAxis() const { return zAxis_; }
  Step step() const { return step_; }

  int addDrawables(OdGsView* view) override { return preview_.addDrawables(view); }
  void removeDrawables(OdGsView* view) override { preview_.removeDrawables(view); }
  void setValue(const OdGePoint3d& point) override;
  OdGePoint3d basePoint() const override { return origin_; }

 private:
  class RefSysThreePntsUI : public OdStaticRxObject<KyDrawableBase> {
   public:
    RefSysThreePntsUI(const RefSysThreePntsTracker* tracker, OdDbDatabase* database)
        : tracker_(tracker), database_(database) {}

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    const RefSysThreePntsTracker* tracker_;
    OdDbDatabase* database_;
  };

  OdDbObjectId viewId_;
  OdGePoint3d origin_;
  OdGeVector3d xAxis_ = OdGeVector3d::kXAxis;
  OdGeVector3d yAxis_ = OdGeVector3d::kYAxis;
  OdGeVector3d zAxis_ = OdGeVector3d::kZAxis;
  OdGePoint3d currentPoint_;
  OdDbObjectId guideLineType_;
  Step step_ = kOrigin;
  RefSysThreePntsUI preview_;
};

/// Moves an origin along its Z axis, to where the line of sight through the cursor meets the X-Z plane.
class DUCT_API RefSysNormalTracker : public OdStaticRxObject<OdEdPointDefTracker> {
 public:
  enum Step : std::uint8_t { kOrigin = 0, kOnZAxis = 1 };

  /// The distance is shown in that dimension style, or in the drawing's standard one for null.
  RefSysNormalTracker(OdDbDatabase* database, const OdDbObjectId& dimensionStyleId);

  void initialize(const OdDbObjectId& viewId, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                  const OdGeVector3d& yAxis, const OdDbObjectId& guideLineType);
  void setOrigin(const OdGePoint3d& origin);
  /// The point of the Z axis that the cursor shows; the origin when the view is gone or looks along the plane.
  OdGePoint3d projectOnZAxis(const OdGePoint3d& point) const;

  const OdGePoint3d& origin() const { return origin_; }
  Step step() const { return step_; }
  virtual OdGePoint3d currentPoint() const { return currentPoint_; }

  int addDrawables(OdGsView* view) override { return preview_.addDrawables(view); }
  void removeDrawables(OdGsView* view) override { preview_.removeDrawables(view); }
  void setValue(const OdGePoint3d& point) override;
  OdGePoint3d basePoint() const override { return origin_; }

 private:
  class RefSysNormalUI : public OdStaticRxObject<KyDrawableBase> {
   public:
    RefSysNormalUI(const RefSysNormalTracker* tracker, OdDbDatabase* database, const OdDbObjectId& dimensionStyleId);
    ~RefSysNormalUI() override;

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    const RefSysNormalTracker* tracker_;
    OdDbDatabase* database_;
    OdSmartPtr<OdDbAlignedDimension> dimension_;
  };

  OdDbObjectId viewId_;
  OdGePoint3d origin_;
  OdGeVector3d xAxis_ = OdGeVector3d::kXAxis;
  OdGeVector3d zAxis_ = OdGeVector3d::kZAxis;
  OdGePoint3d currentPoint_;
  OdDbObjectId guideLineType_;
  Step step_ = kOrigin;
  RefSysNormalUI preview_;
};
