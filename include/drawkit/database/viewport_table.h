#pragma once

#include <base/export.h>
#include <drawkit/database/symbol_table.h>
#include <drawkit/geometry/point.h>

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

class OdGsView;

/// The name of the viewport records that are shown, one for each view. It is the one name that records may share.
inline constexpr char16_t viewportActiveNameStr[] = u"*Active";

/// A stored camera. The default looks down on the XY plane.
struct OdDbViewCamera {
  OdGePoint3d target;
  OdGeVector3d direction{0.0, 0.0, 1.0};  ///< From the target to the eye.
  OdGeVector3d up{0.0, 1.0, 0.0};
  double fieldWidth = 20.0;
  double fieldHeight = 15.0;
  OdGeVector2d offset;  ///< From the target to the middle of the field, in eye space.
  bool perspective = false;
  double lensLength = 50.0;
  bool frontClipEnabled = false;
  double frontClipDistance = 0.0;
  bool backClipEnabled = false;
  double backClipDistance = 0.0;

  static auto filedFields(auto& self) {
    return std::tie(self.target, self.direction, self.up, self.fieldWidth, self.fieldHeight, self.offset,
                    self.perspective, self.lensLength, self.frontClipEnabled, self.frontClipDistance,
                    self.backClipEnabled, self.backClipDistance);
  }
};

/// A stored view: its camera, its look and its user coordinate system.
class DUCT_API OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord {
  DRAWKIT_DECLARE_CLASS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord);

  const OdDbViewCamera& camera() const { return camera_; }
  /// A change of view, not an edit: it raises the usual events but enters no undo step and keeps the redo history,
  /// and neither undo, redo nor an abort takes the camera back. It is saved and copied like any other field.
  void setCamera(const OdDbViewCamera& camera);
  /// Fits model space into the field, keeping the direction and the field's proportions. Needs no view, and leaves the
  /// camera alone when the drawing is empty.
  void zoomExtents();

  /// An OdGsView render mode.
  int renderMode() const { return renderMode_; }
  void setRenderMode(int mode);
  OdDbObjectId visualStyle() const { return visualStyle_; }
  void setVisualStyle(OdDbObjectId visualStyleId);

  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  double elevation() const { return elevation_; }
  void setElevation(double elevation);

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 private:
  OdDbViewCamera camera_;
  int renderMode_ = 0;
  OdDbObjectId visualStyle_;
  OdGePoint3d ucsOrigin_;
  OdGeVector3d ucsXAxis_{1.0, 0.0, 0.0};
  OdGeVector3d ucsYAxis_{0.0, 1.0, 0.0};
  double elevation_ = 0.0;
};

/// A stored view with its drafting aids, and its link to the view on the screen.
class DUCT_API OdDbViewportTableRecord : public OdDbAbstractViewTableRecord {
  DRAWKIT_DECLARE_CLASS(OdDbViewportTableRecord, OdDbAbstractViewTableRecord);

  int circleSides() const { return aids_.circleSides; }
  void setCircleSides(int sides);

  bool gridEnabled() const { return aids_.gridEnabled; }
  void setGridEnabled(bool enabled);
  OdGeVector2d gridIncrements() const { return aids_.gridIncrements; }
  void setGridIncrements(const OdGeVector2d& increments);
  /// Every so many grid lines, one is a major line.
  int gridMajor() const { return aids_.gridMajor; }
  void setGridMajor(int lines);
  bool isGridAdaptive() const { return aids_.gridAdaptive; }

  bool snapEnabled() const { return aids_.snapEnabled; }
  void setSnapEnabled(bool enabled);
  OdGeVector2d snapIncrements() const { return aids_.snapIncrements; }
  void setSnapIncrements(const OdGeVector2d& increments);
  OdGePoint2d snapBase() const { return aids_.snapBase; }
  void setSnapBase(const OdGePoint2d& base);

  /// The view that shows this record; null once that view has died.
  OdGsView* gsView() const;
  /// Takes a pointer that expires with the view. Not filed or undone; no event; needs no write open.
  void linkGsView(std::weak_ptr<OdGsView> view) { view_ = std::move(view); }

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 private:
  struct Aids {
    int circleSides = 100;
    bool gridEnabled = false;
    OdGeVector2d gridIncrements{1.0, 1.0};
    int gridMajor = 5;
    bool gridAdaptive = true;
    bool snapEnabled = false;
    OdGeVector2d snapIncrements{1.0, 1.0};
    OdGePoint2d snapBase;

    static auto filedFields(auto& self) {
      return std::tie(self.circleSides, self.gridEnabled, self.gridIncrements, self.gridMajor, self.gridAdaptive,
                      self.snapEnabled, self.snapIncrements, self.snapBase);
    }
  };

  Aids aids_;
  std::weak_ptr<OdGsView> view_;
};

class DUCT_API OdDbViewportTable : public OdDbSymbolTable {
  DRAWKIT_DECLARE_CLASS(OdDbViewportTable, OdDbSymbolTable);

  /// Null when there is none, or it is erased.
  OdDbObjectId getActiveViewportId() const { return active_.isValid() ? active_ : OdDbObjectId(); }
  /// Null, or a record of this table; else throws OdError(kInvalidInput).
  void setActiveViewport(OdDbObjectId recordId);

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 protected:
  OdRxClass* recordClass() const override { return OdDbViewportTableRecord::desc(); }
  bool mayBeShared(const OdString& name) const override;

 private:
  OdDbObjectId active_;
};

using OdDbViewportTableRecordPtr = OdSmartPtr<OdDbViewportTableRecord>;
using OdDbViewportTablePtr = OdSmartPtr<OdDbViewportTable>;
using OdDbAbstractViewTableRecordPtr = OdSmartPtr<OdDbAbstractViewTableRecord>;
