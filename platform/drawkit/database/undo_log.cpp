/*
 * Takes objects back to earlier states and forward again. Recording adds an object's former state
 * to states_, and transactions and marks are positions in that list. To go back, takeFrom cuts the
 * list at a position and restore applies the part cut off, from its end to its start. Undo and
 * redo also store the inverse of the step for the other direction. Raising epoch_ at these points
 * makes objects be recorded afresh.
 */
#include "platform/drawkit/database/undo_log.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <unordered_set>
#include <utility>

#include "platform/drawkit/database/object_store.h"

namespace drawkit {

UndoLog::State UndoLog::stateOf(OdDbStub& stub, bool withFields) {
  State state{.stub = &stub, .erased = stub.erased};
  if (withFields) state.fields = fieldsOf(*stub.object, OdDbDwgFiler::kUndoFiler);
  return state;
}

void UndoLog::recordAppend(OdDbStub& stub) { record(stub, true); }
void UndoLog::recordChange(OdDbStub& stub) { record(stub, false); }

void UndoLog::record(OdDbStub& stub, bool isAppend) {
  const bool inHistory = recording_ && !store_.isUndoing();
  // Even with recording off, an open transaction or a mark set inside a scope may still need the
  // old state.
  const bool mayRollBack = transactionCount_ > 0 || (!marks_.empty() && marks_.back().depth > 0);
  if (!inHistory && !mayRollBack) return;

  // A state kept just for rolling back does not serve the history, so a switch between the two
  // starts a new epoch.
  if (std::exchange(epochInHistory_, inHistory) != inHistory) ++epoch_;
  if (stub.recordedInEpoch == epoch_) return;

  State state = stateOf(stub, !isAppend);
  // The object is already in place by now; before the append it did not exist, which is stored as
  // erased.
  if (isAppend) state.erased = true;
  if (stub.pending.isEdit()) state.editPendingAt = stub.deliveries;
  state.inHistory = inHistory;
  states_.push_back(std::move(state));
  stub.recordedInEpoch = epoch_;

  if (inHistory) {
    redoSteps_.clear();
  } else if (!firstOutsideHistory_) {
    // Tells closeScope where to start looking for states to drop.
    firstOutsideHistory_ = states_.size() - 1;
  }
}

void UndoLog::closeScope() {
  scopes_.pop_back();
  while (!marks_.empty() && marks_.back().depth > scopes_.size()) marks_.pop_back();

  if (!scopes_.empty() || !firstOutsideHistory_) return;
  // The list may have been cut since the position was noted, hence the minimum.
  const auto first = states_.begin() + static_cast<std::ptrdiff_t>(std::min(*firstOutsideHistory_, states_.size()));
  states_.erase(std::remove_if(first, states_.end(), [](const State& state) { return !state.inHistory; }),
                states_.end());
  firstOutsideHistory_.reset();
  ++epoch_;
}

void UndoLog::requireTransaction() const {
  if (scopes_.empty() || !scopes_.back().isTransaction) throw OdError(OdResult::kNoTransaction);
}

void UndoLog::requireNoScope() const {
  if (!scopes_.empty()) throw OdError(OdResult::kNotApplicable, u"Cannot undo or redo inside a transaction.");
}

void UndoLog::startTransaction() {
  scopes_.push_back({states_.size(), true});
  ++transactionCount_;
  ++epoch_;
}

void UndoLog::endTransaction() {
  requireTransaction();
  --transactionCount_;
  closeScope();
}

void UndoLog::abortTransaction() {
  requireTransaction();
  // Must come before endTransaction, which removes the scope that holds the position.
  restore(takeFrom(scopes_.back().position));
  endTransaction();
}

// Starts no epoch, because nothing rolls back to a handler's own position.
void UndoLog::beginHandler() { scopes_.push_back({states_.size(), false}); }

void UndoLog::endHandler() {
  while (scopes_.back().isTransaction) abortTransaction();
  closeScope();
}

void UndoLog::mark() {
  marks_.push_back({states_.size(), scopes_.size()});
  ++epoch_;
}

void UndoLog::rollBackToMark() {
  if (marks_.empty()) return;
  const Mark last = marks_.back();
  // A mark from outside the open scope stays: whoever set it may roll back too, and must not get the step before.
  if (last.depth == scopes_.size()) marks_.pop_back();
  Step step = takeFrom(last.position);
  // A step can only be redone on the state that its undo left.
  if (std::ranges::any_of(step, &State::inHistory)) redoSteps_.clear();
  restore(std::move(step));
}

void UndoLog::undo() {
  if (!hasUndo()) return;
  requireNoScope();
  while (!marks_.empty() && marks_.back().position == states_.size()) marks_.pop_back();
  // With five states and a single mark at 5, that mark has just been dropped, and the step to undo
  // starts at 0.
  if (marks_.empty()) marks_.push_back({0, 0});

  // The mark stays, so that changes made from here on do not join the step before.
  Step step = takeFrom(marks_.back().position);
  // Has to be taken before restore, while the objects still hold what redo must bring back.
  redoSteps_.push_back(inverseOf(step));
  restore(std::move(step));
}

void UndoLog::redo() {
  if (!hasRedo()) return;
  requireNoScope();
  Step step = std::move(redoSteps_.back());
  redoSteps_.pop_back();

  // The redone step needs a mark at its start, or the next undo would take the step before it
  // along.
  if (marks_.empty() || marks_.back().position != states_.size()) mark();
  std::ranges::move(inverseOf(step), std::back_inserter(states_));
  ++epoch_;
  restore(std::move(step));
}

bool UndoLog::hasUndo() const { return std::ranges::any_of(states_, &State::inHistory); }

void UndoLog::clear() {
  redoSteps_.clear();
  std::erase_if(marks_, [](const Mark& mark) { return mark.depth == 0; });
  ++epoch_;
  if (scopes_.empty()) return states_.clear();

  // An open scope may still roll back over these states, so they merely leave the history;
  // closeScope removes them when the last scope ends.
  for (State& state : states_) state.inHistory = false;
  firstOutsideHistory_ = 0;
}

// Cuts the list, and gives the earliest state of each object in the part cut off.
UndoLog::Step UndoLog::takeFrom(std::size_t position) {
  Step step;
  std::unordered_set<const OdDbStub*> seen;
  for (std::size_t i = position; i < states_.size(); ++i) {
    // The first state met is the oldest. If an object was recorded at 3 and again at 7, the one
    // from 3 is used and the other dropped.
    if (seen.insert(states_[i].stub).second) step.push_back(std::move(states_[i]));
  }
  states_.resize(position);
  // Keeps a scope that began behind the cut from pointing past the end of the list.
  for (Scope& scope : scopes_) scope.position = std::min(scope.position, position);
  if (firstOutsideHistory_ >= position) firstOutsideHistory_.reset();
  ++epoch_;
  return step;
}

// A step is restored from its end, so the inverse of an undo redoes things in the order in which they were done.
UndoLog::Step UndoLog::inverseOf(const Step& step) const {
  Step inverse;
  inverse.reserve(step.size());
  for (auto state = step.rbegin(); state != step.rend(); ++state) {
    // The inverse of an append has no fields either, so redoing it just clears the erased flag.
    inverse.push_back(stateOf(*state->stub, state->fields.has_value()));
  }
  return inverse;
}

void UndoLog::restore(Step step) {
  const EventQueue::Hold hold(store_.events());
  const ObjectStore::UndoingScope undoing(store_, true);
  for (auto state = step.rbegin(); state != step.rend(); ++state) {
    try {
      restoreObject(*state);
    } catch (...) {
      store_.events().deferCurrentException();  // One faulty class must not keep the others from being restored.
    }
  }
}

void UndoLog::restoreObject(State& state) {
  OdDbStub& stub = *state.stub;
  // Compares event counts to tell whether the edit that was waiting when the state was recorded is
  // still undelivered.
  store_.events().postRestore(stub, state.editPendingAt == stub.deliveries);
  if (stub.erased != state.erased) {
    stub.pending.erasureRestored = true;
    stub.pending.appendRestored = !state.fields;
    store_.setErased(stub, state.erased);
  }
  if (state.fields) store_.restoreFields(stub, std::move(*state.fields));
}

}  // namespace drawkit
