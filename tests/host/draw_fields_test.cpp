// The fields of `draw` statements, set into the records that the placement commands hand to the host.

#include <ductentities/records/chain_diffuser_records.h>
#include <ductentities/records/chain_records.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/fan_records.h>
#include <ductentities/records/room_records.h>
#include <ductentities/records/start_node_records.h>
#include <ductentities/records/tool_records.h>
#include <ductnet/records.h>
#include <gtest/gtest.h>

#include "host/application.h"
#include "host/records.h"
#include "host/script/draw_fields.h"

namespace {

// Takes a draw line only as far as its fields: the line is parsed, its field words are gathered
// and set into a record, with no drawing open and no command started.
class DrawFieldsTest : public testing::Test {
 protected:
  // Applies the fields of a draw statement to a new record of the type.
  template <class Record>
  host::Record<Record> applied(const std::string& line) {
    host::Record<Record> record = host::newRecord<Record>();
    applyTo(*record, line);
    return record;
  }

  void applyTo(KyItemDataList& record, const std::string& line) {
    // The line must hold a statement, or at(0) throws. The name "t.duct" stands in for a file and
    // nothing is read from disk.
    const script::Statement statement = script::parseScript(line, "t.duct").at(0);
    // These point into the words of `statement`, which therefore has to outlive them and the use
    // of `changes`.
    std::vector<const script::Word*> fields;
    for (const script::Word& word : statement.words) {
      if (word.isField()) fields.push_back(&word);
    }
    // The verb is not among the words, so the first is the kind: "chain" in "draw chain
    // continue=yes". It must be a known kind, as the result is dereferenced at once.
    const script::DrawFields changes(*script::findDrawKind(statement.words.at(0).text), fields);
    changes.apply(&record);
  }

  host::Application application;  // The modules own the records.
};

TEST_F(DrawFieldsTest, SetTheRecordOfTheirKind) {
  const auto chain =
      applied<KyHVACRSysAirDuctChainEntityDataList>("draw chain component=2 constraint=range size=0.4x0.2 max=0.6");
  const KyBasePipeChainEntityData& pipe = chain->block<KyBasePipeChainEntityData>();
  EXPECT_EQ(pipe.componentKey, 2);
  EXPECT_EQ(chain->data.sizingConstraints, PipeSizingConstraints::Range);
  // One size= field fills three members: 0.4x0.2 gives both dimensions and marks them as forced by
  // the user.
  EXPECT_TRUE(pipe.isUserForcedDimensions);
  EXPECT_EQ(pipe.userForcedFirstDimension, 0.4);
  EXPECT_EQ(pipe.userForcedSecondDimension, 0.2);
  EXPECT_EQ(chain->data.firstDimensionMax.value, 0.6);
  EXPECT_TRUE(chain->data.firstDimensionMax.isUserSet);
  // max= marks only the upper bound as the user's; the lower one, not given, stays as the new
  // record had it.
  EXPECT_FALSE(chain->data.firstDimensionMin.isUserSet);

  // The same kind of line can fill more than one type of record: continue= goes into the options
  // of the command and not into the chain.
  const auto options =
      applied<KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityDataList>("draw chain continue=yes");
  EXPECT_TRUE(options->block<KyBaseCreatePipeChainEntityCommandOptionsEntityData>().continueAfterFreePoint);

  const auto start = applied<KyHVACRSysNetworkStartNodeEntityDataList>("draw start-node network=extraction");
  // The script's word "extraction" is NetworkType::Return in the records.
  EXPECT_EQ(start->block<KyBaseNetworkElementEntityData>().networkType, NetworkType::Return);

  const auto fan = applied<KyHVACRSysNetworkFanEntityDataList>(
      "draw fan outlet=0.5x0.3 efficiency=0.65 motor-efficiency=0.9 description=\"AHU 1\"");
  // No shape is given: the two dimensions of 0.5x0.3 make the outlet rectangular. The quotes keep
  // "AHU 1" together as one value.
  EXPECT_EQ(fan->data.outletShape, FanOutletShape::Rectangular);
  EXPECT_EQ(fan->data.outletFirstDimension, 0.5);
  EXPECT_EQ(fan->data.outletSecondDimension, 0.3);
  EXPECT_EQ(fan->data.efficiency, 0.65);
  EXPECT_EQ(fan->data.electricMotorEfficiency, 0.9);
  EXPECT_EQ(std::u16string(fan->data.description), u"AHU 1");

  const auto diffuser = applied<KyHVACRSysAirDiffuserEntityDataList>("draw diffuser component=3 flow=250 shutter=5");
  EXPECT_EQ(diffuser->data.componentKey, 3);
  // A value given in the script also switches on the edit flag next to it, here for the flow and
  // below for the shutter.
  EXPECT_TRUE(diffuser->data.editFlowRate);
  EXPECT_EQ(diffuser->data.flowRate, 250);
  EXPECT_TRUE(diffuser->data.editShutterPressureDrop);
  EXPECT_EQ(diffuser->data.shutterPressureDropUser, 5);

  const auto grilles = applied<KyHVACRSysAirDuctChainDiffuserEntityDataList>("draw duct-diffuser flow2=120");
  // The script counts grilles from 1 and the record from 0, so flow2= is for slots[1]. It enables
  // that slot and leaves the flow of the first one unedited.
  EXPECT_FALSE(grilles->data.slots[0].editFlowRate);
  EXPECT_TRUE(grilles->data.slots[1].isEnabled);
  EXPECT_EQ(grilles->data.slots[1].flowRate, 120);

  // The command keeps the last run's grilles, so one grille is asked for by itself.
  for (const bool both : {false, true}) {
    auto given = host::newRecord<KyHVACRSysAirDuctChainDiffuserEntityDataList>();
    // The second slot starts in the opposite state to the one expected, so the check holds only if
    // apply writes it: with grilles=1 it starts enabled and has to end disabled.
    given->data.slots[1].isEnabled = !both;
    applyTo(*given, both ? "draw duct-diffuser grilles=2" : "draw duct-diffuser grilles=1");
    EXPECT_TRUE(given->data.slots[0].isEnabled);
    EXPECT_EQ(given->data.slots[1].isEnabled, both);
  }

  const auto tool = applied<KyHVACRSysAirDuctChainToolEntityDataList>("draw tool depth=0.9 loss=1.5 drop=40");
  EXPECT_EQ(tool->data.depth, 0.9);
  EXPECT_EQ(tool->data.extraLocalLossCoefficient, 1.5);
  EXPECT_EQ(tool->data.extraLosses, 40);

  const auto room = applied<KyHVACRSysRoomEntityDataList>("draw room room-type=4 height=2.7");
  EXPECT_EQ(room->block<KyBaseRoomEntityData>().appRoomKey, 4);
  // height= turns the default height off and sets the room's own.
  EXPECT_FALSE(room->block<KyBaseRoomEntityData>().useDefNetHeight);
  EXPECT_EQ(room->block<KyBaseRoomEntityData>().netHeight, 2.7);
}

TEST_F(DrawFieldsTest, LeaveRecordsOfOtherKindsAlone) {
  // Fields of a diffuser are applied to the record of a fan, which must come out unchanged.
  const auto fan = applied<KyHVACRSysNetworkFanEntityDataList>("draw diffuser component=3 flow=250");
  const auto untouched = host::newRecord<KyHVACRSysNetworkFanEntityDataList>();
  // Comparing all the bytes catches a change in any member. It relies on two new records of one
  // type being identical byte for byte.
  EXPECT_EQ(std::memcmp(fan.get(), untouched.get(), KyHVACRSysNetworkFanEntityDataList::SizeOf()), 0);
}

TEST_F(DrawFieldsTest, RefuseBadValuesBeforeTheCommandStarts) {
  const struct {
    std::string line;
    std::string error;
  } cases[] = {
      {"draw fan efficiency=65", "efficiency= is a fraction: more than 0 and at most 1"},
      {"draw chain component=1.5", "component= must be a whole number from 1"},
      {"draw chain constraint=loose", "constraint= must be one of fixed, range, previous, not \"loose\""},
      {"draw diffuser flow=-3", "flow= must be more than 0"},
      {"draw blockage depth=1", "\"draw blockage\" takes no depth=; it takes no fields"},
      {"draw room room-type=1 room-type=2", "room-type= is given twice"},
      {"draw duct-diffuser grilles=3", "grilles= must be one of 1, 2, not \"3\""},
  };
  for (const auto& [line, error] : cases) {
    try {
      // The fan record is only something to apply to. A bad value must be refused whatever the
      // record, so lines of other kinds are tried on it too.
      applied<KyHVACRSysNetworkFanEntityDataList>(line);
      ADD_FAILURE() << line;
    } catch (const script::Problem& problem) {
      // The whole message is compared, and it has no file and line in front. Any exception other
      // than Problem passes this handler and fails the test.
      EXPECT_EQ(problem.what(), error) << line;
    }
  }
}

}  // namespace
