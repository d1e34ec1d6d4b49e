#pragma once

#include <drawkit/database/dim_style_table.h>
#include <drawkit/entities/sketch.h>

#include <array>
#include <optional>

namespace drawkit {

/// The geometry of a dimension of any kind: a straight or circular dimension line between two extension lines.
struct DimensionFigure {
  std::array<OdGePoint3d, 2> origins;  ///< Where the extension lines come from.
  std::array<OdGePoint3d, 2> ends;     ///< Where they meet the dimension line.
  std::optional<EllipticArc> arc;      ///< The dimension line of an angle, from the first end to the second.
  OdGeVector3d normal;

  /// The length between the ends, or the angle.
  double measurement() const;

  /// The angle between two rays from a centre, on the side of `arcPoint`. All lie in the plane of the normal.
  static std::optional<DimensionFigure> ofAngle(const OdGePoint3d& center, std::array<OdGeVector3d, 2> rays,
                                                const OdGePoint3d& arcPoint, const OdGeVector3d& normal);
};

/// Sketches the lines, the arrows and the text, which has its middle at `textPosition` if there is one.
void sketchDimension(const DimensionFigure& figure, const OdDbDimVariables& variables, const OdString& text,
                     const std::optional<OdGePoint3d>& textPosition, Sketch& sketch);

}  // namespace drawkit
