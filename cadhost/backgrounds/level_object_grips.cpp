// The grips of backgrounds and table legends.

#include <cadhost/backgrounds/level_objects_manager.h>
#include <cadhost/modules/logic_module.h>
#include <cadhost/views/grip_app_data.h>
#include <coreentities/backgrounds/block_ref_entity.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/helpers/geometric_utilities.h>
#include <coreentities/legends/legend_entities.h>
#include <coreentities/levels/level_helpers.h>
#include <coreentities/modules/coreentities_module.h>
#include <coreentities/modules/interfaces.h>
#include <drawkit/geometry/plane.h>

#include <algorithm>
#include <array>

namespace {

// Lies outside the edge indices 0 to 3, so the move functions tell a move grip from a stretch grip
// by its index alone. The corner grip and the centre grip share it, since both shift the whole
// background.
constexpr int kMoveGrip = 255;
constexpr int kEdges = 4;

using Corners = std::array<OdGePoint3d, kEdges>;

// Four stretch grips at the middles of the edges, a move grip at `corner` and one at the centre.
void appendBackgroundGrips(const OdDbEntity& entity, const OdDbObjectId& levelId, const Corners& c,
                           const OdGePoint3d& corner, OdDbGripDataPtrArray& grips) {
  // Grip `edge` sits between corners `edge` and `edge` + 1, wrapping round: edge 3 joins corners 3
  // and 0. moveGripPointsAt reads the index back with the same numbering, so the two must change
  // together.
  for (int edge = 0; edge < kEdges; ++edge) {
    const OdGePoint3d middle = midPointOf(c[edge], c[(edge + 1) % kEdges]);
    grips.push_back(KyGripAppData::createStretchableGripPoint(entity.objectId(), middle, levelId, edge));
  }
  grips.push_back(KyGripAppData::createMovableGripPoint(entity.objectId(), corner, levelId, kMoveGrip));
  grips.push_back(KyGripAppData::createMovableGripPoint(entity.objectId(), midPointOf(c[0], c[2]), levelId, kMoveGrip));
}

// The offset on the xy plane, or nothing when it has no horizontal part.
bool horizontalPart(const OdGeVector3d& offset, OdGeVector3d& horizontal) {
  horizontal = KyGeometricUtilities::ProjectVectorOnPlane(offset, OdGeVector3d::kZAxis, OdGeContext::gTol);
  // On false, both background move functions return kInvalidInput before they touch the entity, so
  // a purely vertical drag changes nothing.
  return !horizontal.isZeroLength(OdGeContext::gTol);
}

// Across edge `edge`, from its second corner towards the next one. An edge that lies on the opposite one leaves no
// such direction: then it is taken from `fallback`, the same corners of the frame the clip lies in.
OdGeVector3d acrossEdge(const Corners& corners, const Corners& fallback, int edge) {
  // Edge 3 gives a = 0 and b = 1. The direction points at the opposite edge, so a positive shift
  // along it narrows the clip and a negative one widens it.
  const int a = (edge + 1) % kEdges;
  const int b = (edge + 2) % kEdges;
  const OdGeVector3d across = corners[b] - corners[a];
  return across.isZeroLength() ? (fallback[b] - fallback[a]).normal() : across.normal();
}

const KyGripAppData* gripOf(const void* appData) { return KyGripAppData::fromAppData(appData); }

// Only the directions of this unit square count: acrossEdge takes differences of its corners and
// normalises them, so the square need not match the clip in size.
Corners blockAxesFrame(const KyBaseBlockRefEntity& reference) {
  const OdGeMatrix3d transform = reference.blockTransform();
  const OdGeVector3d x = (transform * OdGeVector3d::kXAxis).normal();
  const OdGeVector3d y = (transform * OdGeVector3d::kYAxis).normal();
  const OdGePoint3d o = reference.position();
  // Counter-clockwise from the lower left, as the clip corners are.
  return {o, o + x, o + x + y, o + y};
}

// The whole picture in model space, unclipped. The corner order matters, because moveGripPointsAt
// pairs frame[k] with clip vertex k; the frame is both the fallback for acrossEdge and the outer
// limit of a stretch.
Corners imageFrame(const OdDbRasterImage& image) {
  const OdGeMatrix3d toModel = image.getPixelToModelTransform();
  const OdGeVector2d size = image.imageSize();
  return {toModel * OdGePoint3d(0, 0, 0), toModel * OdGePoint3d(0, size.y, 0), toModel * OdGePoint3d(size.x, size.y, 0),
          toModel * OdGePoint3d(size.x, 0, 0)};
}

// The leader point as the labelled element's logic module accepts it, or nothing.
bool validatedLeaderPoint(const KyBaseLabelLegendEntity& legend, OdGePoint3d& point) {
  const OdDbEntityPtr host = OdDbEntity::cast(legend.hostId().openObject());
  // A host that is null or no entity gives null here too, so one check covers every case.
  const auto* item = dynamic_cast<const KyItemInterface*>(host.get());
  if (!item) return false;
  const auto* module =
      dynamic_cast<const KyZAMLogicModule*>(coreentitiesModule::kyGetModuleById(logicModuleOf(item->kyModuleId())));
  if (!module || !module->isLogicModule()) return false;
  // `point` goes in by reference, and the caller stores whatever it holds after the call.
  return module->kyGetValidatedLabelLegendLeaderPoint(host.get(), legend.ownedLevelId(), legend.subPartId(), point) ==
         OdResult::kOk;
}

}  // namespace

OdResult KyBaseLevelObjectsManager::getGripPoints(const KyBaseLabelLegendEntity* legend,
                                                  OdDbGripDataPtrArray& grips) const {
  const OdGePoint3d leader = legend->leaderPoint();
  OdGePoint3d block = legend->getBlockPosition();
  // Only the grip is brought to the leader's height; the block position stored in the legend keeps
  // its own z.
  block.z = leader.z;
  grips.push_back(KyGripAppData::createMovableGripPoint(legend->objectId(), block, legend->ownedLevelId(), 0));
  grips.push_back(KyGripAppData::createMovableGripPoint(legend->objectId(), leader, legend->ownedLevelId(), 1));
  return OdResult::kOk;
}

// Index 0 is the block and index 1 the leader, as getGripPoints hands them out. The block takes
// the whole offset unchecked, z included. A leader point that the module refuses leaves the old
// one in place, and the result is still kOk.
OdResult KyBaseLevelObjectsManager::moveGripPointsAt(KyBaseLabelLegendEntity* legend, const OdDbVoidPtrArray& appData,
                                                     const OdGeVector3d& offset, int /*flags*/) {
  for (const void* data : appData) {
    const KyGripAppData* grip = gripOf(data);
    if (!grip) continue;
    if (grip->index() == 0) {
      legend->setBlockPosition(legend->getBlockPosition() + offset);
    } else if (grip->index() == 1) {
      OdGePoint3d point = legend->leaderPoint() + offset;
      if (validatedLeaderPoint(*legend, point)) legend->setLeaderPoint(point);
    }
  }
  return OdResult::kOk;
}

OdResult KyBaseLevelObjectsManager::getGripPoints(const KyBaseTableLegendEntity* legend,
                                                  OdDbGripDataPtrArray& grips) const {
  OdGePoint3d point = legend->position();
  // The grip shows at the level's elevation whatever z the legend has. A drag adds its offset to
  // the legend's stored position, not to this point.
  point.z = KyLevelHelpers::getLevelElevation(legend->ownedLevelId());
  grips.push_back(KyGripAppData::createMovableGripPoint(legend->objectId(), point, legend->ownedLevelId(), 0));
  return OdResult::kOk;
}

OdResult KyBaseLevelObjectsManager::getGripPoints(const KyBaseRasterImageEntity* image,
                                                  OdDbGripDataPtrArray& grips) const {
  const OdArray<OdGePoint3d> vertices = image->vertices();
  if (vertices.size() < kEdges) return OdResult::kOk;
  const Corners corners{vertices[0], vertices[1], vertices[2], vertices[3]};
  appendBackgroundGrips(*image, image->ownedLevelId(), corners, vertices[1], grips);
  return OdResult::kOk;
}

OdResult KyBaseLevelObjectsManager::getGripPoints(const KyBaseBlockRefEntity* reference,
                                                  OdDbGripDataPtrArray& grips) const {
  const OdArray<OdGePoint3d>& clip = reference->clipBound();
  if (clip.size() != kEdges) return OdResult::kOk;
  const Corners corners{clip[0], clip[1], clip[2], clip[3]};
  appendBackgroundGrips(*reference, reference->ownedLevelId(), corners, clip[0], grips);
  return OdResult::kOk;
}

OdResult KyBaseLevelObjectsManager::moveGripPointsAt(KyBaseTableLegendEntity* legend, const OdDbVoidPtrArray& appData,
                                                     const OdGeVector3d& offset, int /*flags*/) {
  for (const void* data : appData) {
    const KyGripAppData* grip = gripOf(data);
    if (grip && grip->index() == 0) legend->setPosition(legend->position() + offset);
  }
  return OdResult::kOk;
}

OdResult KyBaseLevelObjectsManager::moveGripPointsAt(KyBaseRasterImageEntity* image, const OdDbVoidPtrArray& appData,
                                                     const OdGeVector3d& offset, int /*flags*/) {
  OdGeVector3d p;
  if (!horizontalPart(offset, p)) return OdResult::kInvalidInput;
  if (image->vertices().size() < kEdges) return OdResult::kOk;
  for (const void* data : appData) {
    const KyGripAppData* grip = gripOf(data);
    if (!grip) continue;
    const int k = grip->index();
    if (k == kMoveGrip) {
      image->transformBy(OdGeMatrix3d::translation(p));
      continue;
    }
    if (k < 0 || k >= kEdges) return OdResult::kInvalidInput;

    // Read anew for each grip, since an earlier one in the list may already have moved the clip.
    OdArray<OdGePoint3d> v = image->vertices();
    const Corners frame = imageFrame(*image);
    const Corners corners{v[0], v[1], v[2], v[3]};
    const int a = (k + 1) % kEdges;
    const int b = (k + 2) % kEdges;
    const OdGeVector3d d = acrossEdge(corners, frame, k);
    // The shift is held between the picture's own border and the opposite edge. Take an edge 10
    // inside the border and 40 from the opposite edge: the limits are -10 and 40, so a drag of 60
    // gives 40 and one of -25 gives -10. At 40 the two edges coincide, which is when acrossEdge
    // needs its fallback to pull them apart again.
    const double s = std::max(d.dotProduct(frame[k] - v[k]), std::min(v[a].distanceTo(v[b]), d.dotProduct(p)));
    v[k] += s * d;
    v[a] += s * d;
    // Vertex 4 closes the outline and has to follow vertex 0, which edge 0 starts from and edge 3
    // ends at (k = 3 gives a = 0).
    if (a == 0 || k == 0) v.at(4) += s * d;

    // The clip boundary is set in pixels, so the model points go back through the inverse
    // transform before z is dropped.
    const OdGeMatrix3d toPixels = image->getPixelToModelTransform().inverse();
    OdArray<OdGePoint2d> boundary;
    for (const OdGePoint3d& vertex : v) boundary.push_back((toPixels * vertex).convert2d(OdGePlane::kXYPlane));
    image->setClipBoundary(std::move(boundary));
  }
  return OdResult::kOk;
}

OdResult KyBaseLevelObjectsManager::moveGripPointsAt(KyBaseBlockRefEntity* reference, const OdDbVoidPtrArray& appData,
                                                     const OdGeVector3d& offset, int /*flags*/) {
  OdGeVector3d p;
  if (!horizontalPart(offset, p)) return OdResult::kInvalidInput;
  if (reference->clipBound().size() != kEdges) return OdResult::kInvalidInput;
  for (const void* data : appData) {
    const KyGripAppData* grip = gripOf(data);
    if (!grip) continue;
    const int k = grip->index();
    OdArray<OdGePoint3d> c = reference->clipBound();
    if (k == kMoveGrip) {
      // Position and corners take the same shift; moving only one of them would slide the clip
      // across the drawing.
      reference->setPosition(reference->position() + p);
      for (OdGePoint3d& corner : c) corner += p;
    } else if (k >= 0 && k < kEdges) {
      const Corners corners{c[0], c[1], c[2], c[3]};
      const int a = (k + 1) % kEdges;
      const int b = (k + 2) % kEdges;
      const OdGeVector3d d = acrossEdge(corners, blockAxesFrame(*reference), k);
      // The edge stops at the opposite one as with a picture, but there is no outer limit here:
      // with 40 between the edges, a drag of 60 gives 40, while one of -25 stays -25.
      const double s = std::min(c[a].distanceTo(c[b]), d.dotProduct(p));
      c[k] += s * d;
      c[a] += s * d;
      if (reference->isPersistent()) KyBlockReferenceUtilites::UpdateSpatialFilterOf(reference, k, p);
    } else {
      return OdResult::kInvalidInput;
    }
    reference->setClipBound(c);
  }
  return OdResult::kOk;
}
