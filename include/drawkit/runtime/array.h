#pragma once

#include <drawkit/runtime/error.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

/// A std::vector whose element access is checked: an index out of range throws OdError(kInvalidIndex).
/// A copy is independent of its source.
template <class T>
class OdArray : public std::vector<T> {
  using Vector = std::vector<T>;

 public:
  using Vector::Vector;
  OdArray() = default;
  OdArray(Vector items) : Vector(std::move(items)) {}

  typename Vector::reference operator[](std::size_t index) { return Vector::operator[](checked(index)); }
  typename Vector::const_reference operator[](std::size_t index) const { return Vector::operator[](checked(index)); }
  typename Vector::reference at(std::size_t index) { return (*this)[index]; }
  typename Vector::const_reference at(std::size_t index) const { return (*this)[index]; }
  typename Vector::reference front() { return (*this)[0]; }
  typename Vector::const_reference front() const { return (*this)[0]; }
  typename Vector::reference back() { return (*this)[this->size() - 1]; }
  typename Vector::const_reference back() const { return (*this)[this->size() - 1]; }

  bool isEmpty() const { return this->empty(); }
  bool contains(const T& item) const { return std::find(this->begin(), this->end(), item) != this->end(); }

  void append(T item) { this->push_back(std::move(item)); }
  /// Taken by value, so that an array may be appended to itself.
  void appendAll(Vector items) { this->insert(this->end(), items.begin(), items.end()); }
  void insertAt(std::size_t index, T item) {
    this->insert(index == this->size() ? this->end() : position(index), std::move(item));
  }
  void removeAt(std::size_t index) { this->erase(position(index)); }

  /// Removes the first element equal to `item`; false when there is none.
  bool remove(const T& item) {
    const auto found = std::find(this->begin(), this->end(), item);
    if (found == this->end()) return false;
    this->erase(found);
    return true;
  }

 private:
  std::size_t checked(std::size_t index) const {
    if (index >= this->size()) throw OdError(OdResult::kInvalidIndex);
    return index;
  }
  auto position(std::size_t index) { return this->begin() + static_cast<std::ptrdiff_t>(checked(index)); }
};
