#pragma once

#include <coreentities/records/drawing_records.h>
#include <coreentities/records/view_records.h>
#include <drawkit/database/object_id.h>

class KyDbDatabase;
class OdDbLayerTableRecord;
class OdDbViewportTableRecord;

// Levels, layers and viewports from their records. Layers and viewports are the kit's classes, which know nothing of
// records. All of these check a record before they change anything, and throw OdError for a senseless one.
namespace coreentities {

/// Links the new level to its neighbours. Those learn of it in the base logic's reaction to the append.
OdDbObjectPtr createLevel(KyDbDatabase& database, const KyBaseLevelObjectDataList& record);

OdDbObjectPtr createLayer(KyDbDatabase& database, const KyBaseLayerObjectDataList& record);
void fillRecord(const OdDbLayerTableRecord& layer, KyBaseLayerObjectDataList& record);
void applyRecord(OdDbLayerTableRecord& layer, const KyBaseLayerObjectDataList& record);

/// Without a child record the viewport becomes a plan.
OdDbObjectPtr createViewport(KyDbDatabase& database, const KyBaseViewportObjectDataList& record);
/// The extension goes into the child record, if there is one.
void fillRecord(const OdDbViewportTableRecord& viewport, KyBaseViewportObjectDataList& record);
void applyRecord(OdDbViewportTableRecord& viewport, const KyBaseViewportObjectDataList& record);

}  // namespace coreentities
