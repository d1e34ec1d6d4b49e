// What the base module adds to a drawing that is opened. Whatever is there already stays as it is.

#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/base_module/drawing_standards.h>
#include <cadhost/document/document.h>
#include <cadhost/service/service.h>
#include <coreentities/entities/room_entity.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/records/view_records.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/dim_style_table.h>
#include <drawkit/database/text_style_table.h>
#include <drawkit/database/viewport_table.h>

#include "cadhost/document/viewports.h"

namespace {

constexpr double kGridStep = 1.0;
constexpr std::uint16_t kGridMajor = 5;

void makeLevelViewport(OdDbViewportTableRecord& viewport) {
  viewport.upgradeOpen();
  KyBaseViewportExtDicObject::kyGetExtDicObject(&viewport, OdDb::kForWrite, true)->setViewType(ViewType::Level);
  viewport.setGridEnabled(true);
  viewport.setGridMajor(kGridMajor);
  viewport.setGridIncrements({kGridStep, kGridStep});
  viewport.setSnapEnabled(false);
  viewport.setSnapIncrements({kGridStep, kGridStep});
  viewport.setCircleSides(cadhost::kViewportCircleSides);
  viewport.zoomExtents();
}

void create3DViewport(KyDocument* document) {
  auto extension = makeRecord<KyBaseViewportExtDicObjectDataList>();
  base::copyText(extension->data.viewName, cadhostModule::Instance()->kyGetLocalizedString(u"strDefault3DViewName"));
  extension->data.viewType = ViewType::View3D;

  const auto viewport = makeRecord<KyBaseViewportObjectDataList>();
  viewport->childs = extension.release();
  KyBaseViewportObjectData& data = viewport->data;
  data.gridOn = true;
  data.gridMajor = kGridMajor;
  data.gridIncrementX = data.gridIncrementY = kGridStep;
  data.snapIncrementX = data.snapIncrementY = kGridStep;
  g_KyZAMBaseService.CreateObject(document, viewport.get());
}

void initViewports(KyDbDatabase& database) {
  bool has3DViewport = false;
  for (const OdDbViewportTableRecordPtr& viewport : cadhost::viewportsOf(database)) {
    if (const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(viewport)) {
      has3DViewport |= extension->viewType() == ViewType::View3D;
    } else {
      makeLevelViewport(*viewport);
    }
    database.document()->OnViewportCreated(viewport->getDbHandle());
  }
  if (!has3DViewport) create3DViewport(database.document());
}

void initLevels(KyDbDatabase& database) {
  const KyBaseLevelsStoreObjectPtr store = database.kyGetLevelsStoreDictionaryId().safeOpenObject();
  if (store->numEntries() > 0) return;
  store->upgradeOpen();
  store->setCurrentLevelId(store->add(KyBaseLevelObject::createObject()));
}

void initKYTextStyles(KyDbDatabase& database) {
  const OdDbTextStyleTablePtr table = database.getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  if (!table->has(kBaseTextStyleName)) {
    constexpr int kVariablePitchSansSerif = 34;
    const auto style = OdDbTextStyleTableRecord::createObject();
    style->setName(kBaseTextStyleName);
    style->setFont(u"Verdana", false, false, 0, kVariablePitchSansSerif);
    style->setFileName(u"VERDANA.TTF");
    style->setTextSize(0.0);
    table->add(style);
  }
  database.setTEXTSTYLE(table->getAt(kBaseTextStyleName));
}

void initLineTypes(KyDbDatabase& database) {
  database.kyAddLineType(kDashedLineTypeName, u"Dash - - - - - - - - - -", {0.125, -0.0625}, 0.1875);
  database.kyAddLineType(kDotLineTypeName, u"Dot . . . . . . . . .", {0.0, -0.25}, 0.25);
  database.kyAddLineType(kDashDotLineTypeName, u"Dash Dot - . - . - . -", {0.125, -0.0625, 0.0, -0.0625}, 0.25);
}

void initDimStyles(KyDbDatabase& database) {
  const OdDbDimStyleTablePtr table = database.getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
  const OdDbDimStyleTableRecordPtr standard = database.getDimStyleStandardId().openObject();
  if (table->has(kBaseDimStyleName) || !standard) return;

  const OdDbDimVariables& colors = standard->variables();
  const auto style = OdDbDimStyleTableRecord::createObject();
  style->setName(kBaseDimStyleName);
  style->setVariables({.dimtxsty = database.getTextStyleStandardId(),
                       .dimscale = 0.0,
                       .dimtxt = 0.25,
                       .dimsd1 = false,
                       .dimsd2 = false,
                       .dimtih = false,
                       .dimtad = 2,
                       .dimdec = 2,
                       .dimpost = u"m",
                       .dimclrt = colors.dimclrt,
                       .dimclrd = colors.dimclrd,
                       .dimclre = colors.dimclre,
                       .textFillColor = colors.textFillColor,
                       .textFill = colors.textFill});
  table->add(style);
}

void kyInitLayers(KyDbDatabase& database) {
  database.kyAddLayer(KyBaseRoomEntity::CONDITIONED_LAYER_NAME, KyBaseRoomEntity::CONDITIONED_LAYER_COLOR);
}

}  // namespace

void cadhostModule::kyInitDatabase(KyDbDatabase* database) {
  initViewports(*database);
  initLevels(*database);
  initKYTextStyles(*database);
  initLineTypes(*database);
  initDimStyles(*database);
  kyInitLayers(*database);
}

void cadhostModule::kyInitEntity(OdDbEntity* entity) {
  if (KyBaseLogicDocument* logic = kyLogicDocumentForDb(kyDocumentOf(entity->database()))) {
    logic->levelObjectsManager().InitializeEntity(entity);
  }
}
