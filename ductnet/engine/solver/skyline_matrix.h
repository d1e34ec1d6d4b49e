#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace skyline {

// A symmetric matrix whose rows hold, left of the diagonal, only the entries that can be other than zero: those that
// the caller names and those that they fill in when factorised. It solves by LDLᵀ in place, neither pivoting nor
// checking: the caller's order of equations decides the fill, and a zero pivot gives infinities or NaN.
//
// Every sum over a row adds the products of the entries that are other than zero in ascending columns, as a pass
// over the row's whole profile, from its first entry to the diagonal, would.
template <class Index = std::uint64_t, class Value = double, template <class...> class Container = std::vector>
class SymmetricMatrix {
 public:
  // heights[i], at most i, is the number of entries that row i has left of the diagonal; any of them may be other
  // than zero.
  explicit SymmetricMatrix(const Container<Index>& heights) : Work(heights.size()), Size(heights.size()) {
    std::vector<std::array<std::uint32_t, 2>> entries;
    for (Index row = 0; row < Size; ++row) {
      for (Index column = row - heights[row]; column < row; ++column) {
        entries.push_back({static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row)});
      }
    }
    findFillIn(entries);
  }

  // The entries left of the diagonal that may be other than zero, each as {column, row}, in any order and possibly
  // more than once. Pairs with a row of size or more, or with a column not left of the row, are passed over.
  SymmetricMatrix(Index size, std::span<const std::array<std::uint32_t, 2>> entries) : Work(size), Size(size) {
    findFillIn(entries);
  }

  // Where the entry of a row left of the diagonal lies in Values; the column must be one of the row's. The diagonal
  // entry of row i is Values[i].
  Index position(Index row, Index column) const {
    const auto columns = Columns.begin();
    return Size + (std::lower_bound(columns + RowOffsets[row], columns + RowOffsets[row + 1], column) - columns);
  }

  void SetAll(Value value) { std::fill(Values.begin(), Values.end(), value); }

  // Replaces the entries by D and L.
  void Factorize() {
    for (Index row = 1; row < Size; ++row) {
      factorizeRow(row);
      for (Index at = RowOffsets[row]; at < RowOffsets[row + 1]; ++at) Work[Columns[at]] = 0;
    }
  }

  // Each of these turns the first Size entries of x from a right-hand side into the solution.
  void ForwardSubstitution(Container<Value>& x) const {
    const Value* const entries = Values.data() + Size;
    for (Index row = 1; row < Size; ++row) {
      Value sum = x[row];
      for (Index at = RowOffsets[row]; at < RowOffsets[row + 1]; ++at) sum -= entries[at] * x[Columns[at]];
      x[row] = sum;
    }
  }

  void BackSubstitution(Container<Value>& x) const {
    const Value* const entries = Values.data() + Size;
    for (Index row = 0; row < Size; ++row) x[row] /= Values[row];
    for (Index row = Size; row-- > 1;) {
      const Value solved = x[row];
      for (Index at = RowOffsets[row]; at < RowOffsets[row + 1]; ++at) x[Columns[at]] -= entries[at] * solved;
    }
  }

  // Destroys the assembled entries. A row is substituted forward as soon as it is factorised, while it is at hand.
  void Solve(Container<Value>& x) {
    const Value* const entries = Values.data() + Size;
    for (Index row = 1; row < Size; ++row) {
      factorizeRow(row);
      Value sum = x[row];
      for (Index at = RowOffsets[row]; at < RowOffsets[row + 1]; ++at) {
        Work[Columns[at]] = 0;
        sum -= entries[at] * x[Columns[at]];
      }
      x[row] = sum;
    }
    BackSubstitution(x);
  }

  // Row i's entries are those from RowOffsets[i] up to RowOffsets[i + 1] of the part after the diagonal, with their
  // columns, ascending, in Columns. A row's height is its number of entries; nothing else is stored of its profile.
  Container<Index> RowOffsets;
  Container<Index> Columns;
  // The diagonal, then the rows' entries.
  Container<Value> Values;
  Container<Value> Work;
  Index Size;

 private:
  // Turns the row's entries into those of L and its diagonal into that of D, leaving the row in Work. Work is zero
  // outside the row, so a product with a column that the row does not reach adds nothing.
  void factorizeRow(Index row) {
    Value* const entries = Values.data() + Size;
    const Index end = RowOffsets[row + 1];
    Value pivot = Values[row];
    for (Index at = RowOffsets[row]; at < end; ++at) {
      const Index column = Columns[at];
      Value scaled = entries[at];
      for (Index above = RowOffsets[column]; above < RowOffsets[column + 1]; ++above) {
        scaled -= Work[Columns[above]] * entries[above];
      }
      Work[column] = scaled;
      entries[at] = scaled;
      if (scaled == 0) continue;
      entries[at] = scaled / Values[column];
      pivot -= scaled * entries[at];
    }
    Values[row] = pivot;
  }

  // Row i of L can be other than zero in column j when j is one of i's entries or lies above one on the elimination
  // tree, the tree in which a column's parent is the first row below it that it fills.
  void findFillIn(std::span<const std::array<std::uint32_t, 2>> entries) {
    constexpr Index kNone = std::numeric_limits<Index>::max();
    const auto counts = [this](const std::array<std::uint32_t, 2>& entry) {
      return entry[1] < Size && entry[0] < entry[1];
    };
    std::vector<Index> entryStarts(Size + 1);
    for (const auto& entry : entries) {
      if (counts(entry)) ++entryStarts[entry[1] + 1];
    }
    for (Index row = 0; row < Size; ++row) entryStarts[row + 1] += entryStarts[row];
    std::vector<Index> entryColumns(entryStarts[Size]);
    std::vector<Index> next(entryStarts.begin(), entryStarts.end() - 1);
    for (const auto& entry : entries) {
      if (counts(entry)) entryColumns[next[entry[1]]++] = entry[0];
    }

    std::vector<Index> parent(Size, kNone);
    std::vector<Index> lastRow(Size, kNone);  // The row that last reached the column.
    RowOffsets.assign(Size + 1, 0);
    Columns.clear();
    Columns.reserve(entryColumns.size());
    for (Index row = 0; row < Size; ++row) {
      lastRow[row] = row;
      for (Index e = entryStarts[row]; e < entryStarts[row + 1]; ++e) {
        for (Index column = entryColumns[e]; lastRow[column] != row; column = parent[column]) {
          Columns.push_back(column);
          lastRow[column] = row;
          if (parent[column] == kNone) parent[column] = row;
        }
      }
      RowOffsets[row + 1] = Columns.size();
      // A row of a tree's matrix mostly holds one entry, or none.
      if (RowOffsets[row + 1] - RowOffsets[row] > 1) std::sort(Columns.begin() + RowOffsets[row], Columns.end());
    }
    Columns.shrink_to_fit();
    Values.assign(Size + Columns.size(), 0);
  }
};

}  // namespace skyline
