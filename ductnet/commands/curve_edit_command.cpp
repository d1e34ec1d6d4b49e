// Editing the bends of one duct: the user picks a bend by its grip, the host edits its fitting in the parameter
// record, and a confirm writes all the edits back as one undo step.

#include <base/scope_exit.h>
#include <cadhost/views/grip_app_data.h>
#include <cadhost/views/grip_points_tracker.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/database/database.h>
#include <drawkit/editor/input_errors.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/records/chain_records.h>
#include <ductnet/command_types.h>

#include <numbers>
#include <optional>
#include <vector>

#include "ductnet/commands/command_messages.h"
#include "ductnet/commands/objects_commands.h"

using ductnet::localized;

namespace {

using VertexFittingRecord = KyHVACRAshraeAirDuctChainInternalJunctionDataList;

constexpr OdEd::Options kBendInput = 0x40;

[[noreturn]] void fail(const char16_t* key) { throw OdError(localized(key)); }

/// One grip on each point of the chain where it bends by more than the project's threshold and less than a half
/// turn less it; the ends are no bends. Each grip carries its point's index.
OdDbGripDataPtrArray bendGrips(const KyBasePipeChainEntity& chain, double threshold) {
  OdDbGripDataPtrArray grips;
  for (std::size_t index = 1; index + 1 < chain.nr_points(); ++index) {
    const double angle = chain.getCurveAngle(index);
    if (angle < threshold || angle > std::numbers::pi - threshold) continue;
    const KyLevelRelativeAxis2Placement3D point = chain.getPointAt(index);
    grips.push_back(KyGripAppData::createSelectableGripPoint(chain.objectId(), point.absoluteLocation(),
                                                             point.ownedLevelId(), static_cast<int>(index)));
  }
  return grips;
}

double curveAngleThreshold(const KyDbDatabase* database) {
  const auto* project =
      dynamic_cast<const KyBaseAppObjDocument*>(database->kyGetAppObjDocumentByModuleId(KyZAMModuleType::BaseObjects));
  if (!project) throw OdError(OdResult::kNotApplicable);
  return project->kyCurveAngleThreshold();
}

}  // namespace

void KyHVACRSysObjectsCommands::editAirDuctCurveChainEntity(const OdDbObjectId& objectId) {
  // The parameter record shows one bend and is gone with the run: it must not become the defaults of the type.
  const base::ScopeExit dropParameters([this] { setParameters(nullptr); });

  setParameters(makeRecord<KyHVACRSysAirDuctChainEntityDataList>());
  GetParameters();
  const OdDbObjectId chainId = targetObjectId(objectId);
  const KyHVACRSysAirDuctChainEntityPtr chain = chainId.openAs<KyHVACRSysAirDuctChainEntity>();
  if (!chain) fail(u"strCmdEditAirDuctCurveCommand_NoAirDuctChainSelected");

  // The edits go into the chain's own record, which reaches the chain only on confirm.
  const KyRecordPtr<> ownRecord(chain->kyGetItemData());
  auto* chainRecord = KyHVACRSysAirDuctChainEntityDataList::cast(ownRecord.get());
  if (!chainRecord) throw OdError(OdResult::kNotThatKindOfClass);
  ClearSelection();
  setParameters(makeRecord<VertexFittingRecord>());
  NotifyParameters();
  useDefaultOptions(KyHVACRCommandType::EditAirDuctCurveChain);
  NotifyOptions();

  // One record per point, ends included; none when the chain's fittings are out of step with its points.
  std::vector<VertexFittingRecord*> fittings;
  for (VertexFittingRecord* fitting : recordsOf<VertexFittingRecord>(chainRecord->data.vertexFittings)) {
    fittings.push_back(fitting);
  }

  const OdDbGripDataPtrArray grips = bendGrips(*chain, curveAngleThreshold(database()));
  if (grips.empty()) fail(u"strCmdEditAirDuctCurveCommand_NoAirDuctInternalCurves");
  KyBaseGripPointsTracker tracker(grips, database());

  // The fitting of the hot grip's point; a point without a record counts as no hot grip.
  const auto hotFitting = [&]() -> VertexFittingRecord* {
    const std::optional<int> index = tracker.hotGripIdx();
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= fittings.size()) return nullptr;
    return fittings[static_cast<std::size_t>(*index)];
  };
  // The host is shown the hot bend, or an empty handle.
  const auto showHotFitting = [&] {
    if (const VertexFittingRecord* fitting = hotFitting()) {
      // The copy keeps its own place: it is in no chain.
      VertexFittingRecord::CopyStructure(fitting, parameters());
    } else {
      parameters()->objectHandle = 0;
    }
    NotifyParameters();
  };
  const auto takeHostEdit = [&] {
    if (VertexFittingRecord* fitting = hotFitting()) VertexFittingRecord::CopyStructure(parameters(), fitting);
  };

  for (;;) {
    try {
      getPointWithReadParams(localized(u"strCmdEditAirDuctCurveCommand_GetCurvePointPosition"), kBendInput, nullptr, {},
                             &tracker, takeHostEdit);
    } catch (const OdEdKeyword& keyword) {
      if (keyword.keyword() == KyObjectsCommand::CONFIRM_KEYWORD) {
        MarkUndoRecord();
        chain->upgradeOpen();
        chain->kySetItemData(chainRecord);
        return;
      }
      if (keyword.keyword() == KyObjectsCommand::CANCEL_KEYWORD) return;
      continue;
    } catch (const OdEdCancel&) {
      // Esc first lets go of the hot bend, and then ends the command.
      if (!tracker.hotGripIdx()) return;
      tracker.setHotGripIdx(std::nullopt);
      showHotFitting();
      continue;
    }
    tracker.setHotGripIdx(tracker.hoverGripIdx());
    showHotFitting();
  }
}
