#pragma once

#include <SQLiteCpp/SQLiteCpp.h>
#include <calcstore/database.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"

using Store = KyHVACREngineModelDatabase;

inline constexpr const char* kStoreFile = "DAVUDAvevi.sqlite3";

// Becomes a value of any kind of field; different seeds give different values, as far as the kind has room.
struct Distinct {
  int seed;

  template <class T>
  operator T() const {
    if constexpr (std::is_same_v<T, bool>) {
      return seed % 2 == 0;
    } else if constexpr (std::is_integral_v<T>) {
      return static_cast<T>(0xF1E2D3C4B5A69780 + static_cast<unsigned>(seed));  // The top bit is set at any width.
    } else if constexpr (std::is_floating_point_v<T>) {
      return seed + 1.0 / 3.0;
    } else if constexpr (std::is_same_v<T, std::u16string>) {
      return u"Ø'; 𝄞 " + std::u16string(1, static_cast<char16_t>(u'A' + seed));
    } else {
      using Item = typename T::value_type;
      return T{static_cast<Item>(seed), Item{0}, static_cast<Item>(200)};
    }
  }
};

// A record with a value of its own in every member. It finds the members from the type itself, not from the store's
// description, so it shows up one that the description lacks.
template <class Record, class... Values>
Record distinctRecord(int seed, Values... values) {
  if constexpr (requires { Record{values..., Distinct{}}; }) {
    return distinctRecord<Record>(seed + 1, values..., Distinct{seed});
  } else {
    return Record{values...};
  }
}

class StoreTest : public testing::Test {
 protected:
  // The first column of every row, as a host that opens the file itself would see it.
  std::vector<std::string> query(const std::string& sql) {
    std::vector<std::string> cells;
    for (SQLite::Statement rows(file, sql); rows.executeStep();) cells.push_back(rows.getColumn(0).getString());
    return cells;
  }
  int countRows(const std::string& from) { return file.execAndGet("SELECT count(*) FROM " + from).getInt(); }

  support::TempDir directory;
  Store store{directory.wide()};
  SQLite::Database file{(directory / kStoreFile).string(), SQLite::OPEN_READWRITE};
};
