/*
 * Checks the start and stop of the kit, the loading of modules and the thread pool. The fixture
 * starts the kit before each of its tests and stops it afterwards, while the lifecycle tests do
 * both themselves. Modules append to one shared string as they come and go, so a test that reads
 * it clears it first and can then compare the exact order.
 */
#include <drawkit/files/system_services.h>
#include <drawkit/runtime/lifecycle.h>
#include <drawkit/runtime/module.h>
#include <drawkit/runtime/thread_pool.h>
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

std::string events;

struct Inner : OdRxModule {
  void initApp() override { events += "+inner"; }
  void uninitApp() override { events += "-inner"; }
};
struct Outer : OdRxModule {
  // Loads another module in the midst of its own start, so the inner one is ready first and has to
  // go last.
  void initApp() override { odrxDynamicLinker()->loadModule(u"outer's inner"); }
  void uninitApp() override {
    events += "-outer";
    throw OdError(OdResult::kNotApplicable);
  }
};
// Defined at namespace scope, so both names are registered before a test asks for them.
const drawkit::BuiltInModule<Inner> kInner{u"outer's inner"};
const drawkit::BuiltInModule<Outer> kOuter{u"outer"};

class ModuleTest : public testing::Test {
 protected:
  ModuleTest() { odInitialize(); }
  ~ModuleTest() override { odUninitialize(); }

  // Bound before the constructor's body runs, so the linker has to be reachable while the kit is
  // not yet started.
  OdRxDynamicLinker& linker = *odrxDynamicLinker();
};

TEST_F(ModuleTest, ALibraryBesideTheKitIsInitialisedOncePerStart) {
  for (int start = 0; start < 2; ++start) {
    // Starts again without a stop in between. The module must then be loaded and must register its
    // class anew in each round.
    odInitialize();
    const OdRxModule* module = linker.loadModule(u"sample_module");
    ASSERT_NE(module, nullptr);
    // The raw pointer stays good because the linker keeps its own reference until the module is
    // unloaded.
    EXPECT_EQ(linker.loadModule(u"sample_module").get(), module);
    EXPECT_NE(OdRxClass::find(u"Sample"), nullptr);
  }
  EXPECT_TRUE(linker.unloadModule(u"sample_module"));
  EXPECT_EQ(OdRxClass::find(u"Sample"), nullptr);
}

TEST_F(ModuleTest, OnlyModulesLoad) {
  for (const char16_t* name : {u"GripPoints", u"ExFieldEvaluator", u"RasterProcessor", u"ThreadPool"}) {
    EXPECT_FALSE(linker.loadApp(name).isNull());
  }
  // Refused are an empty name, an unknown one, the kit itself, which is no module, and a name with
  // a path in it.
  for (const char16_t* name : {u"", u"missing", u"drawkit", u"/../libsample_module"}) {
    EXPECT_TRUE(linker.loadModule(name).isNull());
  }
}

TEST_F(ModuleTest, AModuleAddedByNameIsMadeAtItsFirstLoadOnly) {
  events.clear();
  drawkit::addBuiltInModule(u"added", []() -> OdRxModulePtr { return drawkit::create<Inner>(); });
  const OdRxModulePtr module = linker.loadModule(u"added");
  ASSERT_FALSE(module.isNull());
  EXPECT_EQ(linker.loadModule(u"added").get(), module.get());
  EXPECT_EQ(events, "+inner");
  // Unloading runs uninitApp() although `module` still holds a reference.
  EXPECT_TRUE(linker.unloadModule(u"added"));
  EXPECT_EQ(events, "+inner-inner");
}

TEST(Lifecycle, TheServicesAreLentUntilTheStopAndTheEndStopsAKitLeftRunning) {
  OdStaticRxObject<OdRxSystemServices> services;
  odInitialize(&services);
  EXPECT_EQ(odrxSystemServices(), &services);
  odUninitialize();
  EXPECT_EQ(odrxSystemServices(), nullptr);

  odInitialize(&services);
  // Called on a running kit, this has to stop it first and let go of the services, which live on
  // this test's stack. The repeated call finds nothing left to do.
  odCleanUpStaticData();
  EXPECT_FALSE(odIsInitialized());
  EXPECT_EQ(odrxSystemServices(), nullptr);
  odCleanUpStaticData();
  EXPECT_FALSE(odIsInitialized());
}

TEST(Lifecycle, SharedMemoryIsUsableAndEvenAnEmptyBlockIsReal) {
  void* empty = odrxAlloc(0);
  EXPECT_NE(empty, nullptr);
  odrxFree(empty);
  auto* block = static_cast<char*>(odrxAlloc(64));
  std::memset(block, 'x', 64);
  EXPECT_EQ(block[63], 'x');
  odrxFree(block);
  odrxFree(nullptr);
}

TEST_F(ModuleTest, TheStopUnloadsInReverseEvenWhenAModuleThrows) {
  events.clear();
  linker.loadModule(u"outer");
  // Outer throws from its uninitApp(), yet Inner is still unloaded after it. The fixture's
  // destructor stops the kit once more and must not meet the error again, since an exception
  // leaving a destructor ends the program.
  EXPECT_THROW(odUninitialize(), OdError);
  EXPECT_EQ(events, "+inner-outer-inner");
  EXPECT_FALSE(odIsInitialized());
}

TEST_F(ModuleTest, BucketsJoinInJobOrderAndTheQueueSurvivesAnException) {
  const OdRxThreadPoolServicePtr pool = odThreadsCounter();
  std::vector<int> expected(1000);
  std::iota(expected.begin(), expected.end(), 0);

  for (const std::size_t threads : {1, 3, 8}) {
    pool->setNumThreads(threads);
    OdRxJobQueue queue = pool->newQueue();
    // wait() passes the job's exception on to the caller, and the same queue then takes the next
    // thousand jobs.
    queue.add([](std::size_t) { throw OdError(OdResult::kInvalidInput); });
    EXPECT_THROW(queue.wait(), OdError);

    std::vector<std::vector<int>> buckets(threads);
    // Nothing locks the buckets, so jobs with the same bucket number must not overlap. `job` is
    // copied because the loop moves on before the job runs.
    for (const int job : expected) queue.add([&, job](std::size_t bucket) { buckets.at(bucket).push_back(job); });
    queue.wait();

    std::vector<int> joined;
    // Joining restores the order only if each bucket holds a run of successive jobs and the runs
    // follow the bucket numbers.
    for (const auto& bucket : buckets) joined.insert(joined.end(), bucket.begin(), bucket.end());
    EXPECT_EQ(joined, expected);
  }
  pool->setNumThreads(0);
}

}  // namespace
