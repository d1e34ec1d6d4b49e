#pragma once

#include <base/export.h>
#include <cadhost/views/drawable_base.h>
#include <drawkit/editor/trackers.h>

class KyBaseSectionEntity;
struct KyBaseSectionEntityDataList;

/// Shapes a new section while its end and then its side are asked. First its line follows the cursor; then the line
/// stays and the side that the cursor is on becomes the side the section looks to, shown by a yellow arrow at the
/// cursor. The section and its record belong to the command, and must outlive the tracker.
class DUCT_API KyBaseSectionEntityTracker : public OdStaticRxObject<OdEdPointTracker> {
 public:
  KyBaseSectionEntityTracker(KyBaseSectionEntity* section, KyBaseSectionEntityDataList* parameters);
  KyBaseSectionEntityTracker(const KyBaseSectionEntityTracker&) = delete;
  KyBaseSectionEntityTracker& operator=(const KyBaseSectionEntityTracker&) = delete;
  ~KyBaseSectionEntityTracker() override;

  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;
  /// While the end is asked, the line ends at the point unless that lies within a millimetre of its start; then the
  /// line keeps its last useful end. While the side is asked, the section turns towards the point.
  void setValue(const OdGePoint3d& point) override;

  /// Whether the section must look away from its default side to see the point: true for a point to the right of the
  /// line, seen along it from above. False for a point on the line or its extension, and for a degenerate section.
  static bool invertViewDirectionForPoint(const KyBaseSectionEntity* section, const OdGePoint3d& point);

  bool isDirectionPhase() const { return directionPhase_; }
  void setDirectionPhase(bool directionPhase) { directionPhase_ = directionPhase; }
  KyBaseSectionEntityDataList* parameters() const { return parameters_; }
  /// Shows the section as it is now.
  void redraw();

 private:
  class KyBaseSectionEntityUI : public OdStaticRxObject<KyDrawableBase> {
   public:
    explicit KyBaseSectionEntityUI(const KyBaseSectionEntityTracker* tracker) : tracker_(tracker) {}

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    const KyBaseSectionEntityTracker* tracker_;
  };

  KyBaseSectionEntity* section_;
  KyBaseSectionEntityDataList* parameters_;
  KyBaseSectionEntityUI drawable_{this};
  OdGePoint3d cursor_;
  bool directionPhase_ = false;
};
