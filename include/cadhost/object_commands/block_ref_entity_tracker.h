#pragma once

#include <base/export.h>
#include <cadhost/views/drawable_base.h>
#include <coreentities/backgrounds/block_ref_entity.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/entities/dimensions.h>
#include <drawkit/geometry/extents.h>

class KyView;
class KyViewsManager;

/// Shows a background drawing on the cursor while its place is asked: the drawing itself, a blue outline and its
/// width and height, at the scales of the command's record. The anchor of the record (the lower left corner or the
/// centre of the drawing's extents) follows the cursor on the working plane of the view that was active when the
/// tracker was made; in any other view it does not move.
class DUCT_API KyBaseBlockRefEntityTracker : public OdStaticRxObject<OdEdPointTracker> {
 public:
  /// The record and the views belong to the command. `extents` are those of the referenced block.
  /// `dimStyleId` may be null: the drawing's standard style then serves.
  KyBaseBlockRefEntityTracker(KyBaseBlockRefEntityPtr reference, KyBaseBlockRefEntityDataList* parameters,
                              const OdGeExtents3d& extents, KyViewsManager* views, KyView* view,
                              const OdDbObjectId& dimStyleId);
  KyBaseBlockRefEntityTracker(const KyBaseBlockRefEntityTracker&) = delete;
  KyBaseBlockRefEntityTracker& operator=(const KyBaseBlockRefEntityTracker&) = delete;
  ~KyBaseBlockRefEntityTracker() override;

  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;
  void setValue(const OdGePoint3d& point) override;

  KyBaseBlockRefEntity* blockReference() const { return reference_.get(); }
  KyBaseBlockRefEntityDataList* parameters() const { return parameters_; }
  const OdGiDrawable& drawable() const { return drawable_; }
  void redraw();

 private:
  class KyBaseBlockRefEntityUI : public OdStaticRxObject<KyDrawableBase> {
   public:
    KyBaseBlockRefEntityUI(const KyBaseBlockRefEntityTracker* tracker, OdDbDatabase* database,
                           const OdDbObjectId& dimStyleId);
    ~KyBaseBlockRefEntityUI() override;

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    const KyBaseBlockRefEntityTracker* tracker_;
    OdDbAlignedDimensionPtr width_;
    OdDbAlignedDimensionPtr height_;
  };

  KyBaseBlockRefEntityPtr reference_;
  KyBaseBlockRefEntityDataList* parameters_;
  OdGeExtents3d extents_;
  KyViewsManager* views_;
  KyView* view_;
  KyBaseBlockRefEntityUI drawable_;
};
