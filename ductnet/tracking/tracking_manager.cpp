/*
 * Reports which kinds of duct entity stand in the document's model space. GetTrackingData visits
 * the objects there and noteKindOf turns each into flags. Flags are set and never cleared here, so
 * the caller decides what they hold beforehand.
 */
#include <ductnet/tracking_manager.h>

#include <cadhost/modules/logic_document.h>
#include <coreentities/database/database.h>
#include <drawkit/database/block_table.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductnet/logic_document.h>
#include <ductnet/records.h>

namespace {

constexpr std::uint64_t kSecondDiffuser = 1;

void noteKindOf(const OdDbObject& entity, KyHVACRSysTrackingData& data) {
  if (KyHVACRSysNetworkPlenumEntity::cast(&entity)) {
    data.HasPlenum = true;
  } else if (const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(&entity)) {
    data.HasAirDuctChainDiffuser = true;
    // This flag joins HasAirDuctChainDiffuser, set just above, when the diffuser at index 1 is
    // enabled; one such entity in the drawing is enough.
    if (diffuser->diffuserEnabled(kSecondDiffuser)) data.HasAirDuctChainDiffuserSecondOutlet = true;
  } else if (KyHVACRSysAirDuctChainToolEntity::cast(&entity)) {
    data.HasAirDuctChainTool = true;
  } else if (KyHVACRSysAirDuctChainBlockageEntity::cast(&entity)) {
    data.HasAirDuctChainBlockage = true;
  }
}

}  // namespace

bool KyHVACRSysTrackingManager::GetTrackingData(KyHVACRSysTrackingData& data) const {
  const KyDbDatabase* database = logicDocument_->kyDatabase();
  const OdDbBlockTableRecordPtr modelSpace = database->getModelSpaceId().safeOpenObject();
  for (const OdDbObjectId& id : modelSpace->ids()) {
    // Skipped before the open, so an erased entity sets no flag.
    if (id.isErased()) continue;
    const OdDbObjectPtr entity = id.safeOpenObject();
    noteKindOf(*entity, data);
  }
  return true;
}
