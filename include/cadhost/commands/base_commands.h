#pragma once

#include <base/export.h>

#include <memory>
#include <vector>

class OdEdCommand;

/// The commands that the core itself puts on the command stack, from the start of the base logic module to its end.
/// It also registers the class of the object commands' requests.
///
/// There is one at a time: a second throws OdError(kAlreadyRegistered) and adds nothing.
class DUCT_API KyBaseCommands {
 public:
  KyBaseCommands();
  KyBaseCommands(const KyBaseCommands&) = delete;
  KyBaseCommands& operator=(const KyBaseCommands&) = delete;
  virtual ~KyBaseCommands();

  /// In the order in which they were added.
  const std::vector<std::unique_ptr<OdEdCommand>>& commands() const { return commands_; }

 private:
  std::vector<std::unique_ptr<OdEdCommand>> commands_;
};
