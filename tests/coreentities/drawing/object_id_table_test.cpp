#include <coreentities/database/object_id_table.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "tests/coreentities/support/cube_entity.h"
#include "tests/coreentities/support/drawing.h"

namespace {

using Table = KyObjectIdTable<OdDbObjectIdArray>;

// What a walk of the table gives, by handle.
std::map<OdDbObjectId, OdDbObjectIdArray> entriesOf(const Table& table) {
  std::map<OdDbObjectId, OdDbObjectIdArray> entries;
  for (const auto& [id, value] : table) EXPECT_TRUE(entries.emplace(id, value).second);
  return entries;
}

class ObjectIdTable : public testing::Test, protected TestDrawing {
 protected:
  static OdDbObjectIdArray appendCubes(KyDbDatabase& database, int count) {
    OdDbObjectIdArray ids;
    for (int i = 0; i < count; ++i) {
      const auto cube = CubeEntity::at({});
      cube->setDatabaseDefaults(&database);
      ids.append(support::appendToModelSpace(database, cube.get()));
    }
    return ids;
  }
};

// The table answers as a map of its entries would, whatever the order in which they came and went, and two tables
// of the same entries are equal however far each has grown.
TEST_F(ObjectIdTable, HoldsWhatAMapWouldThroughInsertionsAndErasures) {
  const OdDbObjectIdArray ids = appendCubes(*db, 6);
  Table table;
  std::map<OdDbObjectId, OdDbObjectIdArray> expected;
  for (const std::size_t i : {4, 1, 5, 0}) {
    EXPECT_TRUE(table.try_emplace(ids[i], OdDbObjectIdArray{ids[(i + 1) % 6]}).second);
    expected[ids[i]] = {ids[(i + 1) % 6]};
  }
  EXPECT_FALSE(table.try_emplace(ids[4], OdDbObjectIdArray{}).second) << "An entry is never entered twice";
  EXPECT_EQ(table.at(ids[4]), OdDbObjectIdArray{ids[5]});
  table[ids[2]].append(ids[3]);
  expected[ids[2]] = {ids[3]};
  EXPECT_EQ(table.erase(ids[5]), 1u);
  expected.erase(ids[5]);
  EXPECT_EQ(table.erase(ids[5]), 0u);
  table.erase(table.find(ids[0]));
  expected.erase(ids[0]);

  EXPECT_EQ(table.size(), expected.size());
  EXPECT_EQ(entriesOf(table), expected);
  for (const OdDbObjectId& id : ids) {
    EXPECT_EQ(table.contains(id), expected.contains(id));
    EXPECT_EQ(table.find(id) == table.end(), !expected.contains(id));
  }
  EXPECT_THROW(table.at(ids[5]), std::out_of_range);
  EXPECT_FALSE(table.contains(OdDbObjectId()));
  EXPECT_THROW(table.try_emplace(OdDbObjectId()), std::invalid_argument);

  // The same entries, entered in another order into a table that reached further before its last entry went.
  Table other;
  other[ids[5]];
  for (const auto& [id, value] : expected) other.try_emplace(id, value);
  EXPECT_NE(table, other);
  other.erase(ids[5]);
  EXPECT_EQ(table, other);
  EXPECT_EQ(other, table);
  other[ids[2]].append(ids[4]);
  EXPECT_NE(table, other);
}

// Every id of a drawing, erased or not, has an index of its own below the drawing's count; an id of another drawing
// that shares an index with an entry is not taken for it.
TEST_F(ObjectIdTable, KeepsTheIdsOfOneDrawingApartFromThoseOfAnother) {
  const OdDbObjectIdArray ids = appendCubes(*db, 4);
  writable<OdDbEntity>(ids[1])->erase(true);
  std::set<std::size_t> indices;
  for (const OdDbObjectId& id : ids) {
    EXPECT_LT(id.denseIndex(), db->denseIndexCount());
    indices.insert(id.denseIndex());
  }
  EXPECT_EQ(indices.size(), ids.size());
  EXPECT_EQ(OdDbObjectId().denseIndex(), static_cast<std::size_t>(-1));

  const KyDbDatabasePtr another = services.createDatabase();
  const OdDbObjectIdArray others = appendCubes(*another, 4);
  Table table;
  for (const OdDbObjectId& id : ids) table[id];
  for (const OdDbObjectId& id : others) {
    if (id.denseIndex() != ids.back().denseIndex()) continue;
    EXPECT_FALSE(table.contains(id));
    EXPECT_THROW(table.try_emplace(id), std::invalid_argument);
  }
  EXPECT_TRUE(std::ranges::any_of(others, [&](const OdDbObjectId& id) {
    return id.denseIndex() == ids.back().denseIndex();
  })) << "Two drawings made alike give their objects the same indices";
}

}  // namespace
