#pragma once

#include <base/export.h>
#include <drawkit/geometry/point.h>
#include <drawkit/graphics/color.h>
#include <drawkit/runtime/string.h>

#include <limits>

class OdDbDatabase;

// Every conversion from text takes the whole text, with a decimal point in any locale, or throws
// OdError(kInvalidInput). So does a number that is not finite.

struct DUCT_API OdUnitsFormatterTool {
  static int toInt(const OdString& text, int min = std::numeric_limits<int>::min(),
                   int max = std::numeric_limits<int>::max());
};

/// Reads what a user types into a drawing.
class DUCT_API OdDbUnitsFormatter {
 public:
  explicit OdDbUnitsFormatter(const OdDbDatabase& database) : database_(database) {}

  /// In metres.
  double unformatLinear(const OdString& text) const;
  /// Typed in degrees, given in radians.
  double unformatAngle(const OdString& text) const;

  /// A colour is "ByLayer", "ByBlock", the name of one of the first seven, a palette index or "red,green,blue".
  OdCmColor unformatColor(const OdString& text) const;
  OdString formatColor(const OdCmColor& color) const;

  /// Between the world and the drawing's current user coordinate system.
  OdGePoint3d fromUCS(const OdGePoint3d& point) const;
  OdGePoint3d toUCS(const OdGePoint3d& point) const;

 private:
  const OdDbDatabase& database_;
};
