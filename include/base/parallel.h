#pragma once

// The one parallel loop. The calling thread works too, loops may nest, and the first exception of a body is rethrown
// to the caller once every running body has ended.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace base {

// Below this many cheap iterations, waking a worker costs more than it saves.
inline constexpr std::size_t kDefaultGrain = 1024;

// How many threads share a loop, the caller included. 0 restores the default: the environment variable DUCT_THREADS,
// else one per core. Each shared library has its own workers and its own count.
void setThreadCount(unsigned count);
unsigned threadCount();

// 0 on a thread that is no worker, else a number below threadCount() that no other thread has.

// Calls body(begin, end) for consecutive ranges of `grain` indices. The ranges do not depend on the thread count.
void parallelRanges(std::size_t count, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& body);

// Calls body(i) for every i below count; serially when count does not exceed the grain.
template <class Body>
void parallelFor(std::size_t count, Body&& body, std::size_t grain = kDefaultGrain) {
  parallelRanges(count, grain, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) body(i);
  });
}

// Folds map(i) into `identity` in a fixed order, so a sum of reals is the same for any thread count.
template <class T, class Map, class Combine>
T parallelReduce(std::size_t count, T identity, Map&& map, Combine&& combine, std::size_t grain = kDefaultGrain) {
  struct Partial {
    T value;  // Wrapped, because threads cannot share a std::vector<bool>.
  };
  grain = std::max<std::size_t>(grain, 1);
  std::vector<Partial> partials((count + grain - 1) / grain, Partial{identity});
  parallelRanges(count, grain, [&](std::size_t begin, std::size_t end) {
    T value = identity;
    for (std::size_t i = begin; i < end; ++i) value = combine(value, map(i));
    partials[begin / grain].value = value;
  });
  for (const Partial& partial : partials) identity = combine(identity, partial.value);
  return identity;
}

}  // namespace base
