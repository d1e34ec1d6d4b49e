// Editing the bends of a duct by command: the host is shown the bend of the grip it picks, edits it in the parameter
// record, and a confirm writes every edit back as one undo step.

#include <cadhost/api/documents.h>
#include <drawkit/database/filer.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/records/fitting_records.h>
#include <ductnet/command_types.h>
#include <gmock/gmock.h>

#include <numbers>
#include <string_view>

#include "tests/ductnet/commands/hvacr_command_fixture.h"

namespace {

using namespace KyHVACRCommandType;
using Chain = KyHVACRSysAirDuctChainEntity;
using FittingRecord = KyHVACRAshraeAirDuctChainInternalJunctionDataList;

constexpr double kDefaultRatio = Chain::DEFAULT_INTERNALPIPECURVE_RATIOCURVETURERADIUS;

/// What the host was shown of a bend.
struct Shown {
  std::uint64_t handle;
  double curveAngle;
  double bendValue;
};

class CurveEditing : public support::HvacrCommandTest {
 protected:
  CurveEditing() {
    // Two right angles, at points 1 and 2.
    duct = drawDuct({u"0,0", u"10,0", u"10,6", u"4,6"});
    showPlan(6, 3, 16);
    // The host shows each bend it is given, and answers a read of the parameters with the ratio of `ratio`.
    answers->onRecord = [this](const char* callback, KyItemDataList* record) {
      auto* fitting = FittingRecord::cast(record);
      if (!fitting) return;
      if (std::string_view(callback) == "notifyCommandParameters") {
        shown.push_back({fitting->objectHandle, fitting->data.curveAngle, fitting->data.bendValue});
      } else if (std::string_view(callback) == "getCommandParameters") {
        fitting->data.ratioCurvatureRadius = ratio;
      }
    };
  }

  /// Moves onto the point and clicks it.
  void pick(double x, double y) {
    answers->then([=, this] { moveTo(x + 0.5, y + 0.5); }).then([=, this] {
      moveTo(x, y);
      clickAt(x, y);
    });
  }
  void editRatio(double value) {
    answers->then([=, this] { ratio = value; }).type(u"KYREADPARAMS");
  }
  std::vector<double> ratios() const {
    const auto chain = duct.openAs<Chain>();
    return {chain->getRatioCurvatureRadiusAt(0), chain->getRatioCurvatureRadiusAt(1)};
  }

  OdDbObjectId duct;
  std::vector<Shown> shown;
  double ratio = 0.0;
};

TEST_F(CurveEditing, TheHotBendReachesTheHostAndTheEditsAreOneUndoStep) {
  pick(10, 0);
  editRatio(2.5);
  pick(10, 6);
  editRatio(3.5);
  answers->type(u"KYCONFIRM");
  ASSERT_TRUE(run(EditAirDuctCurveChain, duct));
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(answers->pending(), 0u);

  // First the empty record, then each bend by its point's index, with its angle and half of it.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].handle, 0u);
  for (std::size_t i : {1u, 2u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown[i].handle, i);
    EXPECT_NEAR(shown[i].curveAngle, std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(shown[i].bendValue, std::numbers::pi / 4, 1e-9);
  }
  EXPECT_EQ(ratios(), (std::vector<double>{2.5, 3.5}));
  EXPECT_EQ(faults(), "");
  // The record of one bend does not become the defaults of the command.
  EXPECT_EQ(logic().GetDefaultEntityCmdParams(EditAirDuctCurveChain), nullptr);

  KyUndo(drawing);
  EXPECT_EQ(ratios(), (std::vector<double>{kDefaultRatio, kDefaultRatio}));
  EXPECT_EQ(faults(), "");
}

TEST_F(CurveEditing, NothingChangesWithoutAConfirmOrAHotBend) {
  // A read with no bend hot, then one after a pick away from every grip; then an edit that is cancelled.
  editRatio(4.0);
  pick(5, 0);
  editRatio(4.0);
  pick(10, 0);
  editRatio(2.5);
  answers->type(u"KYCANCEL");
  ASSERT_TRUE(run(EditAirDuctCurveChain, duct));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].handle, 0u) << "the pick away from the grips";
  EXPECT_EQ(shown[2].handle, 1u);
  EXPECT_EQ(ratios(), (std::vector<double>{kDefaultRatio, kDefaultRatio}));

  // Esc first lets go of the hot bend, which the host hears of, and then ends the command with no grip left shown.
  shown.clear();
  const std::size_t base = previewsShown();
  std::size_t during = 0;
  answers->then([&] { during = previewsShown(); });
  pick(10, 6);
  ASSERT_TRUE(run(EditAirDuctCurveChain, duct));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].handle, 2u);
  EXPECT_EQ(shown[2].handle, 0u);
  EXPECT_GE(during, base + 2) << "a grip on each bend";
  EXPECT_EQ(previewsShown(), base);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(faults(), "");
}

TEST_F(CurveEditing, TheHostMayNameTheDuct) {
  answers->onRecord = [&](const char* callback, KyItemDataList* record) {
    if (std::string_view(callback) == "getCommandParameters" && KyHVACRSysAirDuctChainEntityDataList::cast(record)) {
      record->objectHandle = std::uint64_t(duct.getHandle());
    }
    if (FittingRecord::cast(record) && std::string_view(callback) == "notifyCommandParameters") {
      shown.push_back({record->objectHandle, 0, 0});
    }
  };
  pick(10, 6);
  // The picked bend is hot, the other warm.
  answers->then([&] { savePicture("curve_edit_hot_bend"); });
  answers->type(u"KYCONFIRM");
  ASSERT_TRUE(run(EditAirDuctCurveChain));
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].handle, 2u);
}

TEST_F(CurveEditing, WithoutADuctOrWithoutBendsItIsRefusedWithItsText) {
  const OdDbObjectId straight = drawDuct({u"0,10", u"10,10", u"20,10"});
  answers->type(u"0,0");
  ASSERT_TRUE(run(NetworkStartNode));
  const OdDbObjectId startNode = idsOf<KyHVACRSysNetworkStartNodeEntity>().at(0);
  const std::pair<OdDbObjectId, const char16_t*> cases[] = {
      {{}, u"strCmdEditAirDuctCurveCommand_NoAirDuctChainSelected"},
      {startNode, u"strCmdEditAirDuctCurveCommand_NoAirDuctChainSelected"},
      {straight, u"strCmdEditAirDuctCurveCommand_NoAirDuctInternalCurves"},
  };
  for (const auto& [target, key] : cases) {
    ASSERT_TRUE(run(EditAirDuctCurveChain, target));
    const std::vector<host::MessageBox> boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, app.text(key));
    EXPECT_EQ(boxes[0].caption, app.text(u"strCommandExecute_Caption"));
    EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Error);
  }
  EXPECT_FALSE(answers->said(app.text(u"strCmdEditAirDuctCurveCommand_GetCurvePointPosition")));
  EXPECT_EQ(faults(), "");
}

// A duct read from an early file has no fittings at its points: its bends can be picked but carry nothing to edit.
TEST_F(CurveEditing, ADuctWithoutFittingsOffersNoBendToEdit) {
  {
    OdDbDwgFiler filer;
    const auto chain = duct.openAs<Chain>(OdDb::kForWrite);
    chain->KyBasePipeChainEntity::dwgOutFields(&filer);
    filer.wrInt16(1);
    for (int i = 0; i < 6; ++i) filer.write(0.5, true);
    filer.wrInt8(0);
    filer.write(false, 0.0, PipeSizingConstraints::Unknown);
    filer.wrInt32(0);
    OdDbDwgFiler reader(OdDbDwgFiler::kUndoFiler, filer.takeData());
    ASSERT_EQ(chain->dwgInFields(&reader), OdResult::kOk);
    ASSERT_TRUE(chain->internalJunctions().empty());
  }
  pick(10, 0);
  editRatio(2.5);
  answers->type(u"KYCONFIRM");
  ASSERT_TRUE(run(EditAirDuctCurveChain, duct));
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].handle, 0u);
  EXPECT_TRUE(duct.openAs<Chain>()->internalJunctions().empty());
  EXPECT_EQ(faults(), "");
}

}  // namespace
