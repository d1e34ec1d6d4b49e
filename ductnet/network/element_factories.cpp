// The HVACR elements as the manager makes them, and the defaults they start from.

#include <base/format.h>
#include <base/text.h>
#include <cadhost/modules/logic_document.h>
#include <coreentities/app_objects/document.h>
#include <desktop/desktop.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/catalogue/duct_catalogue.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductentities/records/item_types.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/network_manager.h>
#include <ductnet/records.h>

#include <cstddef>

#include "ductnet/module/module_texts.h"

namespace {

constexpr const char16_t* kDashedLineType = u"KyZAMBaseDashedLine";
constexpr const char16_t* kDotLineType = u"KyZAMBaseDotLine";

// The text is looked up when the record is made and stored as plain characters, so a record keeps
// the language it was created in.
void writeLocalized(KyText& field, const char16_t* key) { base::copyText(field, ductnet::localized(key)); }

// The key of the drawing's first duct product, or none.
std::int64_t firstDuctComponentKey(const KyDbDatabase* database) {
  const auto* project =
      dynamic_cast<const KyBaseAppObjDocument*>(database->kyGetAppObjDocumentByModuleId(KyZAMModuleType::BaseObjects));
  // The cast gives null both for a missing document and for one of another type, so a single test
  // covers the two cases.
  if (!project) return kNoComponentKey;
  const auto first = project->kyPipeComponentStorage().kyGetFirstComponent();
  // The cast also fails on a null `first`, so kyKey() is called only on a component that exists
  // and is an air duct. An empty storage thus yields kNoComponentKey.
  return dynamic_cast<const KyHVACRAirDuctAppObj*>(first.get()) ? first->kyKey() : kNoComponentKey;
}

// The key of the drawing's first diffuser product, or none.
std::int64_t firstDiffuserComponentKey(const KyDbDatabase* database) {
  const KyHVACRSysAppObjDocument* project = KyHVACRSysAppObjDocument::of(database);
  // `first` is null both when the project document is missing and when its storage gives no
  // component, so the next line handles both alike.
  const auto first = project ? project->AirDiffuserComponentStorage().kyGetFirstComponent() : nullptr;
  return first ? first->kyKey() : kNoComponentKey;
}

// What every element record starts with: its layer, shown, and of no network yet.
template <class Record>
Record* newElementRecord(const KyDbDatabase* database, const char16_t* layerName) {
  // The caller owns the returned record. In makeElement a KyRecordPtr takes it over.
  Record* record = Record::AllocStructure();
  auto& entity = record->template block<KyBaseEntityData>();
  // The record holds the layer's handle and not its object id, because a handle stays the same
  // when the drawing is saved and reopened, while an object id is good for one session only.
  entity.layerHandle = database->kyGetLayerIdByName(layerName).getHandle();
  entity.isVisible = true;
  // A starting value only: startNodeDefaults replaces it with a real network type.
  record->template block<KyBaseNetworkElementEntityData>().networkType = NetworkType::None;
  return record;
}

// Serves the elements that keep a single LAYER_NAME. The duct chain names its layer itself and
// calls newElementRecord directly.
template <class Entity>
typename Entity::Record* newRecordOf(const KyDbDatabase* database) {
  return newElementRecord<typename Entity::Record>(database, Entity::LAYER_NAME);
}

KyItemDataList* ductChainDefaults(const KyDbDatabase* database) {
  using Chain = KyHVACRSysAirDuctChainEntity;
  // A new chain starts on the layer for rectangular ducts, so a default that changes the section
  // shape has to change this layer name too.
  auto* record = newElementRecord<Chain::Record>(database, Chain::RECTANGULAR_LAYER_NAME);
  auto& chain = record->block<KyBasePipeChainEntityData>();
  // May be kNoComponentKey when the drawing offers no duct product, so a default chain does not
  // always refer to one.
  chain.componentKey = firstDuctComponentKey(database);
  chain.locationLine = Chain::DEFAULT_PIPELOCATIONLINE;
  // Pins the byte offset of the field within the chain's data. Adding, removing or resizing a
  // member before it stops the build here, instead of silently changing the layout of the records.
  static_assert(offsetof(KyHVACRSysAirDuctChainEntityData, sizingConstraints) == 1184);
  record->data.sizingConstraints = PipeSizingConstraints::Range;
  return record;
}

KyItemDataList* junctionDefaults(const KyDbDatabase* database) {
  using Junction = KyHVACRSysAirDuctChainJunctionEntity;
  auto* record = newRecordOf<Junction>(database);
  // A new junction has no fitting chosen yet, but the radius ratio and transition length are
  // filled in already, so both hold usable values once a fitting type is set.
  record->data.fittingType = JunctionFittingType::None;
  record->data.ratioCurvatureRadius = Junction::DEFAULT_FITTING_RATIOCURVETURERADIUS;
  record->data.transitionLength = Junction::DEFAULT_FITTING_TRANSITIONLENGTH;
  return record;
}

KyItemDataList* chainDiffuserDefaults(const KyDbDatabase* database) {
  using Diffuser = KyHVACRSysAirDuctChainDiffuserEntity;
  auto* record = newRecordOf<Diffuser>(database);
  // Looked up once, since all slots start with the same product.
  const std::int64_t key = firstDiffuserComponentKey(database);
  // These two arrays are indexed by slot, so each needs an entry for every slot up to
  // kChainDiffuserSlotCount. Raising that count means extending both.
  const bool enabled[] = {Diffuser::DEFAULT_DIFFUSER_ENABLED_0, Diffuser::DEFAULT_DIFFUSER_ENABLED_1};
  const DiffuserGridPosition positions[] = {Diffuser::DEFAULT_POSITION_0, Diffuser::DEFAULT_POSITION_1};
  // Slots differ only in whether they are enabled and in their grid position; product, shape and
  // sizes are the same. Slot 0, for example, takes DEFAULT_DIFFUSER_ENABLED_0 and
  // DEFAULT_POSITION_0.
  for (std::size_t slot = 0; slot < kChainDiffuserSlotCount; ++slot) {
    KyChainDiffuserSlotFields& fields = record->data.slots[slot];
    fields.isEnabled = enabled[slot];
    fields.componentKey = key;
    fields.position = positions[slot];
    fields.shape = Diffuser::DEFAULT_SHAPE;
    fields.firstDimension = Diffuser::DEFAULT_FIRSTDIMENSION;
    fields.secondDimension = Diffuser::DEFAULT_SECONDDIMENSION;
    fields.depth = Diffuser::DEFAULT_DEPTH;
  }
  return record;
}

KyItemDataList* startNodeDefaults(const KyDbDatabase* database) {
  using StartNode = KyHVACRSysNetworkStartNodeEntity;
  auto* record = newRecordOf<StartNode>(database);
  auto& element = record->block<KyBaseNetworkElementEntityData>();
  // Overrides the None written by newElementRecord. Of the default records, only this one names a
  // network and gives it a type.
  element.networkType = NetworkType::Supply;
  writeLocalized(element.networkName, u"strDefaultNetworkStartNodeNetworkName");
  record->data.side = StartNode::DEFAULT_SIDE;
  return record;
}

KyItemDataList* airDiffuserDefaults(const KyDbDatabase* database) {
  using Diffuser = KyHVACRSysAirDiffuserEntity;
  auto* record = newRecordOf<Diffuser>(database);
  // Uses the same lookup as the slots of a chain diffuser, so both kinds of diffuser start with
  // the same product in a given drawing.
  record->data.componentKey = firstDiffuserComponentKey(database);
  record->data.shape = Diffuser::DEFAULT_SHAPE;
  record->data.firstDimension = Diffuser::DEFAULT_FIRSTDIMENSION;
  record->data.secondDimension = Diffuser::DEFAULT_SECONDDIMENSION;
  record->data.depth = Diffuser::DEFAULT_DEPTH;
  record->data.referenceElevation = Diffuser::DEFAULT_DIFFUSER_REFERENCE_ELEVATION;
  return record;
}

KyItemDataList* fanDefaults(const KyDbDatabase* database) {
  using Fan = KyHVACRSysNetworkFanEntity;
  auto* record = newRecordOf<Fan>(database);
  record->data.width = Fan::DEFAULT_WIDTH;
  record->data.depth = Fan::DEFAULT_DEPTH;
  record->data.height = Fan::DEFAULT_HEIGHT;
  writeLocalized(record->data.description, u"strDefaultNetworkFanDescription");
  // The outlet has a shape and two dimensions of its own, independent of the width, depth and
  // height of the fan's body set above.
  record->data.outletShape = Fan::DEFAULT_OUTLET_SHAPE;
  record->data.outletFirstDimension = Fan::DEFAULT_OUTLET_FIRST_DIMENSION;
  record->data.outletSecondDimension = Fan::DEFAULT_OUTLET_SECOND_DIMENSION;
  record->data.efficiency = Fan::DEFAULT_EFFICIENCY;
  record->data.electricMotorEfficiency = Fan::DEFAULT_ELECTRIC_MOTOR_EFFICIENCY;
  return record;
}

KyItemDataList* plenumDefaults(const KyDbDatabase* database) {
  using Plenum = KyHVACRSysNetworkPlenumEntity;
  auto* record = newRecordOf<Plenum>(database);
  writeLocalized(record->data.description, u"strDefaultNetworkPlenumDescription");
  record->data.side1 = Plenum::DEFAULT_SIDE1;
  record->data.side2 = Plenum::DEFAULT_SIDE2;
  record->data.depth = Plenum::DEFAULT_DEPTH;
  // The outlet faces come as one ready-made default for the whole plenum, so they are assigned
  // together and not face by face.
  record->data.faces = Plenum::kDefaultFaces;
  return record;
}

KyItemDataList* toolDefaults(const KyDbDatabase* database) {
  using Tool = KyHVACRSysAirDuctChainToolEntity;
  auto* record = newRecordOf<Tool>(database);
  // Apart from the common part, a tool starts with just this text and a depth; it gets no section
  // size here.
  writeLocalized(record->data.description, u"strDefaultAirDuctToolDescription");
  record->data.depth = Tool::DEFAULT_DEPTH;
  return record;
}

KyItemDataList* blockageDefaults(const KyDbDatabase* database) {
  using Blockage = KyHVACRSysAirDuctChainBlockageEntity;
  auto* record = newRecordOf<Blockage>(database);
  record->data.sectionShape = Blockage::DEFAULT_SECTIONSHAPE;
  // These are external dimensions, so any value put here has to include the thickness of the duct
  // wall.
  record->data.sectionFirstExternalDimension = Blockage::DEFAULT_SECTIONFIRSTDIMENSION;
  record->data.sectionSecondExternalDimension = Blockage::DEFAULT_SECTIONSECONDDIMENSION;
  record->data.depth = Blockage::DEFAULT_DEPTH;
  return record;
}

// Makes an element as every factory does. `setLineTypes` gives it the drawing's line types.
template <class Entity, class SetLineTypes>
OdSmartPtr<Entity> makeElement(const KyDbDatabase* database, const KyItemDataList* record, SetLineTypes setLineTypes) {
  OdSmartPtr<Entity> entity = Entity::createObject();
  // The const_cast is needed because setDatabaseDefaults takes a mutable database. It gives the
  // entity the drawing's current properties, such as layer and colour, so it has to run before the
  // record is applied; run afterwards, it could replace what the record has set.
  entity->setDatabaseDefaults(const_cast<KyDbDatabase*>(database));
  // `database` must not be null, as the line type is looked up without a check.
  setLineTypes(*entity, database->kyGetLineTypeIdByName(kDashedLineType));
  // A given record is used as it is and not merged with the defaults, so the caller has to supply
  // it complete.
  if (record) {
    entity->kySetItemData(record);
  } else {
    // The defaults are released at the end of this branch, so the entity must not hold on to this
    // pointer after kySetItemData returns. Each Entity used with makeElement needs a case for its
    // KY_ITEMTYPE in getDefaultEntityData, or null would arrive here.
    const KyRecordPtr<> defaults(KyHVACRSysNetworkManager::getDefaultEntityData(Entity::KY_ITEMTYPE, database));
    entity->kySetItemData(defaults.get());
  }
  return entity;
}

// For elements that need only the dashed line type. The duct chain uses the longer form, because
// it takes a dotted one as well.
template <class Entity>
OdSmartPtr<Entity> makeElement(const KyDbDatabase* database, const KyItemDataList* record) {
  return makeElement<Entity>(database, record,
                             [](Entity& entity, const OdDbObjectId& dashed) { entity.setDashedLineTypeId(dashed); });
}

}  // namespace

KyHVACRSysNetworkManager::~KyHVACRSysNetworkManager() = default;

// The caller owns the record and must release it. Each case builds a fresh one, so changing a
// returned record does not affect later defaults.
KyItemDataList* KyHVACRSysNetworkManager::getDefaultEntityData(std::uint16_t itemType, const KyDbDatabase* database) {
  switch (itemType) {
    case KyHVACRItemType::DuctChain: return ductChainDefaults(database);
    case KyHVACRItemType::Junction: return junctionDefaults(database);
    case KyHVACRItemType::ChainDiffuser: return chainDiffuserDefaults(database);
    case KyHVACRItemType::StartNode: return startNodeDefaults(database);
    case KyHVACRItemType::AirDiffuser: return airDiffuserDefaults(database);
    case KyHVACRItemType::Fan: return fanDefaults(database);
    case KyHVACRItemType::Plenum: return plenumDefaults(database);
    case KyHVACRItemType::Tool: return toolDefaults(database);
    case KyHVACRItemType::Blockage: return blockageDefaults(database);
    default:
      // An unknown item type is no exception: it leaves a line in the debug output and gives null,
      // which callers have to check when the type is not fixed at compile time.
      OutputDebugStringW(
          base::format(u"INFO: %ls: commandType %d FAILED!!!\n", u"getDefaultEntityData", itemType).c_str());
      return nullptr;
  }
}

KyItemDataList* KyHVACRSysNetworkManager::getDefaultOptions(std::uint16_t itemType, const KyDbDatabase*) {
  // Only the duct chain has options of its own; any other type, even an unknown one, gets the
  // plain base options and never null for being unknown. The caller owns the result.
  if (itemType != KyHVACRItemType::DuctChain) return KyBaseCommandOptionsDataList::AllocStructure();
  auto* options = KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityDataList::AllocStructure();
  auto& chainOptions = options->block<KyBaseCreatePipeChainEntityCommandOptionsEntityData>();
  chainOptions.continueAfterFreePoint = true;
  // No chain is being drawn when a command starts, so this state flag begins as false.
  chainOptions.isDrawingChain = false;
  return options;
}

KyBasePipeChainEntityPtr KyHVACRSysNetworkManager::CreatePipeChain(const KyItemDataList* record) const {
  const KyDbDatabase* database = logicDocument()->kyDatabase();
  // makeElement calls the lambda before it returns, so holding `database` by reference is fine.
  auto chain = makeElement<KyHVACRSysAirDuctChainEntity>(
      database, record, [&](KyHVACRSysAirDuctChainEntity& entity, const OdDbObjectId& dashed) {
        entity.setDashedLineTypeId(dashed);
        entity.setDotLineTypeId(database->kyGetLineTypeIdByName(kDotLineType));
      });
  KyBasePipeChainEntityPtr base = KyBasePipeChainEntity::cast(chain.get());
  // Throws instead of returning null, so callers can use the chain without a check but must be
  // ready for an OdError.
  if (!base) throw OdError(OdResult::kNotThatKindOfClass);
  return base;
}

KyBasePipeChainJunctionEntityPtr KyHVACRSysNetworkManager::CreatePipeChainJunction(const KyItemDataList* record) const {
  auto junction = makeElement<KyHVACRSysAirDuctChainJunctionEntity>(logicDocument()->kyDatabase(), record);
  KyBasePipeChainJunctionEntityPtr base = KyBasePipeChainJunctionEntity::cast(junction.get());
  // The same contract as CreatePipeChain: a valid junction or an OdError.
  if (!base) throw OdError(OdResult::kNotThatKindOfClass);
  return base;
}

OdSmartPtr<KyHVACRSysNetworkStartNodeEntity> KyHVACRSysNetworkManager::CreateNetworkStartNode(
    const KyItemDataList* record) const {
  // The node is complete but stands alone: nothing here adds it to the database or links it to a
  // chain. The same goes for the other factories.
  return makeElement<KyHVACRSysNetworkStartNodeEntity>(logicDocument()->kyDatabase(), record);
}

OdSmartPtr<KyHVACRSysAirDiffuserEntity> KyHVACRSysNetworkManager::CreateNetworkEndNode(
    const KyItemDataList* record) const {
  // An end node of the network is an air diffuser, so asking for one with a null record gives the
  // airDiffuserDefaults.
  return makeElement<KyHVACRSysAirDiffuserEntity>(logicDocument()->kyDatabase(), record);
}

OdSmartPtr<KyHVACRSysNetworkFanEntity> KyHVACRSysNetworkManager::CreateNetworkFanNode(
    const KyItemDataList* record) const {
  return makeElement<KyHVACRSysNetworkFanEntity>(logicDocument()->kyDatabase(), record);
}

OdSmartPtr<KyHVACRSysNetworkPlenumEntity> KyHVACRSysNetworkManager::CreateNetworkPlenumNode(
    const KyItemDataList* record) const {
  return makeElement<KyHVACRSysNetworkPlenumEntity>(logicDocument()->kyDatabase(), record);
}

KyBasePipeChainGuestEntityPtr KyHVACRSysNetworkManager::CreateAirDuctChainDiffuser(const KyItemDataList* record) const {
  // Handed out as a guest, like the tool below, so that code such as ductnet::placeGuest can treat
  // both alike.
  return makeElement<KyHVACRSysAirDuctChainDiffuserEntity>(logicDocument()->kyDatabase(), record);
}

KyBasePipeChainGuestEntityPtr KyHVACRSysNetworkManager::CreateAirDuctChainTool(const KyItemDataList* record) const {
  return makeElement<KyHVACRSysAirDuctChainToolEntity>(logicDocument()->kyDatabase(), record);
}

OdSmartPtr<KyHVACRSysAirDuctChainBlockageEntity> KyHVACRSysNetworkManager::CreateAirDuctChainBlockage(
    const KyItemDataList* record) const {
  return makeElement<KyHVACRSysAirDuctChainBlockageEntity>(logicDocument()->kyDatabase(), record);
}
