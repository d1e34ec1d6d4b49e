// The length tool: segment after segment, each shown as a dimension until the tool ends.

#include <base/format.h>
#include <cadhost/commands/messages.h>
#include <cadhost/utilities/measure_trackers.h>
#include <cadhost/utilities/utilities_command.h>
#include <drawkit/database/database.h>
#include <drawkit/entities/dimensions.h>
#include <drawkit/geometry/plane.h>
#include <drawkit/graphics/view.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cadhost/utilities/utilities_parts.h"
#include "cadhost/views/dimension_layout.h"

namespace {

// The end point asks for no dimension of the editor's own: the segment is its own dimension.
constexpr OdEd::Options kEndPointOptions = 0x4000;
// A new segment starts this far from its start, so that it can be drawn before the cursor moves.
const OdGeVector3d kFirstStretch(1e-5, 1e-5, 0.0);

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The host's format, asked for once and kept.
const OdString& lengthFormat() {
  static OdString format;
  if (format.isEmpty()) format = cadhost::localized(u"strCmdMeasureLength_Format");
  return format;
}

OdDbObjectId activeViewportOf(const OdDbDatabase* database) {
  return database ? database->activeViewportId() : OdDbObjectId();
}

}  // namespace

// One segment

KyMeasureLength::KyMeasureLength() = default;
KyMeasureLength::~KyMeasureLength() = default;

OdSmartPtr<KyMeasureLength> KyMeasureLength::create(const OdGePoint3d& start, const OdGePoint3d& end,
                                                    OdDbDatabase* database, const OdDbObjectId& dimStyleId) {
  lengthFormat();
  auto measure = drawkit::create<KyMeasureLength>();
  measure->start_ = start;
  measure->end_ = end;
  measure->dimension_ = OdDbAlignedDimension::createObject();
  if (database) measure->dimension_->setDatabaseDefaults(database);
  const OdDbObjectId style = !dimStyleId.isNull() || !database ? dimStyleId : database->getDimStyleStandardId();
  if (!style.isNull()) {
    measure->dimension_->setDimensionStyle(style);
    measure->dimension_->setDimstyleData(style);
  }
  return measure;
}

OdString KyMeasureLength::measureText() const {
  const OdGeVector3d d = end_ - start_;
  const double length = d.length();
  if (length == 0.0) return {};
  const OdDbDimVariables variables = dimension_->variables();
  const auto text = [&](double value) { return cadhost::dimensionLengthText(value, variables); };

  // Counter-clockwise from X seen from above, in (-180, 180].
  double inPlane =
      OdGeVector3d(d.x, d.y, 0.0).isZeroLength() ? 0.0 : d.angleOnPlane(OdGePlane(start_, OdGeVector3d::kZAxis));
  inPlane *= kDegreesPerRadian;
  if (inPlane > 180.0) inPlane -= 360.0;
  const double fromPlane = std::asin(std::clamp(d.z / length, -1.0, 1.0)) * kDegreesPerRadian;

  return OdString(base::format(lengthFormat(), text(length), inPlane, fromPlane, text(std::abs(d.x)),
                               text(std::abs(d.y)), text(std::abs(d.z))));
}

void KyMeasureLength::subViewportDraw(OdGiViewportDraw* draw) const {
  if ((end_ - start_).isZeroLength()) return;
  const OdGiViewport& viewport = draw->viewport();
  cadhost::layOutAlignedDimension(*dimension_, start_, end_, viewport,
                                  cadhost::pixelSizeAt(viewport, viewport.cameraLocation()));
  dimension_->setDimensionText(measureText());
  dimension_->recomputeDimBlock(true);
  draw->geometry().draw(dimension_.get());
}

// The tracker

MeasureLenghtsTracker::MeasureLenghtsTracker(OdDbDatabase* database, const OdDbObjectId& dimStyleId)
    : database_(database), dimStyleId_(dimStyleId), drawable_(*this) {}

MeasureLenghtsTracker::~MeasureLenghtsTracker() = default;

bool MeasureLenghtsTracker::isInItsViewport() const {
  return viewportId_.isNull() || viewportId_ == activeViewportOf(database_);
}

void MeasureLenghtsTracker::setValue(const OdGePoint3d& point) {
  if (!isInItsViewport()) return;
  if (current_) current_->setEndPoint(point);
}

int MeasureLenghtsTracker::addDrawables(OdGsView* view) {
  if (!view) return 0;
  // Without a model of its own it is drawn afresh at every update, so it never needs to tell of a change.
  view->add(&drawable_, nullptr);
  return 1;
}

void MeasureLenghtsTracker::removeDrawables(OdGsView* view) {
  if (view) view->erase(&drawable_);
}

void MeasureLenghtsTracker::startSegment(const OdGePoint3d& point) {
  viewportId_ = activeViewportOf(database_);
  current_ = KyMeasureLength::create(point, point + kFirstStretch, database_, dimStyleId_);
}

void MeasureLenghtsTracker::finishSegment(const OdGePoint3d& point) {
  if (!current_) return;
  current_->setEndPoint(point);
  finished_.push_back(current_);
  current_ = nullptr;
}

void MeasureLenghtsTracker::Drawing::subViewportDraw(OdGiViewportDraw* draw) const {
  const OdDbObjectId& viewportId = tracker_.viewportId_;
  if (!viewportId.isNull() && viewportId.stub() != draw->viewportObjectId()) return;
  for (const KyMeasureLengthPtr& segment : tracker_.finished_) draw->geometry().draw(segment.get());
  if (tracker_.current_) draw->geometry().draw(tracker_.current_.get());
}

// The tool

void KyBaseUtilitiesCommand::MeasureLengths(OdEdCommandContext* context) {
  const cadhost::UtilitiesInput input(context);
  MeasureLenghtsTracker tracker(&input.database, DimensionStyleId(&input.database));
  try {
    for (;;) {
      const OdGePoint3d start =
          input.io.getPoint(cadhost::localized(u"strCmdMeasureLength_StartPoint"), 0, nullptr, {}, &tracker);
      tracker.startSegment(start);
      const OdGePoint3d end = input.io.getPoint(cadhost::localized(u"strCmdMeasureLength_EndPoint"), kEndPointOptions,
                                                &start, {}, &tracker);
      // A point from another view than the start does not end this segment; the next start replaces it.
      if (!tracker.isInItsViewport()) continue;
      tracker.finishSegment(end);
    }
  } catch (const OdEdCancel&) {
    input.io.putString({});
  }
}
