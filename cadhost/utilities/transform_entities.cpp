// The transform tools: which entities, whether their modules allow it, and the change as one undo step.

#include <base/scope_exit.h>
#include <cadhost/commands/messages.h>
#include <cadhost/commands/objects_command.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/document/scope_guards.h>
#include <cadhost/service/service.h>
#include <cadhost/utilities/utilities_command.h>
#include <cadhost/views/editor_object.h>
#include <coreentities/database/database.h>
#include <coreentities/entities/base_entity.h>
#include <coreentities/entities/pipe_chain_guest_entity.h>
#include <coreentities/entities/room_entity.h>
#include <drawkit/database/database.h>
#include <drawkit/database/filer.h>
#include <drawkit/database/id_mapping.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "cadhost/utilities/utilities_parts.h"

namespace {

// Sub-entities with Ctrl, objects that are no entities too, the result left highlighted, Enter ends even when empty.
constexpr OdEd::Options kSelectionOptions = 0x550;

struct Sorted {
  OdDbObjectIdArray allowed;
  OdDbObjectIdArray refused;
};

bool isCopy(TransformationTypes type) {
  return type == TransformationTypes::CloneAndMove || type == TransformationTypes::CloneAndRotate ||
         type == TransformationTypes::CloneAndMirror;
}

// Every running logic module has its say; the first refusal counts.
Sorted sortByModules(const OdDbSelectionSet& selection, TransformationTypes type) {
  const std::vector<KyZAMLogicModule*> modules = KyZAMLogicModule::kyLogicModules();
  Sorted sorted;
  for (const OdDbSelectionSet::Entry& entry : selection) {
    if (entry.id.isNull()) continue;
    const OdDbObjectPtr object = entry.id.openObject();
    if (!object) continue;
    const bool allowed = std::ranges::all_of(
        modules, [&](const KyZAMLogicModule* module) { return module->IsObjectAllowed4Transformations(object, type); });
    (allowed ? sorted.allowed : sorted.refused).append(entry.id);
  }
  return sorted;
}

OdGeMatrix3d askForTransform(OdEdCommandContext* context, TransformationTypes type, const OdDbObjectIdArray& ids) {
  switch (type) {
    case TransformationTypes::Move:
    case TransformationTypes::CloneAndMove: return KyBaseUtilitiesCommand::GetMoveTransform(context, ids);
    case TransformationTypes::VerticalMove: return KyBaseUtilitiesCommand::GetVerticalMoveTransform(context, ids);
    case TransformationTypes::Rotate:
    case TransformationTypes::CloneAndRotate: return KyBaseUtilitiesCommand::GetRotateTransform(context, ids);
    case TransformationTypes::Mirror:
    case TransformationTypes::CloneAndMirror: return KyBaseUtilitiesCommand::GetMirrorTransform(context, ids);
  }
  return OdGeMatrix3d::kIdentity;
}

// Copies the allowed entities where they are, taking along the guests of copied chains that were refused on their own.
// The modules decide which references of the copies are cut.
OdDbIdMapping cloneInPlace(OdDbDatabase& database, Sorted& sorted) {
  const std::set<OdDbObjectId> copied(sorted.allowed.begin(), sorted.allowed.end());
  for (const OdDbObjectId& id : sorted.refused) {
    const auto guest = id.openAs<KyBasePipeChainGuestEntity>();
    if (guest && copied.contains(guest->hostPipeChainId())) sorted.allowed.append(id);
  }
  const OdDbObjectId owner = sorted.allowed.front().openObject()->ownerId();
  OdDbIdMapping mapping;
  mapping.setDestDb(&database);
  for (const KyZAMLogicModule* module : KyZAMLogicModule::kyLogicModules()) {
    module->ConfigureClonedEntitiesMapping(sorted.allowed, mapping);
  }
  database.deepCloneObjects(sorted.allowed, owner, mapping, false);
  return mapping;
}

// Rooms follow the elements that they hold, so they come last.
void putRoomsLast(OdDbObjectIdArray& ids) {
  const auto isRoom = [](const OdDbObjectId& id) { return static_cast<bool>(id.openAs<KyBaseRoomEntity>()); };
  std::stable_partition(ids.begin(), ids.end(), [&](const OdDbObjectId& id) { return !isRoom(id); });
}

void transformOne(KyDbDatabase* database, const OdDbObjectId& id, const OdGeMatrix3d& matrix) {
  const OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForWrite);
  auto* entity = dynamic_cast<OdDbEntity*>(object.get());
  if (!entity) return;
  entity->transformBy(matrix);
  if (auto* element = dynamic_cast<KyBaseEntity*>(entity)) {
    if (const KyZAMLogicModule* module = KyZAMLogicModule::kyGetLogicModule(element)) {
      module->FinalizeGeometryOf(element);
    }
  }
  if (database) database->spatialIndex().insertToSpatialIndex(entity, true);
}

void transformAll(OdDbDatabase& database, Sorted& sorted, TransformationTypes type, const OdGeMatrix3d& matrix) {
  std::optional<OdDbIdMapping> copies;
  if (isCopy(type)) copies = cloneInPlace(database, sorted);
  OdDbObjectIdArray ids = sorted.allowed;
  putRoomsLast(ids);
  auto* drawing = dynamic_cast<KyDbDatabase*>(&database);
  for (const OdDbObjectId& id : ids) {
    OdDbObjectId target = id;
    if (copies) {
      OdDbIdPair pair{id};
      target = copies->compute(pair) ? pair.value : OdDbObjectId();
    }
    transformOne(drawing, target, matrix);
  }
}

// What the entities file, to tell a transform that maps every one of them onto itself.
std::vector<OdDbFiledData> filedDataOf(const OdDbObjectIdArray& ids) {
  std::vector<OdDbFiledData> data;
  data.reserve(ids.size());
  for (const OdDbObjectId& id : ids) {
    OdDbDwgFiler filer;
    if (const OdDbObjectPtr object = id.openObject()) object->dwgOutFields(&filer);
    data.push_back(filer.takeData());
  }
  return data;
}

bool isQuietEnd(const OdEdKeyword& keyword) { return keyword.keyword() == OdString(KyObjectsCommand::CANCEL_KEYWORD); }

}  // namespace

void KyBaseUtilitiesCommand::TransformEntities(OdEdCommandContext* context, int mode) {
  const cadhost::UtilitiesInput input(context);
  KyDocument* document = input.document;
  if (!document || mode < 0 || mode > static_cast<int>(TransformationTypes::CloneAndMirror)) return;
  const auto type = static_cast<TransformationTypes>(mode);
  KyUserIO& controller = document->CommandController();

  // A selection made for the tool goes with it; one that was there before stays.
  bool selectedHere = false;
  const base::ScopeExit clearOwnSelection([&] {
    if (!selectedHere) return;
    try {
      controller.editorObject().ClearSelection(true);
    } catch (...) {
      // The drawing is as the tool left it; only the highlight may stay.
    }
  });

  try {
    OdDbSelectionSetPtr selection = controller.GetWorkingSelectionSet();
    if (!selection || selection->numEntities() == 0) {
      selection = input.io.select(cadhost::localized(u"strCmdTransformEntities_SelectEntities"), kSelectionOptions,
                                  selection.get(), KyObjectsCommand::CANCEL_KEYWORD);
      if (!selection) throw OdError_NotThatKindOfClass();
      controller.SetWorkingSSet(selection, true);
      selectedHere = true;
    }
    if (selection->numEntities() == 0) return;

    Sorted sorted = sortByModules(*selection, type);
    if (sorted.allowed.isEmpty()) {
      if (!sorted.refused.isEmpty()) {
        g_KyZAMBaseService.kyShowMessageBox(cadhost::localized(u"strCmdTransformEntities_NotApplicableSelectEntities"),
                                            cadhost::localized(u"strCommandExecute_Caption"), MessageBoxButtons::Ok,
                                            MessageBoxIcon::Warning);
      }
      return;
    }

    const OdGeMatrix3d matrix = askForTransform(context, type, sorted.allowed);
    if (matrix.isIdentity()) return;

    // A copy always adds something; a move, turn or mirror may leave every entity as it was.
    const std::optional<std::vector<OdDbFiledData>> before =
        isCopy(type) ? std::nullopt : std::optional(filedDataOf(sorted.allowed));
    bool success = true;
    document->StartTransaction(true, true);
    const TransactionScopeGuard guard(document, success);
    try {
      transformAll(input.database, sorted, type, matrix);
      // Taken back, so that no undo step is left that changes nothing.
      if (before && *before == filedDataOf(sorted.allowed)) success = false;
    } catch (...) {
      // Taken back whole by the guard; the user sees the entities where they were.
      success = false;
    }
  } catch (const OdEdCancel&) {
  } catch (const OdEdKeyword& keyword) {
    if (!isQuietEnd(keyword)) throw;
  }
}
