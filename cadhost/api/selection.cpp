#include <cadhost/api/objects.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/commands/zoom.h>
#include <cadhost/service/export_guard.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/modules/interfaces.h>
#include <drawkit/database/entity.h>

#include <algorithm>
#include <optional>
#include <span>

#include "cadhost/api/handles.h"

using cadhost::hasDrawing;

namespace {

struct EntitiesOfOneLevel {
  OdDbObjectIdArray ids;
  OdDbObjectId levelId;
  OdGeExtents3d extents;
};

// Skips whatever is not an entity on a level. Nothing when they are on several levels.
std::optional<EntitiesOfOneLevel> gather(const KyDocument& document, std::span<const std::uint64_t> handles) {
  EntitiesOfOneLevel found;
  for (const std::uint64_t handle : handles) {
    const auto entity = document.objectIdOf(handle).openAs<OdDbEntity>();
    const auto* onLevel = dynamic_cast<const KyLevelEntityInterface*>(entity.get());
    if (!onLevel) continue;
    if (found.levelId && found.levelId != onLevel->ownedLevelId()) return std::nullopt;

    found.ids.append(entity->objectId());
    found.levelId = onLevel->ownedLevelId();
    entity->getGeomExtents(found.extents);
  }
  return found;
}

// Three times the size, so that the entities are seen in their surroundings; more for tiny ones.
OdGeExtents3d withSurroundings(const OdGeExtents3d& box) {
  constexpr double kLeastMargin = 10 * KyThresholds::Cm;
  const double size = box.diagonal().length();
  const OdGeVector3d direction = size > KyThresholds::zero ? box.diagonal() / size : OdGeVector3d(1, 1, 1).normal();
  const OdGeVector3d margin = direction * std::max(size, kLeastMargin);
  return {box.minPoint() - margin, box.maxPoint() + margin};
}

void replaceSelection(KyDocument& document, const OdDbObjectIdArray& ids) {
  document.ClearSelection(false);
  document.SelectEntities(ids);
}

}  // namespace

KyItemDataList* KyGetSelectedEntities(KyDocument* document) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> KyItemDataList* {
    return hasDrawing(document) ? document->GetSelectedEntities() : nullptr;
  });
}

void KySelectEntity(KyDocument* document, std::uint64_t handle) {
  cadhost::guardExport(__func__, [&] {
    if (!hasDrawing(document)) return;
    const KyUserIOCallbacksSuspendHelper oneNotice(document->CommandController());
    replaceSelection(*document, {document->objectIdOf(handle)});
    document->viewsManager().UpdateAllViews();
  });
}

void KyZoomAndSelectEntities(KyDocument* document, const std::uint64_t* handles, std::int32_t count) {
  cadhost::guardExport(__func__, [&] {
    if (!hasDrawing(document) || !handles || count < 1) return;
    const auto entities = gather(*document, {handles, static_cast<std::size_t>(count)});
    if (!entities || !entities->extents.isValidExtents()) return;

    const KyUserIOCallbacksSuspendHelper oneNotice(document->CommandController());
    const KyView* active = document->viewsManager().ActiveKyView();
    KyDbDatabase* database = document->Database();
    if (active && active->ViewType() == ViewType::Level && entities->levelId != database->kyGetCurrentLevelId()) {
      database->kySetCurrentLevelId(entities->levelId);
    }
    replaceSelection(*document, entities->ids);
    zoomViewportToExtents(database->activeViewportId(), withSurroundings(entities->extents));
  });
}
