/*
 * Tests the store record by record: the arithmetic of packed ids, saving, loading and clearing for
 * the types in calcstore::StoredRecords, and the form of single cells in the file. The templates
 * at the top make a record from a seed, reduce it to its key and load it again. They ask at
 * compile time which members a type has, so that one test body serves the whole list. Where the
 * stored form matters, a test goes around the store and uses SQL on the fixture's own connection.
 */
#include <base/numbers.h>
#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>
#include <typeinfo>

#include "tests/calcstore/store_fixture.h"

namespace {

using testing::ElementsAre;
using StoreRecordsTest = StoreTest;

// An id is an object number above two bytes for the sub id and the sub-sub id, and a part left out
// becomes 0xFF. GetID(1, 2) is thus 1 << 16 | 2 << 8 | 0xFF = 0x102FF.
static_assert(Store::GetID(1) == 0x1FFFF && Store::GetID(1, 2) == 0x102FF && Store::GetID(1, 2, 3) == 0x10203);
// The object number stays and both lower parts are replaced: with 5 alone, the old last byte 3
// goes back to 0xFF.
static_assert(Store::EditID(0x10203, 5) == 0x105FF && Store::EditID(0x10203, 5, 0) == 0x10500);
static_assert(Store::GetSubId(0x10203) == 2 && Store::GetSubSubId(0x10203) == 3);
// 48 bits are left for the object number, so bit 48 is shifted out and 5 remains.
static_assert(Store::GetObjectId(Store::GetID((1ULL << 48) + 5)) == 5);
static_assert(Store::IsSameObjectId(0x1FFFF, 0x10000) && !Store::IsSameObjectId(0x1FFFF, 0x2FFFF));
// Both low bytes must be 0xFF; one of them is not enough.
static_assert(Store::IsAggregateElement(0x1FFFF) && !Store::IsAggregateElement(0x1FF00) &&
              !Store::IsAggregateElement(0x100FF));

// The record passed to the visitor is a default one and only carries the type, which the generic
// lambdas below take as their template argument.
template <class... Records, class Visit>
void forEachRecordType(calcstore::RecordList<Records...>, Visit visit) {
  (visit(Records{}), ...);
}

// FittingTypeChanged is held at false where a type has it, so the comparisons after a load never
// depend on getting true back.
template <class Record>
Record storable(int seed) {
  Record record = distinctRecord<Record>(seed);
  if constexpr (requires { record.FittingTypeChanged; }) record.FittingTypeChanged = false;
  return record;
}

// A record that stands for a whole network has the network's id as its own ID. Types of neither
// kind keep the key that the seed gave them.
template <class Record>
Record ofNetwork(std::uint64_t networkId, int seed) {
  Record record = storable<Record>(seed);
  if constexpr (calcstore::WholeNetworkRecord<Record>) {
    record.ID = networkId;
  } else if constexpr (calcstore::NetworkRecord<Record>) {
    record.NetworkID = networkId;
  }
  return record;
}

// Copies nothing but the key, so that a value which Load fails to fill stays at its default and
// shows in a comparison.
template <class Record>
Record keyOf(const Record& record) {
  Record key;
  key.ID = record.ID;
  if constexpr (requires { key.NetworkID; }) key.NetworkID = record.NetworkID;
  if constexpr (requires { key.DuctID; }) {
    key.DuctID = record.DuctID;
  } else if constexpr (requires { key.FittingID; }) {
    key.FittingID = record.FittingID;
  }
  // This asks for the type and not for the member, because NSLLinkInput has a LinkComponentID too.
  // Copying it there would hide a Load that does not fill it.
  if constexpr (std::is_same_v<Record, NSLLinkComponentDimensionInput>) key.LinkComponentID = record.LinkComponentID;
  return key;
}

template <class Record>
std::vector<Record> everyRow(const Store& store) {
  std::vector<Record> records;
  if constexpr (std::is_same_v<Record, SDRDuctComponent>) {
    store.LoadAllOfNetwork(records);
  } else {
    store.LoadAll(records);
  }
  return records;
}

// A failed load is reported here, but the test goes on with a record that holds only the key.
template <class Record>
Record reloaded(const Store& store, const Record& record) {
  Record loaded = keyOf(record);
  EXPECT_TRUE(store.Load(loaded));
  return loaded;
}

TEST_F(StoreRecordsTest, EveryRecordSurvivesARoundTrip) {
  forEachRecordType(calcstore::StoredRecords{}, [&]<class Record>(const Record&) {
    SCOPED_TRACE(typeid(Record).name());
    // Seeds of either parity, so that each flag is stored both ways.
    const std::vector records{storable<Record>(0), storable<Record>(1)};
    EXPECT_TRUE(store.Save(records[0]));
    EXPECT_TRUE(store.SaveAll(std::vector{records[1]}));

    EXPECT_TRUE(reloaded(store, records[1]) == records[1]);
    EXPECT_TRUE(everyRow<Record>(store) == records);

    // Seed 2 was not saved. A load that finds nothing must return false and leave the values it
    // was given.
    Record missing = storable<Record>(2);
    EXPECT_FALSE(store.Load(missing));
    EXPECT_TRUE(missing == storable<Record>(2));
  });
}

TEST_F(StoreRecordsTest, ClearingOneNetworkLeavesTheOther) {
  constexpr std::uint64_t kCleared = Store::GetID(10);
  constexpr std::uint64_t kKept = Store::GetID(11);
  forEachRecordType(calcstore::StoredRecords{}, [&]<class Record>(const Record&) {
    EXPECT_TRUE(store.SaveAll(std::vector{ofNetwork<Record>(kCleared, 0), ofNetwork<Record>(kKept, 1)}));
  });

  ASSERT_TRUE(store.ClearDatabaseForNetwork(kCleared));
  forEachRecordType(calcstore::StoredRecords{}, [&]<class Record>(const Record&) {
    SCOPED_TRACE(typeid(Record).name());
    if constexpr (calcstore::NetworkRecord<Record>) {
      std::vector<Record> records;
      EXPECT_TRUE(store.LoadAllOfNetwork(records, kKept));
      EXPECT_TRUE(records == std::vector{ofNetwork<Record>(kKept, 1)});
      // A clear of one network keeps that network's SDRSettings row, so only this type still finds
      // something.
      EXPECT_EQ(store.LoadAllOfNetwork(records, kCleared), (std::is_same_v<Record, SDRSettings>));
    } else {
      // Tables without a network are emptied completely, whichever network is named. One row goes
      // back in, to give the clear of the whole store something to delete here.
      EXPECT_TRUE(everyRow<Record>(store).empty());
      store.Save(storable<Record>(0));
    }
  });

  ASSERT_TRUE(store.ClearDatabase());
  for (const std::string& table : query("SELECT name FROM sqlite_schema WHERE type = 'table'")) {
    // The two settings rows, one of each network, outlast even the full clear, and so does the
    // version row.
    EXPECT_EQ(countRows(table), table == "SDRSettings" ? 2 : table == "Version" ? 1 : 0) << table;
  }
}

TEST_F(StoreRecordsTest, AFailingClearOfANetworkIsUndoneButThatOfTheStoreIsNot) {
  store.Save(PSANetworkInput{.ID = 1});
  store.Save(SDRNetwork{1, u"Supply"});
  // Both clears now fail on their way. PSANetworks comes before the missing table and SDRNetworks
  // after it: the clear of a network brings the first one's row back, while the clear of the store
  // leaves it deleted and never reaches the second.
  file.exec("DROP TABLE NSLFluids");

  EXPECT_FALSE(store.ClearDatabaseForNetwork(1));
  EXPECT_EQ(countRows("PSANetworks"), 1);
  EXPECT_FALSE(store.ClearDatabase());
  EXPECT_EQ(countRows("PSANetworks"), 0);
  EXPECT_EQ(countRows("SDRNetworks"), 1);
}

TEST_F(StoreRecordsTest, ABatchWithARefusedRowStoresNothing) {
  const SDRLevel stored{1, u"Ground"};
  store.Save(stored);
  EXPECT_THROW(store.Save(SDRLevel{1, u"Again"}), std::runtime_error);
  // One batch clashes with itself on 2, the next with the stored 1. The rows ahead of the clash
  // must go as well, and Save reports by exception what SaveAll reports by false.
  EXPECT_FALSE(store.SaveAll(std::vector<SDRLevel>{{2, u"a"}, {3, u"b"}, {2, u"c"}}));
  EXPECT_FALSE(store.SaveAll(std::vector<SDRLevel>{{2, u"a"}, {1, u"b"}}));
  EXPECT_TRUE(store.SaveAll(std::vector<SDRLevel>{}));
  EXPECT_THAT(everyRow<SDRLevel>(store), ElementsAre(stored));

  EXPECT_FALSE(store.SaveAll(std::vector<NSLLinkChainInput>(1))) << "a chain needs segments";
}

TEST_F(StoreRecordsTest, ReadsAppendEveryRow) {
  const std::vector<SDRDuct> ducts{{.NetworkID = 1, .ID = 1}, {.NetworkID = 1, .ID = 2}, {.NetworkID = 2, .ID = 3}};
  store.SaveAll(ducts);

  std::vector<SDRDuct> loaded;
  EXPECT_TRUE(store.LoadAll(loaded));
  EXPECT_TRUE(store.LoadAllOfNetwork(loaded, 1));
  // Nothing found gives false and adds nothing, so the vector ends with 3 + 2 rows.
  EXPECT_FALSE(store.LoadAllOfNetwork(loaded, 9));
  EXPECT_THAT(loaded, ElementsAre(ducts[0], ducts[1], ducts[2], ducts[0], ducts[1]));
}

TEST_F(StoreRecordsTest, AChainIsFoundInEveryNetworkAndNoNeighbourWithIt) {
  // The last chain and network have the top bit set, which makes them negative in the file.
  for (const std::uint64_t chain : {7ULL, 1ULL << 47}) {
    std::vector<NSLLinkOutput> found;
    EXPECT_FALSE(store.LoadAllOfPipeChain(found, chain));

    const std::vector<NSLLinkOutput> own{{.NetworkID = 1, .ID = Store::GetID(chain, 0, 0)},
                                         {.NetworkID = 1, .ID = Store::GetID(chain)},
                                         {.NetworkID = 3, .ID = Store::GetID(chain, 4)},
                                         {.NetworkID = ~0ULL, .ID = Store::GetID(chain, 1)}};
    store.SaveAll(own);
    // The nearest ids on either side: chain 7 covers 0x70000 to 0x7FFFF, and these are 0x6FFFF and
    // 0x80000. For 1 << 47 the lower one is the greatest positive number of the file and the chain
    // starts at the lowest negative one, so a range compared with the wrong sign would fail.
    store.SaveAll(std::vector<NSLLinkOutput>{{.NetworkID = 1, .ID = Store::GetID(chain - 1)},
                                             {.NetworkID = 2, .ID = Store::GetID(chain + 1, 0, 0)}});
    EXPECT_TRUE(store.LoadAllOfPipeChain(found, chain));
    EXPECT_THAT(found, testing::UnorderedElementsAreArray(own));
  }
}

TEST_F(StoreRecordsTest, NotSetIsNullAndComesBackAsTheTableHasIt) {
  const auto roundTrip = [&](const auto& record) {
    store.Save(record);
    return reloaded(store, record);
  };
  // NaN is not equal to itself, hence isnan in place of a comparison.
  EXPECT_TRUE(std::isnan(roundTrip(NSLNodeInput{}).ShutterLossPressureDrop));
  EXPECT_TRUE(std::isnan(roundTrip(PSANodeOutput{.TotalPressure = base::kNotSet}).TotalPressure));
  EXPECT_EQ(roundTrip(FTGFittingInput{}).TransitionLength, 0.0);
  SDRTabularDuctLocalLoss loss;
  loss.Value = base::kNotSet;
  EXPECT_EQ(roundTrip(loss).Value, 0.0);
  // The cell itself is NULL, so the 0.0 seen above arises in reading.
  EXPECT_EQ(countRows("FTGFittings WHERE TransitionLength IS NULL"), 1);
}

TEST_F(StoreRecordsTest, CellsAreWrittenAsTheFormatHasThem) {
  NSLLinkInput link;
  link.LinkComponentID = KY_LINK_NO_COMPONENT_KEY;
  store.Save(link);
  link.ID = 1;
  link.ExtraKvCoefficients = {1.0};
  store.Save(link);
  store.Save(NSLCalculatorOutput{.ExecutionDateTime = 5'000'000'000});
  store.Save(FTGDuctOutput{});

  // An empty list is written as NULL. A double takes eight bytes, lowest first, so 1.0, which is
  // 0x3FF0000000000000, ends in F03F.
  EXPECT_THAT(query("SELECT LinkComponentID || ' ' || quote(ExtraKvCoefficients) FROM NSLLinks"),
              ElementsAre("-2 NULL", "-2 X'000000000000F03F'"));
  // The time is stored as digits in a TEXT column. 5'000'000'000 does not fit 32 bits, so a
  // narrowed value would show.
  EXPECT_THAT(query("SELECT quote(ExecutionDateTime) FROM NSLCalculatorsResults"), ElementsAre("'5000000000'"));
  EXPECT_THAT(query("SELECT ASHRAEID || quote(ASHRAECode) FROM FTGDuctsResults"), ElementsAre("-1''"));
}

TEST_F(StoreRecordsTest, CellsOfOtherWritersAreReadByTheTablesRules) {
  file.exec(R"(
    INSERT INTO FTGDucts (NetworkID, FittingID, ID, IsEnabled, PrevDuctFittingType) VALUES (0, 0, 0, 2, 259);
    INSERT INTO NSLLinks (NetworkID, ID, HasAirDuctChainDiffuser, ExtraKvCoefficients) VALUES (0, 0, 2, zeroblob(12));
    INSERT INTO SDRLevels (ID) VALUES (0);)");

  // The same 2 reads as false here and as true in HasAirDuctChainDiffuser below: the rule belongs
  // to the column.
  EXPECT_FALSE(reloaded(store, FTGDuctInput{}).IsEnabled);
  // Only the low byte is kept: 259 - 256 = 3.
  EXPECT_EQ(reloaded(store, FTGDuctInput{}).PrevDuctFittingType, 3);
  EXPECT_TRUE(reloaded(store, NSLLinkInput{}).HasAirDuctChainDiffuser);
  // Twelve bytes hold one whole double, and the four left over are dropped.
  EXPECT_THAT(reloaded(store, NSLLinkInput{}).ExtraKvCoefficients, ElementsAre(0.0));
  EXPECT_EQ(reloaded(store, SDRLevel{}).Name, u"");
}

}  // namespace
