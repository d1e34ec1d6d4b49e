/*
 * Checks what one undo step covers and what undo, redo, cancel and abort tell the reactors. Most
 * tests prepare markers with given, which empties the history, then edit them and go back. They
 * compare the values with those from before, and the listener's lines with the expected events,
 * where the word undoing sets apart what was taken back. The listener's handlers also edit the
 * drawing, to show how reactions fit into the history.
 */
#include <drawkit/database/dictionary.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/viewport_table.h>

#include "tests/drawkit/database/fixture.h"

namespace {

using Undo = DatabaseTest;

TEST_F(Undo, AStepHoldsAnEditAndItsReactions) {
  const OdDbObjectId edited = given(1), follower = given(2);
  listener.react = [&](const std::string& line) {
    if (line != "modified 10") return;
    // A mark and a transaction inside a reaction must not split the step that the reaction belongs
    // to.
    db->startUndoRecord();
    db->startTransaction();
    write(follower)->setValue(20);
    db->endTransaction();
  };
  db->startUndoRecord();
  write(edited)->setValue(10);
  db->startTransaction();
  // This mark ends with its transaction, so the append still belongs to the step that began with
  // the first mark.
  db->startUndoRecord();
  const OdDbObjectId appended = add(3);
  db->endTransaction();
  // No edit follows this mark, so the next undo passes over it and takes back the whole step at
  // once.
  db->startUndoRecord();

  db->undo();
  EXPECT_EQ(valueOf(edited), 1);
  EXPECT_EQ(valueOf(follower), 2);
  EXPECT_TRUE(appended.isErased());
  EXPECT_FALSE(db->hasUndo());
  // With no history left this does nothing, and the redo below still works.
  db->undo();

  db->redo();
  EXPECT_EQ(valueOf(follower), 20);
  EXPECT_EQ(valueOf(appended), 3);
  EXPECT_FALSE(db->hasRedo());
}

TEST_F(Undo, RestoresEverythingBeforeItsEvents) {
  const OdDbObjectId edited = given(1), erased = given(2);
  write(edited)->setValue(10);
  write(erased)->erase();
  add(3);
  listener.take();

  // Both markers have their old values, 1 + 2, at the first event already. Had the drawing been
  // restored one object at a time, an early event would see 10 or an erased marker.
  listener.react = [&](const std::string&) { EXPECT_EQ(valueOf(edited) + valueOf(erased), 3); };
  db->undo();
  // Undo tells its events in the reverse order of the edits, and redo in their own order. An
  // append taken back is heard as erased, and its redo as unerased.
  EXPECT_THAT(listener.take(), ElementsAre("erased 3 undoing", "unerased 2 undoing", "modified 1 undoing"));
  // The sum of 3 holds only after the undo: the redo sets 10 and erases the other marker.
  listener.react = nullptr;
  db->redo();
  EXPECT_THAT(listener.take(), ElementsAre("modified 10 undoing", "erased 2 undoing", "unerased 3 undoing"));
}

TEST_F(Undo, WhatItsHandlersWriteIsNotRecordedAndKeepsRedo) {
  const OdDbObjectId edited = given(1), follower = given(2), summary = given(3);
  write(edited)->setValue(10);
  listener.take();
  listener.react = [&](const std::string& line) {
    if (line == "modified 1 undoing") write(follower)->setValue(20);
  };
  listener.onDrained = [&] {
    // Writes only while the value is still 3, so if its own write leads to another drain, that one
    // changes nothing.
    if (valueOf(summary) == 3) write(summary)->setValue(30);
  };
  db->undo();
  EXPECT_THAT(listener.take(), ElementsAre("modified 1 undoing", "opened 2 undoing", "modified 20 undoing",
                                           "opened 3 undoing", "modified 30 undoing"));
  // The values 20 and 30 were written while the undo was running, so they make no step and leave
  // the redo in place. The ordinary edit below ends it.
  EXPECT_FALSE(db->hasUndo());
  EXPECT_TRUE(db->hasRedo());

  write(edited)->setValue(5);
  EXPECT_FALSE(db->hasRedo());
}

TEST_F(Undo, AViewportsCameraIsNoStepAndNothingTakesItBack) {
  const OdDbObjectId edited = given(1);
  const auto viewport = [&] { return db->activeViewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite); };
  const auto zoomTo = [&](double width) {
    OdDbViewCamera camera = viewport()->camera();
    camera.fieldWidth = width;
    viewport()->setCamera(camera);
  };
  db->startUndoRecord();
  write(edited)->setValue(10);
  // Leaves a redo behind, which the zoom would destroy if it counted as an edit.
  db->undo();
  zoomTo(40.0);
  EXPECT_FALSE(db->hasUndo()) << "no step of its own";
  EXPECT_TRUE(db->hasRedo());
  db->redo();
  EXPECT_EQ(valueOf(edited), 10);

  // An edit of the same record, and its undo, leave the camera where it is.
  db->startUndoRecord();
  viewport()->setGridMajor(7);
  // The camera changes inside the step, on the same record as the grid. The undo resets the grid
  // but keeps the width of 50, and the redo later keeps 60.
  zoomTo(50.0);
  db->undo();
  EXPECT_NE(viewport()->gridMajor(), 7);
  EXPECT_EQ(viewport()->camera().fieldWidth, 50.0);
  zoomTo(60.0);
  db->redo();
  EXPECT_EQ(viewport()->gridMajor(), 7);
  EXPECT_EQ(viewport()->camera().fieldWidth, 60.0);
}

TEST_F(Undo, AnAbortTellsOfWhatItTookBack) {
  const OdDbObjectId edited = given(1), erased = given(2);
  db->startTransaction();
  write(edited)->setValue(10);
  write(erased)->erase();
  add(3);
  listener.take();
  db->abortTransaction();
  // An abort tells its events in the order of the edits, unlike an undo, which starts with the
  // last one.
  EXPECT_THAT(listener.take(), ElementsAre("modified 1 undoing", "unerased 2 undoing", "erased 3 undoing"));
  EXPECT_FALSE(db->hasUndo());
  EXPECT_EQ(errorOf([&] { db->abortTransaction(); }), OdResult::kNoTransaction);
}

TEST_F(Undo, AnInnerAbortLeavesTheOuterEditsTheirReactions) {
  const OdDbObjectId outer = given(1), inner = given(2);
  db->startTransaction();
  write(outer)->setValue(10);
  const OdDbObjectId appended = add(3);
  db->startTransaction();
  write(outer)->erase();
  write(appended)->setValue(30);
  write(inner)->setValue(20);
  db->abortTransaction();
  // Drops what was heard so far, so the lines below all come from the end of the outer
  // transaction.
  listener.take();
  db->endTransaction();
  // The lines show the values after the inner abort: 10 for the marker that was erased there, and
  // 3, not 30, for the appended one. The marker that only the inner transaction touched is told as
  // undoing.
  EXPECT_THAT(listener.take(), ElementsAre("modified 10", "appended 3", "modified 2 undoing", "modified 3"));
}

TEST_F(Undo, CancellingRemovesExactlyTheLastMark) {
  const OdDbObjectId id = given(1);
  db->startUndoRecord();
  write(id)->setValue(2);

  db->startUndoRecord();
  db->startTransaction();
  db->startUndoRecord();
  write(id)->setValue(3);
  // Takes back the value 3 and the mark inside the transaction, but not the mark set before it.
  db->abortTransaction();
  // Nothing was edited since the second mark, so only the mark goes and the value stays 2.
  cancelToMark();
  EXPECT_EQ(valueOf(id), 2);

  db->startUndoRecord();
  const MarkerPtr stillOpen = write(id);
  stillOpen->setValue(4);
  // Takes effect on the object while it is open for writing, so the pointer sees the old value at
  // once.
  cancelToMark();
  EXPECT_EQ(stillOpen->value(), 2);
  EXPECT_FALSE(db->hasRedo());

  // No new mark is set here, and the later ones are used up, so this edit joins the step of the
  // first mark. Cancelling then goes back to 1.
  stillOpen->setValue(5);
  cancelToMark();
  EXPECT_EQ(stillOpen->value(), 1);
  EXPECT_FALSE(db->hasUndo());
}

TEST_F(Undo, CancellingTwiceInANestNeverReachesTheStepBefore) {
  const OdDbObjectId id = given(1);
  db->startUndoRecord();
  write(id)->setValue(2);
  db->startUndoRecord();
  db->startTransaction();
  db->startTransaction();
  write(id)->setValue(3);
  for (int level = 0; level < 2; ++level) {
    db->abortTransaction();
    // The first cancel runs inside the outer transaction and must leave the mark before it alone.
    // If it used that mark up, the second cancel would reach the first step and give 1.
    cancelToMark();
  }
  EXPECT_EQ(valueOf(id), 2);
}

TEST_F(Undo, IsRefusedInsideATransaction) {
  const OdDbObjectId id = add(1);
  db->startTransaction();
  EXPECT_EQ(errorOf([&] { db->undo(); }), OdResult::kNotApplicable);
  EXPECT_TRUE(id.isValid());
}

TEST_F(Undo, AnAbortWorksWithoutHistory) {
  const OdDbObjectId id = given(1);
  db->startTransaction();
  write(id)->setValue(2);
  // The abort has to work from what the transaction itself kept, as the history is empty now.
  db->clearUndo();
  db->abortTransaction();
  EXPECT_EQ(valueOf(id), 1);

  db->disableUndoRecording(true);
  db->startTransaction();
  write(id)->setValue(3);
  db->startTransaction();
  write(id)->setValue(4);
  // Goes back to 3, the value at the start of the inner transaction. The outer one keeps it, and
  // with recording off no step is left.
  db->abortTransaction();
  db->endTransaction();
  db->disableUndoRecording(false);
  EXPECT_EQ(valueOf(id), 3);
  EXPECT_FALSE(db->hasUndo());
}

TEST_F(Undo, LeavesDerivedDataAndAVisibilityOverrideAlone) {
  const OdDbObjectId derived = given(1), hidden = given(2);
  // Turns recording off for this one object, so its value 10 outlasts the undo.
  derived.openObject()->disableUndoRecording(true);
  write(derived)->setValue(10);
  // The override is in force during the edit and lifted before the undo. If it were stored with
  // the edit, the undo would make the marker invisible.
  hidden.openAs<Marker>()->overrideVisibility(OdDb::kInvisible);
  write(hidden)->setValue(20);
  hidden.openAs<Marker>()->overrideVisibility({});

  db->undo();
  EXPECT_EQ(valueOf(derived), 10);
  EXPECT_EQ(valueOf(hidden), 2);
  EXPECT_EQ(hidden.openAs<Marker>()->visibility(), OdDb::kVisible);
}

TEST_F(Undo, BringsAnErasedEntityBackWithoutItsHighlight) {
  const OdDbObjectId id = given(1);
  id.openAs<Marker>()->highlight();
  db->startTransaction();
  write(id)->erase();
  db->abortTransaction();
  // An aborted erasure leaves the highlight on, while undoing one outside a transaction brings the
  // marker back without it.
  EXPECT_TRUE(id.openObject()->isHighlighted());

  write(id)->erase();
  db->undo();
  EXPECT_FALSE(id.openObject()->isHighlighted());
}

TEST_F(Undo, TellsAnAppendTakenBackFromAnErasure) {
  struct Appends : OdStaticRxObject<OdDbDatabaseReactor> {
    void objectUnAppended(const OdDbDatabase*, const OdDbObject*) override { heard += '-'; }
    void objectReAppended(const OdDbDatabase*, const OdDbObject*) override { heard += '+'; }
    std::string heard;
  } appends;
  db->addReactor(&appends);
  // An erasure and an append in one step: the undo takes back both, but only the append is heard
  // as a minus, and its redo as a plus.
  write(given(1))->erase();
  add(2);
  db->undo();
  db->redo();
  EXPECT_EQ(appends.heard, "-+");
}

TEST_F(Undo, CoversRecordsDictionariesAndVariables) {
  const OdDbObjectId layer = addRecord<OdDbLayerTableRecord>(db->getLayerTableId(), u"Old");
  const OdDbObjectId styles = db->getTableStyleDictionaryId();
  const OdDbObjectId first = styles.openAs<OdDbDictionary>(OdDb::kForWrite)->setAt(u"A", Marker::make(1));
  const auto layerNamed = [&](const OdString& name) {
    return db->getLayerTableId().openAs<OdDbLayerTable>()->getAt(name);
  };

  db->startUndoRecord();
  // Frees the name Old, which the next layer takes. The undo has to give it back to the first
  // layer, also for a lookup by name.
  layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setName(u"New");
  const OdDbObjectId namesake = addRecord<OdDbLayerTableRecord>(db->getLayerTableId(), u"Old");
  // The key differs from A only in case, so the new marker takes the place of the first one.
  const OdDbObjectId second = styles.openAs<OdDbDictionary>(OdDb::kForWrite)->setAt(u"a", Marker::make(2));
  // Called for its effect: it creates the dictionary if there is none. With false, as below, it
  // only looks.
  db->getImageDictionaryId();
  db->setANGBASE(1.5);

  db->undo();
  EXPECT_EQ(layerNamed(u"OLD"), layer);
  EXPECT_TRUE(layerNamed(u"New").isNull());
  EXPECT_EQ(styles.openAs<OdDbDictionary>()->getAt(u"A"), first);
  EXPECT_TRUE(db->getImageDictionaryId(false).isNull());
  EXPECT_EQ(db->getANGBASE(), 0.0);

  db->redo();
  EXPECT_EQ(layerNamed(u"Old"), namesake);
  EXPECT_THAT(styles.openAs<OdDbDictionary>()->ids(), ElementsAre(second));
  EXPECT_EQ(db->getANGBASE(), 1.5);
}

}  // namespace
