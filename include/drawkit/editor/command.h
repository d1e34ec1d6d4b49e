#pragma once

#include <base/export.h>
#include <drawkit/runtime/object.h>

#include <vector>

class OdEdCommandContext;

class DUCT_API OdEdCommand : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdEdCommand, OdRxObject);

  virtual OdString groupName() const = 0;
  virtual OdString globalName() const = 0;
  virtual OdString localName() const { return globalName(); }
  virtual void execute(OdEdCommandContext* context) = 0;
};
using OdEdCommandPtr = OdSmartPtr<OdEdCommand>;

/// The commands that can be run by name. Names and groups are compared ignoring case, and one name may be in several
/// groups. It is emptied when the kit stops.
class DUCT_API OdEdCommandStack {
 public:
  enum LookupFlags {
    kGlobalName = 1,
    kLocalName = 2,
    kAnyName = kGlobalName | kLocalName,
    kOnlyInGroup = 4,
  };

  /// Adding a command again does nothing. Throws OdError(kDuplicateKey) when another has its name in its group.
  void addCommand(OdEdCommand* command);
  /// Harmless for a command that is not there.
  void removeCmd(OdEdCommand* command);
  /// The earliest added of those that match, or null.
  OdEdCommandPtr lookupCmd(const OdString& name, int flags = kAnyName, const OdString& group = {}) const;

  /// Runs any command, added or not, to its end, and keeps it alive meanwhile. Runs may nest, and exceptions pass
  /// through. No undo mark is set: that is the command's business.
  void executeCommand(OdEdCommand* command, OdEdCommandContext* context);

 private:
  friend void clearCommandStack();

  std::vector<OdEdCommandPtr> commands_;
};

/// The one stack of the process.
DUCT_API OdEdCommandStack* odedRegCmds();
