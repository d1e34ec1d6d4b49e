/*
 * Keeps the drawing's settings in one `KySettings` value and carries them to and from item data
 * records and the drawing file. Records are copied field by field, while the file gets the whole
 * value behind a version number. A new setting therefore has to be added to both record methods
 * here.
 */
#include <coreentities/database/settings_object.h>
#include <coreentities/records/drawing_records.h>
#include <drawkit/database/filer.h>

#include "platform/coreentities/records/record_values.h"

namespace {

// The same number goes to writing and reading, so the two have to change together with the layout
// of the values.
constexpr std::int16_t kVersion = 1;

}  // namespace

DRAWKIT_DEFINE_CLASS(KyBaseSettingsObject, .appName = u"coreentities");

void KyBaseSettingsObject::setValues(const KySettings& values) { setField(values_, values); }

KyItemDataList* KyBaseSettingsObject::kyGetItemData() const {
  return kyMakeFilledRecord<KyBaseSettingsObjectDataList>();
}

void KyBaseSettingsObject::kyFillItemData(KyItemDataList* record) const {
  // A record of another type is left untouched, here and when setting.
  auto* own = KyBaseSettingsObjectDataList::cast(record);
  if (!own) return;
  own->objectHandle = getDbHandle();
  KyBaseSettingsObjectData& data = own->data;
  data.lineWeightDisplay = values_.lineWeightDisplay;
  data.asSchematicDrawing = values_.asSchematicDrawing;
  data.schematicPipeChainLineWeight = values_.schematicPipeChainLineWeight;
  data.schematicNodeDimension = values_.schematicNodeDimension;
  data.schematicDiffuserDimension = values_.schematicDiffuserDimension;
  data.osnapOn = values_.osnapOn;
  data.orthoOn = values_.orthoOn;
  data.osnapMode = values_.osnapMode;
  data.snapApertureRadius = values_.snapApertureRadius;
  data.baseEntityOSnapTypesBitMask = values_.baseEntityOSnapTypesBitMask;
  data.hvacrSystemsEntityOSnapTypesBitMask = values_.hvacrSystemsEntityOSnapTypesBitMask;
}

void KyBaseSettingsObject::kySetItemData(const KyItemDataList* record) {
  const auto* own = KyBaseSettingsObjectDataList::cast(record);
  if (!own) return;
  const KyBaseSettingsObjectData& data = own->data;
  // The settings are built anew, so a field left out of this list would fall back to its default,
  // not keep its present value. The two symbol dimensions go through `sizeOr` together with the
  // present ones; the others are taken from the record as they are.
  setValues({
      .lineWeightDisplay = data.lineWeightDisplay,
      .asSchematicDrawing = data.asSchematicDrawing,
      .schematicPipeChainLineWeight = static_cast<OdDb::LineWeight>(data.schematicPipeChainLineWeight),
      .schematicNodeDimension = sizeOr(values_.schematicNodeDimension, data.schematicNodeDimension, u"symbol size"),
      .schematicDiffuserDimension =
          sizeOr(values_.schematicDiffuserDimension, data.schematicDiffuserDimension, u"symbol size"),
      .osnapOn = data.osnapOn,
      .orthoOn = data.orthoOn,
      .osnapMode = data.osnapMode,
      .snapApertureRadius = data.snapApertureRadius,
      .baseEntityOSnapTypesBitMask = data.baseEntityOSnapTypesBitMask,
      .hvacrSystemsEntityOSnapTypesBitMask = data.hvacrSystemsEntityOSnapTypesBitMask,
  });
}

void KyBaseSettingsObject::dwgOutFields(OdDbDwgFiler* filer) const {
  // The base class writes first, and reading has to follow the same order.
  OdDbObject::dwgOutFields(filer);
  filer->writeFields(kVersion, values_);
}

OdResult KyBaseSettingsObject::dwgInFields(OdDbDwgFiler* filer) {
  // The base fields are read while the arguments are evaluated, so before the settings, and their
  // result is handed on to `readFields`.
  return filer->readFields(OdDbObject::dwgInFields(filer), kVersion, values_);
}
