#pragma once

#include <drawkit/database/database.h>

namespace cadhost {

/// Switches a database's undo recording off for as long as it lives.
class UndoPause {
 public:
  explicit UndoPause(OdDbDatabase& database) : database_(database), wasDisabled_(database.isUndoRecordingDisabled()) {
    database_.disableUndoRecording(true);
  }
  UndoPause(const UndoPause&) = delete;
  UndoPause& operator=(const UndoPause&) = delete;
  ~UndoPause() { database_.disableUndoRecording(wasDisabled_); }

 private:
  OdDbDatabase& database_;
  bool wasDisabled_;
};

}  // namespace cadhost
