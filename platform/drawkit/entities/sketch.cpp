/*
 * Carries a line of text through a matrix, and refuses when its axes have no usable image.
 */
#include <drawkit/entities/sketch.h>

#include "platform/drawkit/entities/axes_image.h"

#include <cmath>

namespace drawkit {

std::optional<TextLine> TextLine::transformedBy(const OdGeMatrix3d& matrix) const {
  const std::optional<AxesImage> image = AxesImage::under(matrix, direction, normal);
  if (!image) return std::nullopt;

  const double stretch = image->xScale / image->yScale;
  TextLine line = *this;
  line.position = matrix * position;
  line.direction = image->xAxis;
  line.normal = image->normal;
  line.style.height *= image->yScale;
  if (!image->keepsShapes()) {
    line.style.widthFactor *= stretch;
    // Slant is added up as tangents: without shear, a tangent of 0.5 under a stretch of 2 becomes
    // 1, which is 45 degrees.
    line.style.oblique = std::atan(image->shear + std::tan(style.oblique) * stretch);
  }
  return line;
}

}  // namespace drawkit
