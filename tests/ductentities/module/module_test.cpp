/*
 * Checks the loaded module from outside: how it is found, what it registers, which objects it
 * makes and which entities it exports. The tests share the one module held in hvacr, so what a
 * test does to it, such as a second initApp, must leave it usable for the others. Exports go into
 * a fresh database, and their result code tells whether the entity was drawn, clipped away or not
 * handled.
 */
#include <coreentities/modules/coreentities_module.h>
#include <drawkit/database/block_table.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/catalogue/duct_catalogue.h>
#include <ductentities/catalogue/project_document.h>
#include <gmock/gmock.h>

#include "tests/ductentities/support/hvacr_drawing.h"

// C linkage keeps the name unmangled, so this declaration must match the exported function; the
// four references are filled by the call.
extern "C" int odrxGetAPIVersion(int& major, int& minor, int& majorBuild, int& minorBuild);

namespace {

using namespace support;

// A class of its own gives these tests their own suite name.
class HvacrModule : public HvacrDrawing {};

TEST_F(HvacrModule, LoadsByNameAndAnswersForItsType) {
  ASSERT_NE(hvacr, nullptr);
  // Loading by name again must return the instance already held. The cast brings both pointers to
  // the same type for the comparison.
  EXPECT_EQ(odrxDynamicLinker()->loadModule(u"ductentities", true).get(), static_cast<OdRxModule*>(hvacr));
  EXPECT_EQ(coreentitiesModule::kyGetModuleById(KyZAMModuleType::HVACRObjects), hvacr);
  EXPECT_EQ(hvacr->kyModuleId(), KyZAMModuleType::HVACRObjects);
  EXPECT_NE(hvacr->kyGetHModule(), nullptr);
  EXPECT_NE(KyHVACRSysAirDuctChainEntity::desc(), nullptr);
  EXPECT_EQ(KyHVACRSysAirDuctChainEntity::desc()->name(), u"KyHVACRSysAirDuctChainEntity");

  int version[4] = {};
  EXPECT_EQ(odrxGetAPIVersion(version[0], version[1], version[2], version[3]), 0);
  EXPECT_THAT(version, testing::ElementsAre(26, 1, 0, 0));
}

TEST_F(HvacrModule, RegisteringTwiceStopsAtTheDuctChainAndLeavesTheClassesRegistered) {
  // Reaching FAIL means that initApp did not throw. The checks after the block show that the
  // failed call left the duct chain's class registered and able to create objects.
  try {
    hvacr->initApp();
    FAIL() << "registered twice";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), OdResult::kAlreadyRegistered);
  }
  EXPECT_NE(KyHVACRSysAirDuctChainEntity::desc(), nullptr);
  EXPECT_NE(KyHVACRSysAirDuctChainEntity::createObject(), nullptr);
}

TEST_F(HvacrModule, MakesTheDuctProductsAndTheProjectDocumentButNoObjectOfItsOwn) {
  EXPECT_NE(dynamic_cast<KyHVACRAirDuctAppObj*>(hvacr->kyCreateAppObj(256).get()), nullptr);
  EXPECT_NE(dynamic_cast<KyHVACRAirDuctDimensionAppObj*>(hvacr->kyCreateAppObj(257).get()), nullptr);
  // Ids on both sides of 256 and 257 give null and not an error, so callers have to test the
  // result.
  for (const std::uint16_t other : {1, 16, 260}) EXPECT_EQ(hvacr->kyCreateAppObj(other), nullptr) << other;

  const auto document = hvacr->kyCreateAppObjDocument(db);
  ASSERT_NE(dynamic_cast<KyHVACRSysAppObjDocument*>(document.get()), nullptr);
  EXPECT_EQ(document->kyDatabase(), db.get());
  EXPECT_EQ(document->kyModuleId(), KyZAMModuleType::HVACRObjects);

  EXPECT_EQ(hvacr->kyCreateObject(db, KyHVACRItemType::DuctChain), nullptr);
  EXPECT_FALSE(hvacr->kySetItemData(db, nullptr));
}

TEST_F(HvacrModule, EntitiesOfClassesLeftToTheBaseModuleOrUnknownAreNotExportedHere) {
  const auto target = services.createDatabase();
  KyObjectIdMap ids;
  const auto chain = read<KyHVACRSysAirDuctChainEntity>(addDuct(rectangularSection(0.4, 0.2), {{0, 0, 1}, {3, 0, 1}}));
  // The expected code is whatever the base module returns for the same arguments, which pins the
  // handing over and not a particular outcome.
  EXPECT_EQ(hvacr->kyExportEntityToDxf(chain, target, ids, 0, 3),
            coreentitiesModule::Instance()->kyExportEntityToDxf(chain, target, ids, 0, 3));
  EXPECT_EQ(hvacr->kyExportEntityToDxf(nullptr, target, ids, 0, 3), KyDxfExportResult::NotHandled);
  EXPECT_EQ(hvacr->kyExportEntityToDxf(chain, nullptr, ids, 0, 3), KyDxfExportResult::NotHandled);
  // TestLeaf is a class that neither module exports, so the answer is the same NotHandled as for a
  // null entity or target.
  const auto other = make<TestLeaf>();
  EXPECT_EQ(hvacr->kyExportEntityToDxf(other, target, ids, 0, 3), KyDxfExportResult::NotHandled);
}

// The base objects module draws the rooms' prisms into the levels' files, as it does ducts and junctions.
TEST_F(HvacrModule, ARoomIsExportedByTheBaseModule) {
  const FacetModeler::Profile2D footprint(FacetModeler::Contour2D::rectangle({0, 0}, {4, 3}));
  const auto room = make<KyHVACRSysRoomEntity>();
  room->setOwnedLevelId(ground);
  room->setRelativeLocation({2, 1.5, 0});
  room->setFootprint(footprint);
  // The body is set explicitly by raising the footprint along z by the room's net height; it is
  // this prism that the export draws.
  room->setRelativeProfile(FacetModeler::Body::extrusion(footprint, OdGeVector3d::kZAxis * room->netHeight()));
  const OdDbObjectId id = append(room);

  const auto target = services.createDatabase();
  KyObjectIdMap ids;
  EXPECT_EQ(hvacr->kyExportEntityToDxf(read<KyHVACRSysRoomEntity>(id), target, ids, 0, 3), KyDxfExportResult::Done);
  const auto space = target->getModelSpaceId().openAs<OdDbBlockTableRecord>();
  EXPECT_FALSE(space->newIterator().done()) << "the prism was added";
  // The last two arguments bound the height: the room that was drawn for 0 to 3 has nothing
  // between 10 and 13.
  EXPECT_EQ(hvacr->kyExportEntityToDxf(read<KyHVACRSysRoomEntity>(id), target, ids, 10, 13),
            KyDxfExportResult::ClippedAway);
}

TEST_F(HvacrModule, TheDuctChainFilesTheSecondVersionOfItsData) {
  // Saved drawings depend on this number, so a change to it means a change to the stored data.
  EXPECT_EQ(KyHVACRSysAirDuctChainEntity::getVersion(), 2);
}

}  // namespace
