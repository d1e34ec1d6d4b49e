#pragma once

#include <base/export.h>
#include <coreentities/common/constants.h>
#include <drawkit/graphics/draw_context.h>
#include <drawkit/modeler/profile.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <string_view>
#include <vector>

/// The look of a label that faces the viewer. The defaults are those of the measuring commands.
struct KyLabelStyle {
  /// Whether the position is the middle of the label, or else the middle of its left side.
  bool centered = false;
  /// Of a capital, in drawing units, as long as that lies between the two sizes on the screen.
  double height = 0.25;
  double minPixels = 10.0;
  double maxPixels = 20.0;
  /// Of the plate behind the text; 0 draws none.
  std::uint8_t backgroundAlpha = 75;
};

/// Small services for texts and for drawing. The drawing ones leave the traits as they found them, and use the current
/// colour unless they take one.
class DUCT_API KyUtilities {
 public:
  /// Copies the text, cut to base::kTextCapacity units, and terminates it. Does nothing for a null buffer.
  static void MapString(std::u16string_view text, char16_t* buffer);

  /// The outline of the contour, in the plane of the two axes.
  static void DrawPolylineOf(OdGiGeometry& geometry, const FacetModeler::Contour2D& contour, const OdGePoint3d& origin,
                             const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  /// The face within a counter-clockwise contour, or within the first contour of a profile and outside the others.
  static void DrawShellOf(OdGiGeometry& geometry, const FacetModeler::Contour2D& contour, const OdGePoint3d& origin,
                          const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, OdGiEdgeVisibility edges);
  static void DrawShellOf(OdGiGeometry& geometry, const FacetModeler::Profile2D& profile, const OdGePoint3d& origin,
                          const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, OdGiEdgeVisibility edges);

  static void DrawLabel(OdGiViewportDraw* draw, const std::vector<OdString>& lines, const OdGePoint3d& position,
                        const KyLabelStyle& style = {});
  /// A band of that width, in drawing units, with a tick across each end if asked.
  static void DrawScaleRefLine(OdGiViewportDraw* draw, const OdGePoint3d& from, const OdGePoint3d& to, double width,
                               bool withTicks, std::uint8_t alpha);
  /// A text, which may hold formatting codes, on a disc in the plane of the two directions.
  static void DrawCircleTextLabel(OdGiCommonDraw* draw, const OdString& text, const OdGePoint3d& center, KyColor color,
                                  const OdGeVector3d& xDirection, const OdGeVector3d& yDirection, double height,
                                  std::uint8_t discAlpha = 75);
  /// The width (x) and height (y) of such a text.
  static OdGeVector2d getLabelDimensions(const OdString& text, double height);
};
