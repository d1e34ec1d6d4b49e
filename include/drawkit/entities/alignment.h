#pragma once

#include <cstdint>

namespace OdDb {

/// One of the nine places in a box: where a table cell holds its text, or by which point a block of text is placed.
enum CellAlignment : std::int32_t {
  kTopLeft = 1,
  kTopCenter = 2,
  kTopRight = 3,
  kMiddleLeft = 4,
  kMiddleCenter = 5,
  kMiddleRight = 6,
  kBottomLeft = 7,
  kBottomCenter = 8,
  kBottomRight = 9
};

}  // namespace OdDb
