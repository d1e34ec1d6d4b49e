/*
 * Holds what dimensions of different kinds share: style variables, text, an optional block and
 * filing. The geometry comes from figure(), which may yield nothing, and sketch() hands it on with
 * the resolved variables and text unless a valid block is there to be drawn instead. A transform
 * changes the plane first, then the points, the text position and the placement of the block.
 */
#include <drawkit/database/database.h>
#include <drawkit/database/filer.h>
#include <drawkit/entities/dimensions.h>

#include "platform/drawkit/entities/block_sketch.h"
#include "platform/drawkit/entities/dimension_figure.h"

#include <algorithm>

using drawkit::DimensionFigure;

namespace {

constexpr std::int16_t kVersion = 1;
constexpr int kMostDecimals = 8;
constexpr std::u16string_view kMeasurementMark = u"<>";

// The inner call builds the format for the outer one: 2 places give "%.2f".
OdString withDecimals(double value, int places) {
  return OdString::format(OdString::format(u"%%.%df", std::clamp(places, 0, kMostDecimals)), value);
}

/// Puts the measurement in place of the mark; nothing when the pattern has none.
std::optional<OdString> substituted(OdString pattern, const OdString& measurement) {
  const std::size_t mark = pattern.find(kMeasurementMark);
  if (mark == OdString::npos) return std::nullopt;
  pattern.replace(mark, kMeasurementMark.size(), measurement);
  return pattern;
}

// An angle is shown in degrees and skips dimlfac and dimpost. A length of 2.5 with dimlfac 10 and
// dimdec 1 becomes "25.0"; dimpost "~<>" makes it "~25.0", and " mm", which has no mark, is
// appended as "25.0 mm".
OdString measurementText(const DimensionFigure& figure, const OdDbDimVariables& variables) {
  if (figure.arc) return withDecimals(toDegrees(figure.measurement()), variables.dimdec) + u"\u00B0";
  const OdString number = withDecimals(figure.measurement() * variables.dimlfac, variables.dimdec);
  return substituted(variables.dimpost, number).value_or(number + variables.dimpost);
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbDimension);

OdDbDimVariables OdDbDimension::variables() const {
  if (variables_) return *variables_;
  const auto style = styleId_.openAs<OdDbDimStyleTableRecord>();
  return style ? style->variables() : OdDbDimVariables();
}

// Copies the variables in force into the dimension, which from then on no longer follows its
// style.
OdDbDimVariables& OdDbDimension::ownVariables() {
  setVariables(variables());
  return *variables_;
}

void OdDbDimension::setDimstyleData(OdDbObjectId styleId) {
  const auto style = styleId.openAs<OdDbDimStyleTableRecord>();
  if (!style) throw OdError(OdResult::kInvalidInput);
  setVariables(style->variables());
}

double OdDbDimension::measurement() const {
  const std::optional<DimensionFigure> shape = figure();
  return shape ? shape->measurement() : 0.0;
}

// Text without the mark replaces the measurement entirely, while "<> typ." becomes "25.0 typ.". A
// dimension without a figure is worded from a default one.
OdString OdDbDimension::displayedText() const {
  const OdString measured = measurementText(figure().value_or(DimensionFigure()), variables());
  return text_.isEmpty() ? measured : substituted(text_, measured).value_or(text_);
}

// Drops the block rather than building a new one, so sketch() draws from the figure again. The
// transform belonged to that block and is reset with it.
void OdDbDimension::recomputeDimBlock(bool /*force*/) {
  if (!blockId_) return;
  setDimBlockId({});
  blockTransform_ = {};
}

void OdDbDimension::sketch(drawkit::Sketch& sketch) const {
  if (blockId_.isValid()) {
    drawkit::sketchBlock(blockId_, blockTransform_, sketch);
  } else if (const std::optional<DimensionFigure> shape = figure()) {
    const auto position = defaultTextPosition_ ? std::nullopt : std::optional(textPosition_);
    drawkit::sketchDimension(*shape, variables(), displayedText(), position, sketch);
  }
}

void OdDbDimension::subSetDatabaseDefaults(OdDbDatabase* database) {
  if (!styleId_) styleId_ = database->getDimStyleStandardId();
}

OdResult OdDbDimension::subTransformBy(const OdGeMatrix3d& matrix) {
  // Comes first, so that a refused matrix leaves points, text and block untouched.
  if (!transformPlane(matrix, true)) return OdResult::kNotApplicable;
  transformPoints(matrix);
  textPosition_.transformBy(matrix);
  // Multiplied from the left, so the new matrix acts after those gathered before.
  if (blockId_) blockTransform_ = matrix * blockTransform_;
  return OdResult::kOk;
}

OdResult OdDbDimension::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbPlanarEntity::dwgInFields(filer), kVersion, styleId_, variables_, text_, textPosition_,
                           defaultTextPosition_, blockId_, blockTransform_);
}

void OdDbDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbPlanarEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, styleId_, variables_, text_, textPosition_, defaultTextPosition_, blockId_,
                     blockTransform_);
}
