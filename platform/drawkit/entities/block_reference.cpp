/*
 * Places a block by position, rotation, normal and three scales, with an optional clip rectangle
 * and attributes of its own. One matrix built from these serves sketching, drawing and extents.
 * The clip rectangle is in block coordinates and applies before that matrix, whereas the
 * attributes are already in their final place and are neither moved by it nor clipped.
 * Transforming the reference therefore has to move the attributes too.
 */
#include <base/scope_exit.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/filer.h>
#include <drawkit/entities/block_reference.h>
#include <drawkit/graphics/draw_context.h>

#include "platform/drawkit/entities/axes_image.h"
#include "platform/drawkit/entities/block_sketch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::int16_t kVersion = 1;
constexpr double kFlatScale = 1e-12;

// The four normals point into the rectangle: the planes through min face +X and +Y, those through
// max face -X and -Y. Nothing limits Z.
std::array<OdGiClipPlane, 4> planesOf(const OdDbBlockReference::SpatialFilter& filter) {
  const OdGePoint3d min(filter.min, 0.0);
  const OdGePoint3d max(filter.max, 0.0);
  return {{{min, OdGeVector3d::kXAxis},
           {min, OdGeVector3d::kYAxis},
           {max, -OdGeVector3d::kXAxis},
           {max, -OdGeVector3d::kYAxis}}};
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbBlockReference);

OdGeMatrix3d OdDbBlockReference::blockTransform() const {
  const OdGeVector3d xAxis = drawkit::directionInPlane(rotation_, normal_);
  const OdGeVector3d yAxis = normal_.crossProduct(xAxis);
  // The right-hand factor acts first. With block origin (1, 0, 0), scale 2, position (10, 0, 0)
  // and the axes along the world's, the block point (3, 0, 0) goes to (2, 0, 0), then (4, 0, 0),
  // then (14, 0, 0).
  return OdGeMatrix3d::coordSystem(position_, xAxis * scale_.sx, yAxis * scale_.sy, normal_ * scale_.sz) *
         drawkit::fromBlockOrigin(blockId_);
}

void OdDbBlockReference::appendAttribute(const OdDbAttribute& attribute) {
  assertWriteEnabled();
  const OdDbAttributePtr copy = OdDbAttribute::createObject();
  // Through the filer, so that a definition gives a plain attribute too.
  OdDbDwgFiler filer(OdDbDwgFiler::kCopyFiler);
  // The qualified name switches off the virtual call, so a derived object writes just the fields
  // that the plain copy reads.
  attribute.OdDbAttribute::dwgOutFields(&filer);
  copy->dwgInFields(&filer);
  attributes_.append(copy);
}

void OdDbBlockReference::sketch(drawkit::Sketch& sketch) const {
  drawkit::sketchBlock(blockId_, blockTransform(), sketch);
  for (const auto& attribute : attributes_) drawkit::sketchPart(*attribute, sketch);
}

void OdDbBlockReference::drawShape(OdGiCommonDraw& draw) const {
  OdGiGeometry& geometry = draw.geometry();
  if (const auto block = blockId_.openAs<OdDbBlockTableRecord>()) {
    const OdGiTransformScope placed(geometry, blockTransform());
    if (filter_) geometry.pushClip(planesOf(*filter_));
    // Declared after the transform scope, so it runs first and pops the clip while the transform
    // is still in force, even if drawing throws.
    const base::ScopeExit unclip([&] {
      if (filter_) geometry.popClip();
    });
    geometry.draw(block);
  }
  for (const auto& attribute : attributes_) geometry.draw(attribute);
}

OdResult OdDbBlockReference::subGetGeomExtents(OdGeExtents3d& extents) const {
  OdGeExtents3d box;
  const auto block = blockId_.openAs<OdDbBlockTableRecord>();
  if (block && block->getGeomExtents(box) == OdResult::kOk && filter_) {
    const OdGePoint3d low = box.minPoint();
    const OdGePoint3d high = box.maxPoint();
    // Cuts the box in X and Y only: contents from 0 to 10 under a filter from 4 to 6 leave 4 to 6.
    box = {{std::max(low.x, filter_->min.x), std::max(low.y, filter_->min.y), low.z},
           {std::min(high.x, filter_->max.x), std::min(high.y, filter_->max.y), high.z}};
    // A filter that misses the contents puts the low corner beyond the high one, so the box goes
    // back to empty and the attributes alone decide the extents.
    if (!box.isValidExtents()) box = {};
  }
  box.transformBy(blockTransform());
  for (const auto& attribute : attributes_) {
    if (attribute->visibility() == OdDb::kVisible) attribute->getGeomExtents(box);
  }
  extents.addExt(box);
  return box.isValidExtents() ? OdResult::kOk : OdResult::kInvalidExtents;
}

OdResult OdDbBlockReference::subGetOsnapPoints(OdDb::OsnapMode mode, std::int64_t, const OdGePoint3d&,
                                               const OdGePoint3d&, const OdGeMatrix3d&,
                                               OdArray<OdGePoint3d>& points) const {
  if (mode == OdDb::kOsModeIns) points.append(position_);
  return OdResult::kOk;
}

OdResult OdDbBlockReference::subTransformBy(const OdGeMatrix3d& matrix) {
  const auto image = drawkit::AxesImage::under(matrix, drawkit::directionInPlane(rotation_, normal_), normal_);
  // A sheared block cannot be expressed by a rotation and three scales. Refusing here, before any
  // field changes, leaves the reference as it was.
  if (!image || !image->isSquare()) return OdResult::kNotApplicable;

  // Flattening leaves the third scale alone, so that the block transform keeps its inverse.
  const double zScale = (matrix * normal_).dotProduct(image->normal);
  scale_ = {scale_.sx * image->xScale, scale_.sy * image->yScale,
            std::abs(zScale) > kFlatScale ? scale_.sz * zScale : scale_.sz};
  position_.transformBy(matrix);
  normal_ = image->normal;
  // Measured from the new normal's own zero direction, so normal_ must be set first.
  rotation_ = drawkit::angleInPlane(image->xAxis, normal_);
  for (auto& attribute : attributes_) {
    // A clone is moved and swapped in, so that others who hold the old attribute do not see it
    // change.
    const OdDbAttributePtr moved = attribute->clone();
    moved->transformBy(matrix);
    attribute = moved;
  }
  return OdResult::kOk;
}

OdResult OdDbBlockReference::dwgInFields(OdDbDwgFiler* filer) {
  if (const auto stop = filer->rdVersion(OdDbSketchedEntity::dwgInFields(filer), kVersion)) return *stop;
  filer->read(blockId_, position_, scale_.sx, scale_.sy, scale_.sz, rotation_, normal_, filter_);
  attributes_.clear();
  for (std::size_t left = filer->rdCount(); left > 0; --left) {
    const OdDbAttributePtr attribute = OdDbAttribute::createObject();
    // A failure ends the reading with the placement already replaced and just the attributes read
    // so far.
    if (const OdResult result = attribute->dwgInFields(filer); result != OdResult::kOk) return result;
    attributes_.append(attribute);
  }
  return OdResult::kOk;
}

void OdDbBlockReference::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  // The order must match the read in dwgInFields, and the count must precede the attributes
  // because the reader loops on it.
  filer->writeFields(kVersion, blockId_, position_, scale_.sx, scale_.sy, scale_.sz, rotation_, normal_, filter_);
  filer->wrCount(attributes_.size());
  for (const auto& attribute : attributes_) attribute->dwgOutFields(filer);
}
