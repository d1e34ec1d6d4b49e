#pragma once

#include <base/export.h>
#include <cadhost/views/drawable_base.h>
#include <cadhost/views/grip_points_tracker.h>
#include <coreentities/records/level_entity_records.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/entities/raster_image.h>

#include <cstdint>
#include <optional>

class KyView;
class KyViewsManager;

/// The steps of placing a background picture. Clicks move it on; only a confirmation ends it.
enum eCmdRasterImageStates : std::int32_t {
  kRasterImageConfirmed = 0,
  kRasterImageLocation = 1,        ///< The picture's lower left corner follows the cursor.
  kRasterImageRefLineStart = 2,    ///< Both ends of the reference line follow the cursor.
  kRasterImageRefLineEnd = 3,      ///< The end of the reference line follows the cursor.
  kRasterImageEditRefLine = 4,     ///< The line shows its two grips, and a click on one takes it up.
  kRasterImageDragRefLineEnd = 5,  ///< The grip taken up follows the cursor.
};

/// Shows a background picture while it is placed, and the line of known length by which it is scaled: red while the
/// record gives no real length, green once it does. It works on the working plane of the view that was active when
/// it was made; in any other view the cursor moves nothing.
class DUCT_API KyBaseRasterImageEntityTracker : public OdStaticRxObject<OdEdPointDefTracker> {
 public:
  /// `u` and `v` are the picture's width and height before scaling. The record and the views belong to the caller.
  /// Throws OdError when the drawing kit has no raster images.
  KyBaseRasterImageEntityTracker(const OdDbObjectId& imageDefId, const OdGePoint3d& origin, const OdGeVector3d& u,
                                 const OdGeVector3d& v, KyBaseRasterImageEntityDataList* parameters,
                                 KyViewsManager* views);
  KyBaseRasterImageEntityTracker(const KyBaseRasterImageEntityTracker&) = delete;
  KyBaseRasterImageEntityTracker& operator=(const KyBaseRasterImageEntityTracker&) = delete;
  ~KyBaseRasterImageEntityTracker() override;

  eCmdRasterImageStates state() const { return state_; }
  void setState(eCmdRasterImageStates state) { state_ = state; }
  /// The view that was active when the tracker was made.
  KyView* view() const { return view_; }

  void setValue(const OdGePoint3d& point) override;
  /// The picture, then the grips.
  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;
  OdGePoint3d basePoint() const override { return p0_; }

  const OdGePoint3d& p0() const { return p0_; }
  void setP0(const OdGePoint3d& point) { p0_ = point; }
  const OdGePoint3d& p1() const { return p1_; }
  void setP1(const OdGePoint3d& point) { p1_ = point; }
  OdGePoint3d locationPoint() const;
  void setLocationPoint(const OdGePoint3d& point);

  /// The record's real length over the drawn one; 1 while the line has no length.
  double scaleFactor() const;
  /// Whether the line has a length and the record a real length.
  bool isRasterImageFullyDefined() const;

  /// Shows the picture as the record now asks.
  void updateParams();
  /// Puts the grips on the ends of the line again, keeping the one that is hot.
  void updateGripPoints();
  std::optional<int> hoverGripIdx() const { return grips_.hoverGripIdx(); }
  std::optional<int> hotGripIdx() const { return grips_.hotGripIdx(); }
  void setHotGripIdx(std::optional<int> index) { grips_.setHotGripIdx(index); }

  const OdDbRasterImage& image() const { return *image_; }

 private:
  class KyBaseRasterImageEntityUI : public OdStaticRxObject<KyDrawableBase> {
   public:
    explicit KyBaseRasterImageEntityUI(const KyBaseRasterImageEntityTracker* tracker) : tracker_(tracker) {}

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    const KyBaseRasterImageEntityTracker* tracker_;
  };

  void setItemData();

  eCmdRasterImageStates state_ = kRasterImageLocation;
  OdDbRasterImagePtr image_;
  OdGeVector3d u_;
  OdGeVector3d v_;
  KyBaseRasterImageEntityDataList* parameters_;
  KyBaseGripPointsTracker grips_;
  OdGePoint3d p0_;
  OdGePoint3d p1_;
  KyViewsManager* views_;
  KyView* view_;
  KyBaseRasterImageEntityUI drawable_{this};
};
