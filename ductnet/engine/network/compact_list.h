#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A list of plain values that takes one pointer in its owner, where a vector takes three: every link and chain of a
// network has two lists, and most of them are empty or hold one value. Its size and capacity lie before its values.
template <class T>
class CompactList {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8);

 public:
  CompactList() = default;
  CompactList(std::initializer_list<T> values) { assign(values.begin(), values.size()); }
  CompactList(const CompactList& other) { assign(other.data(), other.size()); }
  CompactList(CompactList&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  ~CompactList() { ::operator delete(block_); }

  CompactList& operator=(const CompactList& other) {
    if (this != &other) assign(other.data(), other.size());
    return *this;
  }
  CompactList& operator=(CompactList&& other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  CompactList& operator=(std::initializer_list<T> values) {
    assign(values.begin(), values.size());
    return *this;
  }
  CompactList& operator=(const std::vector<T>& values) {
    assign(values.data(), values.size());
    return *this;
  }

  // Throws std::bad_alloc and then keeps the values it had.
  void assign(const T* values, std::size_t count) {
    if (count > capacity()) replaceBlock(count);
    if (count != 0) std::copy_n(values, count, data());
    if (block_) block_->size = static_cast<std::uint32_t>(count);
  }

  void push_back(T value) {
    if (size() == capacity()) replaceBlock(std::max<std::size_t>(1, 2 * capacity()));
    data()[block_->size++] = value;
  }

  void reserve(std::size_t count) {
    if (count > capacity()) replaceBlock(count);
  }

  // Keeps the memory, like a vector.
  void clear() {
    if (block_) block_->size = 0;
  }

  std::size_t size() const { return block_ ? block_->size : 0; }
  std::size_t capacity() const { return block_ ? block_->capacity : 0; }
  bool empty() const { return size() == 0; }
  T* data() { return block_ ? reinterpret_cast<T*>(block_ + 1) : nullptr; }
  const T* data() const { return block_ ? reinterpret_cast<const T*>(block_ + 1) : nullptr; }
  T* begin() { return data(); }
  T* end() { return data() + size(); }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size(); }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }

  friend bool operator==(const CompactList& a, const CompactList& b) { return std::ranges::equal(a, b); }

 private:
  struct alignas(8) Header {
    std::uint32_t size;
    std::uint32_t capacity;
  };

  void replaceBlock(std::size_t capacity) {
    auto* larger = static_cast<Header*>(::operator new(sizeof(Header) + capacity * sizeof(T)));
    larger->size = static_cast<std::uint32_t>(size());
    larger->capacity = static_cast<std::uint32_t>(capacity);
    std::copy_n(data(), size(), reinterpret_cast<T*>(larger + 1));
    ::operator delete(block_);
    block_ = larger;
  }

  Header* block_ = nullptr;
};

}  // namespace engine
