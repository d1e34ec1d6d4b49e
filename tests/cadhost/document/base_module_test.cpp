/*
 * Checks what the base module answers for a drawing: the default parameters of its commands, the
 * transformations an object allows, the elevation used for vertical moves, and whether an entity
 * type takes part in snapping. The fixture gets the one module instance and asks it for the logic
 * document that belongs to the test's drawing. Command defaults live in that logic document, while
 * the other answers come from the module itself.
 */
#include <cadhost/api/base_commands.h>
#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/base_module/cadhost_module.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/records/level_entity_records.h>

#include "tests/cadhost/document/document_fixture.h"

namespace {

class BaseModule : public support::DocumentTest {
 protected:
  cadhostModule& module = *cadhostModule::Instance();
  // This is bound by dereferencing, so the drawing from the base class must already have its logic
  // document when the members are initialised.
  KyLogicDocument& logic = *module.kyLogicDocumentForDb(drawing);
};

TEST_F(BaseModule, CommandDefaultsAreMadeOnceAndThenReplacedByTheLastRun) {
  using Section = KyBaseSectionEntityDataList;
  const auto lastRun = [] {
    auto record = makeRecord<Section>();
    record->data.clipDepth = 9;
    return record;
  };
  const auto stored = [&] { return Section::cast(logic.GetDefaultEntityCmdParams(KyBaseCommandType::InsertSection)); };

  // The first call only creates the defaults: the depth of 9 is dropped and 5 is stored. From the
  // second call on the record passed in replaces them.
  logic.SetDefaultEntityCmdParams(KyBaseCommandType::InsertSection, lastRun());
  EXPECT_EQ(stored()->data.clipDepth, 5);
  EXPECT_EQ(stored()->block<KyBaseEntityData>().layerHandle, database().getLayerZeroId().getHandle());
  logic.SetDefaultEntityCmdParams(KyBaseCommandType::InsertSection, lastRun());
  EXPECT_EQ(stored()->data.clipDepth, 9);

  // Earlier output is thrown away first, so the comparison below covers just the two calls for the
  // unknown type, which together log a single line.
  app.takeDebugOutput();
  EXPECT_EQ(logic.GetDefaultEntityCmdParams(0xFFFF), nullptr);
  EXPECT_TRUE(logic.GetDefaultEntityCmdTextKeyword(0xFFFF).isEmpty());
  EXPECT_EQ(base::ToUtf8String(app.takeDebugOutput()),
            "INFO: kyInitDefaultEntityCmdParams: commandType 65535 FAILED!!!\n");
}

TEST_F(BaseModule, SectionsStayPutAndBackgroundsStayOnTheirLevel) {
  const auto image = KyBaseRasterImageEntity::createObject();
  image->setOwnedLevelId(document().objectIdOf(drawing.addLevel(u"Upper", 3)));
  // Position i of the allowed text is the answer for transformation type i, so "1011000" permits
  // types 0, 2 and 3. The section gives the height of its own line, 1.5, and the image that of its
  // level, 3.
  const struct {
    OdDbObjectPtr object;
    std::string allowed;
    double elevation;
  } cases[] = {{nullptr, "0000000", kNoValue},
               {document().objectIdOf(addSection({0, 0, 1.5})).openObject(), "0000000", 1.5},
               {image, "1011000", 3},
               {document().objectIdOf(addDuct({0, 0, 1})).openObject(), "1111111", kNoValue}};

  for (const auto& [object, expected, elevation] : cases) {
    std::string allowed;
    for (std::uint8_t type = 0; type < expected.size(); ++type) {
      allowed += module.IsObjectAllowed4Transformations(object, TransformationTypes{type}) ? '1' : '0';
    }
    EXPECT_EQ(allowed, expected);
    EXPECT_EQ(module.ObjectZCoord4VerticalMoveTransformation(object), elevation);
  }
}

TEST_F(BaseModule, SnappingFollowsTheMaskOfTheSettings) {
  const auto settings = drawing.settings();
  // Only bit 6 is set, so type 70 is checked and Plain is not.
  settings->data.baseEntityOSnapTypesBitMask = 1 << 6;
  drawing.modify(*settings);
  EXPECT_TRUE(module.kyNeedToCheckOsnap(&database(), KyOSnapEntityType{70}));
  EXPECT_FALSE(module.kyNeedToCheckOsnap(&database(), KyOSnapEntityType::Plain));
}

}  // namespace
