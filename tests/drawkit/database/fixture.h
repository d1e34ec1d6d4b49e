/*
 * Gives each test a new drawing and a log of its events. A test edits markers through add, given
 * and write; the listener turns events about objects into lines, which take hands over. Handlers
 * set on the listener can edit the drawing in turn while an event is being told.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/drawkit/support/errors.h"
#include "tests/drawkit/support/marker.h"
#include "tests/support/drawing.h"

using support::Marker;
using support::MarkerPtr;
using testing::ElementsAre;
using testing::IsEmpty;

// Writes each event down with the marker's value, as in "modified 3" or "erased 3 undoing", then lets a test react.
class Listener : public OdStaticRxObject<OdDbDatabaseReactor> {
 public:
  std::vector<std::string> take() { return std::exchange(lines_, {}); }

  void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) override { hear("opened", object); }
  void objectAppended(const OdDbDatabase*, const OdDbObject* object) override { hear("appended", object); }
  void objectModified(const OdDbDatabase*, const OdDbObject* object) override { hear("modified", object); }
  void objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) override {
    hear(erased ? "erased" : "unerased", object);
  }
  void eventsDrained(const OdDbDatabase*) override {
    ++drains;
    if (onDrained) onDrained();
  }

  std::function<void(const std::string& line)> react;
  std::function<void()> onDrained;
  int drains = 0;

 private:
  // The line is stored before react runs, so whatever the reaction causes is logged after it. An
  // object that is not a marker shows its class name instead of a value.
  void hear(std::string line, const OdDbObject* object) {
    const MarkerPtr marker = Marker::cast(object);
    line += " " + (marker ? std::to_string(marker->value()) : object->isA()->name().toUtf8());
    if (object->isUndoing()) line += " undoing";
    if (object->isNotifyEnabled()) line += " notify";
    lines_.push_back(line);
    if (react) react(line);
  }

  std::vector<std::string> lines_;
};

class DatabaseTest : public testing::Test {
 protected:
  DatabaseTest() {
    Marker::rxInit();
    // The members exist before this body runs, so the listener misses the events of the drawing's
    // creation.
    db->addReactor(&listener);
  }

  OdDbObjectId add(int value) { return support::appendToModelSpace(*db, Marker::make(value)); }

  // A marker that was there before the test began: no event, nothing to undo.
  OdDbObjectId given(int value) {
    const OdDbObjectId id = add(value);
    // This drops the whole history, so a test calls given before the edits that it wants to undo.
    db->clearUndo();
    listener.take();
    listener.drains = 0;
    return id;
  }

  static MarkerPtr write(OdDbObjectId id) { return id.safeOpenObject(OdDb::kForWrite); }
  static int valueOf(OdDbObjectId id) { return MarkerPtr(id.safeOpenObject())->value(); }
  OdDbBlockTableRecordPtr modelSpace() const { return db->getModelSpaceId().safeOpenObject(); }

  template <class Record>
  OdDbObjectId addRecord(OdDbObjectId table, const OdString& name) {
    const OdSmartPtr<Record> record = Record::createObject();
    record->setName(name);
    return table.openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
  }

  // What a command does when it fails.
  void cancelToMark() {
    // With recording off, the step that is taken back is not offered for redo.
    db->disableUndoRecording(true);
    db->undo();
    db->disableUndoRecording(false);
  }

  support::Kit kit;
  // Declared before db and so destroyed after it, which keeps the reactor alive while the fixture
  // still holds the drawing.
  Listener listener;
  OdDbDatabasePtr db = kit.createDatabase();
};
