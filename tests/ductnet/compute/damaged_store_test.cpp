// Reading a calculated drawing when the store beside it has gone bad: the drawing reads as one without results, and
// only a calculation reports the store.

#include <SQLiteCpp/Database.h>
#include <base/files.h>
#include <base/text.h>
#include <cadhost/api/objects.h>
#include <coreentities/records/host_api.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/records/chain_records.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/fan_records.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/ductnet/compute/compute_fixture.h"

namespace support {
namespace {

using Duct = KyHVACRSysAirDuctChainEntity;

// Draws the standard network without calculating it, and gives tests the host's view of the
// results together with the path of the store file to damage.
class DamagedStore : public ComputeTest {
 protected:
  // The record of an element as the host reads it, or null.
  template <class Record>
  std::unique_ptr<const Record, void (*)(const KyItemDataList*)> recordOf(const OdDbObjectId& id) const {
    // The list belongs to the caller and goes back through KyFreeItemData when the pointer dies.
    // For a null pointer the deleter is not called.
    return {Record::cast(KyGetItemData1(&document(), id.getHandle())), &KyFreeItemData};
  }

  // Whether the duct, the fan and the diffuser each show results, by their records and by the duct's legend.
  std::vector<bool> shownResults() const {
    const auto duct = recordOf<KyHVACRSysAirDuctChainEntityDataList>(trunk);
    const auto fan = recordOf<KyHVACRSysNetworkFanEntityDataList>(network.fan);
    const auto diffuser = recordOf<KyHVACRSysAirDiffuserEntityDataList>(network.toSide);
    // An empty list equals neither five times true nor five times false, so a missing record fails
    // both comparisons instead of passing as "no results".
    if (!duct || !fan || !diffuser) return {};
    const auto entity = trunk.openAs<Duct>();
    // The flag alone is not enough for the duct: its pressure drop must have been filled in too. A
    // legend value of "-" counts as no result.
    return {bool(duct->data.hasResults) && duct->data.results.totalPressureDrop != 0, bool(fan->data.hasResults),
            bool(diffuser->data.hasResults),
            entity->kyGetLegendPropertyValue(LegendEntityType::Label, 5, {}, 0).second != u"-",
            entity->kyGetLegendPropertyValue(LegendEntityType::Label, 8, {}, 0).second != u"-"};
  }

  std::filesystem::path storeFile() const { return base::toPath(storeDirectory()) / "DAVUDAvevi.sqlite3"; }

  Network network = drawNetwork();
  // Must stay declared after network, whose initializer draws the ducts this lookup searches. The
  // point lies between the fan at x = 2 and the tee at x = 6.
  OdDbObjectId trunk = ductThrough({4, 0, 2.5});
};

TEST_F(DamagedStore, ReadsAsOneWithoutResults) {
  ASSERT_TRUE(trunk);
  ASSERT_EQ(compute(), ComputeResults::Done) << base::ToUtf8String(error);
  // Five entries, one for each value shownResults() returns.
  const std::vector<bool> all(5, true), none(5, false);
  ASSERT_EQ(shownResults(), all);
  const double sized = trunk.openAs<Duct>()->sectionFirstDimension();

  // Lives outside the lambdas so that the connection, and with it the lock, outlasts the first
  // damage.
  std::unique_ptr<SQLite::Database> other;
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"locked by another connection",
       [&] {
         other = std::make_unique<SQLite::Database>(storeFile().string(), SQLite::OPEN_READWRITE);
         other->exec("BEGIN EXCLUSIVE");
       }},
      {"overwritten with garbage",
       [&] {
         // Closing the connection ends its open transaction and lets go of the file before it is
         // replaced. The damages therefore depend on their order.
         other.reset();
         std::filesystem::remove(storeFile());
         // These bytes do not begin with the SQLite header, so the file is not taken for a
         // database.
         base::writeFileAtomically(storeFile(), std::string(4096, 'x'));
       }},
  };
  for (const auto& [damage, apply] : damages) {
    SCOPED_TRACE(damage);
    apply();
    EXPECT_EQ(shownResults(), none);
    // The list of all ducts must still come back while the store is unreadable, and it has to be
    // freed here by hand.
    const KyItemDataList* ducts = KyGetEntities(&document(), Duct::KY_MODULEID, Duct::KY_ITEMTYPE);
    EXPECT_NE(ducts, nullptr);
    KyFreeItemData(ducts);
    // In the second round this also shows that the failed calculation of the first round left the
    // size alone.
    EXPECT_EQ(trunk.openAs<Duct>()->sectionFirstDimension(), sized) << "the drawing keeps what the run wrote";

    EXPECT_EQ(compute(), ComputeResults::Error);
    EXPECT_THAT(base::ToUtf8String(error), testing::StartsWith("Compute: "));
  }
}

}  // namespace
}  // namespace support
