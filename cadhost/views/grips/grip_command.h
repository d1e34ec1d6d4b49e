#pragma once

// The two helpers of the grip manager: the command that performs a drag, and the reactor that keeps the grips of
// changed entities up to date.

#include <cadhost/views/grip_manager.h>
#include <drawkit/database/reactors.h>
#include <drawkit/editor/command.h>

#include <optional>

/// Asks for the drag's target point with the manager as tracker, takes a typed distance or angle in its place, and
/// moves the dragged grips of every entity in one undoable transaction. It is never on the command stack.
class KyGripManager::KyGripCommand : public OdStaticRxObject<OdEdCommand> {
 public:
  explicit KyGripCommand(KyGripManager* manager) : manager_(manager) {}
  OdString groupName() const override { return u"EDIT"; }
  OdString globalName() const override { return u"GROUP_STRETCH"; }
  void execute(OdEdCommandContext* context) override;

 private:
  /// False on a cancel.
  bool askTarget(OdGePoint3d& target);
  bool moveEntities(const OdGePoint3d& target);
  /// Null when the text is refused.
  std::optional<OdGePoint3d> typedTarget(const OdString& text) const;
  KyGripManager* manager_;
};

/// Gives a selected entity fresh grips when it changes, and takes them away when it is erased.
class KyGripManager::KyGripDbReactor : public OdStaticRxObject<OdDbDatabaseReactor> {
 public:
  explicit KyGripDbReactor(KyGripManager* manager) : manager_(manager) {}
  void objectModified(const OdDbDatabase*, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) override;

 private:
  KyGripManager* manager_;
};
