/*
 * Checks the rules around a calculation that need no drawing: what is written back, what the store
 * accepts and clears, which ducts give a loss row, and how the host's settings are copied. The
 * store tests open a database in a temporary directory and mostly fill it from TeeRecords, so they
 * depend on the keys made there. The other tests call one function with hand-made values. No state
 * passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

#include "ductnet/compute/report_records.h"
#include "ductnet/compute/run_errors.h"
#include "ductnet/compute/store_steps.h"
#include "ductnet/compute/write_back_rules.h"
#include "tests/ductnet/compute/tee_records.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(WriteBack, OuterDimensionAddsOneWallAndOneInsulation) {
  struct Case {
    double sized, wall, insulation;
    std::optional<double> outer;
  };
  // The sum is sized + wall + insulation: 0.25 + 0.0006 + 0.02 = 0.2706. A NaN wall or insulation
  // counts as 0, which gives 0.27 or 0.2506. The sized dimension itself must be finite and above
  // 0, or there is no result, even where the sum would be positive: -0.0006 + 0.0006 + 0.02 is
  // 0.02 and still gives none.
  for (const Case& c : {Case{0.25, 0.0006, 0.02, 0.2706}, Case{0.25, nan, 0.02, 0.27}, Case{0.25, 0.0006, nan, 0.2506},
                        Case{nan, 0.0006, 0, std::nullopt}, Case{inf, 0, 0, std::nullopt}, Case{0, 0, 0, std::nullopt},
                        Case{0, 0.0006, 0.02, std::nullopt}, Case{-0.0006, 0.0006, 0.02, std::nullopt},
                        Case{-0.1, 0.0006, 0, std::nullopt}}) {
    const std::optional<double> outer = compute::outerDimension(c.sized, c.wall, c.insulation);
    ASSERT_EQ(outer.has_value(), c.outer.has_value()) << c.sized << " " << c.wall << " " << c.insulation;
    if (outer) {
      EXPECT_DOUBLE_EQ(*outer, *c.outer);
    }
  }
}

TEST(WriteBack, OnlyFittingsComputedInThisRun) {
  compute::RunRecords records;
  records.fittingOutputs.resize(2);
  records.fittingComputed = {true, false};
  EXPECT_TRUE(compute::writesBackFitting(records, 0));
  EXPECT_FALSE(compute::writesBackFitting(records, 1));
  // Index 2 lies past both lists, which hold two entries each; the answer is a plain no.
  EXPECT_FALSE(compute::writesBackFitting(records, 2));
}

TEST(StoreSteps, ARefusedSaveEndsTheRun) {
  support::TempDir dir;
  // Declared after the directory it lives in, so that it is destroyed before it.
  KyHVACREngineModelDatabase store(dir.wide());
  const compute::RunRecords records = support::TeeRecords::make();
  compute::saveAll(store, records.nodeInputs, "nodes");
  // The same keys again: the store refuses them all.
  EXPECT_THROW(compute::saveAll(store, records.nodeInputs, "nodes"), compute::ComputeError);
  // EXPECT_THROW has shown above that this call throws but does not hand over the exception, so
  // the call is repeated to read the message.
  try {
    compute::saveAll(store, records.nodeInputs, "nodes");
  } catch (const compute::ComputeError& error) {
    EXPECT_STREQ(error.what(), "the store refused the nodes");
  }
}

TEST(StoreSteps, ANamedNetworkClearsOnlyItsOwnRows) {
  support::TempDir dir;
  KyHVACREngineModelDatabase store(dir.wide());
  compute::RunRecords both = support::TeeRecords::make();
  support::TeeRecords::append(
      both, support::TeeRecords::make(KY_FLOW_DIRECTION_EXTRACTION, KY_AIR_DUCT_SIZING_MODE_COSTANT_PRESSURE_DROP,
                                      KY_AIR_DUCT_BALANCING_MODE_SHUTTER, 0x100));
  support::TeeRecords::save(store, both);

  compute::RunSettings settings;
  // This is the bare handle, not the element id that the rows carry. It names the network with
  // base 0, so the five nodes left must be those of the network shifted by 0x100.
  settings.networkHandle = support::TeeRecords::kStart;
  compute::clearStore(store, settings);
  std::vector<NSLNodeInput> nodes;
  store.LoadAll(nodes);
  ASSERT_EQ(nodes.size(), 5u);
  EXPECT_EQ(nodes[0].NetworkID, support::TeeRecords::id(support::TeeRecords::kStart, 0x100));

  compute::clearStore(store, compute::RunSettings{});
  nodes.clear();
  EXPECT_FALSE(store.LoadAll(nodes));
}

}  // namespace

namespace {

TEST(ReportRecords, TheFirstLossOfAKeyStaysAndTheStoreTakesThem) {
  std::vector<SDRGraphicalDuctLocalLoss> records;
  compute::GraphicalLosses losses(records);
  SDRGraphicalDuctLocalLoss loss;
  loss.NetworkID = 1;
  loss.DuctID = loss.ID = 0x20FFFF;
  loss.SourceType = 2;
  EXPECT_TRUE(losses.add(loss));
  // The source type is no part of the key, so this record is refused although it differs. A new ID
  // is enough for the next one to be accepted, even with the same DuctID. The store refuses
  // repeated keys, which is why the list must be free of them before it is saved.
  loss.SourceType = 5;  // The same duct met from its other fitting.
  EXPECT_FALSE(losses.add(loss));
  loss.ID = 0x21FFFF;
  EXPECT_TRUE(losses.add(loss));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].SourceType, 2);

  support::TempDir dir;
  KyHVACREngineModelDatabase store(dir.wide());
  EXPECT_NO_THROW(compute::saveAll(store, records, "fitting local losses"));
}

TEST(ReportRecords, DuctsWithALossOfTheirOwn) {
  for (const std::int8_t type : {0, 1, 2, 3, 4, 5}) {
    FTGDuctOutput duct;
    duct.DuctFittingType = type;
    EXPECT_EQ(compute::hasGraphicalLoss(duct), type >= 2 && type <= 4) << int(type);
  }
  EXPECT_EQ(compute::unassignedRoom(u"Unassigned").ID, KyHVACREngineModelDatabase::GetID(0));
}

}  // namespace

namespace {

// The layout of the host's record, as the host fills it.
struct HostSettings {
  std::uint32_t Reserved1 = 0;
  std::uint8_t Reserved2 = 0;
  std::uint64_t NetworkHandle = 0;
  std::uint8_t BalancingMode = 0;
  double ImposedPressureDropFlowRateBalancing = 0.0;
  std::uint8_t RoundingMode = 0;
  std::uint8_t ShutterResetOption = 0;
  std::uint8_t ComputeResetOption = 0;
  char16_t FittingDatabasePath[256] = {};
};

TEST(RunSettings, CopiedFromTheHostsRecord) {
  // The values follow the order of the fields, so moving a field in the struct changes what each
  // number sets. 7 and 1 go to the reserved fields.
  HostSettings host{7, 1, 0x1234, 2, 50, 1, 2, 3, {}};
  std::fill(std::begin(host.FittingDatabasePath), std::end(host.FittingDatabasePath), u'x');  // No terminator.
  host.FittingDatabasePath[3] = 0;
  const compute::RunSettings settings = compute::runSettingsFrom(host);
  EXPECT_EQ(settings.networkHandle, 0x1234u);
  EXPECT_EQ(settings.balancingMode, 2);
  EXPECT_EQ(settings.imposedPressureDropFlowRateBalancing, 50);
  EXPECT_EQ(settings.roundingMode, 1);
  EXPECT_EQ(settings.shutterResetOption, 2);
  // The 3 given for ComputeResetOption is checked only through this answer.
  EXPECT_TRUE(settings.keepsDimensions());
  EXPECT_EQ(settings.fittingDatabasePath, u"xxx");

  // With the terminator gone, all 256 places hold a character, and 255 of them are taken.
  host.FittingDatabasePath[3] = u'x';
  EXPECT_EQ(compute::runSettingsFrom(host).fittingDatabasePath.size(), 255u);  // Never past the field.
}

}  // namespace
