#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

namespace skyline {

// A symmetric matrix whose rows hold, left of the diagonal, only the entries that can be other than zero: those that
// the caller names and those that they fill in when factorised. It solves by LDLᵀ in place, neither pivoting nor
// checking: the caller's order of equations decides the fill, and a zero pivot gives infinities or NaN.
//
// Every sum over a row adds the products of the entries that are other than zero in ascending columns, as a pass
// over the row's whole profile, from its first entry to the diagonal, would. The positions of Values, diagonal
// included, are Index numbers: a layout with more entries than that throws std::length_error.
template <class Index = std::uint32_t, class Value = double, template <class...> class Container = std::vector>
class SymmetricMatrix {
 public:
  // heights[i], at most i, is the number of entries that row i has left of the diagonal; any of them may be other
  // than zero.
  explicit SymmetricMatrix(const Container<Index>& heights) : Size(heights.size()) {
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
  SymmetricMatrix(Index size, std::span<const std::array<std::uint32_t, 2>> entries) : Size(size) {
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
  void Factorize() { factorize<false>(nullptr); }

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
    for (Index row = 0; row < Size; ++row) x[row] /= Values[row];
    substituteBack(x.data());
  }

  // Destroys the assembled entries. A row is substituted forward, and divided by its pivot, as soon as it is
  // factorised, while it is at hand.
  void Solve(Container<Value>& x) {
    factorize<true>(x.data());
    substituteBack(x.data());
  }

  // Row i's entries are those from RowOffsets[i] up to RowOffsets[i + 1] of the part after the diagonal, with their
  // columns, ascending, in Columns. A row's height is its number of entries; nothing else is stored of its profile.
  Container<Index> RowOffsets;
  Container<Index> Columns;
  // The diagonal, then the rows' entries.
  Container<Value> Values;
  // Zero but for the row being factorised, in the rows that take products from the rows above.
  Container<Value> Work;
  Index Size;

 private:
  static constexpr Index kNone = std::numeric_limits<Index>::max();

  // Factorises row by row. With x, each row is also substituted forward: x takes the row's value divided by its
  // pivot, and forward_ the value itself, which the rows below read.
  //
  // Entry (r, c) takes products of row r's entries with row c's in the columns that the two rows share, and only an
  // entry in products_ has any: elsewhere the sum would add Work's zeros times the entries of row c, which leaves it
  // as it is while those are finite. They are while the pivots are; from the first pivot that is not, every row sums
  // over all of row c's entries, so that a zero times an infinity spoils the rows below as it would in the whole pass.
  template <bool kSubstitutes>
  void factorize(Value* const x) {
    if (Size == 0) return;
    if constexpr (kSubstitutes) {
      forward_[0] = x[0];
      x[0] /= Values[0];
    }
    const Index* product = products_.data();
    std::size_t row = 1;
    while (row < Size) {
      const std::size_t stop = *product == kNone ? Size : rows_[*product];
      const std::size_t end = factorizeWithoutProducts<kSubstitutes>(row, stop, x);
      if (end < stop) {
        row = end;
        break;
      }
      row = stop;
      if (row == Size) break;
      product = takeProducts<kSubstitutes>(row, product, x);
      if (!std::isfinite(Values[row])) break;
      ++row;
    }
    while (++row < Size) takeProducts<kSubstitutes>(row, nullptr, x);
  }

  // The rows from row to stop, none of which takes products. Returns stop, or the first row whose pivot is not
  // finite.
  template <bool kSubstitutes>
  std::size_t factorizeWithoutProducts(std::size_t row, const std::size_t stop, Value* const x) {
    Value* const diagonal = Values.data();
    Value* const entries = diagonal + Size;
    const Index* const columns = Columns.data();
    const Index* const offsets = RowOffsets.data();
    Value* const forward = forward_.data();
    for (std::size_t at = offsets[row]; row < stop; ++row) {
      const std::size_t end = offsets[row + 1];
      if (at == end) {
        // No factor of the row meets Work's zeros below, so its pivot needs no test: if it is not finite, so are
        // the pivots of the rows that it reaches.
        if constexpr (kSubstitutes) {
          forward[row] = x[row];
          x[row] /= diagonal[row];
        }
        continue;
      }
      Value pivot = diagonal[row];
      Value sum = kSubstitutes ? x[row] : 0;
      do {
        const std::size_t column = columns[at];
        Value scaled = entries[at];
        if (scaled != 0) {
          const Value factor = scaled / diagonal[column];
          pivot -= scaled * factor;
          entries[at] = scaled = factor;
        }
        if constexpr (kSubstitutes) sum -= scaled * forward[column];
      } while (++at < end);
      diagonal[row] = pivot;
      if constexpr (kSubstitutes) {
        forward[row] = sum;
        x[row] = sum / pivot;
      }
      if (!std::isfinite(pivot)) return row;
    }
    return stop;
  }

  // Factorises the row, and with x substitutes it forward. The row's entries among those listed from product on take
  // products from the rows above; without product, all of them do. Returns the first product of the rows below.
  template <bool kSubstitutes>
  [[gnu::noinline]] const Index* takeProducts(std::size_t row, const Index* product, Value* const x) {
    Value* const entries = Values.data() + Size;
    const Index* const columns = Columns.data();
    const Index* const offsets = RowOffsets.data();
    const std::size_t begin = offsets[row];
    const std::size_t end = offsets[row + 1];
    Value pivot = Values[row];
    Value sum = kSubstitutes ? x[row] : 0;
    for (std::size_t at = begin; at < end; ++at) {
      const std::size_t column = columns[at];
      Value scaled = entries[at];
      if (!product || at == *product) {
        if (product) ++product;
        for (std::size_t above = offsets[column]; above < offsets[column + 1]; ++above) {
          scaled -= Work[columns[above]] * entries[above];
        }
      }
      Work[column] = scaled;
      if (scaled != 0) {
        const Value factor = scaled / Values[column];
        pivot -= scaled * factor;
        scaled = factor;
      }
      entries[at] = scaled;
      if constexpr (kSubstitutes) sum -= scaled * forward_[column];
    }
    for (std::size_t at = begin; at < end; ++at) Work[columns[at]] = 0;
    Values[row] = pivot;
    if constexpr (kSubstitutes) {
      forward_[row] = sum;
      x[row] = sum / pivot;
    }
    return product;
  }

  // Entry by entry, from the last: each row's solution is final once the rows below have been substituted.
  void substituteBack(Value* const x) const {
    const Value* const entries = Values.data() + Size;
    const Index* const columns = Columns.data();
    const Index* const rows = rows_.data();
    for (std::size_t at = Columns.size(); at-- > 0;) x[columns[at]] -= entries[at] * x[rows[at]];
  }

  // Row i of L can be other than zero in column j when j is one of i's entries or lies above one on the elimination
  // tree, the tree in which a column's parent is the first row below it that it fills.
  void findFillIn(std::span<const std::array<std::uint32_t, 2>> entries) {
    const auto counts = [this](const std::array<std::uint32_t, 2>& entry) {
      return entry[1] < Size && entry[0] < entry[1];
    };
    std::vector<std::size_t> entryStarts(Size + 1);
    for (const auto& entry : entries) {
      if (counts(entry)) ++entryStarts[entry[1] + 1];
    }
    for (Index row = 0; row < Size; ++row) entryStarts[row + 1] += entryStarts[row];
    std::vector<Index> entryColumns(entryStarts[Size]);
    std::vector<std::size_t> next(entryStarts.begin(), entryStarts.end() - 1);
    for (const auto& entry : entries) {
      if (counts(entry)) entryColumns[next[entry[1]]++] = entry[0];
    }

    std::vector<Index> parent(Size, kNone);
    std::vector<Index> lastRow(Size, kNone);  // The row that last reached the column.
    // An entry takes products from the row above when the two share a column, which they do when one of the row's
    // columns has the entry's column for its parent: a column's parents, up to the row, all lie in the row.
    std::vector<Index> sharedIn(Size, kNone);
    const std::size_t mostEntries = kNone - Size;
    RowOffsets.assign(Size + 1, 0);
    Columns.clear();
    Columns.reserve(entryColumns.size());
    rows_.clear();
    rows_.reserve(entryColumns.size());
    products_.clear();
    for (Index row = 0; row < Size; ++row) {
      lastRow[row] = row;
      bool shares = false;
      for (std::size_t e = entryStarts[row]; e < entryStarts[row + 1]; ++e) {
        for (Index column = entryColumns[e]; lastRow[column] != row; column = parent[column]) {
          Columns.push_back(column);
          rows_.push_back(row);
          lastRow[column] = row;
          if (parent[column] == kNone) {
            parent[column] = row;
          } else {
            sharedIn[parent[column]] = row;
            shares = true;
          }
        }
      }
      if (Columns.size() > mostEntries) throw std::length_error("The matrix has too many entries to be laid out");
      const Index begin = RowOffsets[row];
      const Index end = RowOffsets[row + 1] = static_cast<Index>(Columns.size());
      // A row of a tree's matrix mostly holds one entry, or none.
      if (end - begin > 1) std::sort(Columns.begin() + begin, Columns.end());
      for (Index at = begin; shares && at < end; ++at) {
        if (sharedIn[Columns[at]] == row) products_.push_back(at);
      }
    }
    products_.push_back(kNone);
    Columns.shrink_to_fit();
    rows_.shrink_to_fit();
    Values.assign(Size + Columns.size(), 0);
    Work.assign(Size, 0);
    forward_.assign(Size, 0);
  }

  // The positions of the entries that take products from the rows above, ascending, and then kNone.
  Container<Index> products_;
  Container<Index> rows_;  // Of each entry.
  Container<Value> forward_;
};

}  // namespace skyline
