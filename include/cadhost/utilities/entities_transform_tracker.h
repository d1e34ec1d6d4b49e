#pragma once

#include <base/export.h>
#include <cadhost/views/drawable_base.h>
#include <drawkit/database/entity.h>
#include <drawkit/database/object_id.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/plane.h>
#include <drawkit/graphics/color.h>

#include <optional>
#include <vector>

class OdDbDimension;

/// What one entity would look like after the transformation: a copy outside the drawing, made afresh from the entity
/// at every update. An entity that refuses to be copied for dragging shows nothing.
class DUCT_API EntityPreview : public OdGiDrawableImpl<OdGiDrawable> {
 public:
  EntityPreview() = default;
  explicit EntityPreview(const OdDbObjectId& entityId) : entity_(entityId) {}

  /// `matrix` is the whole transformation from the entity as it is in the drawing.
  void Update(const OdGeMatrix3d& matrix);
  const OdDbEntity* cloned() const { return clone_.get(); }
  /// Drawn over the colours of the entity.
  void setColor(const OdCmEntityColor& color) { color_ = color; }

 protected:
  std::uint32_t subSetAttributes(OdGiTraits* traits) const override;
  bool subWorldDraw(OdGiWorldDraw* draw) const override;
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  OdDbObjectId entity_;
  OdDbEntityPtr clone_;
  std::optional<OdCmEntityColor> color_;
};
using EntityPreviewPtr = OdSmartPtr<EntityPreview>;

/// Follows the cursor while a transform tool of the utilities command asks for its points: shows every entity
/// transformed, the distance of a move or the angle of a rotation, and dashed guides from the base point. It changes
/// nothing in the drawing.
///
/// Kinds: 0 translation, 1 rotation, 2 mirroring. Step 0 asks for the second point (the destination, the reference
/// point of a rotation or the second point of a mirror line), step 1 for the angle point of a rotation. Points are
/// laid onto the working plane.
class DUCT_API EntitiesTransformTracker : public OdStaticRxObject<OdEdPointDefTracker> {
 public:
  enum Kind { kTranslation = 0, kRotation = 1, kMirroring = 2 };

  /// One preview for each id, in order. A null style is the database's standard style.
  EntitiesTransformTracker(const OdDbObjectIdArray& ids, OdDbDatabase* database, const OdDbObjectId& dimStyleId);
  EntitiesTransformTracker(const EntitiesTransformTracker&) = delete;
  EntitiesTransformTracker& operator=(const EntitiesTransformTracker&) = delete;
  ~EntitiesTransformTracker() override;

  void setKind(Kind kind) { kind_ = kind; }
  void setPlane(const OdGePlane& plane) { plane_ = plane; }
  const OdGePlane& plane() const { return plane_; }
  void setShowDimension(bool show) { showDimension_ = show; }

  /// Step 0 begins at the base point, with the second point a millimetre along the plane's X axis; step 1 fixes the
  /// reference point of a rotation.
  void SetStep(int step, const OdGePoint3d& point);
  int step() const { return step_; }
  /// The turn from the reference point to the angle point about the plane's normal, in [0, 2π); 0 while either lies
  /// on the base point.
  double RotationAngle() const;
  OdGePoint3d secondPoint() const { return second_; }
  OdGePoint3d thirdPoint() const { return third_; }
  /// The transformation that the previews show; the identity before the first.
  const OdGeMatrix3d& matrix() const { return matrix_; }

  void setValue(const OdGePoint3d& point) override;
  OdGePoint3d basePoint() const override { return base_; }
  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;

  const std::vector<EntityPreviewPtr>& previews() const { return previews_; }
  const OdDbDimension* dimension() const { return dimension_.get(); }
  const OdGiDrawable& drawable() const { return drawable_; }
  /// The dashes of a guide from one point to another, 20 pixels with gaps of 10, in colour 40.
  static void DrawDashedLine(OdGiViewportDraw* draw, const OdGePoint3d& from, const OdGePoint3d& to);

 private:
  class Drawing : public KyDrawableBase {
   public:
    explicit Drawing(const EntitiesTransformTracker& tracker) : tracker_(tracker) {}
    using KyDrawableBase::resetGsModel;

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    const EntitiesTransformTracker& tracker_;
  };

  void drawDimension(OdGiViewportDraw* draw) const;
  void drawGuides(OdGiViewportDraw* draw) const;
  /// The second point turned about the base by the rotation angle.
  OdGePoint3d turnedSecondPoint() const;

  Kind kind_ = kTranslation;
  int step_ = 0;
  OdGePlane plane_;
  OdGePoint3d base_;
  OdGePoint3d second_;
  OdGePoint3d third_;
  OdDbDatabase* database_;
  std::vector<EntityPreviewPtr> previews_;
  OdCmEntityColor color_{255, 255, 255};
  OdDbObjectId dimStyleId_;
  bool showDimension_ = true;
  OdSmartPtr<OdDbDimension> dimension_;
  OdGeMatrix3d matrix_;
  OdStaticRxObject<Drawing> drawable_;
};
