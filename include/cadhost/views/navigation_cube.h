#pragma once

#include <base/export.h>
#include <cadhost/views/drawable_base.h>

#include <array>
#include <vector>

class KyView;

/// The cube in the lower left corner of a 3D view, 60 pixels across at any zoom. Its 6 faces, 12 edges and 8 corners
/// are numbered as the 3D presets; clicking one turns the view to look from there.
class DUCT_API Ky3DCube : public KyDrawableBase {
 public:
  static constexpr int kNoPart = 26;

  struct Quad {
    std::array<OdGePoint3d, 4> corners;
    OdGeVector3d normal;  ///< Outwards.
  };

  /// What the last drawing computed and the hit test reads.
  struct Ky3DCubeInternalData {
    double pixelSize = 0.0;
    OdGePoint3d center;
    std::array<std::vector<Quad>, kNoPart> parts;
    int hovered = kNoPart;
  };

  static OdSmartPtr<Ky3DCube> createObject(KyView* view);
  explicit Ky3DCube(KyView* view);

  /// True when the point is on the cube. Unless only hovering, the view then turns to the part's preset.
  bool setValue(const OdGePoint3d& point, bool hoverOnly);
  int hoveredPart() const { return data_.hovered; }
  const Ky3DCubeInternalData& data() const { return data_; }

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  /// False when the view is zoomed so far that the cube cannot be drawn.
  bool update3DCubeData(const OdGiViewportDraw& draw) const;

  KyView* view_;
  mutable Ky3DCubeInternalData data_;
};
using Ky3DCubePtr = OdSmartPtr<Ky3DCube>;
