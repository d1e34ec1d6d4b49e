/*
 * Sketches, transforms and files single-line text, and the attributes and attribute definitions
 * built on it. lettering() turns the stored fields into a TextLine at the anchor; sketchLine()
 * adds the decoded text, then either stretches the line between its two points or shifts it by its
 * justification. A multi-line attribute goes through a TextBlock instead. Each class files its
 * base's fields before its own, and reading must keep the order of writing.
 */
#include <drawkit/database/database.h>
#include <drawkit/database/filer.h>
#include <drawkit/entities/text.h>

#include "platform/drawkit/entities/axes_image.h"
#include "platform/drawkit/entities/text_layout.h"

using drawkit::Sketch;
using drawkit::TextLine;

namespace {

// All three classes file this ahead of their own fields, so raising it raises it for each.
constexpr std::int16_t kVersion = 1;

bool runsBetweenItsPoints(OdDb::TextHorzMode mode) { return mode == OdDb::kTextAlign || mode == OdDb::kTextFit; }

/// 0 for the left, 1 for the middle and 2 for the right.
int columnOf(OdDb::TextHorzMode mode) {
  if (mode == OdDb::kTextCenter || mode == OdDb::kTextMid) return 1;
  return mode == OdDb::kTextRight ? 2 : 0;
}

/// 0 for the top, 1 for the middle and 2 for the baseline or the bottom.
int rowOf(OdDb::TextHorzMode horizontal, OdDb::TextVertMode vertical) {
  if (horizontal == OdDb::kTextMid || vertical == OdDb::kTextVertMid) return 1;
  return vertical == OdDb::kTextTop ? 0 : 2;
}

// Scales the text until its advance fills the distance to the end, measured in the line's plane:
// an advance of 5 over a span of 10 doubles the width factor or the height.
void stretchTo(TextLine& line, const OdGePoint3d& end, bool keepHeight) {
  const OdGeVector3d span = (end - line.position).orthoProject(line.normal);
  const double advance = odgiMeasureText(line.text, line.style).advance;
  // Coinciding points give no direction, and text without an advance would mean dividing by zero;
  // either leaves the line as it was.
  if (span.isZeroLength() || advance <= 0.0) return;
  line.direction = span.normal();
  (keepHeight ? line.style.widthFactor : line.style.height) *= span.length() / advance;
}

// Moves the position from the justification point to the start of the baseline. Centered top text
// 2 high with an advance of 6 goes 3 back and 2 down.
void align(TextLine& line, OdDb::TextHorzMode horizontal, OdDb::TextVertMode vertical) {
  if (horizontal == OdDb::kTextLeft && vertical == OdDb::kTextBase) return;
  const OdGiTextMetrics metrics = odgiMeasureText(line.text, line.style);
  const double drop = line.style.height * (2 - rowOf(horizontal, vertical)) / 2.0;
  // Bottom and baseline both have a drop of 0, and only bottom lifts the text by its descent.
  // kTextMid centers on half the letter height whatever the vertical mode.
  const bool standsOnDescenders = vertical == OdDb::kTextBottom && horizontal != OdDb::kTextMid;
  line.position -= line.direction * (metrics.advance * columnOf(horizontal) / 2.0);
  line.position += line.normal.crossProduct(line.direction) * (standsOnDescenders ? metrics.descent : -drop);
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbText);

void OdDbText::setLettering(const TextLine& line) {
  // The normal goes first, since the angle is measured in the plane of normal_. The line's
  // position is not taken over; the caller moves both points itself.
  setNormal(line.normal);
  rotation_ = drawkit::angleInPlane(line.direction, normal_);
  height_ = line.style.height;
  widthFactor_ = line.style.widthFactor;
  oblique_ = line.style.oblique;
}

OdGePoint3d OdDbText::anchor() const {
  const bool plain = horizontalMode_ == OdDb::kTextLeft && verticalMode_ == OdDb::kTextBase;
  return plain || runsBetweenItsPoints(horizontalMode_) ? position_ : alignmentPoint_;
}

TextLine OdDbText::lettering() const {
  TextLine line = drawkit::letteringOf(styleId_, height_);
  line.position = anchor();
  line.direction = drawkit::directionInPlane(rotation_, normal_);
  line.normal = normal_;
  line.style.widthFactor = widthFactor_;
  line.style.oblique = oblique_;
  return line;
}

void OdDbText::sketchLine(Sketch& sketch, const OdString& text) const {
  if (text.isEmpty()) return;
  TextLine line = lettering();
  // Decoded before it is measured, as the stretching and aligning depend on the width of what is
  // shown.
  line.text = drawkit::decodeSpecialCharacters(text);
  if (runsBetweenItsPoints(horizontalMode_)) {
    stretchTo(line, alignmentPoint_, horizontalMode_ == OdDb::kTextFit);
  } else {
    align(line, horizontalMode_, verticalMode_);
  }
  sketch.text(line);
}

void OdDbText::sketch(Sketch& sketch) const {
  sketch.insertionPoint(anchor());
  sketchLine(sketch, text_);
}

void OdDbText::subSetDatabaseDefaults(OdDbDatabase* database) {
  if (!styleId_) styleId_ = database->getTEXTSTYLE();
}

OdResult OdDbText::subTransformBy(const OdGeMatrix3d& matrix) {
  const std::optional<TextLine> line = lettering().transformedBy(matrix);
  // Refused before any field has changed, so the text stays as it was.
  if (!line) return OdResult::kNotApplicable;
  setLettering(*line);
  position_.transformBy(matrix);
  alignmentPoint_.transformBy(matrix);
  return OdResult::kOk;
}

OdResult OdDbText::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, text_, styleId_, position_,
                           alignmentPoint_, horizontalMode_, verticalMode_, normal_, rotation_, height_, widthFactor_,
                           oblique_);
}

void OdDbText::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, text_, styleId_, position_, alignmentPoint_, horizontalMode_, verticalMode_, normal_,
                     rotation_, height_, widthFactor_, oblique_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbAttribute);

void OdDbAttribute::sketchValue(Sketch& sketch, const OdString& value) const {
  if (!multiLine_) {
    sketchLine(sketch, value);
    return;
  }
  const TextLine frame = lettering();
  // Counts row by row, three places to a row, as sharesOf() reads it: centered top text gives
  // kTopLeft + 1. Baseline and bottom both give the last row, which puts the last baseline on the
  // anchor.
  const int place = OdDb::kTopLeft + 3 * rowOf(horizontalMode(), verticalMode()) + columnOf(horizontalMode());
  drawkit::TextBlock(value, frame.style).sketch(sketch, frame, static_cast<OdDb::CellAlignment>(place));
}

void OdDbAttribute::sketch(Sketch& sketch) const {
  sketch.insertionPoint(anchor());
  sketchValue(sketch, textString());
}

OdResult OdDbAttribute::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbText::dwgInFields(filer), kVersion, tag_, multiLine_);
}

void OdDbAttribute::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbText::dwgOutFields(filer);
  filer->writeFields(kVersion, tag_, multiLine_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbAttributeDefinition);

void OdDbAttributeDefinition::sketch(Sketch& sketch) const {
  // A definition whose value is not constant sketches nothing, not even its insertion point.
  if (constant_) OdDbAttribute::sketch(sketch);
}

OdResult OdDbAttributeDefinition::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbAttribute::dwgInFields(filer), kVersion, prompt_, constant_);
}

void OdDbAttributeDefinition::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbAttribute::dwgOutFields(filer);
  filer->writeFields(kVersion, prompt_, constant_);
}
