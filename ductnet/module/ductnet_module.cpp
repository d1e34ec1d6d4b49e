/*
 * Ties the HVACR module to its host: one process-wide instance is started and stopped, and makes a
 * logic document for each drawing that asks for one. Most other calls look up that logic document
 * from a document or database and pass the work to its network or rooms manager. Where the lookup
 * gives null, the call does nothing or returns a default result, so a drawing without this
 * module's data is left alone. Layers are the exception: they are added to the database directly.
 */
#include <cadhost/document/document.h>
#include <coreentities/levels/level_object.h>
#include <dlfcn.h>
#include <drawkit/database/block_table.h>
#include <drawkit/runtime/module.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/logic_document.h>

#include "ductnet/commands/objects_commands.h"

namespace {

// The HVACR objects module registers the entity classes; it is found by its name beside the kit.
constexpr const char16_t* kObjectsModuleName = u"ductentities";

// Accepts the general database type, so it also serves entities that only know their OdDbDatabase.
// Null in gives null out.
KyHVACRSysLogicDocument* logicOf(const OdDbDatabase* database) {
  return database ? ductnetModule::Instance()->kyLogicDocumentForDb(kyDocumentOf(database)) : nullptr;
}

}  // namespace

ductnetModule::ductnetModule() = default;

// Defaulted in this file, where objects_commands.h is included and the type behind `commands_` is
// complete.
ductnetModule::~ductnetModule() = default;

ductnetModule* ductnetModule::Instance() {
  // The one module of the process, made on first use and never destroyed: the service may stop it while the static
  // objects are being destroyed.
  static auto* const m_instance = new ductnetModule;
  return m_instance;
}

// Finds the shared library that contains this very code by asking for the address of a function in
// it. logicOf has internal linkage, so its address cannot resolve to a symbol of the same name in
// another library.
void* ductnetModule::kyGetHModule() const {
  Dl_info library{};
  if (!dladdr(reinterpret_cast<void*>(&logicOf), &library)) return nullptr;
  // RTLD_NOLOAD only returns a handle to a library that is already loaded. Because the handle is
  // static, dlopen runs once, and repeated calls do not raise the library's reference count
  // further.
  static void* const handle = dlopen(library.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  return handle;
}

void ductnetModule::kyInitModule() {
  // Started once: a second start would put the object command on the command stack twice.
  if (commands_) return;
  // The command first, so that a start that fails, before the core's, leaves the module unregistered.
  auto commands = std::make_unique<KyHVACRSysCommands>();
  // If this throws, the local `commands` is destroyed and `commands_` stays empty, so the guard
  // above lets a later start try again.
  KyZAMLogicModule::kyInitModule();
  commands_ = std::move(commands);
  // A missing objects module is not reported: the HVACR entities then cannot be made, and nothing else fails.
  odrxDynamicLinker()->loadModule(kObjectsModuleName, true);
}

void ductnetModule::kyUninitModule() {
  // Undoes the start in its own order: the command goes first, then the core's part. With
  // `commands_` empty, a later kyInitModule does a full start again.
  commands_.reset();
  KyZAMLogicModule::kyUninitModule();
}

std::unique_ptr<KyLogicDocument> ductnetModule::kyCreateLogicDocument(KyDocument* document) {
  return std::make_unique<KyHVACRSysLogicDocument>(document, this);
}

KyLogicDocument* ductnetModule::kyGetLogicDocument(KyDocument* document) { return kyLogicDocumentForDb(document); }

// The one lookup that the others rest on. The dynamic_cast gives null both when nothing is kept
// under this module's id and when what is kept there is of another class.
KyHVACRSysLogicDocument* ductnetModule::kyLogicDocumentForDb(const KyDocument* document) const {
  return document ? dynamic_cast<KyHVACRSysLogicDocument*>(document->kyGetLogicDocumentById(kyModuleId())) : nullptr;
}

void ductnetModule::kyInitDatabase(KyDbDatabase* database) {
  // Comes before the lookup, so the layers are added even if the drawing has no logic document of
  // this module.
  kyInitLayers(database);
  // Each entity of model space is entered into the adjacency lists next, when the drawing was just read.
  if (KyHVACRSysLogicDocument* logic = logicOf(database)) {
    // The size comes from the database's dense index count, so that filling the lists need not
    // grow them step by step.
    logic->networkManager().reserveNetworkAdjacencyLists(database->denseIndexCount());
  }
}

void ductnetModule::kyInitLayers(KyDbDatabase* database) const {
  using Chain = KyHVACRSysAirDuctChainEntity;
  // Ducts have two layers, one for each cross-section shape, so they do not fit the helper below,
  // which expects a single LAYER_NAME and LAYER_COLOR in the class.
  database->kyAddLayer(Chain::RECTANGULAR_LAYER_NAME, Chain::RECTANGULAR_LAYER_COLOR);
  database->kyAddLayer(Chain::CIRCULAR_LAYER_NAME, Chain::CIRCULAR_LAYER_COLOR);
  // The class travels in an empty std::type_identity argument, since a lambda's template parameter
  // is awkward to name explicitly at the call.
  const auto addLayerOf = [&]<class Entity>(std::type_identity<Entity>) {
    database->kyAddLayer(Entity::LAYER_NAME, Entity::LAYER_COLOR);
  };
  addLayerOf(std::type_identity<KyHVACRSysAirDuctChainJunctionEntity>{});
  addLayerOf(std::type_identity<KyHVACRSysNetworkStartNodeEntity>{});
  addLayerOf(std::type_identity<KyHVACRSysAirDiffuserEntity>{});
  addLayerOf(std::type_identity<KyHVACRSysNetworkFanEntity>{});
  addLayerOf(std::type_identity<KyHVACRSysNetworkPlenumEntity>{});
  addLayerOf(std::type_identity<KyHVACRSysAirDuctChainDiffuserEntity>{});
  addLayerOf(std::type_identity<KyHVACRSysAirDuctChainToolEntity>{});
  addLayerOf(std::type_identity<KyHVACRSysAirDuctChainBlockageEntity>{});
}

// `entity` must not be null. One that is not in a database yet is passed over.
void ductnetModule::kyInitEntity(OdDbEntity* entity) {
  if (KyHVACRSysLogicDocument* logic = logicOf(entity->database())) {
    logic->networkManager().InitializeOpenedEntity(entity);
  }
}

void ductnetModule::kyFinalize(KyDbDatabase* database) {
  if (KyHVACRSysLogicDocument* logic = logicOf(database)) {
    // The two steps form a pair and must stay in this order; nothing else runs between them here.
    logic->networkManager().PreProcessingDbReactorNetworkElementAction();
    logic->networkManager().PostProcessingDbReactorNetworkElementAction();
  }
}

DefaultEntityCmdParams ductnetModule::kyInitDefaultEntityCmdParams(KyDbDatabase* database,
                                                                   std::uint16_t commandType) const {
  return initDefaultEntityCmdParams(database, commandType);
}

// Only levels are judged. Any other object, or a document without a logic document, gets the
// default-constructed result.
DeleteObjectCheckResultData ductnetModule::kyCanDeleteObject(KyDocument* document, const OdDbObject* object) const {
  const auto level = KyBaseLevelObject::cast(object);
  const KyHVACRSysLogicDocument* logic = kyLogicDocumentForDb(document);
  if (!level || !logic) return {};
  // `document` cannot be null here, because a null document gives a null `logic`. The same
  // reasoning covers the two methods below.
  return logic->networkManager().kyCanDeleteLevel(document->Database(), level);
}

void ductnetModule::kyCopyLevelObjectsFromTo(KyDocument* document, const OdDbObjectId& sourceLevelId,
                                             const OdDbObjectId& targetLevelId) const {
  if (const KyHVACRSysLogicDocument* logic = kyLogicDocumentForDb(document)) {
    logic->networkManager().CopyLevelObjectsFromTo(document->Database(), sourceLevelId, targetLevelId);
  }
}

void ductnetModule::kyPostProcessingLevelsOrderChange(KyDocument* document,
                                                      const KyLevelElevations& elevationsBefore) const {
  if (const KyHVACRSysLogicDocument* logic = kyLogicDocumentForDb(document)) {
    logic->networkManager().PostProcessingLevelsOrderChange(document->Database(), elevationsBefore);
  }
}

bool ductnetModule::kyNeedToCheckOsnap(const KyDbDatabase* database, KyOSnapEntityType type) {
  const KyBaseSettingsObjectPtr settings = database ? database->objectsSettings() : nullptr;
  // Without a database or its settings the answer is no. Otherwise the type is looked up in the
  // mask that the settings hold for HVACR entities.
  return settings && isOSnapTypeOn(settings->hvacrSystemsEntityOSnapTypesBitMask(), type);
}

// Only rooms have geometry to finish here. For any other entity `room` is null, which makes
// `logic` null as well, so the single test covers both.
void ductnetModule::FinalizeGeometryOf(KyBaseEntity* entity) const {
  const auto room = KyHVACRSysRoomEntity::cast(entity);
  if (const KyHVACRSysLogicDocument* logic = room ? logicOf(room->kyDatabase()) : nullptr) {
    logic->roomsManager().FinalizeRoomGeometry(room.get());
  }
}
