/*
 * Tests a drawing as a database of design objects: levels, settings, view data, layers and the
 * ownership of networks. Objects are read and written through records, plain structures that the
 * module fills from an object or applies to one, and the tests compare these records before and
 * after saving, cloning, undo and redo. The fixture supplies a drawing with two levels. The last
 * test makes its own drawings, because it is about the start and the end of the module itself.
 */
#include <base/files.h>
#include <coreentities/database/networks_storage.h>
#include <coreentities/records/drawing_records.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/viewport_table.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "tests/coreentities/support/cube_entity.h"
#include "tests/coreentities/support/drawing.h"
#include "tests/drawkit/support/errors.h"
#include "tests/support/temp_dir.h"

namespace {

using testing::ElementsAre;

/// An object's record as bytes, less the handle.
std::string dataOf(const OdDbObject* object) {
  // The smart pointer owns the record, and the string below copies the bytes out before it is
  // released.
  const KyRecordPtr<> record(coreentitiesModule::Instance()->kyGetItemData(object));
  const auto* block = static_cast<const char*>(record->NextStructHeadData());
  // The block begins with its own length as a 32-bit number, so the string includes that number
  // and ends where the record does.
  return {block, *reinterpret_cast<const std::uint32_t*>(block)};
}

class DesignDatabase : public testing::Test, protected TestDrawing {
 protected:
  // Opens the object anew for each statement that uses it, and lets it go at the end of that
  // statement.
  KyBaseViewportExtDicObjectPtr view() const {
    const auto viewport = db->activeViewportId().openAs<OdDbViewportTableRecord>();
    return KyBaseViewportExtDicObject::kyGetExtDicObject(viewport, OdDb::kForWrite, true);
  }

  // Moves the fields of the level, the settings and the view away from what they were, so that one
  // lost on the way to the file or back shows as a difference in bytes.
  void changeEveryField() {
    const auto level = writable<KyBaseLevelObject>(levels[1]);
    level->setName(u"Attic");
    level->setElevation(3.25);
    level->setHeight(2.0);
    level->setFloorWidth(0.1);
    level->setCeilingWidth(0.2);
    level->setUCSOriginZOffset(1.5);
    level->setClippingDistances(-0.5, 1.75);
    // Layer zero serves here, and for the section below, merely as the id of an object that is
    // present in the drawing.
    level->setBackgroundId(db->getLayerZeroId());
    db->kySetCurrentLevelId(levels[1]);
    db->objectsSettings(OdDb::kForWrite)->setValues(kOtherSettings);
    view()->setViewType(ViewType::View3D);
    view()->setViewName(u"Whole");
    view()->setSectionId(db->getLayerZeroId());
    view()->setLevelsOffset(true, 4.0);
    view()->setLevelBackgoundVisibiity(levels[1], KyBackgroundsVisibility::Present);
  }

  static constexpr KySettings kOtherSettings{true, true, OdDb::kLineWeight100, 0.7, 0.1, false, true, 6, 20, 1, 2};
  coreentitiesModule& module = *coreentitiesModule::Instance();
  const OdDbObjectIdArray levels = addLevels({3.0, 3.0});
};

TEST_F(DesignDatabase, ItsObjectsSurviveSavingCloningAndUndo) {
  const OdDbObjectId ids[] = {levels[1], db->kyGetSettingsId(), view()->objectId()};
  // Objects are looked up by handle, since an object id belongs to one open database while the
  // handle is the same after saving and reading.
  const auto dataIn = [&](const OdDbDatabase& database) {
    std::vector<std::string> data;
    for (const OdDbObjectId id : ids) data.push_back(dataOf(database.getOdDbObjectId(id.getHandle()).openObject()));
    return data;
  };
  const auto before = dataIn(*db);
  // The undo record starts after the first snapshot and before the first change, so a single undo
  // has to lead back to exactly that snapshot.
  db->startUndoRecord();
  changeEveryField();
  const auto after = dataIn(*db);

  const support::TempDir folder;
  const KyDbDatabasePtr read = savedAndRead(folder.wide("a.drawing"));
  EXPECT_EQ(dataIn(*read), after);
  EXPECT_EQ(read->objectsSettings()->values(), kOtherSettings);
  // The next line takes the second element, so the test must stop here if a level was lost.
  ASSERT_EQ(read->kyGetSortedLevelIds().size(), 2u);
  EXPECT_EQ(read->kyGetCurrentLevelId(), read->kyGetSortedLevelIds()[1]);
  const auto readView =
      KyBaseViewportExtDicObject::kyGetExtDicObject(read->activeViewportId().openAs<OdDbViewportTableRecord>());
  EXPECT_EQ(readView->levelBackgroundVisibility(read->kyGetCurrentLevelId()), KyBackgroundsVisibility::Present);

  EXPECT_EQ(dataOf(OdDbObjectPtr(ids[1].openObject()->clone())), after[1]);
  EXPECT_EQ(dataOf(OdDbObjectPtr(ids[2].openObject()->clone())), after[2]);
  EXPECT_EQ(KyBaseLevelObjectPtr(ids[0].openObject()->clone())->topClippingDistance(), 1.75);

  db->undo();
  EXPECT_EQ(dataIn(*db), before);
  db->redo();
  EXPECT_EQ(dataIn(*db), after);
}

TEST_F(DesignDatabase, SettingsGoThroughTheirRecord) {
  db->objectsSettings(OdDb::kForWrite)->setValues(kOtherSettings);
  const KyRecordPtr<> record(module.kyGetItemData(db, KyBaseItemType::Settings));
  const KyDbDatabasePtr other = services.createDatabase();
  // A new drawing has another snap mode than the 2nd set of values would give it, so the equality
  // below comes from the record and not from defaults.
  EXPECT_EQ(other->objectsSettings()->osnapMode(), 1286);
  EXPECT_TRUE(module.kySetItemData(other, record.get()));
  EXPECT_EQ(other->objectsSettings()->values(), kOtherSettings);
  // A record of the wrong kind is turned down by the return value, without an exception.
  EXPECT_FALSE(module.kySetItemData(levels[0].openObject(OdDb::kForWrite), record.get()));
}

TEST_F(DesignDatabase, OnlyTheNextDrawingGetsTheAnnouncedDocument) {
  // Only the address matters: the variable is passed off as a document and compared, and no member
  // of it is used.
  int document = 0;
  KyDbDatabase::setDocumentToAssing(reinterpret_cast<KyDocument*>(&document));
  // The first drawing takes the announced document and uses it up, so the second gets none.
  EXPECT_EQ(static_cast<void*>(KyDbDatabasePtr(services.createDatabase())->document()), &document);
  EXPECT_EQ(KyDbDatabasePtr(services.createDatabase())->document(), nullptr);
}

TEST_F(DesignDatabase, WorksInTheFolderOfItsFile) {
  // Both kinds of separator count, and the result has forward slashes only. A bare file name below
  // stands for the current directory.
  db->kySetFileNamePath(u"/projects\\school\\a.drawing");
  EXPECT_EQ(db->kyWorkingDirectory(), u"/projects/school");
  db->kySetFileNamePath(u"a.drawing");
  EXPECT_EQ(base::toPath(db->kyWorkingDirectory()), std::filesystem::current_path());
}

TEST_F(DesignDatabase, ReservedLayersKeepTheirNameAndWhatTheUserMadeOfThem) {
  const OdString name = u"_KYLAYER_[4]_AIRDIFFUSER_KYLAYER_";
  const OdDbObjectId id = db->kyAddLayer(name, 0xFFFB87FF);
  KyBaseLayerObjectDataList record;
  module.kyFillItemData(id.openObject(), &record);
  EXPECT_EQ(record.data.color, 0xFFFB87FF);
  EXPECT_TRUE(record.data.isReserved);

  // The record tries to change colour and name together. On a reserved layer the call succeeds,
  // but only the colour is taken.
  record.data.color = makeColor(1, 2, 3);
  base::copyText(record.data.name, u"Mine");
  EXPECT_TRUE(module.kySetItemData(id.openObject(OdDb::kForWrite), &record));
  // The layer is still found under its reserved name, and adding it again neither makes a second
  // one nor puts the first colour back.
  EXPECT_EQ(db->kyAddLayer(name, 0xFFFB87FF), id);
  EXPECT_EQ(id.openAs<OdDbLayerTableRecord>()->color(), OdCmColor(1, 2, 3));

  // This could not succeed if the reserved layer had become "Mine". The second attempt with the
  // same record then meets the name in use.
  const OdDbObjectId created = module.kyCreateObject(db, &record)->objectId();
  EXPECT_EQ(db->kyGetLayerIdByName(u"Mine"), created);
  EXPECT_EQ(errorOf([&] { module.kyCreateObject(db, &record); }), OdResult::kDuplicateKey);
}

TEST_F(DesignDatabase, ALayerKeepsTheTransparencyOfItsColourWhichARecordLeavesAlone) {
  // A value from the middle and both ends of the range, because 0 is also what a colour without
  // alpha carries.
  for (const std::uint8_t alpha : {128, 0, 255}) {
    const OdString name = OdString::format(u"Glass %d", int{alpha});
    const OdDbObjectId id = db->kyAddLayer(name, makeColor(10, 20, 30, alpha));
    EXPECT_EQ(id.openAs<OdDbLayerTableRecord>()->transparency().alpha(), alpha);
    KyBaseLayerObjectDataList record;
    module.kyFillItemData(id.openObject(), &record);
    EXPECT_EQ(record.data.color, makeColor(10, 20, 30, alpha)) << std::hex << record.data.color;

    // A host's colour without an alpha changes the colour and keeps what shows through.
    record.data.color = makeColor(1, 2, 3, 0);
    EXPECT_TRUE(module.kySetItemData(id.openObject(OdDb::kForWrite), &record));
    // The record still holds the alpha of 0 that was sent, so it is filled again to see what the
    // layer made of it. For 128 the answer is colour 1, 2, 3 with alpha 128.
    module.kyFillItemData(id.openObject(), &record);
    EXPECT_EQ(record.data.color, makeColor(1, 2, 3, alpha)) << std::hex << record.data.color;
  }
}

TEST_F(DesignDatabase, NetworkOwnershipIsOneToManyAndStaysOutOfUndo) {
  OdDbObjectIdArray ids;
  for (int i = 0; i < 3; ++i) ids.append(append(CubeEntity::at({})));
  // Adding the cubes may have left undo steps. They are cleared first, and a new record is opened,
  // so that anything found later stems from the assignments.
  db->clearUndo();
  db->startUndoRecord();
  {
    const auto storage = writable<KyBaseNetworksStorageDicObject>(db->kyGetNetworksStorageDictionaryId());
    // A network's owner may be an element of its own network.
    storage->assignNetworkOwnership(ids[0], ids[0]);
    storage->assignNetworkOwnership(ids[2], ids[0]);
    // An element has one owner at a time: the new assignment also takes it out of the list of
    // ids[0].
    storage->assignNetworkOwnership(ids[2], ids[1]);
    EXPECT_THAT(storage->networkElementIdsOf(ids[0]), ElementsAre(ids[0]));
  }
  EXPECT_FALSE(db->hasUndo());
  EXPECT_EQ(db->kyGetNetworkOwnerOf(ids[2]), ids[1]);
  // Owning a network does not make ids[1] a member of one.
  EXPECT_TRUE(db->kyGetNetworkOwnerOf(ids[1]).isNull());
}

// A walk assigns one network's elements in a run; the storage must not mix the networks up across the runs, nor keep
// writing to a network that it took away.
TEST_F(DesignDatabase, NetworkOwnershipFollowsTurnsOfOwnerAndNetworksTakenAway) {
  OdDbObjectIdArray ids;
  for (int i = 0; i < 5; ++i) ids.append(append(CubeEntity::at({})));
  const auto storage = writable<KyBaseNetworksStorageDicObject>(db->kyGetNetworksStorageDictionaryId());
  storage->reserveNetworkElements(5);
  // The owners alternate as first, second, first, so the third assignment has to find the first
  // network again and add to it.
  storage->assignNetworkOwnership(ids[2], ids[0]);
  storage->assignNetworkOwnership(ids[3], ids[1]);
  storage->assignNetworkOwnership(ids[4], ids[0]);
  EXPECT_THAT(storage->networkElementIdsOf(ids[0]), ElementsAre(ids[2], ids[4]));
  EXPECT_THAT(storage->networkElementIdsOf(ids[1]), ElementsAre(ids[3]));

  // Removal also frees the elements: ids[2] has no owner afterwards, and the next assignment to
  // the same owner begins a new list instead of reviving the old one.
  storage->removeNetwork(ids[0]);
  storage->assignNetworkOwnership(ids[4], ids[0]);
  EXPECT_THAT(storage->networkElementIdsOf(ids[0]), ElementsAre(ids[4]));
  EXPECT_TRUE(storage->networkOwnerOf(ids[2]).isNull());

  storage->clearNetworks();
  storage->assignNetworkOwnership(ids[2], ids[0]);
  EXPECT_THAT(storage->networkElementIdsOf(ids[0]), ElementsAre(ids[2]));
  // After the clear only the network assigned since then exists; the one of ids[1] is gone too.
  EXPECT_THAT(storage->networkOwnerIds(), ElementsAre(ids[0]));
}

TEST(BaseObjectsModule, StartsAndStopsAgainAndAsksTheHostForTexts) {
  // The second run shows that the end of the first drawing emptied the list of modules and dropped
  // the host's text function, since "strDuct" must come back untranslated once more.
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(coreentitiesModule::kyModules().empty());
    const TestDrawing drawing;
    const KyZAMModule* module = coreentitiesModule::kyGetModuleById(KyZAMModuleType::BaseObjects);
    ASSERT_EQ(module, coreentitiesModule::Instance());
    EXPECT_EQ(module->kyGetLocalizedString(u"strDuct"), u"strDuct");

    // An empty answer means that the host has no text for the key, and the module then returns the
    // key itself, as for "strFan".
    coreentitiesModule::kySetGetStringFz([](KyZAMModuleType type, const OdString& key) {
      return OdString(type == KyZAMModuleType::BaseObjects && key == u"strDuct" ? u"Kanal" : u"");
    });
    EXPECT_EQ(module->kyGetLocalizedString(u"strDuct"), u"Kanal");
    EXPECT_EQ(module->kyGetLocalizedString(u"strFan"), u"strFan");
  }
}

}  // namespace
