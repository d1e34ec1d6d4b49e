#include <coreentities/modules/coreentities_module.h>
#include <ductentities/catalogue/duct_catalogue.h>
#include <ductentities/catalogue/project_document.h>
#include <gmock/gmock.h>

#include "tests/ductentities/support/hvacr_drawing.h"

extern "C" int odrxGetAPIVersion(int& major, int& minor, int& majorBuild, int& minorBuild);

namespace {

using namespace support;

class HvacrModule : public HvacrDrawing {};

TEST_F(HvacrModule, LoadsByNameAndAnswersForItsType) {
  ASSERT_NE(hvacr, nullptr);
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
  EXPECT_EQ(hvacr->kyExportEntityToDxf(chain, target, ids, 0, 3),
            coreentitiesModule::Instance()->kyExportEntityToDxf(chain, target, ids, 0, 3));
  EXPECT_EQ(hvacr->kyExportEntityToDxf(nullptr, target, ids, 0, 3), KyDxfExportResult::NotHandled);
  EXPECT_EQ(hvacr->kyExportEntityToDxf(chain, nullptr, ids, 0, 3), KyDxfExportResult::NotHandled);
  const auto other = make<TestLeaf>();
  EXPECT_EQ(hvacr->kyExportEntityToDxf(other, target, ids, 0, 3), KyDxfExportResult::NotHandled);
}

TEST_F(HvacrModule, TheDuctChainFilesTheSecondVersionOfItsData) {
  EXPECT_EQ(KyHVACRSysAirDuctChainEntity::getVersion(), 2);
}

}  // namespace
