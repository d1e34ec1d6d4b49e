#include <cadhost/views/osnap_manager.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/database.h>
#include <drawkit/database/entity.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/entities/block_reference.h>
#include <drawkit/graphics/device.h>
#include <drawkit/runtime/error.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double kMarkerSize = 5.0;  // Pixels from the point to the marker's edge.
constexpr int kInvalidatedReach = 10;

constexpr std::uint16_t bitOf(int mode) { return static_cast<std::uint16_t>(1u << mode); }

constexpr std::uint16_t kNeedsLastPoint = bitOf(OdDb::kOsModePerp) | bitOf(OdDb::kOsModeTan);

OdEdPointTrackerWithSnapInfo* snapInfoTracker(OdEdInputTracker* tracker) {
  return dynamic_cast<OdEdPointTrackerWithSnapInfo*>(tracker);
}

int toWholePixel(double value) {
  const double rounded = std::round(value);
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
    throw OdError(OdResult::kOutOfRange);
  return static_cast<int>(rounded);
}

// The marker of a snap point, in eye coordinates around `c`; `s` is the marker size and `p` a pixel.
class MarkerPainter {
 public:
  MarkerPainter(OdGiViewportDraw& draw, const OdGePoint3d& center, double size, double pixel)
      : draw_(draw), x_(center.x), y_(center.y), s_(size), p_(pixel) {}

  void paint(int mode) const {
    switch (mode) {
      case OdDb::kOsModeEnd: square(s_), square(s_ + p_); break;
      case OdDb::kOsModeMid: midpoint(); break;
      case OdDb::kOsModeCen: circle(1.4 * s_); break;
      case OdDb::kOsModeQuad: diamond(s_), diamond(s_ + p_); break;
      case OdDb::kOsModeIntersec: diagonals(s_); break;
      case OdDb::kOsModePerp: perpendicular(); break;
      case OdDb::kOsModeTan: tangent(); break;
      case OdDb::kOsModeNear: bowTie(s_), bowTie(s_ + p_); break;
      default: diagonals(s_), square(s_ + p_); break;
    }
  }

 private:
  OdGePoint3d at(double dx, double dy) const { return {x_ + dx, y_ + dy, 0.0}; }

  void square(double h) const { draw_.geometry().polygonEye({at(-h, -h), at(-h, h), at(h, h), at(h, -h)}); }
  void diamond(double h) const { draw_.geometry().polygonEye({at(-h, 0), at(0, h), at(h, 0), at(0, -h)}); }
  void diagonals(double h) const {
    draw_.geometry().polylineEye({at(-h, h), at(h, -h)});
    draw_.geometry().polylineEye({at(h, h), at(-h, -h)});
  }
  void bowTie(double h) const { draw_.geometry().polygonEye({at(h, h), at(-h, h), at(h, -h), at(-h, -h)}); }
  void midpoint() const {
    draw_.geometry().polygonEye({at(-1.2 * s_, -0.6 * s_), at(0, 1.4 * s_), at(1.2 * s_, -0.6 * s_)});
    draw_.geometry().polygonEye(
        {at(-1.2 * s_ - p_, -0.6 * s_ - p_), at(0, 1.4 * s_ + p_), at(1.2 * s_ + p_, -0.6 * s_ - p_)});
  }
  void perpendicular() const {
    OdGiGeometry& g = draw_.geometry();
    g.polylineEye({at(-s_, s_ + p_), at(-s_, -s_), at(s_ + p_, -s_)});
    g.polylineEye({at(-s_ - p_, s_ + p_ - p_), at(-s_ - p_, -s_ - p_), at(s_ + p_ - p_, -s_ - p_)});
    g.polylineEye({at(-s_, 0), at(0, 0), at(0, -s_)});
    g.polylineEye({at(-s_ - p_, p_), at(p_, p_), at(p_, -s_)});
  }
  void tangent() const {
    circle(s_);
    draw_.geometry().polylineEye({at(-s_, s_), at(s_, s_)});
    draw_.geometry().polylineEye({at(-s_, s_ + p_), at(s_, s_ + p_)});
  }
  // Circles are drawn in the world, square to the line of sight.
  void circle(double radius) const {
    const OdGiViewport& viewport = draw_.viewport();
    draw_.geometry().circle(viewport.eyeToWorld() * at(0, 0), radius, viewport.viewDirection());
  }

  OdGiViewportDraw& draw_;
  double x_;
  double y_;
  double s_;
  double p_;
};

}  // namespace

void OdBaseSnapManager::reset() {
  mode_ = kNoSnap;
  snapPoint_ = kNoPoint;
  bestEntityId_ = nullptr;
  centers_.clear();
  candidates_.clear();
  view_ = nullptr;
  pickPoint_ = nullptr;
  lastPoint_ = nullptr;
  points_.clear();
  tracker_ = nullptr;
  hitRadius_ = kDefaultHitRadius;
  nearest_ = kFarthest;
  scale_ = 0.0;
  centersChanged_ = false;
}

bool OdBaseSnapManager::snap(OdGsView* view, OdGePoint3d& point, const OdGePoint3d* lastPoint) {
  if (OdEdPointTrackerWithSnapInfo* tracker = snapInfoTracker(tracker_)) tracker->snapInfo.valid = false;
  const OdDbObjectId oldEntityId = std::exchange(bestEntityId_, nullptr);
  centersChanged_ = false;
  points_.clear();
  view_ = view;
  pickPoint_ = &point;
  lastPoint_ = lastPoint;
  if (!view) return false;

  // The scale and the aperture of this view, before the old point is measured with them.
  const OdGsDCPoint pixel = toDevice(point);
  const int aperture = getAperture();
  hitRadius_ = aperture;
  scale_ = view->worldToDeviceMatrix().xAxis().length();

  // The point found last stays while the cursor does not move away from it.
  const OdGePoint3d oldPoint = snapPoint_;
  const int oldMode = mode_;
  if (oldMode == kNoSnap || !checkPoint(oldMode, oldPoint, oldEntityId)) {
    nearest_ = kFarthest;
    snapPoint_ = kNoPoint;
    mode_ = kSearching;
  }

  candidates_.clear();
  if (const auto* snappable = dynamic_cast<const KyOsnapableObject*>(tracker_))
    candidates_.push_back(Candidate::of(snappable));

  const OdGsDCRect box{{pixel.x - aperture, pixel.y - aperture}, {pixel.x + aperture, pixel.y + aperture}};
  const bool wasSnapping = view->isSnapping();
  view->setSnapping(true);
  try {
    view->select(box, OdGsView::SelectionMode::kCrossing, *this);
  } catch (...) {
    view->setSnapping(wasSnapping);
    throw;
  }
  view->setSnapping(wasSnapping);

  const OdGeMatrix3d worldToEye = view->viewingMatrix();
  for (const Candidate& candidate : candidates_) checkSnapPoints(candidate, worldToEye);

  if (hasSnapPoint()) {
    point = snapPoint_;
  } else {
    if (oldMode > kNoSnap && oldMode < kSearching) invalidateViewport(oldPoint);
    mode_ = kNoSnap;
  }
  if (!snapPoint_.isEqualTo(oldPoint)) {
    if (oldPoint.x < kNoPoint.x) invalidateViewport(oldPoint);
    if (snapPoint_.x < kNoPoint.x) invalidateViewport(snapPoint_);
    return true;
  }
  return centersChanged_;
}

OdGsSelectionReactor::Answer OdBaseSnapManager::selected(const OdGiPathNode& leaf) {
  if (leaf.transientDrawable == this) {
    // A centre cross that was found before.
    const bool centersWanted = (snapModes() & bitOf(OdDb::kOsModeCen)) != 0;
    if (centersWanted && leaf.marker >= 0 && static_cast<std::size_t>(leaf.marker) < centers_.size()) {
      const Centers& entry = centers_[static_cast<std::size_t>(leaf.marker)];
      const OdDbObjectId entityId = entry.path.empty() ? OdDbObjectId() : entry.path.front();
      if (entityId.openObject()) {
        for (const OdGePoint3d& center : entry.points) checkPoint(OdDb::kOsModeCen, center, entityId);
      }
    }
    return Answer::kContinue;
  }
  if (OdDbObjectId(leaf.persistentId).openAs<OdDbEntity>()) {
    Candidate candidate;
    candidate.marker = leaf.marker;
    for (const OdGiPathNode* node = &leaf; node; node = node->parent) candidate.path.emplace_back(node->persistentId);
    if (leaf.modelToWorld) candidate.modelToWorld = *leaf.modelToWorld;
    candidates_.push_back(std::move(candidate));
  } else if (const auto* snappable = dynamic_cast<const KyOsnapableObject*>(leaf.transientDrawable)) {
    candidates_.push_back(Candidate::of(snappable));
  }
  return Answer::kContinue;
}

void OdBaseSnapManager::checkSnapPoints(const Candidate& candidate, const OdGeMatrix3d& worldToEye) {
  std::uint16_t modes = snapModes();
  if (!lastPoint_) modes &= static_cast<std::uint16_t>(~kNeedsLastPoint);
  const OdGePoint3d pickPoint = *pickPoint_;
  const OdGePoint3d lastPoint = lastPoint_ ? *lastPoint_ : OdGePoint3d();
  const bool transformed = !candidate.modelToWorld.isIdentity();

  OdDbEntityPtr entity;
  OdDbObjectId entityId;
  OdGsMarker marker = kNoGsMarker;
  if (candidate.snappable) {
    modes |= bitOf(candidate.snappable->getCustomSnapMode());
  } else {
    entityId = candidate.path.front();
    entity = entityId.openAs<OdDbEntity>();
    if (!entity) throw OdError(OdResult::kNotThatKindOfClass);
    marker = candidate.marker;
  }

  // An entity inside a block is given the points in its own coordinates, and answers in them.
  const auto pointsOf = [&](int mode) {
    points_.clear();
    const auto osnapMode = static_cast<OdDb::OsnapMode>(mode);
    if (candidate.snappable)
      return candidate.snappable->getOsnapPoints(osnapMode, kNoGsMarker, pickPoint, lastPoint, worldToEye, points_);
    if (transformed)
      return entity->getOsnapPoints(osnapMode, marker, pickPoint, lastPoint, worldToEye, points_,
                                    candidate.modelToWorld);
    return entity->getOsnapPoints(osnapMode, marker, pickPoint, lastPoint, worldToEye, points_);
  };

  if (OdEdPointTrackerWithSnapInfo* tracker = snapInfoTracker(tracker_)) {
    if (!entity || !tracker->acceptsEntity(entity.get())) return;
    // The tracker chooses: whatever it asks for counts, however far it is.
    const double hitRadius = std::exchange(hitRadius_, 1500.0);
    for (const OdDb::OsnapMode mode : tracker->snapModesFor(entity.get())) {
      if (pointsOf(mode) != OdResult::kOk) continue;
      tracker->snapInfo.entityId = entityId;
      tracker->snapInfo.marker = marker;
      for (const OdGePoint3d& point : points_) checkPoint(mode, candidate.modelToWorld * point, nullptr);
    }
    hitRadius_ = hitRadius;
    points_.clear();
    return;
  }

  if (entity && !checkEntity(entity.get())) return;
  for (int mode = OdDb::kOsModeEnd; mode <= OdDb::kOsModeNear; ++mode) {
    if ((modes & bitOf(mode)) == 0 || pointsOf(mode) != OdResult::kOk) continue;
    for (const OdGePoint3d& point : points_) {
      const OdGePoint3d worldPoint = candidate.modelToWorld * point;
      checkPoint(mode, worldPoint, entityId);
      if (mode == OdDb::kOsModeCen && entity) {
        recordCenter(candidate.path, marker, worldPoint);
        centersChanged_ = true;
      }
    }
    points_.clear();
  }
}

bool OdBaseSnapManager::checkPoint(int mode, const OdGePoint3d& point, const OdDbObjectId& entityId) {
  const OdGeMatrix3d toDevice = view_->worldToDeviceMatrix();
  const OdGePoint3d pick = toDevice * *pickPoint_;
  const OdGePoint3d candidate = toDevice * point;
  if (!(std::hypot(candidate.x - pick.x, candidate.y - pick.y) < hitRadius_)) return false;

  const double distance = point.distanceTo(*pickPoint_) * scale_;
  if (distance < nearest_) {
    nearest_ = distance;
    snapPoint_ = point;
    mode_ = mode;
    bestEntityId_ = entityId;
    if (OdEdPointTrackerWithSnapInfo* tracker = snapInfoTracker(tracker_)) {
      tracker->snapInfo.point = point;
      tracker->snapInfo.mode = static_cast<OdDb::OsnapMode>(mode);
      tracker->snapInfo.valid = true;
    }
    return true;
  }
  return distance == nearest_;
}

void OdBaseSnapManager::recordCenter(const std::vector<OdDbObjectId>& path, OdGsMarker marker,
                                     const OdGePoint3d& point) {
  auto entry = std::ranges::find_if(
      centers_, [&](const Centers& centers) { return centers.marker == marker && centers.path == path; });
  if (entry == centers_.end()) {
    if (centers_.size() >= kMaxCenters) centers_.pop_front();
    centers_.emplace_back();
    centers_.back().path = path;
    centers_.back().marker = marker;
    entry = std::prev(centers_.end());
  }
  if (std::ranges::none_of(entry->points, [&](const OdGePoint3d& known) { return known.isEqualTo(point); }))
    entry->points.push_back(point);
}

bool OdBaseSnapManager::recalcEntCenters(OdRxObject* database) {
  const auto* drawing = OdDbDatabase::cast(database).get();
  if (!drawing) return false;
  centers_.clear();

  struct Level {
    OdDbObjectId blockId;
    OdGeMatrix3d toWorld;
    std::vector<OdDbObjectId> references;  // Innermost first.
  };
  // Blocks inside blocks are walked with a list, not by recursion.
  std::vector<Level> pending{{drawing->currentSpaceId(), {}, {}}};
  OdArray<OdGePoint3d> points;
  while (!pending.empty() && centers_.size() <= 6) {
    const Level level = std::move(pending.back());
    pending.pop_back();
    const auto block = level.blockId.openAs<OdDbBlockTableRecord>();
    if (!block) continue;
    for (auto it = block->newIterator(); !it.done() && centers_.size() <= 6; it.step()) {
      const auto entity = OdDbEntity::cast(it.open());
      if (!entity) continue;
      std::vector<OdDbObjectId> path{it.objectId()};
      path.insert(path.end(), level.references.begin(), level.references.end());
      if (const auto reference = OdDbBlockReference::cast(entity)) {
        pending.push_back({reference->blockTableRecord(), level.toWorld * reference->blockTransform(), path});
        continue;
      }
      points.clear();
      const OdResult result =
          level.toWorld.isIdentity()
              ? entity->getOsnapPoints(OdDb::kOsModeCen, kNoGsMarker, {}, {}, {}, points)
              : entity->getOsnapPoints(OdDb::kOsModeCen, kNoGsMarker, {}, {}, {}, points, level.toWorld);
      if (result != OdResult::kOk) continue;
      for (const OdGePoint3d& point : points) recordCenter(path, kNoGsMarker, level.toWorld * point);
    }
  }
  return true;
}

OdGsDCPoint OdBaseSnapManager::toDevice(const OdGePoint3d& point) const {
  const OdGePoint3d pixel = view_->worldToDeviceMatrix() * point;
  return {toWholePixel(pixel.x), toWholePixel(pixel.y)};
}

void OdBaseSnapManager::invalidateViewport(const OdGePoint3d& point) const {
  if (mode_ == kNoSnap || !view_ || !view_->device()) return;
  const OdGsDCPoint pixel = toDevice(point);
  view_->device()->invalidate(OdGsDCRect{{pixel.x - kInvalidatedReach, pixel.y + kInvalidatedReach},
                                         {pixel.x + kInvalidatedReach, pixel.y - kInvalidatedReach}});
}

void OdBaseSnapManager::subViewportDraw(OdGiViewportDraw* draw) const {
  if (!hasSnapPoint() && centers_.empty()) return;
  OdGiTraits& traits = draw->traits();
  const std::uint32_t drawFlags = traits.drawFlags();
  traits.setDrawFlags(drawFlags | OdGiTraits::kIgnorePlotStyle);

  const OdGiViewport& viewport = draw->viewport();
  const double pixel = 1.0 / viewport.pixelsPerUnit(viewport.cameraTarget()).x;
  const double size = kMarkerSize * pixel;
  const auto eyePointOf = [&](const OdGePoint3d& world) {
    OdGePoint3d eye = viewport.applyPerspective(viewport.worldToEye() * world);
    eye.z = 0.0;
    return eye;
  };

  if (hasSnapPoint()) {
    traits.setTrueColor(snapTrueColor());
    traits.setFillType(OdGiFillType::kNever);
    traits.setSelectionMarker(0);
    MarkerPainter(*draw, eyePointOf(snapPoint_), size, pixel).paint(mode_);
  }
  traits.setTrueColor(centerTrueColor());
  for (std::size_t i = 0; i < centers_.size(); ++i) {
    traits.setSelectionMarker(static_cast<OdGsMarker>(i));
    for (const OdGePoint3d& center : centers_[i].points) {
      const OdGePoint3d eye = eyePointOf(center);
      draw->geometry().polylineEye({eye + OdGeVector3d(0, -size, 0), eye + OdGeVector3d(0, size, 0)});
      draw->geometry().polylineEye({eye + OdGeVector3d(-size, 0, 0), eye + OdGeVector3d(size, 0, 0)});
    }
  }
  traits.setDrawFlags(drawFlags);
}

KyOsnapableObject::~KyOsnapableObject() = default;

KyOTrackableObject::~KyOTrackableObject() = default;
