#pragma once

#include <base/export.h>
#include <cadhost/views/drawable_base.h>
#include <cadhost/views/ucs.h>
#include <drawkit/database/object_id.h>

class KyEditorObject;

/// Keeps a point on the horizontal or the vertical line of the working plane through a base point, whichever is
/// nearer, and shows that segment as a guide line. The height above the plane stays; a tie goes to the horizontal.
DUCT_API OdGePoint3d kyOrthoPoint(const KyUcs& ucs, const OdGePoint3d& point, const OdGePoint3d& base);

/// The ortho guide line of an editor. It is drawn while `shown` is set; the editor sets it and redraws.
class DUCT_API KyOrthoManager : public OdStaticRxObject<KyDrawableBase> {
 public:
  explicit KyOrthoManager(KyEditorObject* editor) : editor_(editor) {}

  /// Moves `point` by ortho in the working plane of the editor's active view, and leaves it where it is without one.
  /// Always true.
  bool computeOrthoPoint(OdGePoint3d& point, const OdGePoint3d& base);

  bool isShown() const { return shown_; }
  void setShown(bool shown) { shown_ = shown; }
  /// Null for the traits' own.
  void setLineType(const OdDbObjectId& lineTypeId) { lineTypeId_ = lineTypeId; }
  OdGePoint3d basePoint() const { return basePoint_; }
  OdGePoint3d orthoPoint() const { return orthoPoint_; }

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  static constexpr OdGePoint3d kNotComputed{1e100, 1e100, 1e100};

  bool shown_ = false;
  OdGePoint3d basePoint_ = kNotComputed;
  OdGePoint3d orthoPoint_ = kNotComputed;
  KyEditorObject* editor_;
  OdDbObjectId lineTypeId_;
};
