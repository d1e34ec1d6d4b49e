#pragma once

#include <base/export.h>
#include <cadhost/views/osnapable_object.h>
#include <drawkit/database/object_id.h>
#include <drawkit/graphics/color.h>
#include <drawkit/graphics/drawable.h>
#include <drawkit/graphics/view.h>

#include <cstdint>
#include <deque>
#include <vector>

class KyEditorObject;
class OdDbEntity;
class OdEdInputTracker;
class OdEdPointTrackerWithSnapInfo;

/// Moves a point that is picked or tracked onto the nearest characteristic point of what the view shows within the
/// aperture (end points, midpoints, centres ...), and marks that point. It is itself drawn in the view, as the marker
/// and as small crosses at the centres it has found lately, which can be snapped to again.
///
/// Snap modes are those of OdDb::OsnapMode; in a mode word bit k enables mode k.
class DUCT_API OdBaseSnapManager : public OdGiDrawableImpl<OdGiDrawable>, public OdGsSelectionReactor {
 public:
  static constexpr int kNoSnap = 0;
  /// While a search has not found anything yet.
  static constexpr int kSearching = 100;
  static constexpr OdGePoint3d kNoPoint{1e100, 1e100, 1e100};
  static constexpr std::size_t kMaxCenters = 8;

  OdBaseSnapManager() = default;

  virtual std::uint16_t snapModes() const = 0;
  /// Collects the centres of what the current space holds, until more than six entities have some.
  virtual bool recalcEntCenters(OdRxObject* database);
  virtual OdCmEntityColor snapTrueColor() const { return OdCmEntityColor::fromIndex(2); }
  virtual OdCmEntityColor centerTrueColor() const { return OdCmEntityColor::fromIndex(7); }
  /// In pixels.
  virtual std::uint16_t getAperture() const = 0;
  /// Whether the snap points of what a view shows count.
  virtual bool checkEntity(const OdGiDrawable* drawable) const = 0;

  /// Snaps `point` in place. `lastPoint`, which may be null, is what perpendicular and tangent points are measured
  /// from. True when the marker has to be drawn again.
  bool snap(OdGsView* view, OdGePoint3d& point, const OdGePoint3d* lastPoint);

  /// Forgets the snap point, the centres and the tracker.
  void reset();
  /// The tracker of the request, which may offer points of its own. Not owned.
  void setTracker(OdEdInputTracker* tracker) { tracker_ = tracker; }
  OdEdInputTracker* tracker() const { return tracker_; }

  /// `kNoSnap` without a snap point.
  int mode() const { return mode_; }
  bool hasSnapPoint() const { return mode_ > kNoSnap && mode_ < kSearching; }
  OdGePoint3d snapPoint() const { return snapPoint_; }
  /// The entity of the snap point; null for a point of a tracker.
  OdDbObjectId snapEntityId() const { return bestEntityId_; }

 protected:
  std::uint32_t subSetAttributes(OdGiTraits*) const override { return 0; }
  bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
  void subViewportDraw(OdGiViewportDraw* draw) const override;

  Answer selected(const OdGiPathNode& leaf) override;

 private:
  struct Centers {
    std::vector<OdDbObjectId> path;  // Leaf first.
    OdGsMarker marker = kNoGsMarker;
    std::vector<OdGePoint3d> points;
  };
  struct Candidate {
    std::vector<OdDbObjectId> path;  // Leaf first; empty for a snappable object.
    OdGsMarker marker = kNoGsMarker;
    const KyOsnapableObject* snappable = nullptr;
    OdGeMatrix3d modelToWorld;

    static Candidate of(const KyOsnapableObject* object) {
      Candidate candidate;
      candidate.snappable = object;
      return candidate;
    }
  };

  /// True when the point lies within the aperture and is no farther than the best one so far.
  bool checkPoint(int mode, const OdGePoint3d& point, const OdDbObjectId& entityId);
  void checkSnapPoints(const Candidate& candidate, const OdGeMatrix3d& worldToEye);
  void checkTrackerSnapPoints(OdEdPointTrackerWithSnapInfo& tracker, const OdDbEntity& entity,
                              const Candidate& candidate, const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                              const OdGeMatrix3d& worldToEye);
  void recordCenter(const std::vector<OdDbObjectId>& path, OdGsMarker marker, const OdGePoint3d& point);
  void invalidateViewport(const OdGePoint3d& point) const;
  OdGsDCPoint toDevice(const OdGePoint3d& point) const;

  int mode_ = kNoSnap;
  OdGePoint3d snapPoint_ = kNoPoint;
  OdDbObjectId bestEntityId_;
  std::deque<Centers> centers_;
  std::vector<Candidate> candidates_;
  OdGsView* view_ = nullptr;
  OdGePoint3d* pickPoint_ = nullptr;
  const OdGePoint3d* lastPoint_ = nullptr;
  OdArray<OdGePoint3d> points_;
  OdEdInputTracker* tracker_ = nullptr;
  double hitRadius_ = kDefaultHitRadius;
  double nearest_ = kFarthest;
  double scale_ = 0.0;
  bool centersChanged_ = false;

  static constexpr double kDefaultHitRadius = 15.0;
  static constexpr double kFarthest = 1.7976931348623157e308;
};

/// The snap manager of an editor: modes and aperture from the drawing's settings, and the logic modules decide which
/// entities count.
class DUCT_API KyOsnapManager : public OdStaticRxObject<OdBaseSnapManager> {
 public:
  explicit KyOsnapManager(KyEditorObject* editor) : editor_(editor) {}

  std::uint16_t snapModes() const override;
  std::uint16_t getAperture() const override;
  bool checkEntity(const OdGiDrawable* drawable) const override;

 private:
  KyEditorObject* editor_;
};

/// Would show alignment lines through tracked points. Nothing shows it yet.
class DUCT_API KyOTrackManager : public OdStaticRxObject<OdGiDrawableImpl<OdGiDrawable>> {
 public:
  explicit KyOTrackManager(KyEditorObject* editor) : editor_(editor) {}

 private:
  OdArray<OdGePoint3d> trackedPoints_;
  OdArray<OdGePoint3d> alignedPoints_;
  // Kept for the alignment lines that are to come.
  [[maybe_unused]] double tolerance_ = 10.0;
  [[maybe_unused]] KyEditorObject* editor_;
};
