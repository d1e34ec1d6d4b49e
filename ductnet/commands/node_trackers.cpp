// The previews of start nodes, terminal diffusers, blockages, fans and plenums.

#include <coreentities/database/database.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/records/item_types.h>
#include <ductnet/network_manager.h>

#include "ductnet/commands/element_descriptions.h"
#include "ductnet/commands/placement_trackers.h"
#include "ductnet/network/element_placement.h"

namespace ductnet {
namespace {

// Moves a preview entity with the cursor before the element exists in the drawing. Each tracker's
// setValue takes a cursor point, describes the element from the parameter record, asks a placement
// function to put the preview there, and then invalidates its drawable so that the new place is
// drawn. Start nodes, diffusers, blockages and fans share a base tracker with two steps: first the
// cursor sets the place, then, after startOrientation, it turns the preview about the place it had
// at that moment. Plenums have the first step only. The entities, manager and record are held as
// plain pointers, so they must outlive the tracker.
OdDbObjectId orStandardDimStyle(const KyDbDatabase* database, const OdDbObjectId& id) {
  return id.isNull() && database ? database->getDimStyleStandardId() : id;
}

OdDbObjectId orContinuousLineType(const KyDbDatabase* database, const OdDbObjectId& id) {
  return id.isNull() && database ? database->getLinetypeContinuousId() : id;
}

}  // namespace

OrientationPreview::OrientationPreview(const KyDbDatabase* database, const OdDbObjectId& dimStyleId,
                                       const OdDbObjectId& lineTypeId)
    : dimStyleId_(orStandardDimStyle(database, dimStyleId)), lineTypeId_(orContinuousLineType(database, lineTypeId)) {}

void OrientationPreview::start(KyBaseEntity* preview) {
  // Without a preview active_ stays false, so follow is never reached from setValue with a null
  // entity.
  if (!preview) return;
  active_ = true;
  // The placement is frozen here, and follow works out each turn from this copy. Turns therefore
  // do not add up as the cursor moves.
  placement_ = preview->placement();
  cursor_ = placement_.location();
  angle_ = Ky3PointAngularDimensionDrawable::createObject(dimStyleId_, lineTypeId_, color_);
  angle_->initialize(placement_.location(), placement_.crossDirection(), placement_.axis(), true);
}

// The cursor point is stored before the turn is tried, so cursorPoint() is current even when no
// turn can be made.
void OrientationPreview::follow(KyBaseEntity* preview, const OdGePoint3d& point) {
  cursor_ = point;
  try {
    const OdGeMatrix3d turn = Axis2Placement3D::computeCrossDirectionConstraintRotationMatrix(placement_, point);
    if (turn.isEqualTo(OdGeMatrix3d::kIdentity)) return;
    Axis2Placement3D turned = placement_;
    turned.transformBy(turn);
    preview->setPlacement(turned);
    if (angle_) {
      // The second leg of the angle runs along the turned axis and is as long as the cursor is
      // far. With the location at the origin, a turned axis of (0, 1, 0) and a cursor 5 away, it
      // ends at (0, 5, 0).
      angle_->setSecondDefLineEndPoint(turned.location() + turned.axis() * (point - turned.location()).length());
    }
  } catch (...) {
    // The preview keeps the last turn that could be made.
  }
}

// The angle exists only once start has run, so during the location step this adds nothing and
// returns 0.
int OrientationPreview::addDrawables(OdGsView* view) { return angle_ ? angle_->addDrawables(view) : 0; }

void OrientationPreview::removeDrawables(OdGsView* view) {
  if (angle_) angle_->removeDrawables(view);
}

// preview_ is a reference to the tracker's own pointer, so each draw reads that pointer as it is
// then.
void PreviewEntityUI::subViewportDraw(OdGiViewportDraw* draw) const {
  if (preview_) draw->geometry().draw(preview_);
}

}  // namespace ductnet

using ductnet::defaultPlacementAt;
using ductnet::describeNewElement;

namespace ductnet {

// drawable_ keeps a reference to previewEntity_, not a copy. That member has exactly the type
// const KyBaseEntity*; binding preview_ instead would bind a converted temporary that dies at
// once. It must also stay declared before drawable_.
OrientableNodeTracker::OrientableNodeTracker(KyDbDatabase* database, KyHVACRSysNetworkManager* manager,
                                             KyBaseEntity* preview, KyItemDataList* parameters,
                                             const OdDbObjectId& dimStyleId, const OdDbObjectId& lineTypeId)
    : database_(database),
      manager_(manager),
      parameters_(parameters),
      preview_(preview),
      previewEntity_(preview),
      orientation_(database, dimStyleId, lineTypeId),
      drawable_(previewEntity_) {}

OrientableNodeTracker::~OrientableNodeTracker() = default;

int OrientableNodeTracker::addDrawables(OdGsView* view) {
  return orientation_.addDrawables(view) + drawable_.addDrawables(view);
}

void OrientableNodeTracker::removeDrawables(OdGsView* view) {
  orientation_.removeDrawables(view);
  drawable_.removeDrawables(view);
}

void OrientableNodeTracker::startOrientation() { orientation_.start(preview_); }

const OdGePoint3d& OrientableNodeTracker::cursorPoint() const { return orientation_.cursorPoint(); }

void OrientableNodeTracker::invalidate() { drawable_.invalidateGsModel(); }

// Once orientation is active the place is no longer sought, so the preview cannot hook elsewhere
// while it is being turned. Before that, a null preview is stopped here, which is why the placeAt
// overrides use their typed pointer unchecked.
void OrientableNodeTracker::setValue(const OdGePoint3d& point) {
  if (orientation_.active()) {
    orientation_.follow(preview_, point);
  } else if (!preview_ || !placeAt(point)) {
    return;
  }
  drawable_.invalidateGsModel();
}

}  // namespace ductnet

// Start nodes, terminal diffusers and blockages

KyHVACRSysNetworkLeafNodeEntityTracker::KyHVACRSysNetworkLeafNodeEntityTracker(
    KyDbDatabase* database, KyHVACRSysNetworkManager* manager, KyBaseNetworkLeafNodeEntity* preview,
    KyItemDataList* parameters, const OdDbObjectId& dimStyleId, const OdDbObjectId& lineTypeId)
    : OdStaticRxObject(database, manager, preview, parameters, dimStyleId, lineTypeId), leaf_(preview) {}

// The record is read again for each cursor point, so a change of item type or size in it takes
// effect at the next move.
bool KyHVACRSysNetworkLeafNodeEntityTracker::placeAt(const OdGePoint3d& point) {
  if (!parameters_) return false;
  Axis2Placement3D free = Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D;
  switch (parameters_->itemType) {
    case KyHVACRItemType::StartNode: free = defaultPlacementAt<KyHVACRSysNetworkStartNodeEntity>(point); break;
    case KyHVACRItemType::AirDiffuser: free = defaultPlacementAt<KyHVACRSysAirDiffuserEntity>(point); break;
    case KyHVACRItemType::Blockage: free = defaultPlacementAt<KyHVACRSysAirDuctChainBlockageEntity>(point); break;
    // Another item type keeps the default placement, and still goes through placeLeafNode.
    default: break;
  }
  const ductnet::ElementDescription element = describeNewElement(parameters_);
  ductnet::placeLeafNode(*manager_, database_, leaf_, point, element.size, element.params, free);
  return true;
}

// Fans

KyHVACRSysPipeChainJunctionEntityTracker::KyHVACRSysPipeChainJunctionEntityTracker(
    KyDbDatabase* database, KyHVACRSysNetworkManager* manager, KyHVACRSysNetworkFanEntity* preview,
    KyItemDataList* parameters, const OdDbObjectId& dimStyleId, const OdDbObjectId& lineTypeId)
    : OdStaticRxObject(database, manager, preview, parameters, dimStyleId, lineTypeId), fan_(preview) {}

bool KyHVACRSysPipeChainJunctionEntityTracker::placeAt(const OdGePoint3d& point) {
  if (parameters_ && parameters_->itemType == KyHVACRItemType::Fan) {
    const ductnet::ElementDescription element = describeNewElement(parameters_);
    ductnet::placeFan(*manager_, database_, fan_, point, element.size, element.params,
                      defaultPlacementAt<KyHVACRSysNetworkFanEntity>(point));
  } else {
    // A missing record, or one that is not of a fan, puts the preview at the default placement.
    // The result is still true, so the preview is redrawn there.
    fan_->setPlacement(Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D);
  }
  return true;
}

// Plenums

KyHVACRSysNetworkNodeEntityTracker::KyHVACRSysNetworkNodeEntityTracker(KyDbDatabase* database,
                                                                       KyHVACRSysNetworkManager* manager,
                                                                       KyHVACRSysNetworkPlenumEntity* preview,
                                                                       KyItemDataList* parameters)
    : database_(database),
      manager_(manager),
      preview_(preview),
      previewEntity_(preview),
      parameters_(parameters),
      drawable_(previewEntity_) {}

KyHVACRSysNetworkNodeEntityTracker::~KyHVACRSysNetworkNodeEntityTracker() = default;

int KyHVACRSysNetworkNodeEntityTracker::addDrawables(OdGsView* view) { return drawable_.addDrawables(view); }

void KyHVACRSysNetworkNodeEntityTracker::removeDrawables(OdGsView* view) { drawable_.removeDrawables(view); }

// A record of another item type leaves the preview where it is and asks for no redraw.
void KyHVACRSysNetworkNodeEntityTracker::setValue(const OdGePoint3d& point) {
  if (!preview_ || !parameters_ || parameters_->itemType != KyHVACRItemType::Plenum) return;
  // Described as the command describes it, so that the preview hooks where the plenum will.
  const ductnet::ElementDescription element = describeNewElement(parameters_);
  // The call needs somewhere to put the hook it finds, but a preview connects nothing, so the hook
  // is dropped on return.
  ductnet::ChainHook hook;
  if (!ductnet::placePlenumByOutlet(*manager_, database_, preview_, point, element.size, element.params,
                                    KyThresholds::zero_CmTol, hook)) {
    return;
  }
  drawable_.invalidateGsModel();
}
