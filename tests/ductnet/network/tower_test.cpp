// The generated tower that the benchmarks run on: it must be as sound as a drawn one, or they measure the wrong work.

#include <coreentities/modules/coreentities_module.h>
#include <coreentities/records/list.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductnet/exports.h>

#include "tests/ductnet/network/hvacr_network_fixture.h"
#include "tests/support/tower.h"

namespace support {
namespace {

class TowerTest : public HvacrNetworkTest {
 protected:
  // The kinds of mistake, in order, as a host receives them.
  static std::vector<int> mistakesOf(KyDocument* document) {
    KyItemDataList* head = KyGetNetworkMistakes(document);
    std::vector<int> kinds;
    for (const auto* record : recordsOf<KyHVACRSysNetworkMistakeDataList>(head)) {
      kinds.push_back(record->data.mistakeType);
      coreentitiesModule::kyFreeArray(record->data.elementHandles);
    }
    KyList::Free(head);
    return kinds;
  }
};

TEST_F(TowerTest, EveryStoreyHasTwoSoundNetworksThatCanBeCalculated) {
  const Tower tower(drawing, 2 * Tower::kElementsPerLevel);
  ASSERT_EQ(tower.levelCount(), 2u);
  EXPECT_EQ(faults(), "");
  EXPECT_THAT(mistakesOf(drawing), testing::IsEmpty()) << "neither open ends, clashes, nor diffusers without a room";

  // Per network: a tee for each branch but the last, which makes an elbow with the main's end, and the elbow at the
  // riser's top; the riser, the branches, and the main cut by the fan and by every tee.
  constexpr std::size_t kBranches = 2 * Tower::kBays;
  const struct {
    const char* kind;
    std::size_t perStorey, found;
  } counts[] = {
      {"rooms", 2 * Tower::kBays, idsOf<KyHVACRSysRoomEntity>().size()},
      {"diffusers", 2 * kBranches, idsOf<KyHVACRSysAirDiffuserEntity>().size()},
      {"start nodes", 2, idsOf<KyHVACRSysNetworkStartNodeEntity>().size()},
      {"fans", 2, idsOf<KyHVACRSysNetworkFanEntity>().size()},
      {"junctions", 2 * (kBranches + 1), idsOf<KyHVACRSysAirDuctChainJunctionEntity>().size()},
      {"ducts", 2 * (1 + kBranches + kBranches + 1), idsOf<KyHVACRSysAirDuctChainEntity>().size()},
  };
  std::size_t perStorey = 0;
  for (const auto& count : counts) {
    EXPECT_EQ(count.found, 2 * count.perStorey) << count.kind;
    perStorey += count.perStorey;
  }
  EXPECT_EQ(perStorey, Tower::kElementsPerLevel);
  EXPECT_EQ(tower.elementCount(), 2 * Tower::kElementsPerLevel);

  const auto copy = reopened();
  Tower::setProject(*copy);
  EXPECT_EQ(Tower::hvacrEntityCount(*copy), tower.elementCount());
  EXPECT_THAT(mistakesOf(*copy), testing::IsEmpty()) << "as saved";
}

}  // namespace
}  // namespace support
