#pragma once

#include <base/export.h>
#include <cadhost/views/drawable_base.h>
#include <drawkit/database/object_id.h>

class KyView;

/// The grid of a viewport, in its UCS plane, with the UCS axes. It is drawn under the drawing, and only while the
/// viewport's grid is on. A spacing that is not above 0 leaves only the axes.
class DUCT_API KyGrid : public KyDrawableBase {
 public:
  static OdSmartPtr<KyGrid> createObject();
  KyGrid() : KyDrawableBase(OdGsModel::kUnderDrawing) {}

  /// Draws in the colours that tell the user that ortho is on.
  void ShowOrthogonal(bool orthogonal);
  bool isOrthogonal() const { return orthogonal_; }

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  bool orthogonal_ = false;
};

/// The cross-hair: a solid cross of 20-pixel arms, and dashed lines along the UCS axes to the edges of the view.
class DUCT_API KyMouseCursor : public KyDrawableBase {
 public:
  static OdSmartPtr<KyMouseCursor> createObject();
  KyMouseCursor() : KyDrawableBase(OdGsModel::kTopmost) {}

  void setValue(const OdGePoint3d& point);
  const OdGePoint3d& getValue() const { return point_; }
  void setLineTypeId(const OdDbObjectId& lineTypeId) { lineTypeId_ = lineTypeId; }

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  OdGePoint3d point_;
  OdDbObjectId lineTypeId_;
};

/// A red rectangle around the model space at the current level's height, with the level's name.
class DUCT_API KyCurrentLevelFootPrint : public KyDrawableBase {
 public:
  static OdSmartPtr<KyCurrentLevelFootPrint> createObject(const KyView* view);
  explicit KyCurrentLevelFootPrint(const KyView* view) : KyDrawableBase(OdGsModel::kUnderDrawing), view_(view) {}

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  const KyView* view_;
};
