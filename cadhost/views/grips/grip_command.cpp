// The drag of hot grips as a command, and the reactor that follows changes to entities that show grips.

#include "cadhost/views/grips/grip_command.h"

#include <base/numbers.h>
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/document/scope_guards.h>
#include <cadhost/service/service.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/grip_app_data.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/entities/base_entity.h>
#include <drawkit/database/entity.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/editor/user_io.h>
#include <drawkit/graphics/view.h>

#include <numbers>

namespace {

// No drawing-limits check, ortho applies, the editor shows the distance from the base point.
constexpr OdEd::Options kStretchOptions = 0x481;
// As above, without the distance: the angle preview shows instead.
constexpr OdEd::Options kRotateOptions = 0x4481;

OdString localized(const char16_t* key) { return cadhostModule::Instance()->kyGetLocalizedString(key); }

}  // namespace

void KyGripManager::KyGripCommand::execute(OdEdCommandContext*) {
  bool success = true;
  OdGePoint3d target;
  try {
    success = askTarget(target);
  } catch (...) {
    // Whatever ends the request, the next drag must find no drags, previews or "DrawDragging" of this one.
    for (const OdExGripDragPtr& drag : manager_->drags_) {
      const OdDbObjectId id = drag->entityId();
      for (const auto& grip :
           manager_->gripMap_.contains(id) ? manager_->gripMap_.at(id).grips : OdExGripDataPtrArray{})
        if (grip->status() == OdDbGripData::kDragImageGrip) grip->setStatus(OdDbGripData::kWarmGrip);
    }
    manager_->endDrags(false);
    throw;
  }
  if (success) success = moveEntities(target);
  manager_->endDrags(success);
}

bool KyGripManager::KyGripCommand::askTarget(OdGePoint3d& target) {
  OdDbCommandContext* context = manager_->commandContext();
  OdDbUserIO* io = context->dbUserIO();
  KyEditorObject* editor = manager_->editor();
  for (;;) {
    const KyGripAppData* rotation = manager_->rotationGrip();
    io->setLastPoint(rotation ? rotation->center() : manager_->lastPoint());
    const OdGePoint3d defaultPoint = manager_->basePoint();
    try {
      target = io->getPoint(localized(u"strCmdGripStretch_GetPnt"), rotation ? kRotateOptions : kStretchOptions,
                            &defaultPoint, {}, manager_);
    } catch (const OdEdOtherInput& typed) {
      const std::optional<OdGePoint3d> point = typedTarget(typed.string());
      if (!point) continue;
      target = *point;
    } catch (const OdEdCancel&) {
      return false;
    }
    if (!editor->isSnapped()) target = manager_->projectToUcsPlane(target, manager_->basePoint());
    double z = target.z;
    if (editor->UserModelZToWorld(target, z)) return true;
    g_KyZAMBaseService.kyShowMessageBox(localized(u"strCmdGripStretch_InvaliSelectedPoint"),
                                        localized(u"strCmdGripStretch_Caption"), MessageBoxButtons::Ok,
                                        MessageBoxIcon::Warning);
  }
}

std::optional<OdGePoint3d> KyGripManager::KyGripCommand::typedTarget(const OdString& text) const {
  const std::optional<double> number = base::parseLeadingNumber(text);
  if (!number) return std::nullopt;
  const OdGePoint3d base = manager_->basePoint();
  if (const KyGripAppData* rotation = manager_->rotationGrip()) {
    double angle = *number * std::numbers::pi / 180.0;
    if (angle < 0.0 || angle > std::numbers::pi) return std::nullopt;
    if (angle == 0.0) return base;
    const OdGeVector3d from = base - rotation->center();
    const OdGeVector3d to = manager_->lastPoint() - rotation->center();
    if (from.isZeroLength() || to.isZeroLength()) return std::nullopt;
    // Towards the side where the cursor is.
    if (from.angleTo(to, rotation->axis()) > std::numbers::pi) angle = -angle;
    OdGePoint3d point = base;
    return point.rotateBy(angle, rotation->axis(), rotation->center());
  }
  const OdGeVector3d direction = manager_->lastPoint() - base;
  // With the cursor on the base point there is no direction: the grip stays.
  if (direction.isZeroLength()) return base;
  return base + direction.normal() * *number;
}

bool KyGripManager::KyGripCommand::moveEntities(const OdGePoint3d& target) {
  KyDocument* document = manager_->editor()->document();
  bool success = true;
  document->StartTransaction(true, true);
  const TransactionScopeGuard guard(document, success);
  try {
    for (const OdExGripDragPtr& drag : manager_->drags_) {
      // A refused move (kGripMoveRefused, or an entity's own refusal) takes back the whole drag: committing it would
      // leave an undo step that changes nothing, or only some of the dragged entities.
      if (drag->applyMove(target) != OdResult::kOk) {
        success = false;
        break;
      }
      if (const auto entity = drag->entityId().openAs<KyBaseEntity>())
        document->Database()->spatialIndex().insertToSpatialIndex(entity.get(), true);
    }
  } catch (...) {
    // Undone by the guard; the drag simply ends where it began.
    success = false;
  }
  return success;
}

void KyGripManager::endDrags(bool success) {
  for (const OdExGripDragPtr& drag : drags_) {
    const OdDbObjectId id = drag->entityId();
    if (const OdSmartPtr<OdGiDrawable> entity = openDrawable(id, false))
      setDragStatus(entity.get(), success ? OdDb::kDragEnd : OdDb::kDragAbort);
    dragEnded();
    if (success) rebuildEntityGrips(id);
  }
  for (const OdExGripDragPtr& drag : drags_)
    for (KyView* view : editor_->document()->viewsManager())
      if (view->gsView()) view->gsView()->erase(drag.get());
  drags_.clear();
  if (success) resolveSharedGrips();
  if (OdDbCommandContext* context = commandContext())
    if (OdDbUserIO* io = context->dbUserIO()) io->putString(u"");
  releasePreviews();
}

void KyGripManager::KyGripDbReactor::objectModified(const OdDbDatabase*, const OdDbObject* object) {
  manager_->rebuildEntityGrips(object->objectId());
  manager_->resolveSharedGrips();
}

void KyGripManager::KyGripDbReactor::objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) {
  if (!erased) return;
  manager_->dropEntityGrips(object->objectId(), true);
  manager_->resolveSharedGrips();
}
