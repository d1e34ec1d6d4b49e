// The preview of on-duct diffusers and in-line elements, with their distance along the duct.

#include <coreentities/entities/pipe_chain_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductentities/records/item_types.h>
#include <ductnet/network_manager.h>

#include "ductnet/commands/element_descriptions.h"
#include "ductnet/commands/placement_trackers.h"
#include "ductnet/network/element_placement.h"

// The preview, parameters and manager stay the caller's and must outlive the tracker. The drawable
// is built from the stored preview entity, so that member has to be declared before it in the
// class: members are initialised in the order of declaration, not of this list.
KyHVACRSysPipeChainGuestEntityTracker::KyHVACRSysPipeChainGuestEntityTracker(KyBasePipeChainGuestEntity* preview,
                                                                             KyItemDataList* parameters,
                                                                             KyDbDatabase* database,
                                                                             KyHVACRSysNetworkManager* manager,
                                                                             const OdDbObjectId& dimStyleId)
    : database_(database),
      manager_(manager),
      preview_(preview),
      previewEntity_(preview),
      parameters_(parameters),
      reference_(OdGePoint3d::kOrigin),
      dimension_(KyAlignedDimensionDrawable::createObject(dimStyleId)),
      drawable_(previewEntity_) {}

KyHVACRSysPipeChainGuestEntityTracker::~KyHVACRSysPipeChainGuestEntityTracker() = default;

int KyHVACRSysPipeChainGuestEntityTracker::addDrawables(OdGsView* view) {
  return dimension_->addDrawables(view) + drawable_.addDrawables(view);
}

void KyHVACRSysPipeChainGuestEntityTracker::removeDrawables(OdGsView* view) {
  dimension_->removeDrawables(view);
  drawable_.removeDrawables(view);
}

OdGePoint3d KyHVACRSysPipeChainGuestEntityTracker::basePoint() const {
  return preview_ ? preview_->location() : OdGePoint3d::kOrigin;
}

// Places the preview at the cursor through the same routine as the final placing, then finds the
// end to measure from and moves the dimension. The command later reads that end back for typed
// distances.
void KyHVACRSysPipeChainGuestEntityTracker::setValue(const OdGePoint3d& point) {
  if (!preview_ || !parameters_) return;
  // For an item type other than the two below, the element class stays unset and the placement is
  // the general default.
  NetworkElementParamStruct params;
  Axis2Placement3D free = Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D;
  if (parameters_->itemType == KyHVACRItemType::ChainDiffuser) {
    free = ductnet::defaultPlacementAt<KyHVACRSysAirDuctChainDiffuserEntity>(point);
    params.elementClass = KyHVACRSysAirDuctChainDiffuserEntity::desc();
    params.networkType = preview_->networkType();
  } else if (parameters_->itemType == KyHVACRItemType::Tool) {
    free = ductnet::defaultPlacementAt<KyHVACRSysAirDuctChainToolEntity>(point);
    params.elementClass = KyHVACRSysAirDuctChainToolEntity::desc();
    params.networkType = preview_->networkType();
  }
  // The preview searches with a fixed centimetre, while the command places with the element's
  // described size.
  const ductnet::ChainHook hook =
      ductnet::placeGuest(*manager_, database_, preview_, point, KyThresholds::Cm, params, free);

  // The distance is measured from the end of the host segment that the guest is nearer to.
  reference_ = preview_->location();
  // Without a chain, or with a segment index outside it, the reference stays on the guest itself.
  // The distance is then 0 and the dimension is left alone.
  if (const auto chain = hook.chainId.openAs<KyBasePipeChainEntity>(); chain && hook.segment < chain->nr_segments()) {
    const OdGeLineSeg3d segment = chain->axisSegmentAt(hook.segment);
    const OdGePoint3d at = preview_->location();
    // On a segment 10 long with the guest 7 from its start, the distances are 7 and 3, so the end
    // point is taken. At the exact middle the end point wins too, as the comparison is strict.
    reference_ = at.distanceTo(segment.startPoint()) < at.distanceTo(segment.endPoint()) ? segment.startPoint()
                                                                                         : segment.endPoint();
  }
  // Up to a millimetre the dimension keeps its former points, so it is never given two that
  // coincide.
  if (reference_.distanceTo(preview_->location()) > KyThresholds::Mm) {
    dimension_->setStartPoint(reference_, true);
    dimension_->setEndPoint(preview_->location());
  }
  // The preview has been moved in place, so its cached graphics must be dropped for the new
  // position to show.
  drawable_.invalidateGsModel();
}
