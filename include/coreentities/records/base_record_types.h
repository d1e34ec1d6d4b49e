#pragma once

#include <coreentities/records/app_object_records.h>
#include <coreentities/records/drawing_records.h>
#include <coreentities/records/legend_records.h>
#include <coreentities/records/level_entity_records.h>
#include <coreentities/records/record_types.h>
#include <coreentities/records/view_records.h>

/// Every record type of the base objects module.
using KyBaseRecordTypes = KyRecordTypes<KyBaseAppObjDocumentDataList,                    //
                                        KyBaseSettingsObjectDataList,                    //
                                        KyBaseLevelObjectDataList,                       //
                                        KyBaseLayerObjectDataList,                       //
                                        KyBaseViewportObjectDataList,                    //
                                        KyBaseViewportExtDicObjectDataList,              //
                                        KyBaseViewParamsObjectDataList,                  //
                                        KyBaseSectionEntityDataList,                     //
                                        KyBaseBlockRefEntityDataList,                    //
                                        KyBaseRasterImageEntityDataList,                 //
                                        KyBaseLabelLegendEntityDataList,                 //
                                        KyBaseTableLegendEntityDataList,                 //
                                        KyBaseLegendLayoutAppObjDataList,                //
                                        KyBaseLegendLabelStyleAppObjDataList,            //
                                        KyBaseLegendTableStyleAppObjDataList,            //
                                        KyBaseLegendTableEntryDataList,                  //
                                        KyBaseComponentPropertyForLegendAppObjDataList,  //
                                        KyBaseRoomAppObjsRoomIGRelationshipsDataList,    //
                                        KyVerticalMoveEntitiesParamDataList>;
