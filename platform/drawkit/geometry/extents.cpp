/*
 * Maps a box by enclosing its eight transformed corners anew; an invalid box stays as it is.
 */
#include <drawkit/geometry/extents.h>
#include <drawkit/geometry/matrix.h>

OdGeExtents3d& OdGeExtents3d::transformBy(const OdGeMatrix3d& matrix) {
  if (!isValidExtents()) {
    return *this;
  }
  OdGeExtents3d moved;
  for (int index = 0; index < 8; ++index) {
    moved.addPoint(matrix * corner(index));
  }
  return *this = moved;
}
