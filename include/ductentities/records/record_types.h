#pragma once

#include <coreentities/records/record_types.h>
#include <ductentities/records/blockage_records.h>
#include <ductentities/records/chain_diffuser_records.h>
#include <ductentities/records/chain_records.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/fan_records.h>
#include <ductentities/records/fitting_records.h>
#include <ductentities/records/junction_records.h>
#include <ductentities/records/plenum_records.h>
#include <ductentities/records/project_records.h>
#include <ductentities/records/room_records.h>
#include <ductentities/records/start_node_records.h>
#include <ductentities/records/tool_records.h>

/// Every record type of the HVACR objects module, in the order of their item types.
using KyHVACRRecordTypes = KyRecordTypes<
    KyHVACRSysAppObjDocumentDataList, KyHVACRSysAirDuctChainEntityDataList,
    KyHVACRAshraeAirDuctChainInternalJunctionDataList, KyHVACRSysAirDuctChainJunctionEntityDataList,
    KyHVACRSysAirDuctChainDiffuserEntityDataList, KyHVACRSysNetworkStartNodeEntityDataList,
    KyHVACRSysAirDiffuserEntityDataList, KyHVACRSysNetworkFanEntityDataList, KyHVACRSysNetworkPlenumEntityDataList,
    KyHVACRSysAirDuctChainToolEntityDataList, KyHVACRAshraeAirDuctChainAdditionalLocalLossDataList,
    KyHVACRAshraeDuctFittingDataList, KyHVACRSysRoomEntityDataList, KyHVACRSysRoomAirDiffuserDataList,
    KyHVACRSysAirDuctChainBlockageEntityDataList, KyHVACRAirDuctAppObjDataList, KyHVACRAirDuctDimensionAppObjDataList,
    KyHVACRAirDiffuserAppObjDataList, KyHVACRSysRoomAppObjDataList, KyHVACRSysAirDuctChainLiteEditEntityDataList,
    KyHVACRSysAirDuctChainJunctionLiteEditEntityDataList, KyHVACRSysAirDuctChainDiffuserLiteEditEntityDataList,
    KyHVACRSysNetworkStartNodeLiteEditEntityDataList, KyHVACRSysAirDiffuserLiteEditEntityDataList,
    KyHVACRSysNetworkFanLiteEditEntityDataList, KyHVACRSysNetworkPlenumLiteEditEntityDataList,
    KyHVACRSysAirDuctChainToolLiteEditEntityDataList, KyHVACRSysRoomLiteEditEntityDataList,
    KyHVACRSysAirDuctChainBlockageLiteEditEntityDataList>;
