/*
 * Tests the store's file from outside: a check of a directory creates the schema there, a repeated
 * check changes no byte of it, and a file with another version, missing tables or foreign content
 * is refused and left as it was. Two tests need no store and call KyCheckSQLiteDB on temporary
 * directories. The others begin with the store that the fixture has opened, and reach the same
 * file through the fixture's second SQLite connection to damage, inspect or lock it.
 */
#include <base/files.h>
#include <base/text.h>
#include <calcstore/api.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "tests/calcstore/store_fixture.h"

namespace {

using testing::ElementsAre;
using StoreFileTest = StoreTest;

// The text that KyCheckSQLiteDB refuses a directory with, or "accepted".
std::string check(const std::u16string& directory) {
  // The buffer starts with the word for success, so an accepting call has to leave it alone and a
  // refusing one has to overwrite it.
  char16_t error[base::kTextCapacity] = u"accepted";
  const bool accepted = KyCheckSQLiteDB(directory.c_str(), error);
  EXPECT_EQ(accepted, base::textOf(error) == u"accepted");
  return base::ToUtf8String(error);
}

TEST(StoreCheckTest, CreatesTheSchemaOnceInAnyDirectory) {
  const support::TempDir root;
  for (const std::string name : {"plain", "Città 風道"}) {
    std::filesystem::create_directory(root / name);
    ASSERT_EQ(check(root.wide(name)), "accepted");

    const std::filesystem::path path = root / name / kStoreFile;
    SQLite::Database file(path.string());
    const auto number = [&](const std::string& sql) { return file.execAndGet(sql).getInt(); };
    // wr and strict are SQLite's marks for WITHOUT ROWID and STRICT tables. The primary key of a
    // table without rowid adds no index entry to sqlite_schema, which is why the sum below can be
    // exact.
    EXPECT_EQ(number("SELECT count(*) FROM pragma_table_list WHERE wr AND strict"), 34);
    EXPECT_EQ(number("SELECT count(*) FROM sqlite_schema"), 34 + 4 + 1) << "no index, and nothing else";
    EXPECT_EQ(number("SELECT Version FROM Version"), 1);
    for (const auto& [view, columns] :
         {std::pair{"DuctChainsView", 99}, {"DuctSegmentsView", 97}, {"DiffusersView", 33}, {"NetworksView", 44}}) {
      EXPECT_EQ(SQLite::Statement(file, std::string("SELECT * FROM ") + view).getColumnCount(), columns) << view;
    }

    const std::string created = base::readFile(path);
    // A closing slash or backslash must lead to the same file. The comparison of bytes then shows
    // that none of the three repeats wrote to it.
    for (const char16_t* ending : {u"", u"/", u"\\"}) EXPECT_EQ(check(root.wide(name) + ending), "accepted");
    EXPECT_TRUE(base::readFile(path) == created);
  }
}

TEST(StoreCheckTest, RefusesAMissingDirectory) {
  const support::TempDir root;
  EXPECT_EQ(check(root.wide("missing")), "unable to open database file");
  // The buffer is optional: with null in its place the refusal shows in the return value alone.
  EXPECT_FALSE(KyCheckSQLiteDB(root.wide("missing").c_str(), nullptr));
  EXPECT_FALSE(KyCheckSQLiteDB(nullptr, nullptr));
  EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

TEST_F(StoreFileTest, AnotherVersionOrGarbageIsRefusedAndLeftAlone) {
  const std::filesystem::path path = directory / kStoreFile;
  const auto expectRefused = [&] {
    const std::string before = base::readFile(path);
    EXPECT_EQ(check(directory.wide()), "Failed to initialize or upgrade database");
    EXPECT_TRUE(base::readFile(path) == before);
  };
  // In the last case the creation script gets as far as the second table.
  for (const char* damage :
       {"UPDATE Version SET Version = 2", "DELETE FROM Version", "DROP TABLE Version; DROP TABLE NSLFluids"}) {
    SCOPED_TRACE(damage);
    // The damages add up, since each round works on the same file: version 2, then no version row,
    // then no Version table at all.
    file.exec(damage);
    expectRefused();
  }
  base::writeFileAtomically(path, std::string(5000, 'x'));
  expectRefused();
}

// Hosts read the file with tools of their own, so a change of this text is a change of the file format.
TEST_F(StoreFileTest, ColumnsKeysAndReferencesAreDeclaredAsTheFormatHasThem) {
  // pk is the column's place in the primary key, counted from 1, and 0 outside the key, so "ID INT
  // key2" is the second key column.
  const auto columnsOf = [&](const std::string& table) {
    return query("SELECT name || ' ' || type || iif(pk, ' key' || pk, '') FROM pragma_table_info('" + table + "')");
  };
  EXPECT_THAT(columnsOf("NSLCalculatorsResults"),
              ElementsAre("NetworkID INT key1", "ID INT key2", "Result INT", "ConvergenceIterationCount INT",
                          "Elapsed INT", "AirDuctFullStaticRecovery INT", "ExecutionDateTime TEXT"));
  EXPECT_EQ(columnsOf("FTGDucts").at(3), "FlowRate REAL");
  EXPECT_EQ(columnsOf("SDRTabularDuctLocalLosses").at(2), "DuctID INT key2");
  EXPECT_THAT(query("SELECT DISTINCT `table` || ' ' || on_delete FROM pragma_foreign_key_list('FTGDucts') ORDER BY 1"),
              ElementsAre("FTGFittings CASCADE", "NSLLinks NO ACTION"));
}

TEST_F(StoreFileTest, ALockedFileFailsAtOnceAndLosesNothing) {
  store.Save(SDRLevel{1, u"Ground"});
  // The second connection now holds the write lock. The two rows at the end show that the refused
  // clear deleted nothing and that the refused batch left no row for its repetition to clash with.
  file.exec("BEGIN IMMEDIATE");
  EXPECT_FALSE(store.SaveAll(std::vector{SDRLevel{2, u"First"}}));
  EXPECT_FALSE(store.ClearDatabase());
  file.exec("COMMIT");

  EXPECT_TRUE(store.SaveAll(std::vector{SDRLevel{2, u"First"}}));
  EXPECT_EQ(countRows("SDRLevels"), 2);
}

}  // namespace
