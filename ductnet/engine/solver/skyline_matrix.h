#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace skyline {

// A symmetric matrix that stores, for each row, the entries from its first column up to the diagonal, and solves by
// LDLᵀ in place. It neither pivots nor checks: the caller's order of equations decides the storage, and a zero pivot
// gives infinities or NaN.
//
// The factorisation and the substitutions visit only the entries that can be other than zero: those the caller names
// and those that they fill in. The rest of the profile stays zero, and every sum over a row adds the same products in
// the same order as a pass over the whole profile would.
template <class Index = std::uint64_t, class Value = double, template <class...> class Container = std::vector>
class SymmetricMatrix {
 public:
  // heights[i], at most i, is the number of entries that row i stores left of the diagonal; any of them may be other
  // than zero.
  explicit SymmetricMatrix(Container<Index> heights)
      : RowOffsets(heights.size()),
        Heights(std::move(heights)),
        FirstColumns(Heights.size()),
        Work(Heights.size()),
        Size(Heights.size()) {
    layOut();
    std::vector<std::array<std::uint32_t, 2>> entries;
    for (Index row = 0; row < Size; ++row) {
      for (Index column = FirstColumns[row]; column < row; ++column) {
        entries.push_back({static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row)});
      }
    }
    findFillIn(entries);
  }

  // The entries left of the diagonal that may be other than zero, each as {column, row}, in any order and possibly
  // more than once. Pairs with a row of size or more, or with a column not left of the row, are passed over. Each
  // row stores from its leftmost entry.
  SymmetricMatrix(Index size, std::span<const std::array<std::uint32_t, 2>> entries)
      : RowOffsets(size), Heights(size), FirstColumns(size), Work(size), Size(size) {
    for (const auto& [column, row] : entries) {
      if (row < Size && column < row) Heights[row] = std::max<Index>(Heights[row], row - column);
    }
    layOut();
    findFillIn(entries);
  }

  // Where an entry left of the diagonal lies in Values. The diagonal entry of row i is Values[i].
  Index position(Index row, Index column) const { return Size + RowOffsets[row] + column - FirstColumns[row]; }

  void SetAll(Value value) { std::fill(Values.begin(), Values.end(), value); }

  // Replaces the entries by D and L. Work is zero outside the row at hand, so a product with a column that the row
  // does not reach adds nothing, as it would in the full profile.
  void Factorize() {
    for (Index row = 1; row < Size; ++row) {
      const std::span<const Index> columns = reached(row);
      Value* const entries = entriesOf(row);
      Value pivot = Values[row];
      for (const Index column : columns) {
        const Value* const above = entriesOf(column);
        Value scaled = entries[column];
        for (const Index k : reached(column)) scaled -= Work[k] * above[k];
        Work[column] = scaled;
        entries[column] = scaled;
        if (scaled == 0) continue;
        entries[column] = scaled / Values[column];
        pivot -= scaled * entries[column];
      }
      Values[row] = pivot;
      for (const Index column : columns) Work[column] = 0;
    }
  }

  // Each of these turns the first Size entries of x from a right-hand side into the solution.
  void ForwardSubstitution(Container<Value>& x) const {
    for (Index row = 1; row < Size; ++row) {
      const Value* const entries = entriesOf(row);
      Value sum = x[row];
      for (const Index column : reached(row)) sum -= entries[column] * x[column];
      x[row] = sum;
    }
  }

  void BackSubstitution(Container<Value>& x) const {
    for (Index row = 0; row < Size; ++row) x[row] /= Values[row];
    for (Index row = Size; row-- > 1;) {
      const Value* const entries = entriesOf(row);
      const Value solved = x[row];
      for (const Index column : reached(row)) x[column] -= entries[column] * solved;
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
  // For each row, ascending, the columns of its entries that may be other than zero once factorised: those of row
  // ReachStarts[i] up to ReachStarts[i + 1].
  Container<Index> ReachStarts;
  Container<Index> ReachedColumns;

 private:
  void layOut() {
    Index stored = 0;
    for (Index row = 0; row < Size; ++row) {
      RowOffsets[row] = stored;
      FirstColumns[row] = row - Heights[row];
      stored += Heights[row];
    }
    Values.resize(Size + stored);
  }

  // Row i of L can be other than zero in column j when j is i's own entry or lies above one on the elimination tree,
  // the tree in which a column's parent is the first row below it that it fills.
  void findFillIn(std::span<const std::array<std::uint32_t, 2>> entries) {
    constexpr Index kNone = std::numeric_limits<Index>::max();
    std::vector<Index> entryStarts(Size + 1);
    for (const auto& [column, row] : entries) {
      if (row < Size && column < row) ++entryStarts[row + 1];
    }
    for (Index row = 0; row < Size; ++row) entryStarts[row + 1] += entryStarts[row];
    std::vector<Index> entryColumns(entryStarts[Size]);
    std::vector<Index> next(entryStarts.begin(), entryStarts.end() - 1);
    for (const auto& [column, row] : entries) {
      if (row < Size && column < row) entryColumns[next[row]++] = column;
    }

    std::vector<Index> parent(Size, kNone);
    std::vector<Index> lastRow(Size, kNone);  // The row that last reached the column.
    ReachStarts.assign(Size + 1, 0);
    ReachedColumns.clear();
    ReachedColumns.reserve(entryColumns.size());
    for (Index row = 0; row < Size; ++row) {
      lastRow[row] = row;
      for (Index e = entryStarts[row]; e < entryStarts[row + 1]; ++e) {
        for (Index column = entryColumns[e]; lastRow[column] != row; column = parent[column]) {
          ReachedColumns.push_back(column);
          lastRow[column] = row;
          if (parent[column] == kNone) parent[column] = row;
        }
      }
      ReachStarts[row + 1] = ReachedColumns.size();
      std::sort(ReachedColumns.begin() + ReachStarts[row], ReachedColumns.end());
    }
  }

  std::span<const Index> reached(Index row) const {
    return {ReachedColumns.data() + ReachStarts[row], ReachedColumns.data() + ReachStarts[row + 1]};
  }

  // A row's entries, indexed by column. The diagonal lies before them, so the pointer stays inside Values.
  Value* entriesOf(Index row) { return Values.data() + position(row, 0); }
  const Value* entriesOf(Index row) const { return Values.data() + position(row, 0); }
};

}  // namespace skyline
