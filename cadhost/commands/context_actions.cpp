// The context menu of a command, and the records in which the host reads it.

#include <cadhost/commands/context_actions.h>
#include <cadhost/commands/objects_command.h>
#include <coreentities/records/list.h>

#include <utility>

namespace {

using Command = KyObjectsCommand;

void copyKeyword(KyText& field, const OdString& keyword) {
  // A keyword cut short would answer a request with another word.
  if (keyword.size() >= base::kTextCapacity) throw OdError(OdResult::kInvalidInput);
  base::copyText(field, keyword);
}

KyBaseCmdCtxAction menuEntry(std::uint16_t id, const char16_t* keyword, const char16_t* text, std::uint8_t order) {
  return {KyZAMModuleType::BaseLogic, id, keyword, text, true, order, true, true};
}

// Depth first, each entry before its own entries.
template <class Visit>
bool findAction(std::vector<KyBaseCmdCtxAction>& actions, KyZAMModuleType module, std::uint16_t id, Visit visit) {
  for (auto entry = actions.begin(); entry != actions.end(); ++entry) {
    if (entry->actionModuleId() == module && entry->actionId() == id) {
      visit(actions, entry);
      return true;
    }
    if (findAction(entry->SubActions(), module, id, visit)) return true;
  }
  return false;
}

void appendKeywords(const KyBaseCmdCtxAction& action, OdString& keywords) {
  // An entry that is an answer itself speaks for the entries below it.
  if (const OdString keyword = action.cmdKeyword(); !keyword.isEmpty()) {
    keywords += keyword + u' ';
    return;
  }
  for (const KyBaseCmdCtxAction& entry : action.SubActions()) appendKeywords(entry, keywords);
}

KyItemDataList* chainOf(const std::vector<KyBaseCmdCtxAction>& actions) {
  KyChainBuilder chain;
  for (const KyBaseCmdCtxAction& action : actions) chain.add(action.kyGetItemData());
  return chain.release();
}

}  // namespace

KyBaseCmdCtxAction::KyBaseCmdCtxAction(KyZAMModuleType module, std::uint16_t actionId, const OdString& cmdKeyword,
                                       const OdString& textKeyword, bool visible, std::uint8_t order, bool enabled,
                                       bool asResponseToCommand) {
  data_.actionModuleId = module;
  data_.actionId = actionId;
  copyKeyword(data_.cmdKeyword, cmdKeyword);
  copyKeyword(data_.textKeyword, textKeyword);
  data_.visible = visible;
  data_.order = order;
  data_.enabled = enabled;
  data_.asResponseToCommand = asResponseToCommand;
}

KyBaseCmdCtxAction KyBaseCmdCtxAction::makeGroupAction(KyZAMModuleType module, std::uint16_t groupId, bool visible,
                                                       std::uint8_t order, bool enabled) {
  return {module, groupId, {}, {}, visible, order, enabled, true};
}

KyBaseCmdCtxAction KyBaseCmdCtxAction::makeRootAction() {
  return makeGroupAction(KyZAMModuleType::BaseLogic, 0, false, 0, true);
}

void KyBaseCmdCtxAction::setTextKeyword(const OdString& textKeyword) { copyKeyword(data_.textKeyword, textKeyword); }

void KyBaseCmdCtxAction::AddAction(KyBaseCmdCtxAction action) { subActions_.push_back(std::move(action)); }

KyBaseCmdCtxAction* KyBaseCmdCtxAction::GetAction(KyZAMModuleType module, std::uint16_t actionId) {
  KyBaseCmdCtxAction* found = nullptr;
  findAction(subActions_, module, actionId, [&](auto&, auto entry) { found = &*entry; });
  return found;
}

bool KyBaseCmdCtxAction::RemoveAction(KyZAMModuleType module, std::uint16_t actionId) {
  return findAction(subActions_, module, actionId, [](auto& siblings, auto entry) { siblings.erase(entry); });
}

KyBaseCmdCtxActionDataList* KyBaseCmdCtxAction::kyGetItemData() const {
  KyRecordPtr<KyBaseCmdCtxActionDataList> record = makeRecord<KyBaseCmdCtxActionDataList>();
  record->data = data_;
  record->data.subActions = chainOf(subActions_);
  return record.release();
}

void KyCmdCtxActionsManager::Reset2DefaultActionsGroups() {
  root_.ClearActions();

  KyBaseCmdCtxAction zoom = KyBaseCmdCtxAction::makeGroupAction(
      KyZAMModuleType::BaseLogic, Command::ZOOM_ACTION_GROUPID, true, Command::ZOOM_ACTION_GROUPID_ORDER, true);
  zoom.AddAction(menuEntry(Command::QUICKZOOM_IN_ACTION_ID, Command::QUICKZOOM_IN_KEYWORD, u"strCmdQuickZoomIn", 1));
  zoom.AddAction(menuEntry(Command::QUICKZOOM_OUT_ACTION_ID, Command::QUICKZOOM_OUT_KEYWORD, u"strCmdQuickZoomOut", 2));
  zoom.AddAction(
      menuEntry(Command::QUICKZOOM_WINDOW_ACTION_ID, Command::QUICKZOOM_WINDOW_KEYWORD, u"strCmdQuickZoomWindow", 3));
  root_.AddAction(std::move(zoom));

  KyBaseCmdCtxAction finish =
      KyBaseCmdCtxAction::makeGroupAction(KyZAMModuleType::BaseLogic, Command::CONFIRMCANCEL_ACTION_GROUPID, true,
                                          Command::CONFIRMCANCEL_ACTION_GROUPID_ORDER, true);
  finish.AddAction(menuEntry(Command::CONFIRM_ACTION_ID, Command::CONFIRM_KEYWORD, u"strCommandEndCommand", 1));
  finish.AddAction(menuEntry(Command::CANCEL_ACTION_ID, Command::CANCEL_KEYWORD, u"strCommandCancelCommand", 2));
  root_.AddAction(std::move(finish));
}

OdString KyCmdCtxActionsManager::GetKeywordsActions() const {
  OdString keywords;
  appendKeywords(root_, keywords);
  if (!keywords.isEmpty()) keywords.pop_back();
  return keywords;
}

KyItemDataList* KyCmdCtxActionsManager::GetCmdCtxActions() const {
  if (command_) command_->UpdateCtxActions();
  return chainOf(root_.SubActions());
}
