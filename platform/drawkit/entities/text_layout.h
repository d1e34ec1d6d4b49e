#pragma once

#include <drawkit/entities/alignment.h>
#include <drawkit/entities/sketch.h>

#include "platform/drawkit/entities/mtext_codes.h"

#include <string_view>
#include <vector>

namespace drawkit {

/// An empty, upright line at the origin in the font of a text style, or the default font if there is none.
TextLine letteringOf(OdDbObjectId styleId, double height);

/// Where a place lies in its box, from (0, 0) at the top left to (1, 1). An unknown place is the middle.
OdGeVector2d sharesOf(OdDb::CellAlignment alignment);

/// Multi-line text, broken into lines and measured.
class TextBlock {
 public:
  /// Lines break at blanks to stay within `wrapWidth`, if that is positive.
  TextBlock(std::u16string_view contents, const OdGiTextStyle& style, double wrapWidth = 0.0, double spacing = 1.0);

  /// The width of the longest line, and the height from the first line's capitals to the last baseline.
  OdGeVector2d size() const { return size_; }

  /// Sketches the block in the frame's plane, with the given place of its box at the frame's position.
  void sketch(Sketch& sketch, const TextLine& frame, OdDb::CellAlignment place) const;

 private:
  struct Piece {
    TextSpan span;
    double x = 0.0;
    double width = 0.0;
  };
  struct Line {
    std::vector<Piece> pieces;
    double width = 0.0;
    double baseline = 0.0;  ///< Below the top of the block.
  };

  void addParagraph(const Paragraph& spans, double wrapWidth);
  void addWord(const TextSpan& word, bool continuesSpan, double wrapWidth);

  std::vector<Line> lines_;
  OdGeVector2d size_;
};

}  // namespace drawkit
