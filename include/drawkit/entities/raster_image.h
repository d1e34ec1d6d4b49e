#pragma once

#include <drawkit/entities/sketched_entity.h>
#include <drawkit/graphics/raster_image.h>

#include <cstdint>
#include <utility>

/// Names a picture file and holds its pixels once they are loaded. The pixels are not filed.
class DUCT_API OdDbRasterImageDef : public OdDbObject {
  DRAWKIT_DECLARE_CLASS(OdDbRasterImageDef, OdDbObject);

  /// A relative name is looked for like that of an external reference.
  const OdString& sourceFileName() const { return sourceFileName_; }
  void setSourceFileName(const OdString& name);
  /// In pixels. It is kept while the picture is not loaded.
  OdGeVector2d size() const { return size_; }
  void setSize(const OdGeVector2d& size) { setField(size_, size); }

  /// Attaches a picture that is already loaded, and takes its size.
  void setImage(OdGiRasterImagePtr image);
  /// Reads the file, unless the picture is loaded; kCannotOpenFile when that fails. Read access is enough.
  OdResult load() const;
  void unload() const;
  bool isLoaded() const { return image_ != nullptr; }
  /// The picture, loaded on first use. Null when the file cannot be read; only `load` tries again then.
  OdGiRasterImagePtr image() const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 private:
  OdString sourceFileName_;
  OdGeVector2d size_;
  mutable OdGiRasterImagePtr image_;
  mutable bool triedToLoad_ = false;
};

/// A picture on a parallelogram, with a frame. Pixel (0, 0) is the upper left corner and pixel y runs down.
class DUCT_API OdDbRasterImage : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbRasterImage, OdDbSketchedEntity);

  enum DisplayOption : std::uint8_t { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };

  /// The lower left corner, and the full width and height.
  struct Orientation {
    OdGePoint3d origin;
    OdGeVector3d u = OdGeVector3d::kXAxis;
    OdGeVector3d v = OdGeVector3d::kYAxis;

    bool operator==(const Orientation&) const = default;
    static auto filedFields(auto& self) { return std::tie(self.origin, self.u, self.v); }
  };

  OdDbObjectId imageDefId() const { return definitionId_; }
  void setImageDefId(OdDbObjectId id) { setField(definitionId_, id); }
  /// In pixels; one by one without a definition.
  OdGeVector2d imageSize() const;

  Orientation orientation() const { return orientation_; }
  /// Throws OdError(kDegenerateGeometry) when u and v span no plane.
  void setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
  /// Always invertible.
  OdGeMatrix3d getPixelToModelTransform() const;

  bool isSetDisplayOpt(DisplayOption option) const { return (displayOptions_ & option) != 0; }
  void setDisplayOpt(DisplayOption option, bool on);

  /// A convex polygon in pixels, its first point repeated at the end. It counts only with kClip.
  const OdArray<OdGePoint2d>& clipBoundary() const { return clipBoundary_; }
  void setClipBoundary(OdArray<OdGePoint2d> points) { setField(clipBoundary_, std::move(points)); }
  /// Sets the boundary to (0, 0), (0, h), (w, h), (w, 0), (0, 0).
  void setClipBoundaryToWholeImage();
  /// The boundary in the world, in the same order; that of the whole image when it is not clipped.
  OdArray<OdGePoint3d> vertices() const;

  // From 0 to 100; the setters clamp.
  int brightness() const { return brightness_; }
  void setBrightness(int percent);
  int contrast() const { return contrast_; }
  void setContrast(int percent);
  int fade() const { return fade_; }
  void setFade(int percent);

  /// The frame alone.
  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
  void drawShape(OdGiCommonDraw& draw) const override;

 private:
  OdDbObjectId definitionId_;
  Orientation orientation_;
  std::uint8_t displayOptions_ = kShow | kShowUnAligned;
  OdArray<OdGePoint2d> clipBoundary_;
  std::uint8_t brightness_ = 50;
  std::uint8_t contrast_ = 50;
  std::uint8_t fade_ = 0;
};

using OdDbRasterImageDefPtr = OdSmartPtr<OdDbRasterImageDef>;
using OdDbRasterImagePtr = OdSmartPtr<OdDbRasterImage>;
