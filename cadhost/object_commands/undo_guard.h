#pragma once

#include <cadhost/object_commands/base_objects_command.h>

/// Takes back the run's undo step when a creation is left before it is complete, by a keyword, a cancel or an error.
class KyBaseObjectsCommand::UndoGuard {
 public:
  explicit UndoGuard(KyBaseObjectsCommand& command) : command_(command) {}
  UndoGuard(const UndoGuard&) = delete;
  UndoGuard& operator=(const UndoGuard&) = delete;
  ~UndoGuard() {
    if (completed_) return;
    try {
      command_.CancelUndoRecord();
    } catch (...) {
      // What leaves the body now is reported already; a second error would only hide it.
    }
  }

  void complete() { completed_ = true; }
  bool isCompleted() const { return completed_; }

 private:
  KyBaseObjectsCommand& command_;
  bool completed_ = false;
};
