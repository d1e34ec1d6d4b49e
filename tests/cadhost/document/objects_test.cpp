/*
 * Drives the calls through which a host creates, changes, copies, deletes and selects objects, and
 * checks their results against what happened to the drawing. Deletions come in runs: Start and
 * Continue collect handles, End carries the run out, and Single is a run of one. A ScriptedModule
 * follows these changes and may throw, refuse or have the user asked, and the app records the
 * message boxes. Undo state is checked beside the results, since a refused edit must leave no step
 * behind.
 */
#include <cadhost/commands/user_io.h>
#include <cadhost/document/scope_guards.h>
#include <coreentities/records/app_object_records.h>
#include <coreentities/records/level_entity_records.h>

#include "tests/cadhost/document/document_fixture.h"

namespace {

using host::Handle;
using testing::ElementsAre;
using testing::IsEmpty;
using Bulk = BulkControlOperators;
using Objects = support::DocumentTest;
using Section = KyBaseSectionEntityDataList;

TEST_F(Objects, AnEditThatDoesNothingIsNoSuccess) {
  const auto layer = host::newRecord<KyBaseLayerObjectDataList>();
  base::copyText(layer->data.name, u"Walls");
  // None of these three tries may leave a layer behind, or the name Walls would be taken when the
  // creation below is meant to succeed. That one writes the new handle into the caller's record.
  EXPECT_FALSE(KyCreateObject(drawing, layer.get(), Bulk::Start));
  EXPECT_FALSE(KyModifyObject(drawing, layer.get(), Bulk::Single));
  EXPECT_FALSE(KyCreateObject(drawing, host::newRecord<KyBaseViewParamsObjectDataList>().get(), Bulk::Single));

  EXPECT_TRUE(KyCreateObject(drawing, layer.get(), Bulk::Single));
  EXPECT_TRUE(drawing.exists(layer->objectHandle));
  EXPECT_FALSE(KyCreateObject(drawing, layer.get(), Bulk::Single)) << "the name is taken";
}

TEST_F(Objects, EntitiesAreListedByKindAndChangedByRecord) {
  const Handle duct = addDuct({0, 0, 1});
  const Handle section = addSection({0, 5, 0});
  drawing.modify<Section>(section, [](Section& record) { record.data.clipDepth = 2; });
  EXPECT_THAT(drawing.entities<Section>().handles(), ElementsAre(section));
  EXPECT_EQ(drawing.entities<Section>()[0].data.clipDepth, 2);
  EXPECT_EQ(KyGetDocumentSections(drawing), nullptr) << "no viewport shows it";

  bool forced = false;
  double first = 0;
  double second = 0;
  EXPECT_TRUE(KySetPipeChainUserForcedDimensions(drawing, duct, true, 0.4, 0.2));
  EXPECT_TRUE(KyGetPipeChainUserForcedDimensions(drawing, section, &forced, &first, &second));
  // A null output makes the call fail before it writes: the duct is forced by now, yet the
  // variable is still false. For the section above, where no dimensions were set, the call
  // succeeds and reports not forced.
  EXPECT_FALSE(KyGetPipeChainUserForcedDimensions(drawing, duct, &forced, &first, nullptr));
  EXPECT_FALSE(forced);
  EXPECT_TRUE(KyGetPipeChainUserForcedDimensions(drawing, duct, &forced, &first, &second));
  EXPECT_EQ(std::tuple(forced, first, second), std::tuple(true, 0.4, 0.2));
}

// An object ignores a record of another type, and the host must hear that nothing was changed.
TEST_F(Objects, ARecordThatTheObjectIgnoresIsNoSuccess) {
  const Handle section = addSection({0, 0, 0});
  const Handle level = drawing.currentLevel();
  const Handle layer = drawing.layers()[0].objectHandle;
  const double depth = drawing.record<Section>(section)->data.clipDepth;
  // Puts an existing object's handle on a fresh record, which gives each pair a valid handle and a
  // type that does not fit it.
  const auto on = [](host::Record<> record, Handle handle) {
    record->objectHandle = handle;
    return record;
  };
  const std::pair<const char*, host::Record<>> ignored[] = {
      {"level record on a section", on(host::newRecord<KyBaseLevelObjectDataList>(), section)},
      {"section record on a level", on(host::newRecord<Section>(), level)},
      {"layer record on a level", on(host::newRecord<KyBaseLayerObjectDataList>(), level)},
      {"level record on a layer", on(host::newRecord<KyBaseLevelObjectDataList>(), layer)},
  };
  for (const auto& [what, record] : ignored) EXPECT_FALSE(KyModifyObject(drawing, record.get(), Bulk::Single)) << what;
  EXPECT_EQ(drawing.record<Section>(section)->data.clipDepth, depth);

  // The object's own record type goes through, so the refusals above come from the type and not
  // from the handle.
  const auto own = drawing.record<Section>(section);
  own->data.clipDepth = depth + 1;
  EXPECT_TRUE(KyModifyObject(drawing, own.get(), Bulk::Single));
  EXPECT_EQ(drawing.record<Section>(section)->data.clipDepth, depth + 1);
}

TEST_F(Objects, CommittingProjectDataClearsTheHistory) {
  const auto project = drawing.projectData<KyBaseAppObjDocumentDataList>();
  project->data.curveAngleThreshold = 0.25;
  drawing.setProjectData(*project);
  // The level gives the history a step, so the commit has something to clear; the threshold must
  // survive it.
  drawing.addLevel(u"Roof", 2);
  ASSERT_TRUE(drawing.canUndo());

  KyCommitAppObjDocumentsChanges(drawing);
  EXPECT_FALSE(drawing.canUndo());
  EXPECT_EQ(drawing.projectData<KyBaseAppObjDocumentDataList>()->data.curveAngleThreshold, 0.25);
  EXPECT_EQ(KyGetAppObjDocumentData(drawing, KyZAMModuleType::BaseLogic), nullptr);
}

TEST_F(Objects, TheOwningModuleHearsFirstAndOnce) {
  std::string calls;
  support::ScriptedModule other(0x90);
  support::ScriptedModule owner(0x91);
  other.onCall = [&](const std::string&) { calls += "other "; };
  owner.onCall = [&](const std::string&) { calls += "owner "; };
  // The module created second hears first because the duct is drawn as one of its objects; order
  // of creation alone would give other before owner.
  addDuct({0, 0, 1}, objectsModuleOf(owner.kyModuleId()));
  EXPECT_EQ(calls, "owner other ");
}

TEST_F(Objects, ALevelCopyIsTakenBackWhenAModuleOrItsReactionFails) {
  const Handle ground = drawing.currentLevel();
  const Handle upper = drawing.addLevel(u"Upper", 3);
  support::ScriptedModule module;
  for (const std::string failing : {"copy", "appended", "nothing"}) {
    Handle copy = 0;
    module.onCall = [&](const std::string& operation) {
      // The duct is drawn before the copy round throws, so it has to go with the rest of the copy.
      // No operation bears the name used in the last round, so that one succeeds and keeps its
      // duct.
      if (operation == "copy") copy = addDuct({0, 0, 4});
      if (operation == failing) throw OdError(OdResult::kInvalidInput);
    };
    EXPECT_EQ(KyCopyLevelObjectsFromTo(drawing, ground, upper), failing == "nothing");
    EXPECT_EQ(isAlive(copy), failing == "nothing") << failing;
    EXPECT_EQ(drawing.levels().size(), 2u);
  }
}

// Onto itself, a level would hold everything twice.
TEST_F(Objects, ALevelIsNotCopiedOntoItself) {
  const Handle ground = drawing.currentLevel();
  support::ScriptedModule module;
  int copies = 0;
  module.onCall = [&](const std::string& operation) { copies += operation == "copy"; };
  EXPECT_FALSE(KyCopyLevelObjectsFromTo(drawing, ground, ground));
  EXPECT_EQ(copies, 0);
  // Checked before addLevel below puts a step of its own into the history. The second copy shows
  // that the module does get called for another level.
  EXPECT_FALSE(drawing.canUndo());
  EXPECT_TRUE(KyCopyLevelObjectsFromTo(drawing, ground, drawing.addLevel(u"Upper", 3)));
  EXPECT_EQ(copies, 1);
}

TEST_F(Objects, TheScopeGuardGoesByItsFlagAtTheEnd) {
  for (const bool outcome : {false, true}) {
    Handle duct = 0;
    {
      // Starts as the opposite of the outcome and changes only after the guard exists, so a guard
      // that copied the flag would end the transaction the wrong way. The failing round comes
      // first, because the undo step left by the other would make canUndo true.
      bool success = !outcome;
      document().StartTransaction(true, true);
      const TransactionScopeGuard guard(&document(), success);
      duct = addDuct({0, 0, 1});
      success = outcome;
    }
    EXPECT_EQ(isAlive(duct), outcome);
    EXPECT_EQ(drawing.canUndo(), outcome);
    EXPECT_FALSE(drawing.canRedo());
  }
}

class Deletion : public support::DocumentTest {
 protected:
  std::vector<bool> alive() const { return {isAlive(a), isAlive(b), isAlive(c)}; }

  // Joins caption and text, so a box reads as "Delete: In use". Taking the boxes empties the app's
  // list, so a call returns those shown since the one before.
  auto shownBoxes() {
    std::vector<std::tuple<std::string, MessageBoxButtons, MessageBoxIcon>> boxes;
    for (const auto& box : app.takeMessageBoxes()) {
      boxes.emplace_back(base::ToUtf8String(box.caption + u": " + box.text), box.buttons, box.icon);
    }
    return boxes;
  }

  support::ScriptedModule module;
  const DeleteObjectCheckResultData refusal{DeleteObjectCheckResult::Refused, u"In use", u"Delete"};
  const DeleteObjectCheckResultData question{DeleteObjectCheckResult::AskUser, u"Really?", u"Delete"};
  // Members are built in this order, so the module is there before the ducts. The ducts lie 2
  // apart in Y, which lets a search of radius 0.1 meet just one of them.
  const Handle a = addDuct({0, 0, 1});
  const Handle b = addDuct({0, 2, 1});
  const Handle c = addDuct({0, 4, 1});
};

TEST_F(Deletion, ARefusalDropsTheRunSoFar) {
  module.objections[b] = refusal;
  // True here only means that the duct joined the run. The refusal of b throws a out as well, so
  // the End call starts from an empty run and deletes c alone.
  EXPECT_TRUE(KyDeleteObject(drawing, a, Bulk::Start));
  EXPECT_FALSE(KyDeleteObject(drawing, b, Bulk::Continue));
  EXPECT_TRUE(KyDeleteObject(drawing, c, Bulk::End));

  EXPECT_THAT(alive(), ElementsAre(true, true, false));
  EXPECT_THAT(shownBoxes(), ElementsAre(std::tuple("Delete: In use", MessageBoxButtons::Ok, MessageBoxIcon::Error)));
  EXPECT_THAT(database().searchEntities({2, 4, 1}, 0.1, {}, {}), IsEmpty());
}

// Only a deletion that happens is reported as one; a handle that names nothing leaves a run as it was.
TEST_F(Deletion, AHandleThatNamesNothingDeletesNothing) {
  ASSERT_TRUE(KyDeleteObject(drawing, c, Bulk::Single));
  for (const Handle nothing : {Handle{0}, Handle{0xFFFFFF}, c}) {
    EXPECT_FALSE(KyDeleteObject(drawing, nothing, Bulk::Single)) << nothing;
  }
  EXPECT_TRUE(KyDeleteObject(drawing, a, Bulk::Start));
  // Bad handles are turned down one at a time: a stays in the run, and End with the deleted c does
  // not carry the run out. End with b then deletes a and b.
  EXPECT_FALSE(KyDeleteObject(drawing, 0, Bulk::Continue));
  EXPECT_FALSE(KyDeleteObject(drawing, c, Bulk::End));
  EXPECT_THAT(alive(), ElementsAre(true, true, false));
  EXPECT_TRUE(KyDeleteObject(drawing, b, Bulk::End));
  EXPECT_THAT(alive(), ElementsAre(false, false, false));
  EXPECT_THAT(shownBoxes(), IsEmpty());
}

// A host deletes drawn things, levels, layers and viewports. What holds the drawing together and a layer that something
// names stay, and a run with one of them in it deletes nothing.
TEST_F(Deletion, WhatTheDrawingCannotDoWithoutStays) {
  const auto layer = [&](std::u16string_view name) {
    auto record = host::newRecord<KyBaseLayerObjectDataList>();
    base::copyText(record->data.name, name);
    return drawing.create(*record);
  };
  const Handle named = layer(u"Named");
  const Handle unused = layer(u"Unused");
  document().objectIdOf(a).openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(document().objectIdOf(named));
  const Handle ground = drawing.currentLevel();
  const Handle upper = drawing.addLevel(u"Upper", 3);

  const std::vector<std::pair<const char*, Handle>> kept{
      {"settings", database().kyGetSettingsId().getHandle()},
      {"levels store", database().kyGetLevelsStoreDictionaryId().getHandle()},
      {"networks storage", database().kyGetNetworksStorageDictionaryId().getHandle()},
      {"layer table", database().getLayerTableId().getHandle()},
      {"viewport table", database().getViewportTableId().getHandle()},
      {"layer 0", database().getLayerZeroId().getHandle()},
      {"named layer", named},
  };
  for (const auto& [what, handle] : kept) {
    // A handle of 0 would be refused for naming nothing and would prove nothing about the object.
    // Duct b can start every round because each failed End leaves it alive.
    ASSERT_NE(handle, 0u) << what;
    EXPECT_TRUE(KyDeleteObject(drawing, b, Bulk::Start)) << what;
    EXPECT_FALSE(KyDeleteObject(drawing, handle, Bulk::End)) << what;
    EXPECT_TRUE(isAlive(handle)) << what;
    EXPECT_TRUE(isAlive(b)) << what << ": the run goes";
  }
  EXPECT_THAT(shownBoxes(), IsEmpty());

  EXPECT_TRUE(KyDeleteObject(drawing, unused, Bulk::Single));
  EXPECT_TRUE(KyDeleteObject(drawing, upper, Bulk::Single));
  EXPECT_FALSE(isAlive(unused));
  EXPECT_THAT(drawing.levels().handles(), ElementsAre(ground));
}

// A box closed with Cancel, or in any way but Yes, keeps everything: the run and the selection alike.
TEST_F(Deletion, OnlyAYesGoesOnWithWhatAModuleQuestions) {
  module.objections[b] = question;
  for (const DialogResult answer : {DialogResult::No, DialogResult::Cancel, DialogResult::Ok}) {
    app.answerNextBox(answer);
    EXPECT_FALSE(drawing.erase({a, b, c})) << int(answer);
    EXPECT_THAT(alive(), ElementsAre(true, true, true)) << int(answer);
    EXPECT_THAT(shownBoxes(),
                ElementsAre(std::tuple("Delete: Really?", MessageBoxButtons::YesNo, MessageBoxIcon::Warning)));

    document().SelectEntities({document().objectIdOf(b)});
    app.answerNextBox(answer);
    document().EraseSelectedEntities();
    EXPECT_TRUE(isAlive(b)) << int(answer);
    EXPECT_EQ(shownBoxes().size(), 1u);
  }

  app.answerNextBox(DialogResult::Yes);
  // Two boxes for three ducts: a raises none, b asks, and c asks again because b is in the run by
  // then.
  EXPECT_TRUE(drawing.erase({a, b, c}));
  EXPECT_THAT(alive(), ElementsAre(false, false, false));
  EXPECT_EQ(shownBoxes().size(), 2u) << "the run asks again with each object once the question is in it";
}

TEST_F(Deletion, TheSelectionGoesInOneUndoStepUnlessTheUserSaysNo) {
  module.objections[a] = question;
  document().SelectEntities({document().objectIdOf(a), document().objectIdOf(c)});
  app.answerNextBox(DialogResult::No);
  document().EraseSelectedEntities();
  EXPECT_THAT(alive(), ElementsAre(true, true, true));
  EXPECT_THAT(shownBoxes(),
              ElementsAre(std::tuple("Delete: Really?", MessageBoxButtons::YesNo, MessageBoxIcon::Question)));

  // No answer is set for this try, and the app's default lets the deletion go ahead. One undo
  // brings both ducts back, but not their selection: with nothing selected, the selection is
  // reported as the current level.
  document().EraseSelectedEntities();
  EXPECT_THAT(alive(), ElementsAre(false, true, false));
  KyUndo(drawing);
  EXPECT_THAT(alive(), ElementsAre(true, true, true));
  EXPECT_THAT(drawing.selection().handles(), ElementsAre(drawing.currentLevel()));
}

TEST_F(Deletion, ASelectionWithARefusalStaysWholeAndSelected) {
  module.objections[c] = refusal;
  module.objections[a] = question;
  document().SelectEntities({document().objectIdOf(a), document().objectIdOf(c)});
  // The refusal is shown alone. The question about a is not asked, since its answer could not
  // change anything.
  document().EraseSelectedEntities();
  EXPECT_THAT(alive(), ElementsAre(true, true, true));
  EXPECT_EQ(document().CommandController().GetWorkingSelectionSet()->numEntities(), 2u);
  EXPECT_THAT(shownBoxes(), ElementsAre(std::tuple("Delete: In use", MessageBoxButtons::Ok, MessageBoxIcon::Warning)));
}

using Selection = support::DocumentTest;

TEST_F(Selection, IsReplacedByEntitiesOfOneLevelAndClearedByALevelChange) {
  const Handle upper = drawing.addLevel(u"Upper", 3);
  const Handle a = addSection({0, 0, 0});
  const Handle b = addSection({0, 2, 0});
  const Handle above = addSection({0, 0, 3});
  const auto zoomAndSelect = [&](const std::vector<Handle>& handles) {
    KyZoomAndSelectEntities(drawing, handles.data(), static_cast<std::int32_t>(handles.size()));
    return drawing.selection().handles();
  };

  // The sections a and above stand on two levels, and upper is no entity, so the first two calls
  // leave the selection as it was. In the last call the level and the unknown handle are skipped,
  // and b and a keep the order they were given in.
  KySelectEntity(drawing, above);
  EXPECT_THAT(zoomAndSelect({a, above}), ElementsAre(above));
  EXPECT_THAT(zoomAndSelect({upper}), ElementsAre(above));
  EXPECT_THAT(zoomAndSelect({b, upper, 99999, a}), ElementsAre(b, a));
  EXPECT_FALSE(document().objectIdOf(above).openAs<OdDbEntity>()->isHighlighted());

  // A change to upper clears the selection although both selected sections stand on the other
  // level.
  drawing.modify<KyBaseLevelObjectDataList>(upper, [](auto& level) { level.data.height = 4; });
  EXPECT_THAT(drawing.selection().handles(), ElementsAre(drawing.currentLevel()));
}

}  // namespace
