/*
 * Provides the single module object that sets up commands and grip data and creates a logic
 * document for a given document. Level copies and changes of level order are looked up by document
 * and passed to that logic document's level objects manager; a document without one is skipped.
 * The module also answers which transformations an object allows and at what height it lies.
 * Initialising and uninitialising mirror each other, with the base class first in and last out.
 */
#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/commands/base_commands.h>
#include <cadhost/document/document.h>
#include <cadhost/views/grip_app_data.h>
#include <coreentities/backgrounds/block_ref_entity.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/entities/room_entity.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/sections/section_entity.h>
#include <dlfcn.h>

namespace {

// Backgrounds and rooms lie flat on their level, and each exists once.
bool isFixedToItsLevel(const OdDbObject* object) {
  return KyBaseBlockRefEntity::cast(object) || KyBaseRasterImageEntity::cast(object) || KyBaseRoomEntity::cast(object);
}

}  // namespace

cadhostModule::cadhostModule() = default;

cadhostModule::~cadhostModule() = default;

cadhostModule* cadhostModule::Instance() {
  // Never destroyed: the service may stop it while the static objects are being destroyed.
  static auto* const instance = new cadhostModule;
  return instance;
}

void* cadhostModule::kyGetHModule() const {
  // The address of a function in this library tells dladdr which file it was loaded from. That
  // function has internal linkage, so the address cannot resolve to another library.
  Dl_info library{};
  if (!dladdr(reinterpret_cast<void*>(&isFixedToItsLevel), &library)) return nullptr;
  // RTLD_NOLOAD returns the library already in memory and loads nothing. Each successful dlopen
  // still adds a reference, so the static keeps it to one.
  static void* const handle = dlopen(library.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  return handle;
}

void cadhostModule::kyInitModule() {
  KyZAMLogicModule::kyInitModule();
  // A repeated call keeps the existing commands.
  if (!commands_) commands_ = std::make_unique<KyBaseCommands>();
  KyGripAppData::rxInit();
}

void cadhostModule::kyUninitModule() {
  KyGripAppData::rxUninit();
  commands_ = nullptr;
  KyZAMLogicModule::kyUninitModule();
}

std::unique_ptr<KyLogicDocument> cadhostModule::kyCreateLogicDocument(KyDocument* document) {
  return std::make_unique<KyBaseLogicDocument>(document, this);
}

KyLogicDocument* cadhostModule::kyGetLogicDocument(KyDocument* document) { return kyLogicDocumentForDb(document); }

KyBaseLogicDocument* cadhostModule::kyLogicDocumentForDb(const KyDocument* document) const {
  return document ? dynamic_cast<KyBaseLogicDocument*>(document->kyGetLogicDocumentById(kyModuleId())) : nullptr;
}

bool cadhostModule::IsObjectAllowed4Transformations(const OdDbObject* object, TransformationTypes type) const {
  if (!object || KyBaseSectionEntity::cast(object)) return false;
  // Objects not tied to a level take every transformation; the tied ones take just the three
  // below.
  if (!isFixedToItsLevel(object)) return true;
  return type == TransformationTypes::Move || type == TransformationTypes::Rotate ||
         type == TransformationTypes::Mirror;
}

double cadhostModule::ObjectZCoord4VerticalMoveTransformation(const OdDbObject* object) const {
  if (const auto section = KyBaseSectionEntity::cast(object)) return section->sectionLineLocation().startPoint().z;
  if (!isFixedToItsLevel(object)) return kNoValue;
  // The reference cast throws if the class lacks the interface. A level that cannot be opened
  // gives kNoValue, as a null object does above, so callers must test for it before using the
  // height.
  const auto level = dynamic_cast<const KyLevelEntityInterface&>(*object).ownedLevelId().openAs<KyBaseLevelObject>();
  return level ? level->elevation() : kNoValue;
}

void cadhostModule::kyCopyLevelObjectsFromTo(KyDocument* document, const OdDbObjectId& sourceLevelId,
                                             const OdDbObjectId& targetLevelId) const {
  if (const KyBaseLogicDocument* logic = kyLogicDocumentForDb(document)) {
    logic->levelObjectsManager().CopyLevelObjectsFromTo(document->Database(), sourceLevelId, targetLevelId);
  }
}

void cadhostModule::kyPostProcessingLevelsOrderChange(KyDocument* document,
                                                      const KyLevelElevations& elevationsBefore) const {
  if (const KyBaseLogicDocument* logic = kyLogicDocumentForDb(document)) {
    logic->levelObjectsManager().PostProcessingLevelsOrderChange(document->Database(), elevationsBefore);
  }
}

bool cadhostModule::kyNeedToCheckOsnap(const KyDbDatabase* database, KyOSnapEntityType type) {
  // A null database ends as null settings, and the answer is then false.
  const KyBaseSettingsObjectPtr settings = database ? database->objectsSettings() : nullptr;
  return settings && isOSnapTypeOn(settings->baseEntityOSnapTypesBitMask(), type);
}
