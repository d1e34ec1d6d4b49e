#pragma once

// The previews that the command context shows while it asks for a point, and the trackers that turn a point into a
// distance or an angle for a caller's tracker.

#include <drawkit/editor/input_options.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/graphics/draw_context.h>
#include <drawkit/graphics/drawable.h>
#include <drawkit/graphics/model.h>
#include <drawkit/runtime/array.h>

class OdDbDatabase;

namespace cadhost {

/// A drawable tracker that shows itself in the views that it is added to. It makes its model with the first view that
/// has a device, and tells the model whenever its point moves.
class GraphTrackerBase : public OdEdPointDefTracker, public OdGiDrawableImpl<OdGiDrawable> {
 public:
  /// Smart pointers hold it by its tracker base.
  using RxParent = OdEdPointDefTracker;

  explicit GraphTrackerBase(OdGsModel* model = nullptr) : model_(model) {}
  ~GraphTrackerBase() override;

  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;

 protected:
  void changed() const;

 private:
  OdGsModelPtr model_;
};

/// A dashed line from the base point to the cursor: 20 pixels drawn, 10 left out, at any zoom.
class RubberBand : public GraphTrackerBase {
 public:
  explicit RubberBand(const OdGePoint3d& start, OdGsModel* model = nullptr)
      : GraphTrackerBase(model), start_(start), current_(start) {}

  void setValue(const OdGePoint3d& point) override;
  OdGePoint3d basePoint() const override { return start_; }

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  OdGePoint3d start_;
  OdGePoint3d current_;
};

/// A rectangle from the base point to the cursor, square to the screen in any view.
class RectFrame : public GraphTrackerBase {
 public:
  explicit RectFrame(const OdGePoint3d& corner, OdGsModel* model = nullptr)
      : GraphTrackerBase(model), first_(corner), current_(corner) {}

  void setValue(const OdGePoint3d& point) override;
  OdGePoint3d basePoint() const override { return first_; }

 protected:
  std::uint32_t subSetAttributes(OdGiTraits* traits) const override;
  void subViewportDraw(OdGiViewportDraw* draw) const override;
  /// Whether the cursor is left of the first corner on the screen.
  bool isDraggedLeft(const OdGiViewport& viewport) const;

 private:
  OdGePoint3d first_;
  OdGePoint3d current_;
};

/// The frame of a selection: on devices that blend, half transparent and filled, blue for a window and green for a
/// crossing.
class EnhRectFrame : public RectFrame {
 public:
  using RectFrame::RectFrame;

  int addDrawables(OdGsView* view) override;

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  bool blending_ = false;
};

/// The fence so far, and its next segment to the cursor. The points are the caller's, who invalidates the preview.
class PolylineSelectionTracker : public GraphTrackerBase {
 public:
  explicit PolylineSelectionTracker(const OdArray<OdGePoint3d>* points) : points_(points) {}

  void setValue(const OdGePoint3d& point) override;
  OdGePoint3d basePoint() const override;
  void invalidate() const { changed(); }

 protected:
  bool subWorldDraw(OdGiWorldDraw* draw) const override;
  virtual bool isClosed() const { return false; }

 private:
  const OdArray<OdGePoint3d>* points_;
  OdGePoint3d current_;
};

/// As the fence, closed back to its first point.
class PolygonSelectionTracker : public PolylineSelectionTracker {
 public:
  using PolylineSelectionTracker::PolylineSelectionTracker;

 protected:
  bool isClosed() const override { return true; }
};

/// Drives two trackers with one point.
class ComboTracker : public OdEdPointTracker {
 public:
  ComboTracker(OdEdPointTracker* first, OdEdPointTracker* second) : first_(first), second_(second) {}

  void setValue(const OdGePoint3d& point) override;
  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;

 private:
  OdEdPointTrackerPtr first_;
  OdEdPointTrackerPtr second_;
};

/// Gives a real tracker the distance from a base point to the cursor, by the options of a distance request.
class PointToDistTracker : public OdEdPointTracker {
 public:
  PointToDistTracker(const OdGePoint3d& base, OdEd::Options options, OdEdRealTracker* tracker, OdDbDatabase* database)
      : base_(base), options_(options), tracker_(tracker), database_(database) {}

  void setValue(const OdGePoint3d& point) override;
  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;

  double distanceTo(const OdGePoint3d& point);

 private:
  OdGeVector3d viewDirection();

  OdGePoint3d base_;
  OdEd::Options options_;
  OdSmartPtr<OdEdRealTracker> tracker_;
  OdDbDatabase* database_;
  OdGsView* view_ = nullptr;
};

/// Gives a real tracker the angle from a base point to the cursor.
class DbPointToOrientTracker : public OdEdPointTracker {
 public:
  DbPointToOrientTracker(const OdGePoint3d& base, OdEdRealTracker* tracker, OdDbDatabase* database)
      : base_(base), tracker_(tracker), database_(database) {}

  void setValue(const OdGePoint3d& point) override;
  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;

 private:
  OdGePoint3d base_;
  OdSmartPtr<OdEdRealTracker> tracker_;
  OdDbDatabase* database_;
};

/// Shows an integer or real tracker during a request for text. The text itself does not reach it.
class OdEdTrackerProxy : public OdStaticRxObject<OdEdStringTracker> {
 public:
  explicit OdEdTrackerProxy(OdEdInputTracker* tracker) : tracker_(tracker) {}

  void setValue(const OdString&) override {}
  int addDrawables(OdGsView* view) override { return tracker_ ? tracker_->addDrawables(view) : 0; }
  void removeDrawables(OdGsView* view) override {
    if (tracker_) tracker_->removeDrawables(view);
  }

 private:
  OdEdInputTracker* tracker_;
};

/// The angle of the direction from `base` to `point` about the Z axis of the drawing's UCS, from its X axis and less
/// the drawing's base angle.
double angleInUcs(const OdDbDatabase& database, const OdGePoint3d& base, const OdGePoint3d& point);

}  // namespace cadhost
