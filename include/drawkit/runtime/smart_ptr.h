#pragma once

#include <drawkit/runtime/error.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <utility>

class OdRxObject;

namespace drawkit {

/// `object` as a class that has only one OdRxObject base: its own, or else the nearest of its declared parents.
template <class T>
auto* primaryBase(const T* object) {
  if constexpr (std::is_base_of_v<OdRxObject, T> && !std::is_convertible_v<T*, OdRxObject*>) {
    return primaryBase<typename T::RxParent>(object);
  } else {
    return const_cast<T*>(object);
  }
}

/// dynamic_cast<T*>, remembered on each thread for the last few kinds of object. A search of a deep class tree with
/// several OdRxObject bases, which is what a failed cast makes, costs a thousand instructions and more, and opening a
/// drawing asks a handful of them for every object. What a cast gives depends only on the object's dynamic class, on
/// which of its subobjects `object` points to, and on T, so those three make the key.
template <class T, class U>
T* rememberedCast(U* object) {
  static_assert(std::is_polymorphic_v<U>);
  constexpr std::ptrdiff_t kNotThere = std::numeric_limits<std::ptrdiff_t>::min();
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t from = 0;
    std::ptrdiff_t to = kNotThere;
  };
  constexpr std::size_t kEntries = 16;
  thread_local std::array<Entry, kEntries> remembered{};

  if (!object) return nullptr;
  const std::type_info& type = typeid(*object);
  auto* whole = static_cast<char*>(const_cast<void*>(dynamic_cast<const volatile void*>(object)));
  const std::ptrdiff_t from = reinterpret_cast<char*>(const_cast<std::remove_cv_t<U>*>(object)) - whole;
  const std::size_t slot = ((reinterpret_cast<std::uintptr_t>(&type) >> 4) + static_cast<std::size_t>(from)) % kEntries;
  Entry& entry = remembered[slot];
  if (entry.type != &type || entry.from != from) {
    T* found = dynamic_cast<T*>(object);
    entry = {&type, from, found ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(found)) - whole : kNotThere};
  }
  return entry.to == kNotThere ? nullptr : reinterpret_cast<T*>(whole + entry.to);
}

/// `object` itself as a T, else its protocol extension of that class, else null.
template <class T, class U>
T* query(const U* object) {
  U* source = const_cast<U*>(object);
  if constexpr (std::is_convertible_v<U*, T*>) {
    return source;
  } else {
    if (T* self = rememberedCast<T>(source)) return self;
    if constexpr (requires { source->queryX(T::desc()); }) {
      if (source) return rememberedCast<T>(source->queryX(T::desc()));
    }
    return nullptr;
  }
}

}  // namespace drawkit

/// Holds one reference to an object that counts its own (see OdRxObject). It converts to T*, so it is tested,
/// compared and passed like a plain pointer.
///
/// Making one from a pointer of another class is the checked cast: null stays null, and an object that is no T and has
/// no such protocol extension throws OdError_NotThatKindOfClass. T::cast is the cast that gives null instead.
template <class T>
class OdSmartPtr {
 public:
  OdSmartPtr() = default;
  OdSmartPtr(std::nullptr_t) {}
  OdSmartPtr(T* object) : object_(object) {
    if (object_) drawkit::primaryBase(object_)->addRef();
  }
  OdSmartPtr(const OdSmartPtr& other) : OdSmartPtr(other.object_) {}
  OdSmartPtr(OdSmartPtr&& other) noexcept : object_(other.detach()) {}

  template <class U>
    requires std::is_class_v<U>
  OdSmartPtr(const U* object) : OdSmartPtr(checkedCast(object)) {}
  template <class U>
  OdSmartPtr(const OdSmartPtr<U>& other) : OdSmartPtr(checkedCast(other.get())) {}

  ~OdSmartPtr() { reset(); }

  OdSmartPtr& operator=(OdSmartPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  /// Takes over a reference that the caller holds, such as the first one of a new object.
  static OdSmartPtr adopt(T* object) {
    OdSmartPtr result;
    result.object_ = object;
    return result;
  }
  /// Hands the reference to the caller.
  [[nodiscard]] T* detach() { return std::exchange(object_, nullptr); }

  /// Drops the reference. The pointer is already null for any code that the release sets off.
  void reset() {
    if (T* object = detach()) drawkit::primaryBase(object)->release();
  }

  bool isNull() const { return object_ == nullptr; }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  operator T*() const { return object_; }

 private:
  template <class U>
  static T* checkedCast(const U* object) {
    T* result = drawkit::query<T>(object);
    if (object && !result) throw OdError_NotThatKindOfClass();
    return result;
  }

  T* object_ = nullptr;
};

template <class T>
struct std::hash<OdSmartPtr<T>> : std::hash<T*> {};
