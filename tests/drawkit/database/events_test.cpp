/*
 * Pins down what opening, changing and closing database objects makes a database report, by
 * comparing the lines a listener collects with an exact expected list. Writes announce an object
 * as opened at once, while its modified, appended or erased line waits until no pointer,
 * transaction or multi-threaded mode holds it back. Handlers may themselves write, throw or change
 * the set of reactors, and the tests fix the order that results. The change tracking tests cover
 * the other channel, observers and stamps, which does not wait. Since the lists compare order as
 * well as content, a change in the delivery sequence shows up here even if no event is lost.
 */
#include <drawkit/database/id_mapping.h>
#include <drawkit/database/layer_table.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/drawkit/database/fixture.h"

namespace {

using Opening = DatabaseTest;
using Events = DatabaseTest;
using ChangeTracking = DatabaseTest;

// The reader and the write open refer to one object with one open state. The temporary from
// write(id) is gone after its statement, yet the reader turns write enabled and the modified line
// is held back until the reader lets go as well.
TEST_F(Opening, IsNotExclusiveAndEndsWithTheLastPointer) {
  const OdDbObjectId id = given(1);
  MarkerPtr reader = id.openObject();
  EXPECT_FALSE(reader->isWriteEnabled());
  EXPECT_EQ(errorOf([&] { reader->setValue(2); }), OdResult::kNotOpenForWrite);

  write(id)->setValue(2);
  EXPECT_TRUE(reader->isWriteEnabled());
  EXPECT_THAT(listener.take(), ElementsAre("opened 1"));

  reader = nullptr;
  EXPECT_THAT(listener.take(), ElementsAre("modified 2"));
  EXPECT_FALSE(id.openObject()->isWriteEnabled());
}

TEST_F(Opening, GivesNullForNullAndErasedIds) {
  const OdDbObjectId id = given(1);
  write(id)->erase();
  EXPECT_TRUE(id.openObject().isNull());
  // The second argument asks for erased objects too. Without it an erased id opens as null,
  // although its handle still leads to the same id.
  EXPECT_TRUE(id.openObject(OdDb::kForRead, true)->isErased());
  EXPECT_EQ(db->getOdDbObjectId(id.getHandle()), id);
  EXPECT_EQ(errorOf([&] { id.safeOpenObject(); }), OdResult::kWasErased);
  EXPECT_TRUE(OdDbObjectId::kNull.openObject().isNull());
  EXPECT_TRUE(db->getOdDbObjectId(0).isNull());
  EXPECT_TRUE(db->getOdDbObjectId(9999).isNull());
  // Handles print as upper-case hexadecimal: 418 = 1 * 256 + 10 * 16 + 2, hence 1A2.
  EXPECT_EQ(OdDbHandle(418).ascii(), u"1A2");
}

TEST_F(Opening, LeavesNoTraceForACloneOrAnUnusedWriteOpen) {
  const OdDbObjectId id = given(1);
  // The source is opened for write but never changed, and the changes go to a clone outside the
  // database. Neither may cause an event or an undo step.
  const MarkerPtr copy = write(id)->clone();
  copy->setValue(2);
  copy->recordGraphicsModified();
  EXPECT_FALSE(copy->isPersistent());
  EXPECT_EQ(valueOf(id), 1);
  EXPECT_THAT(listener.take(), IsEmpty());
  EXPECT_FALSE(db->hasUndo());
}

TEST_F(Opening, ForNotifyAsksForARedrawOnly) {
  const OdDbObjectId id = given(1);
  id.openObject(OdDb::kForNotify)->recordGraphicsModified();
  EXPECT_THAT(listener.take(), ElementsAre("modified 1 notify"));
  EXPECT_FALSE(db->hasUndo());

  db->startTransaction();
  write(id)->setValue(2);
  // A redraw request on an object that also has a real change merges into it: one modified line
  // comes out, without the notify suffix.
  id.openObject(OdDb::kForNotify)->recordGraphicsModified();
  db->endTransaction();
  EXPECT_THAT(listener.take(), ElementsAre("opened 1", "modified 2"));
}

TEST_F(Opening, AnObjectOutlivesItsDatabaseWhileItIsHeld) {
  const MarkerPtr held = write(given(1));
  // The held pointer keeps the object alive. Once the database is gone the object merely stops
  // being persistent and can still be edited.
  db = nullptr;
  EXPECT_FALSE(held->isPersistent());
  held->setValue(2);
  EXPECT_EQ(held->value(), 2);
}

TEST_F(Opening, IsSafeForConcurrentReaders) {
  OdDbObjectIdArray ids;
  for (int i = 1; i <= 20; ++i) ids.append(given(i));
  db->setMultiThreadedMode(OdDb::kConcurrentReaders);
  // Written in the concurrent mode but before any thread starts, so that a change is pending while
  // the readers run. Setting the value it already has still counts as a modification.
  write(ids[0])->setValue(1);

  std::atomic<int> total = 0;
  const auto readAll = [&] {
    for (int round = 0; round < 200; ++round) {
      OdGeExtents3d box;
      modelSpace()->getGeomExtents(box);
      total += static_cast<int>(box.maxPoint().x);
      for (const OdDbObjectId id : ids) total += valueOf(id);
    }
  };
  std::vector<std::jthread> readers;
  for (int i = 0; i < 4; ++i) readers.emplace_back(readAll);
  // Destroying a jthread joins it, so the total is final after this line.
  readers.clear();

  // Each round adds the largest x, 20, and the sum of the values 1 to 20, 210. Four threads of 200
  // rounds give 4 * 200 * 230 = 184000.
  EXPECT_EQ(total, 4 * 200 * (20 + 210));
  EXPECT_THAT(listener.take(), ElementsAre("opened 1"));
  // Leaving the concurrent mode is what releases the modified line; until then only the opened
  // line has come.
  db->setMultiThreadedMode(OdDb::kSingleThreaded);
  EXPECT_THAT(listener.take(), ElementsAre("modified 1"));
}

TEST_F(Events, WaitForTheOutermostTransactionAndMerge) {
  const OdDbObjectId first = given(1), second = given(2), third = given(3);
  db->startTransaction();
  db->startTransaction();
  write(second)->setValue(20);
  write(first)->setValue(10);
  write(second)->setValue(21);
  write(third)->setValue(30);
  write(third)->erase();
  write(add(4))->setValue(40);
  write(add(5))->erase();
  db->endTransaction();
  // Ending the inner transaction delivers nothing but the opened lines already sent. The new
  // objects 4 and 5 have none.
  EXPECT_THAT(listener.take(), ElementsAre("opened 2", "opened 1", "opened 3"));

  db->endTransaction();
  // Each object keeps the place of its first change and reports its final state: 20 then 21
  // becomes one "modified 21", and a change followed by an erase leaves only "erased 30". The new
  // object 4 gets its modified line after the rest of the queue.
  EXPECT_THAT(listener.take(),
              ElementsAre("modified 21", "modified 10", "erased 30", "appended 40", "erased 5", "modified 40"));
  EXPECT_EQ(listener.drains, 1);
}

TEST_F(Events, OfAnOpenObjectDoNotHoldUpTheOthers) {
  const OdDbObjectId first = given(1), second = given(2);
  MarkerPtr held = write(first);
  held->erase();
  // The first object stays queued because held still has it open, but the second one's line must
  // not wait for it.
  write(second)->setValue(20);
  EXPECT_THAT(listener.take(), ElementsAre("opened 1", "opened 2", "modified 20"));
  held = nullptr;
  EXPECT_THAT(listener.take(), ElementsAre("erased 1"));
}

TEST_F(Events, NeverFireInsideAnAppendOrADeepClone) {
  MarkerPtr marker = Marker::make(1);
  const OdDbObjectId id = support::appendToModelSpace(*db, marker);
  // The appended line is sent only when the marker is released, so it already shows 2, the value
  // set after the append.
  marker->setValue(2);
  EXPECT_THAT(listener.take(), IsEmpty());
  marker = nullptr;
  EXPECT_THAT(listener.take(), ElementsAre("appended 2", "modified 2"));

  OdDbIdMapping mapping;
  db->deepCloneObjects({id}, db->getModelSpaceId(), mapping);
  EXPECT_THAT(listener.take(), IsEmpty());
  // The clone's events stay queued after deepCloneObjects returns. The end of this write delivers
  // them, which is why the appended line shows 3 and no opened line precedes it.
  write(mapping.pairs().at(id).value)->setValue(3);
  EXPECT_THAT(listener.take(), ElementsAre("appended 3", "modified 3"));
}

// Chain 1 is drawn into chain 2, whose far node is 3. The reaction cuts off chain 4 and joins the three in junction 5.
TEST_F(Events, OfAReactionQueueBehindIt) {
  const OdDbObjectId cut = given(2), farNode = given(3);
  OdDbObjectId drawn, rest, junction;
  listener.react = [&](const std::string& line) {
    // Handlers run inside a transaction that the delivery itself holds, so their writes queue up
    // instead of firing in the middle of a handler.
    EXPECT_EQ(db->numActiveTransactions(), 1);
    if (line == "appended 1") {
      write(cut)->setValue(2);
      rest = add(4);
      write(farNode)->setLinks({rest});
      junction = add(5);
    } else if (line == "appended 5") {
      for (const OdDbObjectId chain : {drawn, cut, rest}) write(chain)->setLinks({junction});
    }
  };
  // Holding the chain delays its events until drawn has been assigned. The handler for "appended
  // 5" needs that id.
  MarkerPtr chain = Marker::make(1);
  drawn = support::appendToModelSpace(*db, chain);
  chain = nullptr;

  // An object's modified line is queued after its appended handler has run, behind what the
  // handler changed. So 1 waits behind 2, 4, 3 and 5, and the writes for junction 5 merge into the
  // waiting lines of 1 and 4. Chain 2 was already reported, so it queues again, after them.
  EXPECT_THAT(listener.take(),
              ElementsAre("appended 1", "opened 2", "opened 3", "modified 2", "appended 4", "modified 3", "appended 5",
                          "opened 1", "opened 2", "opened 4", "modified 1", "modified 4", "modified 2", "modified 5"));
  EXPECT_EQ(listener.drains, 1);
  EXPECT_EQ(db->numActiveTransactions(), 0);
}

TEST_F(Events, ComeAgainForAChangeInTheirOwnHandlerOrAfterTheDrain) {
  const OdDbObjectId id = given(1);
  listener.react = [&](const std::string& line) {
    if (line == "modified 2") write(id)->setValue(3);
  };
  listener.onDrained = [&] {
    // The test for 3 ends the cycle. The write to 4 starts a second drain, and at its end the
    // value no longer matches.
    if (valueOf(id) == 3) write(id)->setValue(4);
  };
  write(id)->setValue(2);
  EXPECT_THAT(listener.take(),
              ElementsAre("opened 1", "modified 2", "opened 2", "modified 3", "opened 3", "modified 4"));
  EXPECT_EQ(listener.drains, 2);
}

TEST_F(Events, ThatNeverEndBecomeAnError) {
  const OdDbObjectId id = given(1);
  listener.onDrained = [&] { write(id)->setValue(valueOf(id) + 1); };
  db->startTransaction();
  write(id)->setValue(2);
  EXPECT_THROW(db->endTransaction(), OdError);

  listener.onDrained = nullptr;
  // Discards the lines of the failed run, so that the check below sees only whether the database
  // still delivers normally.
  listener.take();
  add(7);
  EXPECT_THAT(listener.take(), ElementsAre("appended 7", "modified 7"));
}

TEST_F(Events, SurviveAHandlerThatThrows) {
  const OdDbObjectId first = given(1), second = given(2);
  Listener next;
  db->addReactor(&next);
  listener.react = [&](const std::string& line) {
    if (line != "modified 10") return;
    // Left open on purpose when the handler throws. The count of 0 and the "modified 20" below,
    // not 99, show that the transaction and its write were undone.
    db->startTransaction();
    write(second)->setValue(99);
    throw std::runtime_error("no room");
  };

  db->startTransaction();
  write(first)->setValue(10);
  write(second)->setValue(20);
  next.take();
  // The exception reaches the caller of endTransaction, but only after the second listener has
  // received both lines.
  EXPECT_THROW(db->endTransaction(), std::runtime_error);
  EXPECT_THAT(next.take(), ElementsAre("modified 10", "modified 20"));
  EXPECT_EQ(db->numActiveTransactions(), 0);
  EXPECT_THAT(kit.warnings, IsEmpty());

  // Here the release of a pointer delivers the event, not a call to endTransaction. The handler's
  // exception becomes a warning instead of reaching the caller.
  write(first)->setValue(10);
  ASSERT_EQ(kit.warnings.size(), 1U);
  EXPECT_THAT(kit.warnings[0].toUtf8(), testing::HasSubstr("no room"));
}

TEST_F(Events, SkipAReactorThatAHandlerRemoved) {
  Listener removed, added;
  db->addReactor(&removed);
  listener.react = [&](const std::string&) {
    db->removeReactor(&removed);
    db->addReactor(&added);
  };
  // Adding sends an appended and then a modified line. The handler swaps the reactors during the
  // first, so the removed one hears nothing and the added one starts with the second.
  add(1);
  EXPECT_THAT(removed.take(), IsEmpty());
  EXPECT_THAT(added.take(), ElementsAre("modified 1"));
}

TEST_F(Events, ComeForRecordsAndVariables) {
  struct Variables : OdStaticRxObject<OdDbDatabaseReactor> {
    void headerSysVarWillChange(const OdDbDatabase* database, const OdString& name) override { hear(database, name); }
    void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) override { hear(database, name); }
    void hear(const OdDbDatabase* database, const OdString& name) {
      // Reads the variable from the database at the time of the call, which proves that the first
      // callback comes before the change and the second after it.
      lines.push_back(name.toUtf8() + (database->getLIMCHECK() ? " on" : " off"));
    }
    std::vector<std::string> lines;
  } variables;
  db->addReactor(&variables);

  addRecord<OdDbLayerTableRecord>(db->getLayerTableId(), u"Ducts");
  db->setLIMCHECK(true);
  EXPECT_THAT(listener.take(), ElementsAre("appended OdDbLayerTableRecord", "modified OdDbLayerTableRecord"));
  EXPECT_THAT(variables.lines, ElementsAre("LIMCHECK off", "LIMCHECK on"));
}

TEST_F(ChangeTracking, ObserversHearAtOnceInsideTransactionsAndAborts) {
  using Change = OdDbChangeObserver::Change;
  struct Observer final : OdDbChangeObserver {
    void objectChanged(const OdDbObject&, Change change) noexcept override { last = change; }
    void databaseClosing(const OdDbDatabase&) noexcept override { closed = true; }
    // Starts as a kind that the first check does not expect, so that check cannot pass without a
    // call.
    Change last = Change::kHighlight;
    bool closed = false;
  } observer;
  db->addChangeObserver(&observer);

  db->startTransaction();
  const OdDbObjectId id = add(1);
  EXPECT_EQ(observer.last, Change::kAppended);
  write(id)->setValue(2);
  EXPECT_EQ(observer.last, Change::kModified);
  id.openAs<Marker>()->highlight(false);
  EXPECT_EQ(observer.last, Change::kHighlight);
  // Undoing an append reaches observers as an erasure.
  db->abortTransaction();
  EXPECT_EQ(observer.last, Change::kErasure);

  db = nullptr;
  EXPECT_TRUE(observer.closed);
}

TEST_F(ChangeTracking, StampsTellEntitiesFromDefinitions) {
  const OdDbObjectId id = given(1);
  const auto stamp = [&] { return id.openObject()->changeStamp(); };
  const auto atFirst = stamp(), definitions = db->definitionStamp();

  id.openAs<Marker>()->highlight();
  EXPECT_EQ(stamp(), atFirst);
  write(id)->setValue(2);
  const auto edited = stamp();
  EXPECT_GT(edited, atFirst);
  db->undo();
  // Undo raises the stamp again rather than restoring the old one, so an equal stamp never stands
  // for different content.
  EXPECT_GT(stamp(), edited);
  EXPECT_EQ(db->definitionStamp(), definitions);

  db->getLayerZeroId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsOff(true);
  EXPECT_GT(db->definitionStamp(), definitions);
}

}  // namespace
