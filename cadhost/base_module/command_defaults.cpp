// What the base module's object commands start from.

#include <cadhost/api/base_commands.h>
#include <cadhost/api/command_records.h>
#include <cadhost/base_module/cadhost_module.h>
#include <coreentities/records/level_entity_records.h>
#include <coreentities/sections/section_entity.h>
#include <desktop/desktop.h>

namespace {

KyRecordPtr<> defaultSection(const KyDbDatabase& database) {
  auto record = makeRecord<KyBaseSectionEntityDataList>();
  auto& entity = record->block<KyBaseEntityData>();
  entity.layerHandle = database.kyGetLayerIdByName(u"0").getHandle();
  entity.isVisible = true;
  record->data.enableClipping = KyBaseSectionEntity::DEFAULT_ENABLECLIPPING;
  record->data.clipDepth = KyBaseSectionEntity::DEFAULT_CLIPDEPTH;
  return record;
}

KyRecordPtr<> defaultBlockRef() {
  auto record = makeRecord<KyBaseBlockRefEntityDataList>();
  record->data.scaleX = 1.0;
  record->data.scaleY = 1.0;
  record->data.anchor = KyBackgroundAnchor::LowerLeft;
  record->data.hostFlag = true;
  record->data.hostValue = -1;
  return record;
}

KyRecordPtr<> defaultRasterImage() {
  auto record = makeRecord<KyBaseRasterImageEntityDataList>();
  record->data.brightness = 50;
  record->data.contrast = 50;
  record->data.fade = 50;
  record->data.alpha = 127;
  record->data.refLineLength = 1.0;
  return record;
}

KyRecordPtr<> defaultOptions() { return makeRecord<KyBaseCommandOptionsDataList>(); }

}  // namespace

DefaultEntityCmdParams cadhostModule::kyInitDefaultEntityCmdParams(KyDbDatabase* database,
                                                                   std::uint16_t commandType) const {
  switch (commandType) {
    case KyBaseCommandType::InsertSection: return {commandType, u"strCmdInsertSection", defaultSection(*database)};
    case KyBaseCommandType::InsertBlockRef: return {commandType, u"strCmdInsertBlockRef", defaultBlockRef()};
    case KyBaseCommandType::InsertRasterImage:
      return {commandType, u"strCmdInsertRasterImg", defaultRasterImage(), defaultOptions()};
    case KyBaseCommandType::CalibrateRasterImage:
      return {commandType, u"strCmdCalibrateRasterImg", nullptr, defaultOptions()};
  }
  OutputDebugStringW(
      OdString::format(u"INFO: %ls: commandType %d FAILED!!!\n", u"kyInitDefaultEntityCmdParams", commandType).c_str());
  return {commandType};
}
