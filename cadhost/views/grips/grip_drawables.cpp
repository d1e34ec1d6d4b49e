// How grips and the previews of their drags show, and how a drag finally moves the entity.

#include <cadhost/views/editor_object.h>
#include <cadhost/views/grip_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/helpers/utilities.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <drawkit/database/entity.h>
#include <drawkit/geometry/line.h>
#include <drawkit/graphics/draw_context.h>
#include <drawkit/graphics/traits.h>
#include <drawkit/runtime/error.h>

#include <algorithm>

namespace {

// Draw flags of a grip: plot styles do not apply, and polygons fill by the fill type alone.
constexpr std::uint32_t kGripDrawFlags = OdGiTraits::kIgnorePlotStyle;
// Replaces the flags set by addDrawFlags for the default square; grips with a callback of their
// own never get these.
constexpr std::uint32_t kDefaultGripDrawFlags = OdGiTraits::kFillPolygons | OdGiTraits::kFillInWireframe;

// Puts the traits back as they were when the draw began.
class TraitsScope {
 public:
  // Copies the whole traits, so whatever a grip's callback changes is undone as well, on an early
  // return or an exception too. The object must be a named local: a temporary would restore at
  // once and the draw would go on without protection.
  explicit TraitsScope(OdGiTraits& traits) : traits_(traits), saved_(traits) {}
  ~TraitsScope() { traits_ = saved_; }
  // A copy would write the saved traits back a second time, at a moment nobody chose.
  TraitsScope(const TraitsScope&) = delete;
  TraitsScope& operator=(const TraitsScope&) = delete;

 private:
  OdGiTraits& traits_;
  OdGiTraits saved_;
};

}  // namespace

// OdExGripData

OdExGripDataPtr OdExGripData::createObject(const OdDbFullSubentPath& path, OdDbGripDataPtr data,
                                           const OdGePoint3d& point, OdBaseGripManager* owner) {
  OdExGripDataPtr grip = drawkit::create<OdExGripData>();
  grip->path_ = path;
  grip->data_ = std::move(data);
  grip->point_ = point;
  grip->owner_ = owner;
  return grip;
}

// The grip data is shared and may outlive this grip, so the alternate base point is cleared here;
// otherwise a later grip over the same data would be drawn and dragged from a stale point.
OdExGripData::~OdExGripData() {
  if (data_) data_->alternateBasePoint.reset();
}

// The last id of the path is the entity that owns the grip; the ids before it lead to it. An empty
// path gives a null id here, whereas the drag's entityId throws.
OdDbObjectId OdExGripData::entityId() const {
  const OdDbObjectIdArray& ids = path_.objectIds();
  return ids.empty() ? OdDbObjectId() : ids.back();
}

// The alternate base point, where there is one, wins over the grip's own point. A dragged grip
// with kDrawAtDragImagePoint is then shifted by the drag so far: point (10,0,0), base (10,0,0) and
// last point (14,3,0) give (14,3,0), and atDrag becomes true. In other cases atDrag is false, and
// the callbacks get a null point instead of the drag position.
OdGePoint3d OdExGripData::computeDrawPoint(bool& atDrag) const {
  atDrag = false;
  OdGePoint3d point = data_ && data_->alternateBasePoint ? *data_->alternateBasePoint : point_;
  if (status_ == OdDbGripData::kDragImageGrip && data_ && data_->hasFlag(OdDbGripData::kDrawAtDragImagePoint)) {
    point += owner_->lastPoint() - owner_->basePoint();
    atDrag = true;
  }
  return point;
}

std::uint32_t OdExGripData::subSetAttributes(OdGiTraits* traits) const {
  if (invisible_) return kInvisible;
  if (!traits) return 0;
  // Warm and hover have colours of their own; any other status, the dragged one included, takes
  // the hot colour.
  traits->setTrueColor(status_ == OdDbGripData::kWarmGrip    ? owner_->gripColor()
                       : status_ == OdDbGripData::kHoverGrip ? owner_->gripHoverColor()
                                                             : owner_->gripHotColor());
  traits->setMaterial(nullptr);
  traits->setLineWeight(OdDb::kLineWeightThinnest);
  return kRegenerateEachDraw;
}

// Draws only through the grip's own worldDraw callback and answers false without one; the default
// square is drawn per viewport in subViewportDraw. The callback's answer is taken before the scope
// restores the traits.
bool OdExGripData::subWorldDraw(OdGiWorldDraw* draw) const {
  if (!data_ || !data_->worldDraw) return false;
  bool atDrag = false;
  const OdGePoint3d point = computeDrawPoint(atDrag);
  const TraitsScope restore(draw->traits());
  draw->traits().addDrawFlags(kGripDrawFlags);
  return data_->worldDraw(data_.get(), draw, entityId(), status_, atDrag ? &point : nullptr,
                          double(owner_->gripSize()));
}

void OdExGripData::subViewportDraw(OdGiViewportDraw* draw) const {
  bool atDrag = false;
  const OdGePoint3d point = computeDrawPoint(atDrag);
  const OdDbObjectId viewportId(draw->viewportObjectId());
  // This test comes before the callback too, so a grip outside the viewport's volume is not drawn
  // there in any form.
  if (!KyViewportHelpers::isPointInViewportVolume(viewportId, point)) return;
  OdGiTraits& traits = draw->traits();
  const TraitsScope restore(traits);
  traits.addDrawFlags(kGripDrawFlags);
  if (data_ && data_->viewportDraw) {
    data_->viewportDraw(data_.get(), draw, entityId(), status_, atDrag ? &point : nullptr, owner_->gripSize());
    return;
  }

  // The default grip: a square of the grip size, in pixels at the grip's own point.
  const OdGiViewport& viewport = draw->viewport();
  // Grip size divided by pixels per unit is a world length, which worldToEye then scales to eye
  // space. It is half the side: size 5 at 2 pixels per unit gives 2.5 units either way from the
  // centre, when the view does not scale. Zero pixels per unit would divide by zero, so half
  // becomes 0.
  const OdGeVector2d pixels = viewport.pixelsPerUnit(point_, true);
  const double half =
      pixels.x > 0.0 ? (viewport.worldToEye() * OdGeVector3d(owner_->gripSize() / pixels.x, 0.0, 0.0)).length() : 0.0;
  const OdGePoint3d c = viewport.worldToEye() * point;
  const std::array corners{OdGePoint3d(c.x - half, c.y - half, c.z), OdGePoint3d(c.x + half, c.y - half, c.z),
                           OdGePoint3d(c.x + half, c.y + half, c.z), OdGePoint3d(c.x - half, c.y + half, c.z)};
  traits.setFillType(OdGiFillType::kAlways);
  traits.setDrawFlags(kDefaultGripDrawFlags);
  draw->geometry().polygonEye(corners);
  // The outline is a second pass over the same corners, after the fill so that it stays on top.
  // Hover, hot and dragged grips have no contour.
  if (status_ == OdDbGripData::kWarmGrip) {
    traits.setFillType(OdGiFillType::kNever);
    traits.setTrueColor(owner_->gripContourColor());
    draw->geometry().polygonEye(corners);
  }
}

// OdExGripDrag

OdExGripDragPtr OdExGripDrag::createObject(const OdDbFullSubentPath& path, OdBaseGripManager* owner) {
  OdExGripDragPtr drag = drawkit::create<OdExGripDrag>();
  drag->path_ = path;
  drag->owner_ = owner;
  return drag;
}

OdDbObjectId OdExGripDrag::entityId() const {
  const OdDbObjectIdArray& ids = path_.objectIds();
  if (ids.empty()) throw OdError(OdResult::kInvalidIndex);
  return ids.back();
}

// A default subentity id means that the drag concerns the entity as a whole.
bool OdExGripDrag::hasSubentPath() const { return !(path_.subentId() == OdDbSubentId()); }

// Each call replaces the clone with a new copy of the stored entity, or with null when the entity
// offers none.
void OdExGripDrag::refreshClone() { clone_ = owner_->cloneForDrag(entityId()); }

// Answers a reference into the manager's entry, so it must not be kept past a change to that
// entry. For a subentity path the group must already exist; a missing one throws instead of
// passing for an empty list.
const OdExGripDataPtrArray& OdExGripDrag::gripList() const {
  const OdBaseGripManager::GripEntry& entry = owner_->entryOf(entityId());
  if (!hasSubentPath()) return entry.grips;
  const auto group = std::find_if(entry.groups.begin(), entry.groups.end(),
                                  [&](const OdBaseGripManager::GripEntry::SubentGroup& g) { return g.path == path_; });
  if (group == entry.groups.end()) throw OdError(OdResult::kInvalidIndex);
  return group->grips;
}

// The indices are positions in gripList. allHaveData looks at all grips of the list, not just the
// dragged ones: a single grip without data sends the whole entity down the path that moves by
// index.
OdIntArray OdExGripDrag::activeGripIndices(bool& allHaveData) const {
  const OdExGripDataPtrArray& grips = gripList();
  OdIntArray indices;
  allHaveData = true;
  for (std::size_t i = 0; i < grips.size(); ++i) {
    if (grips[i]->status() == OdDbGripData::kDragImageGrip) indices.push_back(static_cast<int>(i));
    if (!grips[i]->data()) allHaveData = false;
  }
  return indices;
}

// Starts from a new clone each time and moves it by the full offset from the base point, so steps
// do not add up: a cursor going to 3 and then to 5 moves the preview by 5, not by 8.
void OdExGripDrag::clonePreview(const OdGePoint3d& point) {
  refreshClone();
  if (!clone_) return;
  bool allHaveData = false;
  const OdIntArray indices = activeGripIndices(allHaveData);
  const OdGeVector3d offset = point - owner_->basePoint();
  if (!allHaveData) {
    owner_->moveGripsByIndex(clone_.get(), indices, offset);
    owner_->setGripStatus(clone_.get(), OdDb::kGripsToBeDeleted);
  } else {
    OdDbGripDataPtrArray grips;
    if (hasSubentPath()) {
      owner_->gripPointsAtSubentPath(clone_.get(), path_, grips, owner_->viewUnitSize(), owner_->gripSize(),
                                     owner_->viewDirection(), 0);
    } else {
      owner_->gripPointsWithData(clone_.get(), grips, owner_->viewUnitSize(), owner_->gripSize(),
                                 owner_->viewDirection(), 0);
    }
    OdDbVoidPtrArray appData;
    // The clone's own grips are asked for anew, because their appData belongs to the clone. They
    // are matched to the dragged ones by position, and an index beyond the clone's list is
    // dropped.
    for (const int index : indices)
      if (static_cast<std::size_t>(index) < grips.size()) appData.push_back(grips[index]->appData);
    // The callbacks get a null id, since it is the clone and not the stored entity that moves.
    // Start and end must enclose the move.
    const auto reportStatus = [&](OdDbGripData::OperationStatus status) {
      for (const OdDbGripDataPtr& grip : grips)
        if (grip->operationStatus) grip->operationStatus(grip.get(), OdDbObjectId(), status);
    };
    reportStatus(OdDbGripData::kGripStart);
    if (hasSubentPath()) {
      owner_->moveGripsAtSubentPaths(clone_.get(), OdDbFullSubentPathArray{path_}, appData, offset, 0);
      owner_->setSubentGripStatus(clone_.get(), OdDb::kGripsToBeDeleted, path_);
    } else {
      owner_->moveGripsByAppData(clone_.get(), appData, offset, 0);
      owner_->setGripStatus(clone_.get(), OdDb::kGripsToBeDeleted);
    }
    reportStatus(OdDbGripData::kGripEnd);
  }
  // It is the drag, not the clone, that sits in the views, so the drag is what the model is told
  // about.
  owner_->gripModified(this);
}

// Moves the stored entity once, by the offset from the base point to the target. It depends on the
// drag status of the grips, so they may turn warm only after this call.
OdResult OdExGripDrag::applyMove(const OdGePoint3d& point) {
  bool allHaveData = false;
  const OdIntArray indices = activeGripIndices(allHaveData);
  const OdGePoint3d base = owner_->basePoint();
  // Heights are picked on the levels as the view shows them; the entity lives at true heights.
  double pointZ = point.z;
  // Both heights are converted, because the offset needs their true difference: shown heights 0
  // and 3 that stand for 0 and 12 give a z offset of 12. Without a document's manager the heights
  // stay as given.
  double baseZ = base.z;
  // Only a document's manager knows the levels of its views.
  if (const auto* manager = dynamic_cast<const KyGripManager*>(owner_)) {
    manager->editor()->UserModelZToWorld(point, pointZ);
    manager->editor()->UserModelZToWorld(base, baseZ);
  }
  const OdGeVector3d offset(point.x - base.x, point.y - base.y, pointZ - baseZ);

  const OdSmartPtr<OdGiDrawable> entity = owner_->openDrawable(entityId(), true);
  if (!entity) return OdResult::kNotApplicable;
  if (!allHaveData) return owner_->moveGripsByIndex(entity.get(), indices, offset);
  const OdExGripDataPtrArray& grips = gripList();
  OdDbVoidPtrArray appData;
  // Reading data() without a test is allowed here because allHaveData was checked above.
  for (const int index : indices)
    if (static_cast<std::size_t>(index) < grips.size()) appData.push_back(grips[index]->data()->appData);
  if (hasSubentPath())
    return owner_->moveGripsAtSubentPaths(entity.get(), OdDbFullSubentPathArray{path_}, appData, offset, 0);
  return owner_->moveGripsByAppData(entity.get(), appData, offset, 0);
}

// Without a clone there is nothing to show. The fill is switched off after the clone has set its
// attributes, which would otherwise override it.
std::uint32_t OdExGripDrag::subSetAttributes(OdGiTraits* traits) const {
  if (!clone_) return kInvisible;
  const std::uint32_t flags = clone_->setAttributes(traits);
  if (traits) traits->setFillType(OdGiFillType::kNever);
  return flags;
}

bool OdExGripDrag::subWorldDraw(OdGiWorldDraw* draw) const { return clone_ ? clone_->worldDraw(draw) : true; }

void OdExGripDrag::subViewportDraw(OdGiViewportDraw* draw) const {
  if (clone_) clone_->viewportDraw(draw);
}

// OdBaseGripManager::KyDrivenActionDrawable

OdSmartPtr<OdBaseGripManager::KyDrivenActionDrawable> OdBaseGripManager::KyDrivenActionDrawable::createObject(
    const OdDbObjectId& lineTypeId) {
  auto drawable = drawkit::create<KyDrivenActionDrawable>();
  drawable->lineTypeId_ = lineTypeId;
  return drawable;
}

void OdBaseGripManager::KyDrivenActionDrawable::subViewportDraw(OdGiViewportDraw* draw) const {
  const OdGiViewport& viewport = draw->viewport();
  const OdGeMatrix3d worldToEye = viewport.worldToEye();
  const OdGeVector2d pixels = GetPixelSize(viewport);
  const double pixelSize = std::min(pixels.x, pixels.y);
  // Written as a negation so that a NaN size also ends the draw.
  if (!(pixelSize >= KyThresholds::zero)) return;

  OdGiTraits& traits = draw->traits();
  const TraitsScope restore(traits);
  traits.setLineType(lineTypeId_.stub());
  traits.setTrueColor(OdCmEntityColor(odRed(color_), odGreen(color_), odBlue(color_)));
  // The third row of worldToEye is the eye's z axis in world coordinates, the direction of view.
  const OdGeVector3d along(worldToEye(2, 0), worldToEye(2, 1), worldToEye(2, 2));
  for (const OdGeVector3d& drive : driveVectors_) {
    // Projecting along the view direction ties the point to what the user sees, whatever the depth
    // of the cursor point.
    const OdGePoint3d nearest = OdGeLine3d(origin_, drive).projClosestPointTo(currentPoint_, along);
    OdGeVector3d reach = nearest - origin_;
    // With the cursor at the origin the line would have no direction, so a short piece along the
    // drive vector stands in.
    if (reach.isZeroLength()) reach = drive.normal() * KyThresholds::Cm;
    // The line runs half as far again past the projected point: a reach of 4 units is drawn as 6.
    KyUtilities::DrawScaleRefLine(draw, origin_, origin_ + reach * 1.5, pixelSize, false, 150);
  }
}
