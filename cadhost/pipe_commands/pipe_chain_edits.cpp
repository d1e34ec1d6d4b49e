// The commands that edit one existing chain: cut it, join a second chain to it, turn its section, repair its frames.

#include <base/scope_exit.h>
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/document/scope_guards.h>
#include <cadhost/network/network_manager.h>
#include <cadhost/pipe_commands/network_elements_commands.h>
#include <cadhost/pipe_commands/pipe_chain_split_tracker.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/records/item_data_list.h>

#include <optional>
#include <string>

namespace {

constexpr OdEd::Options kSplitPointInput = 0x4400;
constexpr OdEd::Options kMergeSelection = 0x148;

OdString localized(const OdString& key) { return cadhostModule::Instance()->kyGetLocalizedString(key); }

// Throws rather than returns, so the code after a call can rely on its condition:
// `targetPipeChain` hands back no null chain, and the merge goes on only with a selection that has
// entries.
[[noreturn]] void fail(const OdString& key) { throw OdError(localized(key)); }

/// A typed distance, as C reads a decimal number: what does not parse counts as 0.
double typedDistance(const OdString& text) { return text.toDouble(); }

// Confirm and cancel both end the split without a message; any other keyword leads to a new
// prompt.
bool endsQuietly(const OdString& keyword) {
  return keyword == KyObjectsCommand::CONFIRM_KEYWORD || keyword == KyObjectsCommand::CANCEL_KEYWORD;
}

}  // namespace

// An id given by the caller wins. Without one, the handle in the command's parameters is looked up
// in the database; no record, a handle of 0 or no database gives a null id, which
// `targetPipeChain` turns into an error.
OdDbObjectId KyBaseNetworkElementsCommands::targetObjectId(const OdDbObjectId& objectId) const {
  if (!objectId.isNull()) return objectId;
  const KyItemDataList* record = parameters();
  if (!record || record->objectHandle == 0 || !database()) return {};
  return database()->getOdDbObjectId(OdDbHandle(record->objectHandle));
}

// Opens the chain for writing, as its callers go on to change it. A null id and an object that
// does not open as a pipe chain end the same way, with the message under `missingKey`, so each
// command names its own failure.
KyBasePipeChainEntityPtr KyBaseNetworkElementsCommands::targetPipeChain(const OdDbObjectId& objectId,
                                                                        const OdString& missingKey) const {
  const OdDbObjectId id = targetObjectId(objectId);
  KyBasePipeChainEntityPtr chain;
  if (!id.isNull()) chain = id.openAs<KyBasePipeChainEntity>(OdDb::kForWrite);
  if (!chain) fail(missingKey);
  return chain;
}

// Asks for points until one cuts the chain, the user ends the command or a typed distance is
// refused. A picked point and a typed distance both pass through `cutAt`, so they obey the same
// limits.
void KyBaseNetworkElementsCommands::splitPipeChainCommand(KyBaseNetworkManager& manager, const OdDbObjectId& objectId) {
  const KyBasePipeChainEntityPtr chain = targetPipeChain(objectId, u"strCmdSplitPipeChain_NoPipeChainSelected");
  const OdDbObjectId dimStyleId = database()->kyGetDimStyleIdByName(u"KyZAMBaseDimStyle0Name");
  const double minimumPart = KyBasePipeChainEntitySplitTracker::kMinimumPartFactor *
                             KyNetworkElementUtilities::getPipeChainMaxDimension(chain.get());

  // Whether the chain was cut at the point; false asks again.
  const auto cutAt = [&](const OdGePoint3d& point) {
    OdGePoint3d splitPoint = OdGePoint3d::kInvalid;
    bool onVertex = false;
    const std::size_t segment =
        manager.RetrieveSegmentIdxToSplit(point, chain.get(), true, splitPoint, onVertex, KyThresholds::zero_CmTol);
    if (segment == KyBasePipeChainEntitySplitTracker::kNoSegment) return false;
    // A cut on a vertex skips the test for the smallest part. The tracker applies the same rule
    // when it chooses its colour, so a change here has to be made in its `setValue` too.
    if (!onVertex && !manager.CanSplitPipeChainSegmentOnPoint(chain.get(), splitPoint, segment, minimumPart, true,
                                                              KyThresholds::zero_CmTol)) {
      return false;
    }
    // Marked only after the tests above, so a point they refuse leaves no undo mark; it has to
    // come before the split to cover it.
    MarkUndoRecord();
    KyHeldEntities modified;
    const auto made =
        manager.SplitPipeChainOnPoint(chain.get(), splitPoint, segment, true, modified, KyThresholds::zero_CmTol);
    if (made.first.isNull()) return false;
    document()->viewsManager().UpdateAllViews();
    return true;
  };

  for (;;) {
    // A fresh tracker for each prompt, so no pivot or split point of a refused attempt carries
    // over into the next one.
    KyBasePipeChainEntitySplitTracker tracker(chain.get(), manager, true, dimStyleId);
    std::optional<OdGePoint3d> point;
    try {
      point = getPointWithCmdCtxActions(localized(u"strCmdSplitPipeChain_SelectPoint"), kSplitPointInput, nullptr,
                                        &tracker, {}, true, true);
    } catch (const OdEdOtherInput& text) {
      const double distance = typedDistance(text.string());
      // The distance is measured from the pivot that the tracker last placed, so there must have
      // been a cursor move over a segment first. Text that is no number reads as 0 and is refused
      // here along with negative and tiny values.
      if (distance <= KyThresholds::Mm || tracker.pivotPoint() == OdGePoint3d::kInvalid) {
        fail(u"strCmdSplitPipeChain_InvalidDistance");
      }
      // The direction runs from the pivot into the segment: with the pivot at (1000, 0, 0) and the
      // direction (-1, 0, 0), a typed 250 gives (750, 0, 0).
      point = tracker.pivotPoint() + tracker.direction() * distance;
    } catch (const OdEdKeyword& keyword) {
      if (endsQuietly(keyword.keyword())) return;
      continue;
    } catch (const OdEdCancel&) {
      return;
    }
    if (cutAt(*point)) return;
  }
}

// Joins one further chain to the target, which stays as the kept one. The working selection must
// not be empty at the start, even when the target's id is passed in.
void KyBaseNetworkElementsCommands::mergePipeChainCommand(KyBaseNetworkManager& manager, const OdDbObjectId& objectId) {
  const KyBasePipeChainEntityPtr kept = targetPipeChain(objectId, u"strCmdMergePipeChain_NoPipeChainSelected");
  OdDbSelectionSetPtr selection = document()->CommandController().GetWorkingSelectionSet();
  if (!selection || selection->numEntities() == 0) fail(u"strCmdMergePipeChain_NoPipeChainSelected");

  KyDocument* doc = document();
  // Declared first, so that it runs once the transaction has ended.
  const base::ScopeExit afterEnd([doc] {
    doc->AutoSaveTmp(false);
    doc->viewsManager().UpdateAllViews();
  });
  // The guard is given this flag, and only the last handler clears it. Leaving by cancel or after
  // a join keeps it true.
  bool success = true;
  doc->StartTransaction(true, true);
  const TransactionScopeGuard guard(doc, success);
  try {
    for (;;) {
      // The last selection is passed back in on each round, so a choice that could not be joined
      // is the starting point of the next prompt.
      selection = userIO()->select(localized(u"strCmdMergePipeChain_SelectPipeChainToMerge"), kMergeSelection,
                                   selection.get(), KyObjectsCommand::CANCEL_KEYWORD);
      KyBasePipeChainEntityPtr absorbed;
      for (const OdDbSelectionSet::Entry& entry : *selection) {
        // The kept chain may well be in the selection itself and must not be joined to itself. Of
        // the rest, the first entry that opens as a pipe chain is taken and later ones are not
        // tried.
        if (entry.id == kept->objectId()) continue;
        absorbed = entry.id.openAs<KyBasePipeChainEntity>(OdDb::kForWrite);
        if (absorbed) break;
      }
      if (!absorbed) continue;
      // Tested before anything is changed, so chains that do not fit together only cause another
      // prompt.
      if (!manager.CanJoinPipeChainEntities(kept.get(), absorbed.get(), KyThresholds::zero_CmTol)) continue;
      manager.JoinPipeChainEntities(kept.get(), absorbed.get(), KyThresholds::zero_CmTol);
      return;
    }
  } catch (const OdEdCancel&) {
  } catch (const OdEdKeyword& keyword) {
    // Another keyword is passed on to the caller. The handler below does not catch it, as a
    // rethrow leaves the whole try block.
    if (keyword.keyword() != KyObjectsCommand::CANCEL_KEYWORD) throw;
  } catch (...) {
    // A join that fails half way is taken back whole; the user sees the chains as they were.
    success = false;
  }
}

// The chain is resolved before the undo mark, so a missing chain fails without leaving a mark. The
// angle goes to the manager as it was given.
void KyBaseNetworkElementsCommands::rotatePipeChainCommand(KyBaseNetworkManager& manager, const OdDbObjectId& objectId,
                                                           double angle) {
  const KyBasePipeChainEntityPtr chain = targetPipeChain(objectId, u"strCmdRotatePipeChain_NoPipeChainSelected");
  MarkUndoRecord();
  manager.RotatePipeChainEntity(chain.get(), angle);
}

// Works on the chain's own points within the centimetre tolerance and needs no manager; the undo
// mark comes first, so that what is changed can be undone.
void KyBaseNetworkElementsCommands::repairPipeChainCommand(KyBaseNetworkManager& /*manager*/,
                                                           const OdDbObjectId& objectId) {
  const KyBasePipeChainEntityPtr chain = targetPipeChain(objectId, u"strCmdRepairPipeChain_NoPipeChainSelected");
  MarkUndoRecord();
  KyNetworkElementUtilities::CheckPipeChainPointConsistence(chain.get(), KyThresholds::zero_CmTol);
}
