// Placing a drawing as the background of the current level.

#include <base/text.h>
#include <cadhost/api/base_commands.h>
#include <cadhost/backgrounds/background_utilities.h>
#include <cadhost/commands/messages.h>
#include <cadhost/document/document.h>
#include <cadhost/object_commands/base_objects_command.h>
#include <cadhost/object_commands/block_ref_entity_tracker.h>
#include <cadhost/service/service.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/backgrounds/block_ref_entity.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/xref.h>

#include "cadhost/object_commands/placement_plane.h"
#include "cadhost/object_commands/undo_guard.h"

namespace {

// The drawing's extents, where the block of the copied file has been read and holds anything; else throws.
OdGeExtents3d loadedExtents(const OdDbBlockTableRecordPtr& block) {
  const OdError missing(cadhost::localized(u"strCmdCreateBlockRef_NoXRefDefBlock"));
  // The order matters: the block must exist and have an id before it is loaded, and its extents
  // are measured only after a successful load.
  if (!block || block->objectId().isNull() || OdDbXRefMan::load(block.get()) != OdResult::kOk) throw missing;
  OdGeExtents3d extents;
  if (block->getGeomExtents(extents) != OdResult::kOk || !extents.isValidExtents()) throw missing;
  return extents;
}

// For extents from (2, 1) to (10, 5), LowerLeft gives (2, 1), and any other anchor the middle, (6,
// 3).
OdGePoint3d anchorOf(const OdGeExtents3d& extents, KyBackgroundAnchor anchor) {
  if (anchor == KyBackgroundAnchor::LowerLeft) return extents.minPoint();
  return extents.minPoint() + (extents.maxPoint() - extents.minPoint()) * 0.5;
}

}  // namespace

// Asks for the file and its parameters, stores an empty reference, imports the drawing, lets the
// user pick a place with a preview, and only then fills in the stored reference. Errors are thrown
// as OdError for executeCommandType to show.
void KyBaseObjectsCommand::insertBlockRefBackground() {
  KyView* placementView = requireLevelView(u"strCmdCreateBlockRef_NoLevelsViewActive");
  const OdDbObjectId levelId = getCurrentLevelId();
  if (levelId.isNull()) return;
  // Opened for writing, as the level receives the id of its new background at the end.
  const KyBaseLevelObjectPtr level = levelId.openAs<KyBaseLevelObject>(OdDb::kForWrite);
  if (!level) throw OdError(cadhost::localized(u"strCmdCreateBlockRef_NoLevelSelected"));
  MarkUndoRecord();

  if (const OdDbObjectPtr old = level->backgroundId().openObject(OdDb::kForWrite)) {
    const DialogResult answer = g_KyZAMBaseService.kyShowMessageBox(
        cadhost::localized(u"strCmdCreateBlockRef_BackgroundAlreadyPresent"),
        cadhost::localized(u"strCommandExecute_Caption"), MessageBoxButtons::OkCancel, MessageBoxIcon::Warning);
    if (answer == DialogResult::Cancel) return;
    old->erase(true);
  }

  useDefaultParameters(KyBaseCommandType::InsertBlockRef);
  auto* parameters = KyBaseBlockRefEntityDataList::cast(this->parameters());
  if (!parameters) throw OdError(OdResult::kInvalidInput);
  parameters->data.levelHandle = levelId.getHandle();
  if (GetParametersByDialog(false) != DialogResult::Ok) return;
  NotifyParameters();
  const OdString path(base::textOf(parameters->data.filePath));
  // A path that is not valid UTF-16 names no file.
  if (path.isEmpty() || !base::isValidUtf16(path))
    throw OdError(cadhost::localized(u"strCmdCreateBlockRef_InvalidFilePath"));

  KyDbDatabase* drawing = database();
  OdDbObjectId referenceId;
  {
    // The reference is stored this early because the import needs its id. Just the id outlives
    // this scope, and the reference is opened again after the pick.
    const KyBaseBlockRefEntityPtr reference = KyBaseBlockRefEntity::createObject();
    reference->setDatabaseDefaults(drawing);
    reference->setOwnedLevelId(levelId);
    referenceId = OdDbBlockTableRecordPtr(drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite))
                      ->appendOdDbEntity(reference);
  }
  OdString name;
  // The import also fills in name, which the block definition below needs. The block refers to the
  // path returned here, while the reference later records the path that the user chose.
  const OdString storedPath =
      KyBkGroundUtilites::Import(path, drawing->kyWorkingDirectory(), levelId, referenceId, name);
  const OdDbBlockTableRecordPtr block = OdDbXRefManExt::addNewXRefDefBlock(drawing, storedPath, name);
  const OdGeExtents3d extents = loadedExtents(block);
  const OdDbObjectId dimStyleId = drawing->kyGetDimStyleIdByName(u"KyZAMBaseDimStyle0Name");

  // Set up before the pick, because a cancel or keyword thrown there leaves this method before
  // complete() is reached, and executeCommandType does not cancel the undo record for those two.
  UndoGuard guard(*this);
  KyViewsManager& views = document()->viewsManager();
  const OdString keywords = OdString::format(u"%s %s %s", READ_PARAMS_KEYWORD, CONFIRM_KEYWORD, CANCEL_KEYWORD);
  OdGePoint3d picked;
  for (;;) {
    // Each attempt gets a new preview and tracker. The parameters live outside the loop, so
    // changes made to them carry over to the next attempt.
    const KyBaseBlockRefEntityPtr preview = KyBaseBlockRefEntity::createObject();
    preview->setDatabaseDefaults(drawing);
    preview->setBlockTableRecord(block->objectId());
    preview->kySetItemData(parameters);
    KyBaseBlockRefEntityTracker tracker(preview, parameters, extents, &views, views.ActiveKyView(), dimStyleId);
    try {
      picked = getPointWithReadParams(cadhost::localized(u"strCmdCreateBlockRef_GetLocation"), 0, nullptr, keywords,
                                      &tracker, [&] {
                                        tracker.blockReference()->kySetItemData(tracker.parameters());
                                        tracker.redraw();
                                      });
    } catch (const OdEdKeyword& keyword) {
      // The cancel keyword goes on to executeCommandType, which ends the command silently. Any
      // other keyword that arrives here starts the pick again.
      if (keyword.keyword() == CANCEL_KEYWORD) throw;
      continue;
    }
    // The user can change views during the pick. The point is accepted only in the level view
    // where the command began, otherwise a warning is shown and the pick is repeated.
    if (views.ActiveKyView() == placementView) break;
    g_KyZAMBaseService.kyShowMessageBox(cadhost::localized(u"strCmdCreateBlockRef_NoLevelsViewActive"),
                                        cadhost::localized(u"strCommandExecute_Caption"), MessageBoxButtons::Ok,
                                        MessageBoxIcon::Warning);
  }
  guard.complete();

  const KyBaseBlockRefEntityPtr reference = referenceId.safeOpenObject(OdDb::kForWrite);
  reference->setOriginalFilePath(path);
  level->setBackgroundId(referenceId);
  reference->setBlockTableRecord(block->objectId());
  KyBlockReferenceUtilites::AddSpatialFilterTo(reference.get());
  const OdGeScale3d scale(parameters->data.scaleX, parameters->data.scaleY, 1.0);
  reference->setScaleFactors(scale);
  const OdGePoint3d anchor = anchorOf(extents, parameters->data.anchor);
  // Places the anchor, not the drawing's origin, at the picked point. With scale 2, anchor (2, 1)
  // and a pick at (10, 10), the position is (6, 8), and the anchor is drawn at (6 + 4, 8 + 2). The
  // anchor has to be scaled first, or it would miss the point at any scale other than 1.
  reference->setPosition(cadhost::onPlacementPlane(*placementView, picked) -
                         OdGeMatrix3d::scaling(scale) * anchor.asVector());
  reference->updateClipBound();
  reference->kySetItemData(parameters);
}
