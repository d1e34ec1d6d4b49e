#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "host/error.h"

namespace host {

/// Turns member functions into the plain functions that the core's callback tables take.
///
/// Those carry no user data, so every living `Owner` holds one of a few slots, and each slot has functions of its own:
///
///     callbacks.viewportCreated = slot_.callback<&Drawing::viewportCreated>();
template <class Owner>
class CallbackSlot {
 public:
  /// Throws Error when all slots are taken.
  explicit CallbackSlot(Owner* owner) : index_(std::ranges::find(owners_, nullptr) - owners_.begin()) {
    if (index_ == kCount) throw Error("Too many objects with callbacks");
    owners_[index_] = owner;
  }
  CallbackSlot(const CallbackSlot&) = delete;
  CallbackSlot& operator=(const CallbackSlot&) = delete;
  ~CallbackSlot() { owners_[index_] = nullptr; }

  template <auto Method>
  auto callback() const {
    return callbacksOf<Method>(Method, std::make_index_sequence<kCount>())[index_];
  }

 private:
  static constexpr std::size_t kCount = 16;

  template <auto Method, class Result, class... Arguments, std::size_t... Index>
  static auto callbacksOf(Result (Owner::*)(Arguments...), std::index_sequence<Index...>) {
    return std::array{&call<Method, Index, Result, Arguments...>...};
  }

  template <auto Method, std::size_t Index, class Result, class... Arguments>
  static Result call(Arguments... arguments) {
    return owners_[Index] ? (owners_[Index]->*Method)(arguments...) : Result();
  }

  static inline std::array<Owner*, kCount> owners_{};
  std::size_t index_;
};

}  // namespace host
