/*
 * Places a raster picture in the model, split between a definition and the images that refer to
 * it. The definition holds the file name, the pixel size and the picture, which is loaded when
 * first asked for. An image holds an origin and two edge vectors, and maps its frame or clip
 * boundary from pixels to the model through them. Drawing clips the picture to that boundary and
 * then draws the sketch, which is the boundary's outline, over it.
 */
#include <base/scope_exit.h>
#include <drawkit/database/database.h>
#include <drawkit/database/filer.h>
#include <drawkit/entities/raster_image.h>
#include <drawkit/entities/sketch.h>
#include <drawkit/graphics/draw_context.h>

#include <algorithm>

namespace {

constexpr std::int16_t kVersion = 1;

std::uint8_t clampedPercent(int percent) { return static_cast<std::uint8_t>(std::clamp(percent, 0, 100)); }

bool spanAPlane(const OdGeVector3d& u, const OdGeVector3d& v) {
  // The limit scales with both lengths, so it tests the sine of the angle between them and not
  // their size. A zero vector fails too, because 0 is not greater than 0.
  return u.crossProduct(v).length() > 1e-9 * u.length() * v.length();
}

OdArray<OdGePoint2d> frameOf(const OdGeVector2d& size) {
  return {{0.0, 0.0}, {0.0, size.y}, {size.x, size.y}, {size.x, 0.0}, {0.0, 0.0}};
}

/// The half-spaces whose common part is a convex, closed boundary. Nothing when the boundary encloses nothing.
std::optional<std::vector<OdGiClipPlane>> planesInside(const OdArray<OdGePoint3d>& boundary) {
  OdGeVector3d area;
  for (std::size_t i = 2; i < boundary.size(); ++i) {
    // Adds up a fan of triangles from the first corner. The sum points along the boundary's normal
    // whichever way it runs, and the repeated closing corner adds nothing.
    area += (boundary[i - 1] - boundary[0]).crossProduct(boundary[i] - boundary[0]);
  }
  if (area.isZeroLength()) return std::nullopt;

  std::vector<OdGiClipPlane> planes;
  for (std::size_t i = 1; i < boundary.size(); ++i) {
    const OdGeVector3d edge = boundary[i] - boundary[i - 1];
    // Normal crossed with edge direction points into the boundary for either sense of rotation.
    // Repeated corners have no direction and give no plane.
    if (!edge.isZeroLength()) planes.push_back({boundary[i], area.normal().crossProduct(edge.normal())});
  }
  return planes;
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbRasterImageDef);

void OdDbRasterImageDef::setSourceFileName(const OdString& name) {
  assertWriteEnabled();
  // Another name makes the loaded picture stale. Naming a definition that had no name keeps its
  // picture, so setImage() may come before the first name.
  if (!sourceFileName_.isEmpty() && name != sourceFileName_) unload();
  sourceFileName_ = name;
}

void OdDbRasterImageDef::setImage(OdGiRasterImagePtr image) {
  setField(image_, std::move(image));
  // A null image leaves the last known size in place, so images that refer to this definition keep
  // their pixel scale.
  if (image_) size_ = OdGeVector2d(image_->pixelWidth(), image_->pixelHeight());
}

OdResult OdDbRasterImageDef::load() const {
  if (image_) return OdResult::kOk;
  // Set before the attempt, so that image() does not try a failing file again at each call.
  // Calling load() directly does try again, and unload() clears the mark.
  triedToLoad_ = true;
  try {
    image_ = OdGiRasterImage::load(database() ? database()->resolvePath(sourceFileName_) : sourceFileName_);
  } catch (const OdError&) {
    return OdResult::kCannotOpenFile;
  }
  return OdResult::kOk;
}

void OdDbRasterImageDef::unload() const {
  image_.reset();
  triedToLoad_ = false;
}

OdGiRasterImagePtr OdDbRasterImageDef::image() const {
  if (!triedToLoad_) load();
  return image_;
}

OdResult OdDbRasterImageDef::dwgInFields(OdDbDwgFiler* filer) {
  const OdString before = sourceFileName_;
  const OdResult result = filer->readFields(OdDbObject::dwgInFields(filer), kVersion, sourceFileName_, size_);
  if (sourceFileName_ != before) unload();
  return result;
}

void OdDbRasterImageDef::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->writeFields(kVersion, sourceFileName_, size_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbRasterImage);

OdGeVector2d OdDbRasterImage::imageSize() const {
  const auto definition = definitionId_.openAs<OdDbRasterImageDef>();
  const OdGeVector2d size = definition ? definition->size() : OdGeVector2d();
  // At least one pixel each way, because the pixel transform divides by this size. Without a
  // definition the image counts as 1 by 1.
  return {std::max(1.0, size.x), std::max(1.0, size.y)};
}

void OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v) {
  if (!spanAPlane(u, v)) throw OdError(OdResult::kDegenerateGeometry);
  setField(orientation_, Orientation{origin, u, v});
}

OdGeMatrix3d OdDbRasterImage::getPixelToModelTransform() const {
  const auto& [origin, u, v] = orientation_;
  const OdGeVector2d size = imageSize();
  const OdGeVector3d normal = u.crossProduct(v);
  // Pixel rows run downwards from the top left corner, which is origin + v. In a picture of 200 by
  // 100, pixel (0, 100) lands on the origin and pixel (200, 0) on origin + u + v.
  return OdGeMatrix3d::coordSystem(origin + v, u / size.x, -v / size.y, normal / normal.length());
}

void OdDbRasterImage::setDisplayOpt(DisplayOption option, bool on) {
  setField(displayOptions_, static_cast<std::uint8_t>(on ? displayOptions_ | option : displayOptions_ & ~option));
}

void OdDbRasterImage::setClipBoundaryToWholeImage() { setClipBoundary(frameOf(imageSize())); }

OdArray<OdGePoint3d> OdDbRasterImage::vertices() const {
  const OdGeMatrix3d toModel = getPixelToModelTransform();
  // An empty clip boundary counts as none, even with the option on.
  const bool clipped = isSetDisplayOpt(kClip) && !clipBoundary_.isEmpty();
  OdArray<OdGePoint3d> points;
  for (const OdGePoint2d& pixel : clipped ? clipBoundary_ : frameOf(imageSize())) {
    points.append(toModel * OdGePoint3d(pixel, 0.0));
  }
  return points;
}

void OdDbRasterImage::setBrightness(int percent) { setField(brightness_, clampedPercent(percent)); }

void OdDbRasterImage::setContrast(int percent) { setField(contrast_, clampedPercent(percent)); }

void OdDbRasterImage::setFade(int percent) { setField(fade_, clampedPercent(percent)); }

void OdDbRasterImage::sketch(drawkit::Sketch& sketch) const {
  if (!definitionId_) return;
  sketch.insertionPoint(orientation_.origin);
  sketch.polyline(vertices());
}

void OdDbRasterImage::drawShape(OdGiCommonDraw& draw) const {
  const auto definition = definitionId_.openAs<OdDbRasterImageDef>();
  const OdGiRasterImagePtr picture = definition && isSetDisplayOpt(kShow) ? definition->image() : nullptr;
  // A boundary without area gives no planes; the picture is then skipped but the outline is still
  // drawn.
  const auto planes = planesInside(vertices());
  if (picture && planes) {
    OdGiGeometry& geometry = draw.geometry();
    geometry.pushClip(*planes);
    // The clip is popped when this block ends, even by an exception, so the outline below is drawn
    // unclipped.
    const base::ScopeExit unclip([&] { geometry.popClip(); });
    geometry.image(picture, orientation_.origin, orientation_.u, orientation_.v,
                   {.brightness = 1.0 * brightness_, .contrast = 1.0 * contrast_, .fade = 1.0 * fade_});
  }
  OdDbSketchedEntity::drawShape(draw);
}

OdResult OdDbRasterImage::subTransformBy(const OdGeMatrix3d& matrix) {
  const Orientation moved{matrix * orientation_.origin, matrix * orientation_.u, matrix * orientation_.v};
  // Tested on the moved copy, so a matrix that flattens the image leaves it as it was.
  if (!spanAPlane(moved.u, moved.v)) return OdResult::kNotApplicable;
  orientation_ = moved;
  return OdResult::kOk;
}

OdResult OdDbRasterImage::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, definitionId_, orientation_,
                           displayOptions_, clipBoundary_, brightness_, contrast_, fade_);
}

void OdDbRasterImage::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, definitionId_, orientation_, displayOptions_, clipBoundary_, brightness_, contrast_,
                     fade_);
}
