// Which snap modes, how far, and which entities: the part of object snap that the drawing's settings decide.

#include <cadhost/document/document.h>
#include <cadhost/modules/logic_module.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/osnap_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/database/settings_object.h>
#include <coreentities/modules/interfaces.h>
#include <drawkit/database/host_app_services.h>

namespace {

const KyDbDatabase* databaseOf(const KyEditorObject* editor) {
  return editor && editor->document() ? editor->document()->Database() : nullptr;
}

}  // namespace

std::uint16_t KyOsnapManager::snapModes() const {
  const KyDbDatabase* database = databaseOf(editor_);
  if (!database) return 0;
  if (const auto settings = database->objectsSettings()) return settings->osnapMode();
  return static_cast<std::uint16_t>(database->appServices()->getOSMODE());
}

std::uint16_t KyOsnapManager::getAperture() const {
  const KyDbDatabase* database = databaseOf(editor_);
  if (!database) return 0;
  if (const auto settings = database->objectsSettings()) return settings->snapApertureRadius();
  return static_cast<std::uint16_t>(database->appServices()->getAPERTURE());
}

bool KyOsnapManager::checkEntity(const OdGiDrawable* drawable) const {
  if (dynamic_cast<const KyOsnapableObject*>(drawable)) return true;
  const auto* object = dynamic_cast<const OdDbObject*>(drawable);
  if (!object) return false;

  // A plain entity of the kit is asked about as one of the base objects.
  auto module = KyZAMModuleType::BaseObjects;
  auto type = KyOSnapEntityType::Plain;
  if (const auto* item = dynamic_cast<const KyItemInterface*>(object)) {
    module = item->kyModuleId();
    type = static_cast<KyOSnapEntityType>(255);
    if (const auto* snapping = dynamic_cast<const KyOSnapEntityInterface*>(object)) type = snapping->osnapEntityType();
  }
  KyZAMLogicModule* logic =
      KyZAMLogicModule::kyGetLogicModuleById(static_cast<KyZAMModuleType>(static_cast<std::uint8_t>(module) | 0x80));
  return logic && logic->kyNeedToCheckOsnap(databaseOf(editor_), type);
}
