/*
 * Breaks formatted text into lines, measures it and sketches it at a frame. The constructor does
 * the whole layout: addParagraph cuts spans into words if there is a wrap width, and addWord puts
 * each on the last line or begins another. Baselines are set once the lines are complete, because
 * a line's height is that of its tallest piece. sketch() only reads the result, so one block can
 * be sketched at several places.
 */
#include "platform/drawkit/entities/text_layout.h"

#include <drawkit/database/text_style_table.h>

#include <algorithm>

namespace drawkit {
namespace {

// In heights of the letters, from the baseline.
constexpr double kLinePitch = 5.0 / 3.0;
// Lower capitals reach from -0.4 to 0.6, so the bar at 0.75 runs midway between them and the upper
// text at 0.9.
constexpr double kLowerBaseline = -0.4;
constexpr double kFractionBar = 0.75;
constexpr double kUpperBaseline = 0.9;
constexpr double kUnderline = -0.2;
constexpr double kOverline = 1.2;

double advanceOf(std::u16string_view text, const SpanFormat& format) {
  return odgiMeasureText(text, format.style).advance;
}

// For text that is empty or all blanks the search gives npos, and adding 1 wraps to 0, so the
// result is empty.
std::u16string_view withoutTrailingBlanks(std::u16string_view text) {
  return text.substr(0, text.find_last_not_of(u' ') + 1);
}

/// Sketches one span whose baseline starts at the frame's position.
void sketchSpan(const TextSpan& span, double width, const TextLine& frame, Sketch& sketch) {
  const SpanFormat& format = span.format;
  const SketchColorScope color(sketch, format.color.value_or(OdCmColor::byBlock()));
  const OdGeVector3d up = frame.normal.crossProduct(frame.direction) * format.style.height;
  const auto rule = [&](double level) {
    const OdGePoint3d start = frame.position + up * level;
    sketch.line(start, start + frame.direction * width);
  };
  const auto letters = [&](const std::u16string& text, double level) {
    if (withoutTrailingBlanks(text).empty()) return;
    // Centers the narrower part of a fraction: 4 in a width of 6 starts 1 in.
    const double indent = span.kind == TextSpan::Kind::kFraction ? (width - advanceOf(text, format)) / 2.0 : 0.0;
    const OdGePoint3d start = frame.position + frame.direction * indent + up * level;
    sketch.text({text, start, frame.direction, frame.normal, format.style, frame.styleId});
  };

  letters(span.text, span.kind == TextSpan::Kind::kPlain ? 0.0 : kUpperBaseline);
  letters(span.lower, kLowerBaseline);
  if (span.kind == TextSpan::Kind::kFraction) rule(kFractionBar);
  if (format.underlined) rule(kUnderline);
  if (format.overlined) rule(kOverline);
}

}  // namespace

TextLine letteringOf(OdDbObjectId styleId, double height) {
  TextLine line;
  line.styleId = styleId;
  line.style.height = height;
  if (const auto style = styleId.openAs<OdDbTextStyleTableRecord>()) {
    const OdDbFont& font = style->font();
    if (!font.typeface.isEmpty()) line.style.font = {font.typeface, font.bold, font.italic};
  }
  return line;
}

OdGeVector2d sharesOf(OdDb::CellAlignment alignment) {
  if (alignment < OdDb::kTopLeft || alignment > OdDb::kBottomRight) return {0.5, 0.5};
  // Relies on the places being numbered row by row: kTopLeft + 5 is column 2 of row 1, which gives
  // (1, 0.5).
  const int column = (alignment - OdDb::kTopLeft) % 3;
  const int row = (alignment - OdDb::kTopLeft) / 3;
  return {column / 2.0, row / 2.0};
}

TextBlock::TextBlock(std::u16string_view contents, const OdGiTextStyle& style, double wrapWidth, double spacing) {
  for (const Paragraph& paragraph : parseMText(contents, {style})) addParagraph(paragraph, wrapWidth);

  for (Line& line : lines_) {
    // An empty line still takes up the block's own letter height.
    double height = line.pieces.empty() ? style.height : 0.0;
    for (const Piece& piece : line.pieces) height = std::max(height, piece.span.format.style.height);
    size_.y += &line == &lines_.front() ? height : height * kLinePitch * spacing;
    size_.x = std::max(size_.x, line.width);
    line.baseline = size_.y;
  }
}

void TextBlock::addParagraph(const Paragraph& spans, double wrapWidth) {
  lines_.emplace_back();
  for (const TextSpan& span : spans) {
    if (!(wrapWidth > 0.0) || span.kind != TextSpan::Kind::kPlain) {
      addWord(span, false, wrapWidth);
      continue;
    }
    for (std::size_t start = 0; start < span.text.size();) {
      // A word keeps the blanks after it: "ab  cd" gives "ab  " and "cd". Without a further blank
      // both searches give npos, and the word ends with the text.
      const std::size_t blank = span.text.find(u' ', start);
      const std::size_t end = std::min(span.text.find_first_not_of(u' ', blank), span.text.size());
      addWord({span.kind, span.format, span.text.substr(start, end - start), {}}, start > 0, wrapWidth);
      start = end;
    }
  }
}

void TextBlock::addWord(const TextSpan& word, bool continuesSpan, double wrapWidth) {
  const double lowerWidth = advanceOf(word.lower, word.format);
  const double inkWidth = std::max(advanceOf(withoutTrailingBlanks(word.text), word.format), lowerWidth);
  const double width = std::max(advanceOf(word.text, word.format), lowerWidth);

  double x = 0.0;
  if (!lines_.back().pieces.empty()) {
    const Piece& last = lines_.back().pieces.back();
    x = last.x + last.width;
    // Breaks only after a blank, so a word that changes format midway stays together, and one too
    // wide for an empty line stays whole. The reference to the last piece must not be used once a
    // line is added.
    if (wrapWidth > 0.0 && x + inkWidth > wrapWidth && last.span.text.ends_with(u' ')) {
      lines_.emplace_back();
      x = 0.0;
    }
  }

  Line& line = lines_.back();
  // Blanks at a line's end stay out of its width, so they do not shift centered or right-aligned
  // text.
  line.width = x + inkWidth;
  // Words of one span join into one piece until a line break starts another.
  if (continuesSpan && !line.pieces.empty()) {
    line.pieces.back().span.text += word.text;
    line.pieces.back().width += width;
  } else {
    line.pieces.push_back({word, x, width});
  }
}

void TextBlock::sketch(Sketch& sketch, const TextLine& frame, OdDb::CellAlignment place) const {
  const OdGeVector2d shares = sharesOf(place);
  const OdGeVector3d up = frame.normal.crossProduct(frame.direction);
  TextLine pen = frame;
  for (const Line& line : lines_) {
    for (const Piece& piece : line.pieces) {
      // Each line is shifted by its own width. With baselines at 3 and 8, a middle place puts them
      // 1 above and 4 below the frame.
      pen.position = frame.position + frame.direction * (piece.x - line.width * shares.x) +
                     up * (size_.y * shares.y - line.baseline);
      sketchSpan(piece.span, piece.width, pen, sketch);
    }
  }
}

}  // namespace drawkit
