// Elements that take the same space without being linked, and a mistake list that does not depend on the threads.

#include <drawkit/runtime/thread_pool.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/start_node_entity.h>

#include "tests/ductnet/mistakes/mistakes_fixture.h"

namespace support {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using Type = NetworkMistakeType;
using Duct = KyHVACRSysAirDuctChainEntity;

// The two ids are put in order, lower first, so a test may name a clashing pair either way round.
// A clash has no main object and does not block.
ReceivedMistake clash(Type type, const OdDbObjectId& a, const OdDbObjectId& b) {
  return {type, false, {}, {std::min(a, b), std::max(a, b)}};
}

class ClashesTest : public MistakesTest {
 protected:
  OdDbObjectId lastDuct() { return idsOf<Duct>().back(); }
};

TEST_F(ClashesTest, TwoToolsOverlappingOnOneSegmentClash) {
  drawSupplyNetwork();
  const OdDbObjectId duct = lastDuct();
  const OdGeLineSeg3d axis = duct.openAs<Duct>()->axisSegmentAt(0);
  const OdDbObjectId first = addTool(duct, axis.midPoint(0.5), 0.4);
  // The two points are 0.3 apart, less than the depth of 0.4 that both tools have, so the tools
  // overlap.
  const OdDbObjectId second = addTool(duct, axis.midPoint(0.5) + 0.3 * axis.direction(), 0.4);
  const OdDbObjectId apart = addTool(duct, axis.midPoint(0.9), 0.2);
  // Without this check the test could pass with the third tool not on the duct at all, and the
  // single expected clash would prove nothing about tools that stand apart.
  ASSERT_TRUE(duct.openAs<Duct>()->containsGuest(apart)) << faults();

  EXPECT_THAT(mistakes(), ElementsAre(clash(Type::ElementsClash, first, second)));
}

// The stray diffuser also lies in the end of the duct that it is not linked to.
TEST_F(ClashesTest, ANodeCloserThanADecimetreToAnotherClashes) {
  drawSupplyNetwork();
  const OdDbObjectId diffuser = idsOf<KyHVACRSysAirDiffuserEntity>().front();
  const OdDbObjectId duct = diffuser.openAs<KyHVACRSysAirDiffuserEntity>()->linkedPipeChainId();
  const OdDbObjectId stray = addDiffuser({10.05, 0.0, 2.0});

  const std::vector<ReceivedMistake> found = mistakes();
  EXPECT_THAT(found, UnorderedElementsAre(ReceivedMistake{Type::IsolatedDiffuser, false, {}, {stray}},
                                          clash(Type::ElementsClash, diffuser, stray),
                                          clash(Type::ElementsClash, duct, stray)));
  // The matcher above ignores order, so the order is checked here. Equal first elements are
  // allowed.
  EXPECT_TRUE(std::ranges::is_sorted(found, {}, [](const ReceivedMistake& mistake) { return mistake.elements[0]; }))
      << "a clash is placed by its lower handle";
}

TEST_F(ClashesTest, ADuctCrossingAnotherClashesAndOneAlongItOverlaps) {
  const OdDbObjectId along = addDuct({{5, 0, 2}, {8, 0, 2}});
  drawSupplyNetwork();
  const OdDbObjectId crossing = addDuct({{6, -3, 2}, {6, 3, 2}});
  // drawSupplyNetwork() gave the component only to the ducts that existed then, and the crossing
  // duct came later.
  setDuctComponents();
  const OdDbObjectIdArray ducts = idsOf<Duct>();
  ASSERT_EQ(ducts.size(), 4U) << faults();
  const OdDbObjectId crossed = ducts[2];

  const std::vector<ReceivedMistake> found = mistakes();
  EXPECT_THAT(found, Contains(clash(Type::ElementsClash, crossed, crossing)));
  EXPECT_THAT(found, Contains(clash(Type::DuctChainsOverlap, crossed, along)));
  // These two do meet, at x = 6, so the missing pair is not a matter of distance.
  EXPECT_THAT(found, testing::Not(Contains(clash(Type::ElementsClash, along, crossing))))
      << "a pair between two ducts of no network is never tested";
}

TEST_F(ClashesTest, TheListIsTheSameForAnyThreadCount) {
  drawSupplyNetwork();
  const OdDbObjectId duct = lastDuct();
  const OdGeLineSeg3d axis = duct.openAs<Duct>()->axisSegmentAt(0);
  // Each addition from here on is a source of mistakes: tools at one point, a diffuser 0.05 from
  // the one at x = 10, a duct crossing at x = 6, a separate duct and a lone start node.
  addTool(duct, axis.midPoint(0.3), 0.4);
  addTool(duct, axis.midPoint(0.3), 0.4);
  addOnDuctDiffuser(duct, axis.midPoint(0.7), 50.0, 0.0);
  addDiffuser({10.05, 0.0, 2.0});
  addDuct({{6, -3, 2}, {6, 3, 2}});
  addDuct({{20, 0, 2}, {30, 0, 2}, {30, 5, 2}});
  addDiffuser({30, 5, 2}, 0.0);
  addStartNode({40, 0, 2});

  const OdRxThreadPoolServicePtr pool = odThreadsCounter();
  pool->setNumThreads(1);
  const std::vector<ReceivedMistake> serial = mistakes();
  // The comparison below says little about order if the list is short, so a minimum length is
  // required.
  EXPECT_GE(serial.size(), 6U) << testing::PrintToString(serial);
  for (const std::size_t threads : {2, 3, 8}) {
    pool->setNumThreads(threads);
    EXPECT_EQ(mistakes(), serial) << threads << " threads";
  }
  // Failed EXPECT checks do not leave the test, so this line also runs after a mismatch and the
  // last count of 8 is not left set.
  pool->setNumThreads(0);
}

}  // namespace
}  // namespace support
