/*
 * Tests the project data that a drawing's document holds: pipe components and rooms that arrive as
 * chains of records and are read back as records, and the links between those rooms and room
 * entities. A small module makes the application objects for two record types, and the fixture
 * starts it before giving the document components 7 and 8 and rooms 1 and 2. Tests then replace
 * that data through set() or change links through the storage that rooms() fetches. The last test
 * runs link changes through the undo history, so each change there opens its own undo record.
 */
#include <coreentities/app_objects/document.h>
#include <coreentities/entities/room_entity.h>
#include <coreentities/records/drawing_records.h>
#include <gmock/gmock.h>

#include <initializer_list>

#include "tests/coreentities/support/cube_entity.h"
#include "tests/coreentities/support/drawing.h"

namespace {

constexpr auto kModule = KyZAMModuleType::HVACRObjects;

struct EmptyData {
  KY_BLOCK_HEAD(EmptyData);
};
struct DuctRecord : KyRecord<DuctRecord, KyBasePipeAppObjDataList, EmptyData, kModule, 256> {};
struct RoomRecord : KyRecord<RoomRecord, KyBaseRoomAppObjDataList, EmptyData, kModule, 259> {};

// Record supplies both the item type that the object reports and the record that it allocates and
// fills, so the two cannot disagree.
template <class Base, class Record>
class AppObj : public Base {
  KyZAMModuleType kyModuleId() const override { return kModule; }
  std::uint16_t kyItemType() const override { return Record::KY_ITEMTYPE; }
  KyItemDataList* kyGetItemData() const override { return this->template kyMakeFilledRecord<Record>(); }
};

class CatalogueModule : public KyModuleWithRecords<KyZAMObjectsModule, KyRecordTypes<DuctRecord, RoomRecord>> {
  KyZAMModuleType kyModuleId() const override { return kModule; }
  void* kyGetHModule() const override { return nullptr; }

  // Whatever is not a duct becomes a room, which suffices because the module lists just these two
  // record types.
  std::unique_ptr<KyBaseAppObj> kyCreateAppObj(std::uint16_t itemType) const override {
    if (itemType == DuctRecord::KY_ITEMTYPE) return std::make_unique<AppObj<KyBasePipeAppObj, DuctRecord>>();
    return std::make_unique<AppObj<KyBaseRoomAppObj, RoomRecord>>();
  }
};

/// Numbered backwards.
template <class Record>
KyItemDataList* items(std::initializer_list<std::int64_t> keys) {
  KyChainBuilder chain;
  // Numbers run down while keys keep the order given: keys 5, 6, 4 get the numbers 3, 2, 1, so key
  // 4 is first by number though last in the chain.
  auto number = static_cast<std::uint32_t>(keys.size());
  for (const std::int64_t key : keys) {
    auto& data = chain.add(Record::AllocStructure())->template block<KyBaseAppObjData>();
    data.key = key;
    data.number = number--;
  }
  // The caller takes over the raw chain and either passes it to set() or wraps it in a
  // KyRecordPtr.
  return chain.release();
}

class ProjectData : public testing::Test, protected TestDrawing {
 protected:
  ProjectData() {
    // The module has to be up before the records below are set, since they belong to kModule and
    // this module makes the objects for them.
    module.initApp();
    addLevels({3.0});
    db->kyCreateAppObjDocument(KyZAMModuleType::BaseObjects);
    EXPECT_TRUE(set(items<DuctRecord>({7, 8}), items<RoomRecord>({1, 2})));
  }

  KyBaseAppObjDocument& document() const { return *db->kyGetBaseAppObjDocument(); }
  KyBaseRoomsStorage rooms() const { return document().kyRoomsStorage(); }

  // Either chain may be null, which leaves the document without items of that kind. The chains go
  // with the record, so a test that still needs one afterwards passes a clone. The result is false
  // when the document refuses the record.
  bool set(KyItemDataList* components, KyItemDataList* appRooms) {
    const auto record = makeRecord<KyBaseAppObjDocumentDataList>();
    record->data.pipeComponents = components;
    record->data.rooms = appRooms;
    return document().kySetItemData(record.get());
  }

  /// One undo step, linked as the rooms logic would.
  OdDbObjectId addRoom(std::int64_t key) {
    // Opened before the append and the link, so that one undo takes back both.
    db->startUndoRecord();
    const auto room = drawkit::create<PlainEntity<KyBaseRoomEntity>>();
    // The key goes on the entity as well as into the link, so that the two sides agree.
    room->setAppRoomKey(key);
    rooms().kyLinkAppRoomTo(key, append(room));
    return room->objectId();
  }

  OdStaticRxObject<CatalogueModule> module;
};

TEST_F(ProjectData, ComponentsComeBackAsTheHostGaveThem) {
  KyItemDataList* given = items<DuctRecord>({5, 6, 4});
  auto& pipe = DuctRecord::cast(given)->block<KyBasePipeAppObjData>();
  pipe.firstDimension = 0.2;
  pipe.materialThickness = 0.001;
  pipe.hasInsulation.byte = 0xFF;
  pipe.insulationThickness = 0.02;
  base::copyText(pipe.insulationName, u"Wool");
  ASSERT_TRUE(set(KyList::Clone(given), nullptr));
  const KyRecordPtr<> original(given);

  const KyBasePipeComponentStorage& components = document().kyPipeComponentStorage();
  // Wall and insulation count on both sides: 0.2 + 2 * (0.001 + 0.02) = 0.242.
  EXPECT_DOUBLE_EQ(components.kyGetPipeComponent(5)->kySectionFirstExternalDimension(), 0.242);
  // New data replaces the old as a whole, so component 7 of the fixture is gone.
  EXPECT_EQ(components.kyGetPipeComponent(7), nullptr);
  EXPECT_EQ(components.kyGetFirstComponent()->kyKey(), 4);

  const KyRecordPtr<> record(document().kyGetItemData());
  const KyBaseAppObjDocumentData& data = KyBaseAppObjDocumentDataList::cast(record.get())->data;
  EXPECT_DOUBLE_EQ(data.curveAngleThreshold, toRadians(1.0));
  EXPECT_EQ(recordsOf(data.pipeComponents).size(), 3u);
  // Compares all bytes after the list head, so fields that the test does not name must survive
  // too. As the first record returned is held against the first one given, it also shows that the
  // chain keeps its order although the numbers run backwards.
  EXPECT_EQ(std::memcmp(data.pipeComponents->NextStructHeadData(), given->NextStructHeadData(),
                        DuctRecord::SizeOf() - KyItemDataList::SizeOf()),
            0);
}

TEST_F(ProjectData, AnAppObjectIsMadeFromARecordOnlyByTheModuleThatKnowsIt) {
  const KyRecordPtr<> duct(items<DuctRecord>({5}));
  DuctRecord::cast(duct.get())->block<KyBasePipeAppObjData>().firstDimension = 0.2;
  const std::unique_ptr<KyBaseAppObj> made = makeAppObjFrom(*duct);
  const auto* pipe = dynamic_cast<const KyBasePipeAppObj*>(made.get());
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pipe->kyKey(), 5);
  const KyRecordPtr<> back(pipe->kyGetItemData());
  EXPECT_EQ(DuctRecord::cast(back.get())->block<KyBasePipeAppObjData>().firstDimension, 0.2);

  // The base objects module makes no application object of a level.
  EXPECT_EQ(makeAppObjFrom(*makeRecord<KyBaseLevelObjectDataList>()), nullptr);
}

TEST_F(ProjectData, ARecordOfTheWrongKindLosesNothing) {
  // The component is valid and only the room chain has the wrong type, yet nothing of the record
  // is taken: component 7 and room 1 are still there below.
  EXPECT_FALSE(set(items<DuctRecord>({9}), items<DuctRecord>({3})));
  EXPECT_FALSE(document().kySetItemData(nullptr));
  const auto component = document().kyPipeComponentStorage().kyGetPipeComponent(7);
  ASSERT_TRUE(component);
  EXPECT_TRUE(rooms().kyAppRoomExists(1));

  const KyRecordPtr<> smaller(items<RoomRecord>({3}));
  // A room record handed to a pipe component is ignored both ways: the component keeps key 7 and
  // the record keeps key 3.
  component->kySetItemData(smaller.get());
  component->kyFillItemData(smaller.get());
  EXPECT_EQ(component->kyKey(), 7);
  EXPECT_EQ(RoomRecord::cast(smaller.get())->block<KyBaseAppObjData>().key, 3);
}

TEST_F(ProjectData, RoomLinksReportOnlyChangesAndOutliveNewProjectData) {
  const OdDbObjectId room = addRoom(1);
  // Three calls that change nothing and so report false: the link is already there, no application
  // room has key 9, and room 2 has no link to remove.
  EXPECT_FALSE(rooms().kyLinkAppRoomTo(1, room));
  EXPECT_FALSE(rooms().kyLinkAppRoomTo(9, room));
  EXPECT_FALSE(rooms().kyUnlinkAppRoom(2));
  EXPECT_EQ(rooms().kyGetFirstAvailableAppRoomKey(), 2);

  ASSERT_TRUE(set(nullptr, items<RoomRecord>({1})));
  // Room 1 is the only one left and its link outlived the replacement, so no key is available,
  // which is reported as 0.
  EXPECT_EQ(rooms().kyGetFirstAvailableAppRoomKey(), 0);
  const KyRecordPtr<> appRoom(rooms().kyGetAppRoom(1)->kyGetItemData());
  EXPECT_EQ(RoomRecord::cast(appRoom.get())->block<KyBaseRoomAppObjData>().roomHandle, room.getHandle());
  const KyRecordPtr<KyBaseRoomAppObjsRoomIGRelationshipsDataList> links(db->kyGetRoomAppObjsRoomIGRelationshipsData());
  EXPECT_EQ(links->data.appRoomKey, 1);
  EXPECT_EQ(links->data.roomHandle, room.getHandle());

  EXPECT_TRUE(rooms().kyUnlinkAppRoom(1));
  // With the last link gone there is no record at all rather than an empty one.
  EXPECT_EQ(db->kyGetRoomAppObjsRoomIGRelationshipsData(), nullptr);
}

TEST_F(ProjectData, RoomLinksFollowUndoAndRedo) {
  using Links = std::pair<OdDbObjectId, OdDbObjectId>;
  // The entities linked to application rooms 1 and 2, in that order; a null id stands for no link.
  const auto links = [&] { return Links(rooms().kyGetAppRoomLinkedRoomId(1), rooms().kyGetAppRoomLinkedRoomId(2)); };
  const OdDbObjectId original = addRoom(1);
  // The second room takes the link of key 1 over from the first, so an undo must give it back and
  // not merely clear it.
  const OdDbObjectId copy = addRoom(1);
  db->undo();
  EXPECT_EQ(links(), Links(original, {}));
  db->redo();
  EXPECT_FALSE(copy.isErased());
  db->undo();

  // Moving the room from key 1 to key 2 takes three changes, which have to come and go as one
  // step.
  db->startUndoRecord();
  writable<KyBaseRoomEntity>(original)->setAppRoomKey(2);
  rooms().kyUnlinkAppRoom(1);
  rooms().kyLinkAppRoomTo(2, original);
  db->undo();
  EXPECT_EQ(links(), Links(original, {}));
  db->redo();
  EXPECT_EQ(links(), Links({}, original));
  db->undo();
  // The undo before took back the move; this one takes back the first addRoom(), after which
  // neither key is linked.
  db->undo();
  EXPECT_EQ(links(), Links());
}

}  // namespace
