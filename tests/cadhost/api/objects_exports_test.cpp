// Reading records of a drawing through the exported functions, and handing them back to be freed, as a host does.

#include <cadhost/api/objects.h>
#include <coreentities/records/drawing_records.h>
#include <coreentities/records/host_api.h>
#include <coreentities/records/level_entity_records.h>

#include <vector>

#include "tests/cadhost/document/document_fixture.h"

namespace {

using Objects = support::DocumentTest;
using Section = KyBaseSectionEntityDataList;
using Settings = KyBaseSettingsObjectDataList;

// Follows the next pointers without taking the chain over: the caller still has to free it
// afterwards. A null chain gives an empty list.
std::vector<std::uint64_t> handlesOf(const KyItemDataList* chain) {
  std::vector<std::uint64_t> handles;
  for (const KyItemDataList* record = chain; record; record = record->next) handles.push_back(record->objectHandle);
  return handles;
}

// The duct is added between the two sections, so the result must skip it and still link the
// sections in the order they were added.
TEST_F(Objects, GetEntitiesListsTheEntitiesOfOneKindAndNothingElse) {
  const host::Handle first = addSection({0, 5, 0});
  addDuct({0, 0, 1});
  const host::Handle second = addSection({0, 9, 0});

  KyItemDataList* sections = KyGetEntities(drawing, Section::KY_MODULEID, Section::KY_ITEMTYPE);
  EXPECT_EQ(handlesOf(sections), (std::vector<std::uint64_t>{first, second}));
  for (const KyItemDataList* record = sections; record; record = record->next) EXPECT_TRUE(Section::cast(record));
  // The chain is handed back once, through its head, after the last read of its records.
  KyFreeItemData(sections);

  // An item type that matches nothing and a missing drawing both give null, not an empty record,
  // and a host may pass that null straight on to be freed.
  EXPECT_EQ(KyGetEntities(drawing, Section::KY_MODULEID, 999), nullptr);
  EXPECT_EQ(KyGetEntities(nullptr, Section::KY_MODULEID, Section::KY_ITEMTYPE), nullptr);
  KyFreeItemData(nullptr);
}

TEST_F(Objects, GetItemData2GivesTheDrawingsSettingsAsTheyWereLastApplied) {
  const auto read = [&] {
    // The result is held through host::adopt, which is why no KyFreeItemData call follows in this
    // test.
    return host::adopt<Settings>(KyGetItemData2(drawing, Settings::KY_MODULEID, Settings::KY_ITEMTYPE));
  };
  const auto settings = read();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->next, nullptr) << "a drawing has its settings once";
  // The value is flipped instead of set to a fixed one, so the test does not depend on what a new
  // drawing starts with.
  const bool ortho = settings->data.orthoOn;
  settings->data.orthoOn = !ortho;
  drawing.modify(*settings);
  // Reads a new record from the drawing. Looking at the one changed above would prove nothing
  // about modify.
  EXPECT_EQ(bool(read()->data.orthoOn), !ortho);

  EXPECT_EQ(KyGetItemData2(drawing, Settings::KY_MODULEID, 999), nullptr);
  EXPECT_EQ(KyGetItemData2(nullptr, Settings::KY_MODULEID, Settings::KY_ITEMTYPE), nullptr);
}

}  // namespace
