#pragma once

#include <base/export.h>
#include <cadhost/views/drawable_base.h>
#include <drawkit/database/grip_data.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/modeler/profile.h>

#include <cstdint>
#include <functional>
#include <vector>

class KyView;
class KyViewsManager;

/// Edits a plane region with the cursor: contour 0 is the outline and the others are holes. Its owner asks for points
/// with it installed and, after each answer, calls the operations below as its state says; the profile changes only
/// through them. While a grip is dragged only the grips and the preview follow the cursor.
///
/// Profile points are cursor points without z; they are shown in the plane of the origin and the two axes. Each grip
/// of the selected contour keeps the vertex or the edge that it was made for, so that edges without grips (arcs and
/// edges of 1 mm or less) do not shift what a later grip moves.
///
/// It keeps the views manager and the view it is given, which must outlive it.
class DUCT_API KyBaseProfile2DTracker : public OdStaticRxObject<OdEdPointDefTracker> {
 public:
  enum eCmdProfileStates : std::int32_t {
    kAddNewPoint = 1,    ///< Each answered point is appended to the selected contour.
    kSelect = 2,         ///< The cursor picks out contours, edges and grips.
    kModifyPoint = 3,    ///< A vertex grip is dragged.
    kModifySegment = 4,  ///< The grip at the middle of an edge is dragged, and the edge with it.
  };

  using PointSelectedCallback = std::function<void()>;

  /// Called when the cursor makes a vertex the selected point. The owner sets it before using the tracker in kSelect.
  PointSelectedCallback pointSelectedCallback;

  /// An empty profile gets one empty contour to draw, and the tracker starts in kAddNewPoint; else in kSelect. Contour
  /// 0, if any, is selected. Colours are COLORREF values.
  KyBaseProfile2DTracker(const FacetModeler::Profile2D& profile, const KyViewsManager* views, const KyView* view,
                         const OdDbObjectId& levelId, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                         const OdGeVector3d& yAxis, std::uint32_t profileColor, std::uint32_t highlightColor,
                         std::uint32_t previewColor);
  KyBaseProfile2DTracker(const KyBaseProfile2DTracker&) = delete;
  KyBaseProfile2DTracker& operator=(const KyBaseProfile2DTracker&) = delete;
  ~KyBaseProfile2DTracker() override;

  // The tracker

  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;
  /// Follows the cursor over the tracker's view; ignored while another view is active.
  void setValue(const OdGePoint3d& point) override;
  /// Where ortho and typed distances start from; z is 0.
  OdGePoint3d basePoint() const override;

  // What it holds

  eCmdProfileStates state() const { return state_; }
  void setState(eCmdProfileStates state) { state_ = state; }
  const OdGePoint2d& mousePnt() const { return mousePoint_; }
  FacetModeler::Profile2D profile() const { return profile_; }
  int selectableContourIdx() const { return selectableContour_; }
  int selectedContourIdx() const { return selectedContour_; }
  int selectedPointIdx() const { return selectedPoint_; }
  int selectableEdgeIdx() const { return selectableEdge_; }
  int selectedEdgeIdx() const { return selectedEdge_; }
  int selectedGripPointIdx() const { return selectedGrip_; }
  bool isSelectedGripSegment() const { return selectedGripKind_ == kEdgeGrip; }
  /// 0 without a selected contour.
  int selectedContourNumVerts() const;
  bool outerContourIsSelected() const { return selectedContour_ == 0; }
  bool innerContourIsSelected() const { return selectedContour_ > 0; }

  // Contours. These leave the redraw to the owner.

  bool addOuterContour();
  /// Closed, 3 vertices or more, not meeting itself: made counter-clockwise. False, and nothing changes, otherwise.
  bool finalizeOuterContour();
  /// False without a contour to hold it.
  bool addInnerContour();
  /// A hole that cannot be one (too few vertices, meeting itself, not inside the outline, or meeting another hole) is
  /// dropped, and the answer is false. A good one is made clockwise.
  bool finalizeInnerContour();
  bool removeInnerContour();
  void resetProfile();
  bool resetContour();

  // Points and edges of the selected contour

  /// Refuses a point on the contour's border.
  bool enqueuePoint(const OdGePoint2d& point);
  bool removeLastPoint();
  /// Refuses a point on the contour's border; a point where the vertex already is counts as moved.
  bool updateSelectedPoint(const OdGePoint2d& point);
  /// Keeps at least three vertices.
  bool removeSelectedPoint();
  /// Inserts the point of the selected straight edge nearest to `point`. True whenever the edge is one that can take
  /// it.
  bool addPointToSelectedSegm(const OdGePoint2d& point);
  /// The same with the middle of the edge.
  bool splitSelectedSegm();
  /// Moves the edge of the dragged edge grip so that its middle comes to the point.
  bool updateSelectedSegment(const OdGePoint2d& point);
  /// Removes the vertex that starts the selected edge; keeps at least three vertices.
  bool removeSelectedSegm();

  // Selection

  bool changeProfileContourSelection();
  bool changeProfileContourEdgeSelection();
  void clearSelection();
  /// Drops a drag: the grips go back to the contour's vertices.
  void cancelDragging();

  // What the owner may offer

  bool canFinalizeContour(bool outer) const;
  bool canAddInnerContour() const;
  bool canRemoveInnerContour() const;
  bool canAddPointToSelectedSegm() const;
  bool canRemoveSelectedPoint() const;
  bool canRemoveLastPoint() const;
  bool canResetSelectedContour() const;
  /// Always false: an edge is never offered for removal.
  bool canRemoveSelectedSegm() const { return false; }

 private:
  /// Draws the profile, the contour being edited, its grips and what the cursor is over.
  class Profile2DUI : public KyDrawableBase {
   public:
    explicit Profile2DUI(const KyBaseProfile2DTracker& tracker) : tracker_(tracker) {}

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    void drawSelection(OdGiViewportDraw* draw) const;
    const KyBaseProfile2DTracker& tracker_;
  };

  static constexpr std::int32_t kEdgeGrip = 0;
  static constexpr std::int32_t kVertexGrip = 1;

  struct Grip {
    OdDbGripDataPtr data;
    std::int32_t status = 0;  ///< 1 while the cursor is over it.
    std::int32_t kind = kVertexGrip;
    /// The edge whose start vertex or middle it stands for.
    std::size_t edge = 0;
  };

  bool hasSelectedContour() const;
  const FacetModeler::Contour2D& selectedContour() const { return profile_[selectedContour_]; }
  FacetModeler::Contour2D& selectedContour() { return profile_[selectedContour_]; }
  /// The grip under the cursor, when it is an edge grip: the edge it moves.
  int draggedEdge() const;
  void resetSelection();
  void setSelectedContour(int index);
  void rebuildGrips();
  /// The grips follow the selected contour with some of its vertices moved.
  void moveGrips(const FacetModeler::Contour2D& moved);
  void hoverGrips(int& hoveredVertex);
  int edgeNearMouse(const FacetModeler::Contour2D& contour) const;
  bool isSegmentNearPoint(const FacetModeler::Contour2D& contour, std::size_t edge, const OdGePoint2d& point) const;
  void updateWrongOrientation();
  /// Rebuilds the contour from its vertices in reverse order, then gives it the orientation asked for, closed.
  static void reverseContour(FacetModeler::Contour2D& contour, bool counterClockwise);
  /// The selected contour as the cursor would leave it.
  std::vector<OdGePoint2d> previewPoints() const;
  FacetModeler::Profile2D fillProfile(const std::vector<OdGePoint2d>& preview) const;
  OdGePoint3d toWorld(const OdGePoint2d& point) const;
  void invalidate() { drawable_.invalidateGsModel(); }

  OdStaticRxObject<Profile2DUI> drawable_{*this};
  eCmdProfileStates state_ = kSelect;
  OdDbObjectId levelId_;
  OdGePoint3d origin_;
  OdGeVector3d xAxis_;
  OdGeVector3d yAxis_;
  const KyViewsManager* views_;
  const KyView* view_;
  std::uint32_t profileColor_;
  std::uint32_t highlightColor_;
  std::uint32_t previewColor_;
  OdGePoint2d mousePoint_;
  FacetModeler::Profile2D profile_;
  int selectableContour_ = -1;
  int selectableEdge_ = -1;
  int selectedContour_ = -1;
  int selectedPoint_ = -1;
  int selectedEdge_ = -1;
  int selectedGrip_ = -1;
  std::int32_t selectedGripKind_ = kVertexGrip;
  std::vector<Grip> grips_;
  bool wrongOrientation_ = false;
};
