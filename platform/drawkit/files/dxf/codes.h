#pragma once

#include <drawkit/geometry/vector.h>

// The group codes that mean the same in every record, and the flags that both reading and writing need. Codes that
// belong to one kind of record stand as numbers where it is handled, since the format gives them no other name.

namespace drawkit::dxf {

enum Code : int {
  kType = 0,
  kText = 1,
  kName = 2,
  kHandle = 5,
  kLinetype = 6,
  kTextStyle = 7,
  kLayer = 8,
  kVariable = 9,
  kPoint = 10,  ///< The x of a point; y and z follow under the codes 10 and 20 higher.
  kSecondPoint = 11,
  kElevation = 38,
  kLinetypeScale = 48,
  kInvisible = 60,
  kColorIndex = 62,
  kEntitiesFollow = 66,
  kInPaperSpace = 67,
  kFlags = 70,
  kSubclass = 100,
  kEmbeddedObject = 101,
  kNormal = 210,
  kOwner = 330,
  kLineWeight = 370,
  kTrueColor = 420,
  kTransparency = 440,
  kComment = 999,
  kExtendedText = 1000,
  kExtendedData = 1001,
  kExtendedInteger = 1071,
};

enum LayerFlag : int { kLayerFrozen = 1, kLayerLocked = 4 };
enum AttributeFlag : int { kAttributeInvisible = 1, kAttributeConstant = 2 };
enum PolylineFlag : int {
  kPolylineClosed = 1,
  kPolyline3d = 8,
  kPolylineGrid = 16,
  kPolylineGridClosedN = 32,
  kPolylinePolyface = 64,
};
enum VertexFlag : int { kVertexSplineFrame = 16, kVertex3d = 32, kVertexOfMesh = 64, kVertexOfPolyface = 128 };
enum HatchPathFlag : int { kPathExternal = 1, kPathPolyline = 2 };
/// In a text style's extended data, above the character set and the pitch and family, a byte each.
enum FontFlag : int { kFontItalic = 1 << 24, kFontBold = 1 << 25 };

/// An image's clip boundary counts from the middle of the first pixel in a file, and from its corner in the kit.
inline constexpr OdGeVector2d kPixelMiddle{0.5, 0.5};

/// The applications under which the format keeps a text style's font and a layer's transparency.
inline constexpr char kFontApplication[] = "ACAD";
inline constexpr char kTransparencyApplication[] = "AcCmTransparency";

}  // namespace drawkit::dxf
