#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace skyline {

// A symmetric matrix that stores, for each row, the entries from its first column up to the diagonal, and solves by
// LDLᵀ in place. It neither pivots nor checks: the caller's order of equations decides the storage, and a zero pivot
// gives infinities or NaN.
template <class Index = std::uint64_t, class Value = double, template <class...> class Container = std::vector>
class SymmetricMatrix {
 public:
  // heights[i], at most i, is the number of entries that row i stores left of the diagonal.
  explicit SymmetricMatrix(Container<Index> heights)
      : RowOffsets(heights.size()),
        Heights(std::move(heights)),
        FirstColumns(Heights.size()),
        Work(Heights.size()),
        Size(Heights.size()) {
    Index stored = 0;
    for (Index row = 0; row < Size; ++row) {
      RowOffsets[row] = stored;
      FirstColumns[row] = row - Heights[row];
      stored += Heights[row];
    }
    Values.resize(Size + stored);
  }

  // Where an entry left of the diagonal lies in Values. The diagonal entry of row i is Values[i].
  Index position(Index row, Index column) const { return Size + RowOffsets[row] + column - FirstColumns[row]; }

  void SetAll(Value value) { std::fill(Values.begin(), Values.end(), value); }

  // Replaces the entries by D and L. Row by row, so that only stored entries are ever visited.
  void Factorize() {
    for (Index row = 1; row < Size; ++row) {
      const Index first = FirstColumns[row];
      Value* const entries = entriesOf(row);
      Value pivot = Values[row];
      Index firstNonZero = row;
      for (Index column = first; column < row; ++column) {
        const Index from = std::max(firstNonZero, FirstColumns[column]);
        const Value* const above = entriesOf(column);
        Value scaled = entries[column];
        for (Index k = from; k < column; ++k) scaled -= Work[k] * above[k];
        Work[column] = scaled;
        entries[column] = scaled;
        // In the matrix of a tree nothing fills in, so most of the profile stays zero.
        if (scaled == 0) continue;
        firstNonZero = std::min(firstNonZero, column);
        entries[column] = scaled / Values[column];
        pivot -= scaled * entries[column];
      }
      Values[row] = pivot;
    }
  }

  // Each of these turns the first Size entries of x from a right-hand side into the solution.
  void ForwardSubstitution(Container<Value>& x) const {
    for (Index row = 1; row < Size; ++row) {
      const Value* const entries = entriesOf(row);
      Value sum = x[row];
      for (Index column = FirstColumns[row]; column < row; ++column) sum -= entries[column] * x[column];
      x[row] = sum;
    }
  }

  void BackSubstitution(Container<Value>& x) const {
    for (Index row = 0; row < Size; ++row) x[row] /= Values[row];
    for (Index row = Size; row-- > 1;) {
      const Value* const entries = entriesOf(row);
      const Value solved = x[row];
      for (Index column = FirstColumns[row]; column < row; ++column) x[column] -= entries[column] * solved;
    }
  }

  // Destroys the assembled entries.
  void Solve(Container<Value>& x) {
    Factorize();
    ForwardSubstitution(x);
    BackSubstitution(x);
  }

  Container<Index> RowOffsets;
  Container<Index> Heights;
  Container<Index> FirstColumns;
  Container<Value> Values;
  Container<Value> Work;
  Index Size;

 private:
  // A row's entries, indexed by column. The diagonal lies before them, so the pointer stays inside Values.
  Value* entriesOf(Index row) { return Values.data() + position(row, 0); }
  const Value* entriesOf(Index row) const { return Values.data() + position(row, 0); }
};

}  // namespace skyline
