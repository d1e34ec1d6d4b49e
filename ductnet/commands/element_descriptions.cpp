/*
 * Turns a parameter record into the class, network type and search extent by which the network
 * rules judge an element that is not yet in the drawing. Each branch tries one record type through
 * its cast, and the first match decides which dimensions count. On-duct elements are tried first
 * in their own function, since their extent comes from the preview entity and not from the record;
 * what is left falls through to the record-only function. Nothing is kept between calls, so a
 * caller must ask again once the parameters or the preview have changed.
 */
#include "ductnet/commands/element_descriptions.h"

#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductentities/records/blockage_records.h>
#include <ductentities/records/chain_diffuser_records.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/fan_records.h>
#include <ductentities/records/plenum_records.h>
#include <ductentities/records/start_node_records.h>
#include <ductentities/records/tool_records.h>

#include <algorithm>

namespace ductnet {
namespace {

// The record type must carry the common network element block, as the network type is read from
// there. The split clearance is left at its default for the caller to fill in.
template <class Record>
ElementDescription described(const Record& record, OdRxClass* elementClass, double size) {
  ElementDescription description;
  description.params.elementClass = elementClass;
  description.params.networkType = record.template block<KyBaseNetworkElementEntityData>().networkType;
  description.size = size;
  return description;
}

}  // namespace

ElementDescription describeNewElement(const KyItemDataList* record) {
  if (const auto* startNode = KyHVACRSysNetworkStartNodeEntityDataList::cast(record)) {
    return described(*startNode, KyHVACRSysNetworkStartNodeEntity::desc(), startNode->data.side);
  }
  if (const auto* diffuser = KyHVACRSysAirDiffuserEntityDataList::cast(record)) {
    return described(*diffuser, KyHVACRSysAirDiffuserEntity::desc(),
                     std::max(diffuser->data.firstDimension, diffuser->data.depth));
  }
  if (const auto* blockage = KyHVACRSysAirDuctChainBlockageEntityDataList::cast(record)) {
    return described(*blockage, KyHVACRSysAirDuctChainBlockageEntity::desc(),
                     std::max(blockage->data.sectionFirstExternalDimension, blockage->data.depth));
  }
  if (const auto* fan = KyHVACRSysNetworkFanEntityDataList::cast(record)) {
    const auto& size = fan->data;
    // The smallest side is the search extent while the largest sets the clearance: a fan of 0.6 by
    // 0.6 by 0.9 gets size 0.6 and a split clearance of 0.45.
    ElementDescription description =
        described(*fan, KyHVACRSysNetworkFanEntity::desc(), std::min({size.width, size.depth, size.height}));
    // The fan cuts its chain: each part keeps half the fan's length besides its fitting.
    description.params.splitClearance = 0.5 * std::max({size.width, size.depth, size.height});
    return description;
  }
  if (const auto* plenum = KyHVACRSysNetworkPlenumEntityDataList::cast(record)) {
    return described(*plenum, KyHVACRSysNetworkPlenumEntity::desc(),
                     std::min({plenum->data.side1, plenum->data.side2, plenum->data.depth}));
  }
  return {};
}

ElementDescription describeNewGuest(const KyItemDataList* record, const KyBasePipeChainGuestEntity& preview) {
  if (const auto* diffuser = KyHVACRSysAirDuctChainDiffuserEntityDataList::cast(record)) {
    const auto entity = KyHVACRSysAirDuctChainDiffuserEntity::cast(&preview);
    // Grid 0 counts without a check, grid 1 only when it is enabled. Grids of 0.4 and 0.6 give
    // 0.6, or 0.4 with the second one off. A preview of another class gives 0.
    double along = entity ? entity->diffuserDimensionAlongPipe(0) : 0.0;
    if (entity && entity->diffuserEnabled(1)) along = std::max(along, entity->diffuserDimensionAlongPipe(1));
    return described(*diffuser, KyHVACRSysAirDuctChainDiffuserEntity::desc(), along);
  }
  if (const auto* tool = KyHVACRSysAirDuctChainToolEntityDataList::cast(record)) {
    const auto entity = KyHVACRSysAirDuctChainToolEntity::cast(&preview);
    const double least =
        entity ? std::min({entity->depth(), entity->hostPipeFirstDimension(), entity->hostPipeSecondDimension()})
               : KyThresholds::Cm;
    return described(*tool, KyHVACRSysAirDuctChainToolEntity::desc(), least);
  }
  return describeNewElement(record);
}

}  // namespace ductnet
