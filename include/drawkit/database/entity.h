#pragma once

#include <base/export.h>
#include <drawkit/database/grip_data.h>
#include <drawkit/database/object.h>
#include <drawkit/database/subent_path.h>
#include <drawkit/geometry/extents.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/point.h>
#include <drawkit/graphics/color.h>
#include <drawkit/runtime/array.h>

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

using OdDbVoidPtrArray = OdArray<void*>;
using OdIntArray = OdArray<int>;

/// An object with a shape, which lives in a block. The public operations do what is common to all entities and leave
/// the rest to the protected `sub...` forms. An entity that does not override one answers kNotImplemented, or
/// kInvalidExtents for its extents.
class DUCT_API OdDbEntity : public OdDbObject {
  DRAWKIT_DECLARE_CLASS(OdDbEntity, OdDbObject);

  /// Fills in the styles that are still unset, layer "0" among them. An entity that is not appended has that database
  /// from then on, without being in it. Null stands for database(). Appending calls this too.
  void setDatabaseDefaults(OdDbDatabase* database = nullptr);
  /// Copies layer, colour, line type, line weight, transparency and visibility.
  void setPropertiesFrom(const OdDbEntity* source, bool doSubents = true);

  OdDbObjectId layerId() const { return properties_.layer; }
  /// The layer's name; empty when there is none.
  OdString layer() const;
  /// The null id stands for layer "0". Throws OdError(kInvalidInput) for anything but a layer.
  void setLayer(OdDbObjectId layerId, bool doSubents = true, bool allowHiddenLayer = false);

  /// Colour, line weight and transparency are by layer at first.
  OdCmColor color() const { return properties_.color; }
  void setColor(const OdCmColor& color);
  OdDb::LineWeight lineWeight() const { return properties_.lineWeight; }
  void setLineWeight(OdDb::LineWeight weight);
  OdCmTransparency transparency() const { return properties_.transparency; }
  void setTransparency(const OdCmTransparency& transparency);
  /// The null id is "by layer".
  OdDbObjectId linetypeId() const { return properties_.linetype; }
  void setLinetype(OdDbObjectId linetypeId);
  double linetypeScale() const { return properties_.linetypeScale; }
  void setLinetypeScale(double scale);

  /// The override while there is one, else what was set.
  OdDb::Visibility visibility() const { return visibilityOverride_.value_or(properties_.visibility); }
  void setVisibility(OdDb::Visibility visibility);
  /// Shows or hides the entity for the time being. Not filed, copied or undone; no event; needs no write open.
  void overrideVisibility(std::optional<OdDb::Visibility> visibility);
  std::optional<OdDb::Visibility> visibilityOverride() const { return visibilityOverride_; }

  /// Highlights the entity, or one part of it, in every view. Not filed or undone; no event; needs no write open.
  void highlight(bool on = true, const OdDbFullSubentPath* path = nullptr, bool allViewports = false);
  /// True while the entity or any part of it is highlighted.
  bool isHighlighted() const override { return highlighted_ || !highlightedParts_.empty(); }

  /// The entity must be writable.
  OdResult transformBy(const OdGeMatrix3d& transform);
  /// Adds the entity's box in the world to `extents`, which stay as they were when it fails.
  OdResult getGeomExtents(OdGeExtents3d& extents) const final;

  /// Appends the snap points of one mode, in the entity's own coordinates.
  OdResult getOsnapPoints(OdDb::OsnapMode mode, std::int64_t marker, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                          OdArray<OdGePoint3d>& points) const;
  /// The same for an entity inside a block that `insertion` places in the world. The pick point, the last point and
  /// the view are those of the world; the points that come back are still the entity's own. Perpendiculars, tangents
  /// and quadrants are those of the world, also in a block stretched unequally, when the entity can take the stretch.
  OdResult getOsnapPoints(OdDb::OsnapMode mode, std::int64_t marker, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye, OdArray<OdGePoint3d>& points,
                          const OdGeMatrix3d& insertion) const;

  /// Grips are appended to the array. They are moved on drag copies too; isPersistent tells those from the real one.
  OdResult getGripPoints(OdArray<OdGePoint3d>& points) const;
  OdResult getGripPoints(OdDbGripDataPtrArray& grips, double viewUnitSize, int gripSize,
                         const OdGeVector3d& viewDirection, int flags) const;
  OdResult getGripPointsAtSubentPath(const OdDbFullSubentPath& path, OdDbGripDataPtrArray& grips, double viewUnitSize,
                                     int gripSize, const OdGeVector3d& viewDirection, std::uint32_t flags) const;
  OdResult moveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset);
  OdResult moveGripPointsAt(const OdDbVoidPtrArray& appData, const OdGeVector3d& offset, int flags);
  OdResult moveGripPointsAtSubentPaths(const OdDbFullSubentPathArray& paths, const OdDbVoidPtrArray& appData,
                                       const OdGeVector3d& offset, std::uint32_t flags);

  virtual void gripStatus(OdDb::GripStatus /*status*/) {}
  virtual void subentGripStatus(OdDb::GripStatus /*status*/, const OdDbFullSubentPath& /*path*/) {}
  virtual void dragStatus(OdDb::DragStatus /*status*/) {}
  /// Whether a drag or a preview may work on a clone.
  virtual bool cloneMeForDragging() const { return true; }

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 protected:
  void beforeAppend() override;
  /// Passes the entity's properties on to the traits.
  std::uint32_t subSetAttributes(OdGiTraits* traits) const override;

  /// Fills in what a subclass has still unset, such as its text style, and leaves the rest alone.
  virtual void subSetDatabaseDefaults(OdDbDatabase* /*database*/) {}
  /// assertWriteEnabled has been called.
  virtual OdResult subTransformBy(const OdGeMatrix3d& transform);
  /// Adds to `extents`.
  virtual OdResult subGetGeomExtents(OdGeExtents3d& extents) const;
  virtual OdResult subGetOsnapPoints(OdDb::OsnapMode mode, std::int64_t marker, const OdGePoint3d& pickPoint,
                                     const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                     OdArray<OdGePoint3d>& points) const;
  virtual OdResult subGetGripPoints(OdArray<OdGePoint3d>& points) const;
  virtual OdResult subGetGripData(OdDbGripDataPtrArray& grips, double viewUnitSize, int gripSize,
                                  const OdGeVector3d& viewDirection, int flags) const;
  virtual OdResult subGetGripPointsAtSubentPath(const OdDbFullSubentPath& path, OdDbGripDataPtrArray& grips,
                                                double viewUnitSize, int gripSize, const OdGeVector3d& viewDirection,
                                                std::uint32_t flags) const;
  virtual OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset);
  virtual OdResult subMoveGripsByAppData(const OdDbVoidPtrArray& appData, const OdGeVector3d& offset, int flags);
  virtual OdResult subMoveGripPointsAtSubentPaths(const OdDbFullSubentPathArray& paths, const OdDbVoidPtrArray& appData,
                                                  const OdGeVector3d& offset, std::uint32_t flags);

 private:
  struct Properties {
    OdDbObjectId layer;
    OdDbObjectId linetype;
    double linetypeScale = 1.0;
    OdCmColor color;
    OdCmTransparency transparency;
    OdDb::LineWeight lineWeight = OdDb::kLineWeightByLayer;
    OdDb::Visibility visibility = OdDb::kVisible;

    static auto filedFields(auto& self) {
      return std::tie(self.layer, self.linetype, self.linetypeScale, self.color, self.transparency, self.lineWeight,
                      self.visibility);
    }
  };

  Properties properties_;
  std::optional<OdDb::Visibility> visibilityOverride_;
  bool highlighted_ = false;
  std::vector<OdDbFullSubentPath> highlightedParts_;
};

using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;
