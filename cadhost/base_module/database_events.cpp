// Routes the events of the base objects to whoever keeps something that depends on them.

#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/document/document.h>
#include <cadhost/legends/legend_manager.h>
#include <cadhost/states/drawing_states.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/backgrounds/block_ref_entity.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/sections/section_entity.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/viewport_table.h>

namespace {

KyBaseLogicDocument& logicOf(const OdDbDatabase* database) {
  return *cadhostModule::Instance()->kyLogicDocumentForDb(kyDocumentOf(database));
}

void levelModified(KyDbDatabase* database, const KyBaseLevelObject* level) {
  KyDocument& document = *database->document();
  logicOf(database).levelsManager().DbReactorLevelObjectModified(database, level);
  logicOf(database).levelObjectsManager().DbReactorLevelObjectModified(database, level);
  if (level->objectId() == database->kyGetCurrentLevelId()) {
    document.viewsManager().UpdateLevelView(level->objectId());
    document.OnKyCurrentLevelObjectChanged();
  }
  document.ClearSelection(true);
  document.OnKyBaseLevelObjectChanged();
}

bool looksDifferent(const KyBaseSettingsObject& now, const KyBaseSettingsObjectState& before) {
  return now.lineWeightDisplay() != before.lineWeightDisplay() ||
         now.asSchematicDrawing() != before.asSchematicDrawing() ||
         now.schematicDrawingPipeChainLineWeight() != before.schematicDrawingPipeChainLineWeight() ||
         now.schematicDrawingSymbolNodeDimension() != before.schematicDrawingSymbolNodeDimension() ||
         now.schematicDrawingSymbolNodeDimension4DiffuserJunctionPipeChainGuest() !=
             before.schematicDrawingSymbolNodeDimension4DiffuserJunctionPipeChainGuest();
}

void settingsModified(KyDocument& document, const KyBaseSettingsObject* settings) {
  const auto* before = document.previousStateOf<KyBaseSettingsObjectState>(settings);
  if (before && looksDifferent(*settings, *before)) {
    document.viewsManager().RegenAllViews();
  }
  document.OnKyBaseSettingsObjectChanged();
}

void levelsStoreModified(KyDocument& document, const KyBaseLevelsStoreObject* store) {
  // An undo takes no snapshot, but may well bring back another current level.
  const auto* before = document.previousStateOf<KyLevelsStoreObjectState>(store);
  const bool mayHaveChanged = store->isUndoing() || (before && before->currentLevelId() != store->currentLevelId());
  if (!mayHaveChanged) return;
  document.viewsManager().UpdateLevelView(store->currentLevelId());
  document.OnKyCurrentLevelChanged();
}

}  // namespace

void cadhostModule::kyDbReactorObjectAppend(KyDbDatabase* database, const OdDbObject* object) {
  if (const auto level = KyBaseLevelObject::cast(object)) {
    logicOf(database).levelsManager().DbReactorLevelObjectAppend(database, level);
  }
  if (const auto viewport = OdDbViewportTableRecord::cast(object)) {
    database->document()->viewsManager().DbReactorViewportAppend(viewport);
  }
  if (KyBaseBlockRefEntity::cast(object) || KyBaseRasterImageEntity::cast(object)) {
    const auto* background = dynamic_cast<const KyLevelEntityInterface*>(object);
    logicOf(database).levelObjectsManager().LevelBackgroundAppend(database, background->ownedLevelId());
  }
}

void cadhostModule::kyDbReactorObjectModified(KyDbDatabase* database, const OdDbObject* object) {
  KyBaseLegendManager::kyDbReactorObjectModified(database, object);
  KyDocument& document = *database->document();
  if (OdDbLayerTableRecord::cast(object)) {
    document.OnKyBaseLayerObjectChanged();
  } else if (const auto level = KyBaseLevelObject::cast(object)) {
    levelModified(database, level);
  } else if (const auto settings = KyBaseSettingsObject::cast(object)) {
    settingsModified(document, settings);
  } else if (const auto store = KyBaseLevelsStoreObject::cast(object)) {
    levelsStoreModified(document, store);
  }
  if (const auto viewport = OdDbViewportTableRecord::cast(object)) {
    document.viewsManager().DbReactorViewportModified(viewport);
  } else if (const auto extension = KyBaseViewportExtDicObject::cast(object)) {
    document.viewsManager().DbReactorViewportExtDicModified(extension);
  } else if (const auto section = KyBaseSectionEntity::cast(object)) {
    document.viewsManager().DbReactorSectionModified(section);
  }
}

void cadhostModule::kyDbReactorObjectErased(KyDbDatabase* database, const OdDbObject* object, bool erased) {
  KyBaseLegendManager::kyDbReactorObjectErased(database, object, erased);
  KyDocument& document = *database->document();
  if (OdDbLayerTableRecord::cast(object)) {
    document.OnKyBaseLayerObjectChanged();
  } else if (const auto level = KyBaseLevelObject::cast(object)) {
    logicOf(database).levelsManager().DbReactorLevelObjectErased(database, level, erased);
    logicOf(database).levelObjectsManager().DbReactorLevelObjectErased(database, level, erased);
    document.OnKyBaseLevelObjectChanged();
  }
  if (const auto viewport = OdDbViewportTableRecord::cast(object)) {
    document.viewsManager().DbReactorViewportErased(viewport, erased);
  } else if (const auto section = KyBaseSectionEntity::cast(object)) {
    document.viewsManager().DbReactorSectionErased(section, erased);
  }
  if (const auto drawing = KyBaseBlockRefEntity::cast(object)) {
    logicOf(database).levelObjectsManager().DbReactorBlockRefErased(database, drawing, erased);
  } else if (const auto picture = KyBaseRasterImageEntity::cast(object)) {
    logicOf(database).levelObjectsManager().DbReactorRasterImageErased(database, picture, erased);
  }
}

std::unique_ptr<KyObjectState> cadhostModule::getObjectState(const OdDbObject* object) const {
  if (const auto store = KyBaseLevelsStoreObject::cast(object)) {
    return std::make_unique<KyLevelsStoreObjectState>(store->objectId(), store->currentLevelId());
  }
  if (const auto level = KyBaseLevelObject::cast(object)) {
    return logicOf(level->database()).levelsManager().getObjectState(level);
  }
  if (const auto settings = KyBaseSettingsObject::cast(object)) {
    return std::make_unique<KyBaseSettingsObjectState>(settings);
  }
  return nullptr;
}
