// The area tool: a polygon of picked vertices, closed through the cursor, with its area and perimeter.

#include <base/format.h>
#include <cadhost/commands/messages.h>
#include <cadhost/utilities/measure_trackers.h>
#include <cadhost/utilities/utilities_command.h>
#include <coreentities/helpers/geometric_utilities.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/helpers/utilities.h>
#include <drawkit/database/database.h>
#include <drawkit/database/dim_style_table.h>
#include <drawkit/graphics/view.h>

#include "cadhost/utilities/utilities_parts.h"
#include "cadhost/views/dimension_layout.h"

namespace {

// RGB (0, 190, 255), red in the lowest byte.
constexpr std::uint32_t kAreaColor = 0xFFFFBE00;
constexpr std::uint8_t kFillAlpha = 75;

OdCmEntityColor areaColor() {
  return OdCmEntityColor(kAreaColor & 0xFF, (kAreaColor >> 8) & 0xFF, (kAreaColor >> 16) & 0xFF);
}

OdDbObjectId activeViewportOf(const OdDbDatabase* database) {
  return database ? database->activeViewportId() : OdDbObjectId();
}

}  // namespace

MeasureAreaTracker::MeasureAreaTracker(OdDbDatabase* database, const OdDbObjectId& dimStyleId)
    : database_(database),
      areaFormat_(cadhost::localized(u"strCmdMeasureArea_Format")),
      perimeterFormat_(cadhost::localized(u"strCmdMeasurePerimeter_Format")),
      drawable_(*this) {
  const OdDbObjectId style = !dimStyleId.isNull() || !database ? dimStyleId : database->getDimStyleStandardId();
  style_ = style.openAs<OdDbDimStyleTableRecord>();
}

MeasureAreaTracker::~MeasureAreaTracker() = default;

bool MeasureAreaTracker::isOutsideItsViewport() const {
  return !viewportId_.isNull() && viewportId_ != activeViewportOf(database_);
}

void MeasureAreaTracker::setValue(const OdGePoint3d& point) {
  if (isOutsideItsViewport()) return;
  current_ = {point.x, point.y};
  elevation_ = point.z;
  UpdateLabel();
}

int MeasureAreaTracker::addDrawables(OdGsView* view) {
  if (!view) return 0;
  view->add(&drawable_, nullptr);
  return 1;
}

void MeasureAreaTracker::removeDrawables(OdGsView* view) {
  if (view) view->erase(&drawable_);
}

bool MeasureAreaTracker::addVertex(const OdGePoint3d& point) {
  if (isOutsideItsViewport()) return false;
  if (vertices_.empty()) viewportId_ = activeViewportOf(database_);
  vertices_.emplace_back(point.x, point.y);
  UpdateLabel();
  return true;
}

void MeasureAreaTracker::clear() {
  vertices_.clear();
  contour_.reset();
  label_.clear();
}

void MeasureAreaTracker::UpdateLabel() {
  label_.clear();
  contour_.reset();
  if (vertices_.size() < 2) return;
  for (const OdGePoint2d& vertex : vertices_) contour_.appendVertex(vertex);
  if (!contour_.contains(current_)) contour_.appendVertex(current_);
  contour_.setClosed(true);
  if (contour_.isSelfIntersecting()) return;

  const double area = contour_.area();
  if (!(area > 0.0)) return;
  const OdDbDimVariables variables = style_ ? style_->variables() : OdDbDimVariables();
  const OdString perimeter = cadhost::dimensionLengthText(contour_.length(), variables);
  label_ = {OdString(base::format(areaFormat_, area)), OdString(base::format(perimeterFormat_, perimeter))};
}

void MeasureAreaTracker::Drawing::subViewportDraw(OdGiViewportDraw* draw) const {
  const MeasureAreaTracker& tracker = tracker_;
  if (!tracker.viewportId_.isNull() && tracker.viewportId_.stub() != draw->viewportObjectId()) return;
  if (tracker.vertices_.empty()) return;

  const KySubEntityTraitsSaver saver(draw);
  draw->traits().setFillType(OdGiFillType::kAlways);
  draw->traits().setTrueColor(areaColor());
  const double z = tracker.elevation_;
  const auto at = [z](const OdGePoint2d& point) { return OdGePoint3d(point.x, point.y, z); };

  std::vector<OdGePoint3d> boundary;
  for (const OdGePoint2d& vertex : tracker.vertices_) boundary.push_back(at(vertex));
  boundary.push_back(at(tracker.current_));
  boundary.push_back(at(tracker.vertices_.front()));
  draw->geometry().polyline(OdGiGeometry::Points(boundary));

  if (tracker.label_.empty()) return;
  {
    FacetModeler::Contour2D face = tracker.contour_;
    if (!face.isCCW()) face.reverse();
    const KySubEntityTraitsSaver fill(draw);
    draw->traits().setTransparency(OdCmTransparency::fromAlpha(kFillAlpha));
    draw->traits().setTrueColor(areaColor());
    draw->traits().setFillType(OdGiFillType::kAlways);
    if (draw->regenType() == OdGiRegenType::kStandardDisplay) draw->traits().addDrawFlags(OdGiTraits::kFillInWireframe);
    KyUtilities::DrawShellOf(draw->geometry(), face, {0.0, 0.0, z}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                             OdGiEdgeVisibility::kInvisible);
  }
  OdGePoint2d inside;
  if (!KyGeometricUtilities::GetPointInsideClosedContour(tracker.contour_, inside)) return;
  KyUtilities::DrawLabel(draw, tracker.label_, at(inside));
}

void KyBaseUtilitiesCommand::MeasureArea(OdEdCommandContext* context) {
  const cadhost::UtilitiesInput input(context);
  MeasureAreaTracker tracker(&input.database, DimensionStyleId(&input.database));
  for (;;) {
    try {
      const OdGePoint3d point =
          input.io.getPoint(cadhost::localized(u"strCmdMeasureArea_GetPoint"), 0, nullptr, {}, &tracker);
      tracker.addVertex(point);
    } catch (const OdEdCancel&) {
      if (!tracker.hasVertices()) break;
      tracker.clear();
    }
  }
  input.io.putString({});
}
