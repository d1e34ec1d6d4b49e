/*
 * Times writing link records to a store and reading back one chain of them. Both benchmarks take
 * their records from linksOfChains, whose numbering of chains chain_lookup relies on when it asks
 * for a chain by number.
 */
#include <benchmark/benchmark.h>
#include <calcstore/database.h>

#include <cstdint>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using Store = KyHVACREngineModelDatabase;

constexpr std::int64_t kLinksPerChain = 5;
constexpr std::int64_t kNetworks = 4;

// Neighbouring chains belong to different networks, so the rows do not arrive in the order of the key.
template <class Record>
std::vector<Record> linksOfChains(std::int64_t count) {
  std::vector<Record> links(count);
  for (std::int64_t i = 0; i < count; ++i) {
    // Link 23 is position 3 of chain 4, which falls to network 0. A count that is no multiple of
    // five would leave the last chain short, and chain_lookup expects full ones.
    const std::int64_t chain = i / kLinksPerChain;
    links[i].NetworkID = Store::GetID(chain % kNetworks);
    links[i].ID = Store::GetID(chain, i % kLinksPerChain);
  }
  return links;
}

void store_write(benchmark::State& state) {
  std::vector<NSLLinkInput> links = linksOfChains<NSLLinkInput>(state.range(0));
  for (NSLLinkInput& link : links) {
    link.ChainID = Store::EditID(link.ID, Store::kWhole);
    link.Node0ID = link.ID;
    link.Node1ID = link.ID + 1;
    link.Dimension1 = link.Dimension1Min = link.Dimension1Max = 0.315;
    link.Roughness = 0.00015;
    link.Length = 2.4;
    link.LocalLossCoefficient = 0.35;
  }
  const support::TempDir directory;
  Store store(directory.wide());
  for (auto _ : state) {
    if (!store.SaveAll(links)) return state.SkipWithError("The links were not stored");
    state.PauseTiming();
    // Emptied outside the timing, so each pass writes the same keys into a cleared store.
    store.ClearDatabase();
    state.ResumeTiming();
  }
}
BENCHMARK(store_write)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void chain_lookup(benchmark::State& state) {
  const support::TempDir directory;
  Store store(directory.wide());
  store.SaveAll(linksOfChains<NSLLinkOutput>(state.range(0)));

  constexpr std::int64_t kPrimeStride = 7919;
  std::int64_t chain = 0;
  for (auto _ : state) {
    // 10,000 links make 2,000 chains, so the first lookups go to chains 1919 and 1838. The stride
    // shares no factor with the number of chains, so all of them are visited before one repeats.
    chain = (chain + kPrimeStride) % (state.range(0) / kLinksPerChain);
    std::vector<NSLLinkOutput> results;
    store.LoadAllOfPipeChain(results, chain);
    if (std::ssize(results) != kLinksPerChain) return state.SkipWithError("The chain was not found");
  }
}
BENCHMARK(chain_lookup)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
