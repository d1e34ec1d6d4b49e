#pragma once

#include <base/export.h>
#include <cadhost/api/command_records.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <vector>

class KyObjectsCommand;

/// An entry of the host's context menu, with the entries below it. A copy has a subtree of its own.
class DUCT_API KyBaseCmdCtxAction {
 public:
  /// Throws OdError(kInvalidInput) for a keyword that does not fit into a record.
  KyBaseCmdCtxAction(KyZAMModuleType module, std::uint16_t actionId, const OdString& cmdKeyword,
                     const OdString& textKeyword, bool visible, std::uint8_t order, bool enabled,
                     bool asResponseToCommand);
  static KyBaseCmdCtxAction makeGroupAction(KyZAMModuleType module, std::uint16_t groupId, bool visible,
                                            std::uint8_t order, bool enabled);
  /// The invisible group that a whole menu hangs from.
  static KyBaseCmdCtxAction makeRootAction();

  KyZAMModuleType actionModuleId() const { return data_.actionModuleId; }
  std::uint16_t actionId() const { return data_.actionId; }
  OdString cmdKeyword() const { return base::textOf(data_.cmdKeyword); }
  OdString textKeyword() const { return base::textOf(data_.textKeyword); }
  bool visible() const { return data_.visible; }
  std::uint8_t order() const { return data_.order; }
  bool enabled() const { return data_.enabled; }
  bool asResponseToCommand() const { return data_.asResponseToCommand; }

  void setTextKeyword(const OdString& textKeyword);
  void setVisible(bool visible) { data_.visible = visible; }
  void setOrder(std::uint8_t order) { data_.order = order; }
  void setEnabled(bool enabled) { data_.enabled = enabled; }
  void setAsResponseToCommand(bool asResponse) { data_.asResponseToCommand = asResponse; }

  const std::vector<KyBaseCmdCtxAction>& SubActions() const { return subActions_; }
  std::vector<KyBaseCmdCtxAction>& SubActions() { return subActions_; }
  void AddAction(KyBaseCmdCtxAction action);
  /// The first such descendant, depth first, or null. It is valid until it or a sibling is added or removed.
  KyBaseCmdCtxAction* GetAction(KyZAMModuleType module, std::uint16_t actionId);
  /// Removes the one that `GetAction` finds.
  bool RemoveAction(KyZAMModuleType module, std::uint16_t actionId);
  void ClearActions() { subActions_.clear(); }

  /// A new record with the whole subtree.
  KyBaseCmdCtxActionDataList* kyGetItemData() const;

 private:
  KyBaseCmdCtxActionData data_;
  std::vector<KyBaseCmdCtxAction> subActions_;
};

/// The context menu of an object command.
class DUCT_API KyCmdCtxActionsManager {
 public:
  explicit KyCmdCtxActionsManager(const KyObjectsCommand* command = nullptr) : command_(command) {}

  KyBaseCmdCtxAction& rootAction() { return root_; }
  const KyBaseCmdCtxAction& rootAction() const { return root_; }

  /// Leaves the zoom group and the group with confirm and cancel.
  void Reset2DefaultActionsGroups();
  /// The keyword list for a request. Hidden and disabled actions count too: those flags only guide the menu.
  OdString GetKeywordsActions() const;
  /// Lets the command refresh its actions, and gives a new chain of the groups.
  KyItemDataList* GetCmdCtxActions() const;

 private:
  const KyObjectsCommand* command_;
  KyBaseCmdCtxAction root_ = KyBaseCmdCtxAction::makeRootAction();
};
