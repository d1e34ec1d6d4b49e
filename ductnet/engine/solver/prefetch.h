#pragma once

#include <cstddef>

namespace engine {

// A pass that meets objects scattered in memory, in an order known beforehand, asks for each one this many steps
// ahead, so that its memory arrives while the ones before it are worked on.
inline constexpr std::size_t kPrefetchDistance = 8;

// Every cache line of the object; a hint that changes nothing else. Unrolled: one instruction a line.
template <class T>
void prefetchForReading(const T* object) {
  const char* const bytes = reinterpret_cast<const char*>(object);
#pragma GCC unroll 16
  for (std::size_t offset = 0; offset < sizeof(T); offset += 64) __builtin_prefetch(bytes + offset, 0);
}

template <class T>
void prefetchForWriting(const T* object) {
  const char* const bytes = reinterpret_cast<const char*>(object);
#pragma GCC unroll 16
  for (std::size_t offset = 0; offset < sizeof(T); offset += 64) __builtin_prefetch(bytes + offset, 1);
}

}  // namespace engine
