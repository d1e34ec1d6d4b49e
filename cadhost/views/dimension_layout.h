#pragma once

#include <drawkit/entities/dimensions.h>
#include <drawkit/graphics/draw_context.h>

// How the live dimensions of the editing aids and of the measuring tools are laid out: facing the viewer, with the
// dimension line and the text a fixed number of pixels off the measured points at any zoom.
namespace cadhost {

inline constexpr double kDimensionTextPixels = 10.0;
inline constexpr double kDimensionLinePixels = 30.0;

/// A length as the style writes it: the length times the style's scale, with its decimals, then its suffix as it
/// stands. The suffix comes from the drawing, so it is never read as a format.
OdString dimensionLengthText(double length, const OdDbDimVariables& variables);

/// The size of a pixel in drawing units at the point; 0.001 when the viewport cannot tell.
double pixelSizeAt(const OdGiViewport& viewport, const OdGePoint3d& point);

/// Lays the dimension in the plane through the camera target that faces the viewer, and gives it text of that many
/// pixels.
void faceViewer(OdDbDimension& dimension, const OdGiViewport& viewport, double pixelSize);

/// The dimension of the segment, facing the viewer, with its line and text on one side of the segment. The caller
/// sets the text and recomputes the dimension.
void layOutAlignedDimension(OdDbAlignedDimension& dimension, const OdGePoint3d& start, const OdGePoint3d& end,
                            const OdGiViewport& viewport, double pixelSize);

}  // namespace cadhost
