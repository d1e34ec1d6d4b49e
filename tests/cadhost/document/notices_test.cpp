/*
 * Follows notices from the change that raises them to the callback that hears them: the document
 * holds them while callbacks are suspended, merges repeats and hands them over at the outermost
 * resume that fires. The tests raise them directly or through edits, then take what the drawing
 * recorded, which also empties the record for the next check.
 */
#include <cadhost/document/scope_guards.h>
#include <coreentities/app_objects/app_object.h>

#include "tests/cadhost/document/document_fixture.h"

namespace {

using host::Notice;
using testing::ElementsAre;
using testing::IsEmpty;

// Its record carries a number that tells it from the others.
class NumberedItem : public KyBaseAppObj {
 public:
  explicit NumberedItem(std::uint64_t number) : number_(number) {}

  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::BaseObjects; }
  std::uint16_t kyItemType() const override { return KyBaseItemType::Layer; }
  KyItemDataList* kyGetItemData() const override { return KyBaseLayerObjectDataList::AllocStructure(number_); }

 private:
  std::uint64_t number_;
};

class Notices : public support::DocumentTest {
 protected:
  void announceItem(std::uint64_t number) {
    // The item dies on return while its notice may be held longer, so the document has to take the
    // record from it during the call.
    const NumberedItem item(number);
    document().OnKyAppObjChanged(&item);
  }

  std::vector<std::uint64_t> announcedItems() {
    std::vector<std::uint64_t> numbers;
    for (const auto& record : drawing.takeChangedAppObjects()) numbers.push_back(record->objectHandle);
    return numbers;
  }

  // Runs `reaction` inside the first notice of that kind.
  void onFirst(Notice::Kind kind, std::function<void()> reaction) {
    drawing.addListener([this, kind, reaction](const Notice& notice) {
      // The flag is tested only for the right kind and set before the reaction runs, so notices
      // raised by the reaction do not start it again. All listeners of a test share the flag.
      if (notice.kind == kind && !std::exchange(hasReacted_, true)) reaction();
    });
  }

 private:
  bool hasReacted_ = false;
};

TEST_F(Notices, AreHeldUntilTheOutermostResumeThatFiresAndThenComeOnceInOrder) {
  document().SuspendCallbacks();
  {
    const KyDocumentCallbacksSuspendHelper inner(&document(), true);
    announceItem(1);
    document().OnKyAppObjDocumentCreated(KyZAMModuleType::HVACRObjects);
    for (int repeat = 0; repeat < 2; ++repeat) {
      document().OnKyAppObjDocumentCreated(KyZAMModuleType::BaseObjects);
      document().OnKyBaseSettingsObjectChanged();
      document().OnNotifyUndoRedoChanged();
      document().OnKyCurrentLevelChanged();
      document().OnKyCurrentLevelObjectChanged();
      document().OnKyBaseLevelObjectChanged();
      document().OnKyBaseLayerObjectChanged();
    }
    document().OnViewportErased(7);
  }
  // This resume is the outermost but does not fire, so only the erased viewport gets through, as
  // that notice is not held. The next resume fires and uses a fixed order: layers, raised last in
  // each round, come first, and the doubled notices come once.
  document().ResumeCallbacks(false);
  EXPECT_THAT(drawing.takeNotices(), ElementsAre(Notice{Notice::kViewportErased, 7}));

  document().ResumeCallbacks(true);
  EXPECT_THAT(drawing.takeNotices(),
              ElementsAre(Notice{Notice::kLayers}, Notice{Notice::kLevels}, Notice{Notice::kCurrentLevelObject},
                          Notice{Notice::kCurrentLevel}, Notice{Notice::kUndoRedo}, Notice{Notice::kSettings},
                          Notice{Notice::kProjectDataCreated, 1}, Notice{Notice::kProjectDataCreated, 4},
                          Notice{Notice::kAppObjChanged, KyBaseItemType::Layer}));
  document().ResumeCallbacks(true);
  EXPECT_THAT(drawing.takeNotices(), IsEmpty());
}

TEST_F(Notices, ATransactionInsideACallbackDoesNotRepeatTheNotice) {
  onFirst(Notice::kLevels, [&] { drawing.edit([] {}); });
  drawing.addLevel(u"Roof", 2);
  EXPECT_EQ(support::countOf(drawing.takeNotices(), Notice::kLevels), 1u);
}

TEST_F(Notices, RecordsKeepTheirOrderAndNoneIsLostWhenACallbackSuspendsAgain) {
  onFirst(Notice::kAppObjChanged, [&] {
    drawing.edit([] {});
    document().SuspendCallbacks();
    announceItem(4);
  });
  drawing.edit([&] {
    for (const std::uint64_t number : {1, 2, 3}) announceItem(number);
  });
  // While 1 is being delivered, the empty transaction must not send 2 and 3 ahead, and the new
  // suspension stops the rest. They stay queued, and 4 joins behind them.
  EXPECT_THAT(announcedItems(), ElementsAre(1));
  document().ResumeCallbacks(true);
  EXPECT_THAT(announcedItems(), ElementsAre(2, 3, 4));
}

TEST_F(Notices, OneWithoutACallbackWaitsForIt) {
  // Static, so that a lambda without captures can count in it, and reset because it outlives a
  // repeated run of the test.
  static int calls = 0;
  calls = 0;
  document().SetCallbacks({});
  drawing.addLevel(u"Roof", 2);
  document().SetCallbacks({.levelObjectChanged = [] { ++calls; }});
  document().ResumeCallbacks(true);
  EXPECT_EQ(calls, 1);
}

TEST_F(Notices, ATransactionWithoutADrawingStillResumesThem) {
  host::Drawing empty(app);
  // If this transaction left the callbacks suspended, the notices of the open below would not
  // arrive.
  empty.edit([] {});
  empty.open(dir / "late.drawing");
  EXPECT_EQ(support::countOf(empty.takeNotices(), Notice::kLevels), 1u);
}

TEST_F(Notices, TheHistoryIsReportedAlsoWhenNothingIsInIt) {
  drawing.takeNotices();
  KyUndo(drawing);
  EXPECT_THAT(drawing.takeNotices(), ElementsAre(Notice{Notice::kUndoRedo, 0}));

  KyStartTransaction(drawing, false, false);
  EXPECT_THAT(drawing.takeNotices(), ElementsAre(Notice{Notice::kUndoRedo, 0}));
  drawing.addLevel(u"Roof", 2);
  KyEndTransaction(drawing, true, false);
  EXPECT_THAT(drawing.takeNotices(), testing::Contains(Notice{Notice::kUndoRedo, Notice::kCanUndo}));
}

TEST_F(Notices, ReachOnlyTheirOwnDrawing) {
  host::Drawing other(app, dir / "other.drawing");
  other.takeNotices();
  const auto settings = other.settings();
  settings->data.orthoOn = true;
  other.modify(*settings);
  other.modify(other.layers()[0]);

  EXPECT_THAT(other.takeNotices(), testing::IsSupersetOf({Notice{Notice::kSettings}, Notice{Notice::kLayers}}));
  EXPECT_THAT(drawing.takeNotices(), IsEmpty());
}

}  // namespace
