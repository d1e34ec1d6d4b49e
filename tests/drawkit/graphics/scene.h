/*
 * Gives the graphics tests a drawing, a screen that shows it, and short ways to fill and change
 * it. Content is written as scripts: add puts one into model space as an entity, addTo puts one
 * into a block, and insertion makes a script that draws such a block under a transform. The ids
 * that come back serve later to edit an entity or to count how often it was drawn.
 */
#pragma once

#include <drawkit/database/layer_table.h>
#include <drawkit/database/linetype_table.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/drawkit/support/errors.h"
#include "tests/drawkit/support/scripted.h"
#include "tests/support/drawing.h"
#include "tests/support/geometry.h"
#include "tests/support/screen.h"

using support::bodyScript;
using support::boxBody;
using support::DrawScript;
using support::lineScript;
using support::ScriptedDrawable;
using support::ScriptedEntity;
using support::tubeBody;

inline constexpr OdRgb kBlack = odRgb(0, 0, 0);
inline constexpr OdRgb kWhite = odRgb(255, 255, 255);
inline constexpr OdRgb kRed = odRgb(255, 0, 0);
inline constexpr OdRgb kGreen = odRgb(0, 255, 0);
inline constexpr OdRgb kBlue = odRgb(0, 0, 255);

inline DrawScript filledSquare(const OdGePoint3d& center, double half, OdRgb color) {
  // Captured by value, since the script runs later, when the arguments are gone.
  return [=](OdGiViewportDraw& draw) {
    draw.traits().setTrueColor(OdCmEntityColor::fromRgb(color));
    draw.traits().setFillType(OdGiFillType::kAlways);
    const OdGeVector3d x(half, 0, 0);
    const OdGeVector3d y(0, half, 0);
    draw.geometry().polygon({center - x - y, center + x - y, center + x + y, center - x + y});
  };
}

// What a block reference draws.
inline DrawScript insertion(OdDbObjectId block, const OdGeMatrix3d& transform) {
  return [=](OdGiViewportDraw& draw) {
    const OdGiTransformScope scope(draw.geometry(), transform);
    // The block is opened anew at each drawing, so parts added to it later appear too. The scope
    // takes the transform off again at the end.
    draw.geometry().draw(block.openObject());
  };
}

// An empty drawing, seen in plan around the origin at 80 pixels a unit.
class Scene : public testing::Test {
 protected:
  Scene() { screen.showPlan({}, 16.0); }

  OdDbObjectId add(DrawScript script, const OdGeExtents3d& extents = {}) {
    return support::appendToModelSpace(*database, drawkit::create<ScriptedEntity>(std::move(script), extents));
  }

  static OdDbObjectId addTo(OdDbObjectId block, DrawScript script) {
    const auto entity = drawkit::create<ScriptedEntity>(std::move(script));
    return block.openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(entity);
  }

  template <class Record>
  static OdSmartPtr<Record> addRecord(OdDbObjectId table, const OdString& name) {
    OdSmartPtr<Record> record = Record::createObject();
    // The name is set before the record goes into the table. The record comes back still open, so
    // that callers can go on setting it up.
    record->setName(name);
    table.openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
    return record;
  }

  OdDbObjectId addBlock(const OdString& name) {
    return addRecord<OdDbBlockTableRecord>(database->getBlockTableId(), name)->objectId();
  }

  OdDbObjectId addLineType(const OdString& name, const OdArray<double>& dashes) {
    const auto lineType = addRecord<OdDbLinetypeTableRecord>(database->getLinetypeTableId(), name);
    lineType->setDashes(dashes);
    return lineType->objectId();
  }

  // Used within one statement, as in edit(id)->erase(true), the pointer is released at the end of
  // that statement.
  static OdDbEntityPtr edit(OdDbObjectId id) { return id.openAs<OdDbEntity>(OdDb::kForWrite); }
  // Works for entities made by add or addTo; the cast throws std::bad_cast for another kind.
  static int timesDrawn(OdDbObjectId id) { return dynamic_cast<ScriptedEntity&>(*id.openObject()).timesDrawn(); }

  void clipBetween(double bottom, double top) {
    // The normals point at each other, so what lies between the two heights is kept.
    view().setClipping({}, {{{{0, 0, bottom}, OdGeVector3d::kZAxis}, {{0, 0, top}, -OdGeVector3d::kZAxis}}});
  }

  OdGsView& view() { return screen.view(); }

  // The order matters: members are built from top to bottom, each from the one before, and
  // destroyed in reverse, so the screen goes before its database.
  support::Kit kit;
  OdDbDatabasePtr database = kit.createDatabase();
  support::Screen screen{*database};
};
