#pragma once

#include <base/export.h>
#include <drawkit/geometry/line.h>
#include <drawkit/modeler/profile.h>

class DUCT_API KyGeometricUtilities {
 public:
  /// The vector less its part along the normal; unchanged for a normal of no length.
  static OdGeVector3d ProjectVectorOnPlane(const OdGeVector3d& vector, const OdGeVector3d& normal,
                                           const OdGeTol& tol = OdGeContext::gTol);
  static OdGePoint3d ToXYZ(const OdGePoint2d& point, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                           const OdGeVector3d& yAxis);
  static void ReverseContour(FacetModeler::Contour2D& contour);

  /// A point well inside, fit for a label. False, with `point` unchanged, when the shape has no area.
  static bool GetPointInsideClosedContour(const FacetModeler::Contour2D& contour, OdGePoint2d& point);
  static bool GetPointInsideClosedHoledProfile(const FacetModeler::Profile2D& profile, OdGePoint2d& point);

  /// Whether the segments share a stretch of positive length. Meeting end to end is no overlap.
  static bool OverlapSegSeg(const OdGeLineSeg3d& first, const OdGeLineSeg3d& second,
                            const OdGeTol& tol = OdGeContext::gTol);
};
