#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/graphics/drawable.h>
#include <drawkit/modeler/contour.h>
#include <drawkit/runtime/smart_ptr.h>

#include <vector>

class OdDbAlignedDimension;
class OdDbDimStyleTableRecord;
class OdDbDatabase;
class OdGiViewportDraw;

// The previews of the measuring tools of the utilities command. They draw in the views only, and change nothing in
// the drawing. Each keeps to the viewport in which its measurement was begun, and draws nothing in the others.

/// One measured segment: a dimension whose text gives the length, the two angles of the segment and its extents
/// along the axes, in the host's format "strCmdMeasureLength_Format".
class DUCT_API KyMeasureLength : public OdGiDrawableImpl<OdGiDrawable> {
 public:
  /// The dimension takes the style, or the database's standard style for null. Throws OdError when dimensions cannot
  /// be made.
  static OdSmartPtr<KyMeasureLength> create(const OdGePoint3d& start, const OdGePoint3d& end, OdDbDatabase* database,
                                            const OdDbObjectId& dimStyleId);
  KyMeasureLength();
  ~KyMeasureLength() override;

  const OdGePoint3d& startPoint() const { return start_; }
  const OdGePoint3d& endPoint() const { return end_; }
  void setEndPoint(const OdGePoint3d& point) { end_ = point; }

  /// The text that the dimension shows for its segment. The numbers follow the style: its decimals, its scale and its
  /// suffix, which is appended as plain text.
  OdString measureText() const;

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  OdGePoint3d start_;
  OdGePoint3d end_;
  OdSmartPtr<OdDbAlignedDimension> dimension_;
};
using KyMeasureLengthPtr = OdSmartPtr<KyMeasureLength>;

/// Shows the segments measured so far, and the one that follows the cursor.
class DUCT_API MeasureLenghtsTracker : public OdStaticRxObject<OdEdPointTracker> {
 public:
  MeasureLenghtsTracker(OdDbDatabase* database, const OdDbObjectId& dimStyleId);
  MeasureLenghtsTracker(const MeasureLenghtsTracker&) = delete;
  MeasureLenghtsTracker& operator=(const MeasureLenghtsTracker&) = delete;
  ~MeasureLenghtsTracker() override;

  void setValue(const OdGePoint3d& point) override;
  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;

  /// Begins a segment at the point, in the viewport that is active now.
  void startSegment(const OdGePoint3d& point);
  /// Whether the viewport of the current segment is still the active one.
  bool isInItsViewport() const;
  /// Ends the current segment at the point, and keeps it.
  void finishSegment(const OdGePoint3d& point);

  const KyMeasureLength* current() const { return current_.get(); }
  const std::vector<KyMeasureLengthPtr>& finished() const { return finished_; }
  const OdGiDrawable& drawable() const { return drawable_; }

 private:
  class Drawing : public OdGiDrawableImpl<OdGiDrawable> {
   public:
    explicit Drawing(const MeasureLenghtsTracker& tracker) : tracker_(tracker) {}

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    const MeasureLenghtsTracker& tracker_;
  };

  OdDbDatabase* database_;
  OdDbObjectId dimStyleId_;
  OdDbObjectId viewportId_;
  KyMeasureLengthPtr current_;
  std::vector<KyMeasureLengthPtr> finished_;
  OdStaticRxObject<Drawing> drawable_;
};

/// Shows the polygon picked so far, closed through the cursor, filled and labelled with its area and perimeter.
class DUCT_API MeasureAreaTracker : public OdStaticRxObject<OdEdPointTracker> {
 public:
  /// The style gives the perimeter its decimals, scale and suffix; null takes the database's standard style.
  MeasureAreaTracker(OdDbDatabase* database, const OdDbObjectId& dimStyleId);
  MeasureAreaTracker(const MeasureAreaTracker&) = delete;
  MeasureAreaTracker& operator=(const MeasureAreaTracker&) = delete;
  ~MeasureAreaTracker() override;

  void setValue(const OdGePoint3d& point) override;
  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;

  /// Appends a vertex; the first one binds the polygon to the viewport that is active now. False, and no vertex,
  /// when the point comes from another viewport than the first vertex.
  bool addVertex(const OdGePoint3d& point);
  /// Empties the polygon.
  void clear();
  bool hasVertices() const { return !vertices_.empty(); }
  /// Rebuilds the contour and the label from the vertices and the cursor.
  void UpdateLabel();

  const std::vector<OdString>& labelLines() const { return label_; }
  const FacetModeler::Contour2D& contour() const { return contour_; }
  const OdGiDrawable& drawable() const { return drawable_; }

 private:
  class Drawing : public OdGiDrawableImpl<OdGiDrawable> {
   public:
    explicit Drawing(const MeasureAreaTracker& tracker) : tracker_(tracker) {}

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    const MeasureAreaTracker& tracker_;
  };

  bool isOutsideItsViewport() const;

  OdDbDatabase* database_;
  OdDbObjectId viewportId_;
  OdGePoint2d current_;
  std::vector<OdGePoint2d> vertices_;
  FacetModeler::Contour2D contour_;
  double elevation_ = 0.0;
  OdString areaFormat_;
  OdString perimeterFormat_;
  std::vector<OdString> label_;
  OdSmartPtr<OdDbDimStyleTableRecord> style_;
  OdStaticRxObject<Drawing> drawable_;
};
