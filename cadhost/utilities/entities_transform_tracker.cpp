// The live preview of the transform tools: the transformed entities, a measuring dimension and dashed guides.

#include <base/format.h>
#include <cadhost/utilities/entities_transform_tracker.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/helpers/scope_guards.h>
#include <drawkit/database/database.h>
#include <drawkit/entities/dimensions.h>

#include <cmath>
#include <numbers>

#include "cadhost/views/dimension_layout.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDashPixels = 20.0;
constexpr double kGapPixels = 10.0;
constexpr int kGuideColorIndex = 40;
// The arc of the angle is put this fraction of the angle past the reference ray, on the side that the turn goes.
constexpr double kArcPointFraction = 1e-4;

OdGePoint3d turned(const OdGePoint3d& point, const OdGePoint3d& about, const OdGeVector3d& axis, double angle) {
  return about + (point - about).rotateBy(angle, axis);
}

}  // namespace

// One entity

void EntityPreview::Update(const OdGeMatrix3d& matrix) {
  clone_ = nullptr;
  if (entity_.isNull()) return;
  const auto entity = entity_.openAs<OdDbEntity>();
  if (!entity || !entity->cloneMeForDragging()) return;
  const OdRxObjectPtr copy = entity->clone();
  OdDbEntityPtr clone(dynamic_cast<OdDbEntity*>(copy.get()));
  if (!clone) return;
  clone->disableUndoRecording(true);
  clone->setPropertiesFrom(entity.get(), false);
  clone->transformBy(matrix);
  clone_ = clone;
}

std::uint32_t EntityPreview::subSetAttributes(OdGiTraits* traits) const {
  if (!clone_) return kInvisible;
  const std::uint32_t attributes = clone_->setAttributes(traits);
  if (traits) {
    // An outline is enough to see where the entity goes, and lets the drawing show through.
    traits->setFillType(OdGiFillType::kNever);
    if (color_) traits->setTrueColor(*color_);
  }
  return attributes;
}

bool EntityPreview::subWorldDraw(OdGiWorldDraw* draw) const { return !clone_ || clone_->worldDraw(draw); }

void EntityPreview::subViewportDraw(OdGiViewportDraw* draw) const {
  if (clone_) clone_->viewportDraw(draw);
}

// The tracker

EntitiesTransformTracker::EntitiesTransformTracker(const OdDbObjectIdArray& ids, OdDbDatabase* database,
                                                   const OdDbObjectId& dimStyleId)
    : database_(database),
      dimStyleId_(!dimStyleId.isNull() || !database ? dimStyleId : database->getDimStyleStandardId()),
      drawable_(*this) {
  for (const OdDbObjectId& id : ids) {
    previews_.push_back(drawkit::create<EntityPreview>(id));
    previews_.back()->setColor(color_);
  }
}

EntitiesTransformTracker::~EntitiesTransformTracker() = default;

void EntitiesTransformTracker::SetStep(int step, const OdGePoint3d& point) {
  step_ = step;
  dimension_ = nullptr;
  if (step == 0) {
    base_ = point;
    second_ = point + plane_.xAxis() * KyThresholds::Mm;
    if (kind_ == kTranslation && showDimension_) dimension_ = OdDbAlignedDimension::createObject();
  } else {
    // The reference ray is where the angle is measured from, so the preview starts on it.
    second_ = point;
    third_ = point;
    if (showDimension_) dimension_ = OdDb2LineAngularDimension::createObject();
  }
  if (dimension_) {
    if (database_) dimension_->setDatabaseDefaults(database_);
    if (!dimStyleId_.isNull()) {
      dimension_->setDimensionStyle(dimStyleId_);
      dimension_->setDimstyleData(dimStyleId_);
    }
  }
  drawable_.invalidateGsModel();
}

double EntitiesTransformTracker::RotationAngle() const {
  if (second_.isEqualTo(base_) || third_.isEqualTo(base_)) return 0.0;
  return (second_ - base_).normal().angleTo((third_ - base_).normal(), plane_.normal());
}

void EntitiesTransformTracker::setValue(const OdGePoint3d& point) {
  OdGePoint3d projected;
  if (!plane_.project(point, projected) || projected.isEqualTo(base_)) return;
  const OdGeVector3d n = plane_.normal();
  std::optional<OdGeMatrix3d> matrix;
  if (step_ == 0) {
    second_ = projected;
    if (kind_ == kTranslation) {
      matrix = OdGeMatrix3d::translation(second_ - base_);
    } else if (kind_ == kMirroring) {
      matrix = OdGeMatrix3d::mirroring(OdGePlane(base_, n.crossProduct(second_ - base_).normal()));
    }
  } else {
    third_ = projected;
    const double angle = RotationAngle();
    if (kind_ == kRotation && angle != 0.0) matrix = OdGeMatrix3d::rotation(angle, n, base_);
  }
  if (matrix && !matrix->isIdentity()) {
    matrix_ = *matrix;
    for (const EntityPreviewPtr& preview : previews_) preview->Update(matrix_);
  }
  drawable_.invalidateGsModel();
}

int EntitiesTransformTracker::addDrawables(OdGsView* view) { return drawable_.addDrawables(view); }

void EntitiesTransformTracker::removeDrawables(OdGsView* view) {
  drawable_.removeDrawables(view);
  drawable_.resetGsModel();
}

OdGePoint3d EntitiesTransformTracker::turnedSecondPoint() const {
  const double angle = RotationAngle();
  return turned(second_, base_, plane_.normal(), angle > std::numbers::pi ? angle - kTwoPi : angle);
}

void EntitiesTransformTracker::DrawDashedLine(OdGiViewportDraw* draw, const OdGePoint3d& from, const OdGePoint3d& to) {
  const double length = from.distanceTo(to);
  if (length == 0.0) return;
  const OdGeVector3d direction = (to - from) / length;
  const KySubEntityTraitsSaver saver(draw);
  draw->traits().addDrawFlags(OdGiTraits::kIgnorePlotStyle);
  draw->traits().setColorIndex(kGuideColorIndex);
  const double density = draw->viewport().pixelsPerUnit(from, false).x;
  const double dash = density > 0.0 ? kDashPixels / density : length;
  const double gap = density > 0.0 ? kGapPixels / density : 0.0;
  for (double at = 0.0; at < length; at += dash + gap) {
    const double end = std::min(at + dash, length);
    draw->geometry().line(from + direction * at, from + direction * end);
  }
}

void EntitiesTransformTracker::drawDimension(OdGiViewportDraw* draw) const {
  if (!dimension_ || second_.isEqualTo(base_)) return;
  const OdGiViewport& viewport = draw->viewport();
  const double pixel = cadhost::pixelSizeAt(viewport, viewport.cameraTarget());
  if (auto* aligned = dynamic_cast<OdDbAlignedDimension*>(dimension_.get())) {
    cadhost::layOutAlignedDimension(*aligned, base_, second_, viewport, pixel);
    aligned->setDimensionText(cadhost::dimensionLengthText(base_.distanceTo(second_), aligned->variables()));
  } else if (auto* angular = dynamic_cast<OdDb2LineAngularDimension*>(dimension_.get())) {
    cadhost::faceViewer(*angular, viewport, pixel);
    const double angle = RotationAngle();
    if (angle != 0.0) {
      const OdGeVector3d n = plane_.normal();
      const double arcTurn = angle > std::numbers::pi ? kTwoPi - angle * kArcPointFraction : angle * kArcPointFraction;
      angular->setXLine1Start(base_);
      angular->setXLine1End(base_ + (second_ - base_).normal());
      angular->setXLine2Start(base_);
      angular->setXLine2End(turned(second_, base_, n, angle));
      angular->setArcPoint(turned(second_, base_, n, arcTurn));
      angular->setDimpost({});
      const double shown = angle > std::numbers::pi ? angle - kTwoPi : angle;
      angular->setDimensionText(OdString(base::format(u"%0.2f°", shown * 180.0 / std::numbers::pi)));
      angular->useDefaultTextPosition();
    }
  }
  dimension_->recomputeDimBlock(true);
  draw->geometry().draw(dimension_.get());
}

void EntitiesTransformTracker::drawGuides(OdGiViewportDraw* draw) const {
  if (step_ == 0) {
    if (kind_ != kTranslation) DrawDashedLine(draw, base_, second_);
    return;
  }
  DrawDashedLine(draw, base_, second_);
  DrawDashedLine(draw, base_, turnedSecondPoint());
}

void EntitiesTransformTracker::Drawing::subViewportDraw(OdGiViewportDraw* draw) const {
  const KySubEntityTraitsSaver saver(draw);
  draw->traits().setTrueColor(tracker_.color_);
  for (const EntityPreviewPtr& preview : tracker_.previews_) draw->geometry().draw(preview.get());
  tracker_.drawDimension(draw);
  tracker_.drawGuides(draw);
}
