// Random edits, transactions and undos, against a model that simply keeps whole copies of the drawing.

#include <map>
#include <random>

#include "tests/drawkit/database/fixture.h"

namespace {

using Values = std::map<OdDbObjectId, int>;

// One state of the drawing. The edit count also tells its place in the history: undo is possible
// while it is above 0, and two states with the same count have no edit between them.
struct Drawing {
  Values live;
  Values erased;
  int edits = 0;
};

struct Model {
  // The drawing as it was at the mark, and the number of transactions open at that time.
  struct Mark {
    Drawing drawing;
    std::size_t depth;
  };

  void edited() {
    ++now.edits;
    redos.clear();
  }

  void endTransaction(bool commit) {
    if (!commit) now = transactions.back();
    transactions.pop_back();
    // Marks set inside the ended transaction go, whether it was committed or not. When the inner
    // one of two ends, one is left and marks of depth 2 are dropped.
    std::erase_if(marks, [&](const Mark& mark) { return mark.depth > transactions.size(); });
  }

  void undo() {
    if (now.edits == 0) return;
    while (!marks.empty() && marks.back().drawing.edits == now.edits) marks.pop_back();
    // Without a mark the step reaches back to the empty drawing at the start. The mark stays after
    // the undo, and the next undo skips it because its count equals the current one. With a mark
    // at 3 and now at 5, two undos lead to 3 and then to 0.
    if (marks.empty()) marks.push_back({});
    redos.push_back(std::exchange(now, marks.back().drawing));
  }

  void redo() {
    if (redos.empty()) return;
    // Leaves a mark where the redo starts, so that a later undo comes back to this state. The
    // depth is 0 because travel calls this only outside transactions.
    if (marks.empty() || marks.back().drawing.edits != now.edits) marks.push_back({now, 0});
    now = redos.back();
    redos.pop_back();
  }

  Drawing now;
  std::vector<Drawing> transactions;
  std::vector<Mark> marks;
  std::vector<Drawing> redos;
};

// Knows the drawing from its events alone.
struct Mirror : OdStaticRxObject<OdDbDatabaseReactor> {
  void objectAppended(const OdDbDatabase*, const OdDbObject* object) override {
    // An append of a known marker would mean that its erasure was never told.
    EXPECT_FALSE(values.contains(object->objectId()));
    values[object->objectId()] = MarkerPtr(object)->value();
  }
  void objectModified(const OdDbDatabase*, const OdDbObject* object) override {
    // Throws when a change is told of a marker whose append was not.
    values.at(object->objectId()) = MarkerPtr(object)->value();
  }
  void objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) override {
    // Assigning first also brings back the entry of a marker that is no longer erased.
    values[object->objectId()] = MarkerPtr(object)->value();
    if (erased) values.erase(object->objectId());
  }

  Values values;
};

class RandomEdits : public DatabaseTest, public testing::WithParamInterface<unsigned> {
 protected:
  // The limit must not be 0, so anyOf needs a map with entries.
  int below(std::size_t limit) { return static_cast<int>(random_() % limit); }
  OdDbObjectId anyOf(const Values& values) { return std::next(values.begin(), below(values.size()))->first; }

  void edit() {
    Drawing& now = model.now;
    const int value = below(1000);
    // Kinds 0 and 1 append, 2 brings back an erased marker, 3 and 4 erase, and 5 to 7 set a value.
    // With nothing live only an append is possible; with nothing erased, kind 2 erases.
    if (const int kind = below(8); kind < 2 || now.live.empty()) {
      now.live[add(value)] = value;
    } else if (kind == 2 && !now.erased.empty()) {
      const OdDbObjectId id = anyOf(now.erased);
      id.openObject(OdDb::kForWrite, true)->erase(false);
      now.live.insert(now.erased.extract(id));
    } else if (kind < 5) {
      const OdDbObjectId id = anyOf(now.live);
      write(id)->erase();
      now.erased.insert(now.live.extract(id));
    } else {
      const OdDbObjectId id = anyOf(now.live);
      write(id)->setValue(now.live[id] = value);
    }
    model.edited();
  }

  void transact() {
    if (model.transactions.empty() || below(3) == 0) {
      db->startTransaction();
      return model.transactions.push_back(model.now);
    }
    const bool commit = below(3) != 0;
    commit ? db->endTransaction() : db->abortTransaction();
    model.endTransaction(commit);
  }

  void markOrCancel() {
    const std::size_t depth = model.transactions.size();
    // Cancels only to a mark set at the current depth, because an older one lies outside the open
    // transaction. Even then, three calls in four set a new mark.
    if (model.marks.empty() || model.marks.back().depth != depth || below(4) != 0) {
      db->startUndoRecord();
      return model.marks.push_back({model.now, depth});
    }
    cancelToMark();
    // What was undone can only be redone on the state that the undo left.
    if (model.now.edits != model.marks.back().drawing.edits) model.redos.clear();
    model.now = model.marks.back().drawing;
    model.marks.pop_back();
  }

  void travel() {
    // Undo is refused inside a transaction, so the turn goes to transact instead.
    if (!model.transactions.empty()) return transact();
    const bool back = below(2) == 0;
    // Takes one to three steps. Running out of history is fine, as both sides then do nothing.
    for (int steps = below(3); steps >= 0; --steps) {
      back ? db->undo() : db->redo();
      back ? model.undo() : model.redo();
    }
  }

  // A marker held open for writing lets later undos, cancels and aborts meet an object that is
  // still in use.
  void holdOrRelease() { held = held || model.now.live.empty() ? nullptr : write(anyOf(model.now.live)); }

  Values actualValues() const {
    Values values;
    for (const OdDbObjectId id : modelSpace()->ids()) values[id] = valueOf(id);
    return values;
  }

  Model model;
  Mirror mirror;
  MarkerPtr held;

 private:
  // The standard fixes the output of this engine, so a failing seed can be run again with the same
  // numbers.
  std::mt19937 random_{GetParam()};
};

TEST_P(RandomEdits, AgreeWithTheModel) {
  db->addReactor(&mirror);
  for (int step = 0; step < 1500; ++step) {
    switch (below(9)) {
      case 0: transact(); break;
      case 1: holdOrRelease(); break;
      case 2:
      case 3: markOrCancel(); break;
      case 4:
      case 5: travel(); break;
      default: edit();
    }
    ASSERT_EQ(actualValues(), model.now.live) << "step " << step;
    ASSERT_EQ(db->hasUndo(), model.now.edits > 0) << "step " << step;
    ASSERT_EQ(db->hasRedo(), !model.redos.empty()) << "step " << step;
    // Changes are told late while a transaction or a marker is open, so the mirror can lag behind
    // until both are closed.
    if (model.transactions.empty() && !held) {
      ASSERT_EQ(mirror.values, model.now.live) << "step " << step;
    }
  }
  EXPECT_THAT(kit.warnings, IsEmpty());
}

// The end is not included, so the seeds are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Range(1U, 9U));

}  // namespace
