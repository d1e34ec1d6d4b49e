#pragma once

#include <drawkit/database/filer.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/drawkit/database/stub.h"

namespace drawkit {

/// The states that objects had before they changed. Transactions, marks and steps are all positions in this one list.
///
/// An object is recorded once for each epoch, the time between two points that anything could roll back to. An undone
/// append leaves the object in place, erased, so blocks and tables never need recording on account of their members.
class UndoLog {
 public:
  explicit UndoLog(ObjectStore& store) : store_(store) {}

  void recordAppend(OdDbStub& stub);
  void recordChange(OdDbStub& stub);

  void startTransaction();
  void endTransaction();
  void abortTransaction();
  int transactionCount() const { return transactionCount_; }

  /// These bracket an event handler. Its marks end with it, and transactions that it leaves open are aborted.
  void beginHandler();
  void endHandler();

  void mark();
  void rollBackToMark();
  void undo();
  void redo();
  bool hasUndo() const;
  bool hasRedo() const { return !redoSteps_.empty(); }
  void clear();

  void setRecording(bool on) { recording_ = on; }
  bool isRecording() const { return recording_; }

 private:
  struct State {
    OdDbStub* stub = nullptr;
    bool erased = false;
    std::optional<OdDbFiledData> fields{};  ///< None on either side of an append, which changes no field.
    bool inHistory = true;                  ///< Else it is kept only while an open scope may roll back over it.
    /// Set when an edit was waiting for its event: how many events the object had had by then.
    std::optional<std::uint32_t> editPendingAt{};
  };
  struct Mark {
    std::size_t position;
    std::size_t depth;  ///< How many scopes were open; 0 starts a step of the history.
  };
  struct Scope {
    std::size_t position;
    bool isTransaction;  ///< Else it is a running event handler.
  };
  using Step = std::vector<State>;

  static State stateOf(OdDbStub& stub, bool withFields);
  void record(OdDbStub& stub, bool isAppend);
  void closeScope();
  void requireTransaction() const;
  void requireNoScope() const;

  Step takeFrom(std::size_t position);
  Step inverseOf(const Step& step) const;
  void restore(Step step);
  void restoreObject(State& state);

  ObjectStore& store_;
  std::vector<State> states_;
  std::vector<Mark> marks_;
  std::vector<Scope> scopes_;
  std::vector<Step> redoSteps_;
  std::optional<std::size_t> firstOutsideHistory_;
  std::uint64_t epoch_ = 1;
  bool epochInHistory_ = true;
  int transactionCount_ = 0;
  bool recording_ = true;
};

}  // namespace drawkit
