#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// An allocator whose containers leave the elements that they add without a value, for arrays sized once and then
// written whole before they are read: sizing them writes nothing, which for the arrays of a large network is a pass
// over megabytes. Only for numbers and aggregates that need no destruction, which exist as soon as their memory does.
template <class T>
struct ForOverwrite : std::allocator<T> {
  static_assert((std::is_scalar_v<T> || std::is_aggregate_v<T>)&&std::is_trivially_destructible_v<T>);

  template <class U>
  struct rebind {
    using other = ForOverwrite<U>;
  };

  ForOverwrite() = default;
  template <class U>
  ForOverwrite(const ForOverwrite<U>&) noexcept {}

  // Added without a value.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

template <class T>
using OverwrittenVector = std::vector<T, ForOverwrite<T>>;

}  // namespace engine
