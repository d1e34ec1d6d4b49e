/*
 * Gives multi-line text its size, its drawing and its transformation. Measuring and sketching both
 * build a TextBlock from the raw contents and the same frame, so they agree on the layout. The
 * frame supplies the style, position and axes.
 */
#include <drawkit/database/database.h>
#include <drawkit/database/filer.h>
#include <drawkit/entities/mtext.h>

#include "platform/drawkit/entities/axes_image.h"
#include "platform/drawkit/entities/text_layout.h"

namespace {

constexpr std::int16_t kVersion = 1;

drawkit::TextLine frameOf(const OdDbMText& text) {
  drawkit::TextLine frame = drawkit::letteringOf(text.textStyle(), text.textHeight());
  const OdGeVector3d inPlane = text.direction().orthoProject(text.normal());
  frame.position = text.location();
  frame.normal = text.normal();
  // A direction that is parallel to the normal leaves nothing in the plane, so any perpendicular
  // one is taken.
  frame.direction = inPlane.isZeroLength() ? frame.normal.perpVector() : inPlane.normal();
  return frame;
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbMText);

// Escapes plain text so that the inline codes don't act on it: "a{b" becomes "a\{b", and "50%"
// becomes "50%%%", since "%%%" decodes to a single percent sign.
OdString OdDbMText::literal(const OdString& text) {
  OdString contents;
  for (const char16_t character : text) {
    if (character == u'\\' || character == u'{' || character == u'}') contents += u'\\';
    if (character == u'%') contents += u"%%";
    contents += character;
  }
  return contents;
}

OdGeVector2d OdDbMText::actualSize() const {
  return drawkit::TextBlock(contents_, frameOf(*this).style, width_, lineSpacing_).size();
}

void OdDbMText::sketch(drawkit::Sketch& sketch) const {
  const drawkit::TextLine frame = frameOf(*this);
  sketch.insertionPoint(location_);
  drawkit::TextBlock(contents_, frame.style, width_, lineSpacing_).sketch(sketch, frame, attachment_);
}

void OdDbMText::subSetDatabaseDefaults(OdDbDatabase* database) {
  if (!styleId_) styleId_ = database->getTEXTSTYLE();
}

OdResult OdDbMText::subTransformBy(const OdGeMatrix3d& matrix) {
  const auto image = drawkit::AxesImage::under(matrix, frameOf(*this).direction, normal_);
  // Refused before any member changes when the matrix would distort the letters. What remains
  // scales evenly, so one factor serves both height and width.
  if (!image || !image->keepsShapes()) return OdResult::kNotApplicable;
  location_.transformBy(matrix);
  direction_ = image->xAxis;
  normal_ = image->normal;
  height_ *= image->xScale;
  width_ *= image->xScale;
  return OdResult::kOk;
}

OdResult OdDbMText::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, contents_, styleId_, height_, width_,
                           lineSpacing_, location_, attachment_, normal_, direction_);
}

void OdDbMText::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, contents_, styleId_, height_, width_, lineSpacing_, location_, attachment_, normal_,
                     direction_);
}
