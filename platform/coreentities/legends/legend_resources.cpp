/*
 * Builds the names under which legend resources are stored in a drawing and looks the resources up
 * by them. Names are made from numbers such as module, item type, table id, part or box shape, so
 * the same input leads back to the same resource. Lookups go through findRecord for symbol tables
 * and findIn for the dictionary of multileader styles, and they create nothing. Two further
 * functions search the entities of a block by class or by referenced block.
 */
#include <coreentities/common/constants.h>
#include <coreentities/legends/legend_resources.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/entities/block_reference.h>

namespace {

// Module 2 and item type 5 give _KY_LABEL_LEGEND_2_5. Text styles and multileader styles use this
// name as it is, and block names begin with it, so a change here loses the resources already in
// drawings.
OdString labelName(KyZAMModuleType module, std::uint16_t itemType) {
  return OdString::format(u"_KY_LABEL_LEGEND_%d_%d", static_cast<int>(module), static_cast<int>(itemType));
}

// The mark stands at both ends of the name, with the module number in brackets after the first
// one.
OdString reservedLayerName(KyZAMModuleType module, const OdString& purpose) {
  return OdString::format(u"%s[%d]_%s%s", kReservedLayerMark, static_cast<int>(module), purpose, kReservedLayerMark);
}

// A container that cannot be opened gives a null id instead of an error.
template <class Container>
OdDbObjectId findIn(OdDbObjectId containerId, const OdString& name) {
  const auto container = containerId.openAs<Container>();
  return container ? container->getAt(name) : OdDbObjectId();
}

// The table is passed as a member function, so the database is asked for it after the null check.
OdDbObjectId findRecord(const OdDbDatabase* database, OdDbObjectId (OdDbDatabase::*table)() const,
                        const OdString& name) {
  return database ? findIn<OdDbSymbolTable>((database->*table)(), name) : OdDbObjectId();
}

// Goes through the block in its own order and stops at the first match. The id is null if the
// block does not open or nothing matches, and entities that do not open are passed over.
template <class Predicate>
OdDbObjectId firstEntityIn(const OdDbObjectId& blockId, Predicate matches) {
  if (const auto block = blockId.openAs<OdDbBlockTableRecord>()) {
    for (const OdDbObjectId id : block->ids()) {
      if (const OdDbObjectPtr entity = id.openObject(); entity && matches(*entity)) return id;
    }
  }
  return {};
}

}  // namespace

OdString KyTextStyleHelper::GetLegendLabelTextStyleName(KyZAMModuleType module, std::uint16_t itemType) {
  return labelName(module, itemType);
}

OdDbObjectId KyTextStyleHelper::GetLegendLabelTextStyleId(OdDbDatabase* database, KyZAMModuleType module,
                                                          std::uint16_t itemType) {
  return findRecord(database, &OdDbDatabase::getTextStyleTableId, GetLegendLabelTextStyleName(module, itemType));
}

// Extends the name of the table style by the part: table 7 and part 1 give _KY_TABLE_LEGEND_7_1.
OdString KyTextStyleHelper::GetLegendTableTextStyleName(std::int32_t tableId, LegendTablePart part) {
  return OdString::format(u"%s_%d", KyTableStyleHelper::GetLegendTableStyleName(tableId), static_cast<int>(part));
}

// The purpose part carries the item type, so each pair of module and item type has its own layer.
OdString KyLayerHelper::GetLegendLabelLayerName(KyZAMModuleType module, std::uint16_t itemType) {
  return reservedLayerName(module, OdString::format(u"LABELLEGEND_%d", static_cast<int>(itemType)));
}

OdDbObjectId KyLayerHelper::GetLegendLabelLayerId(OdDbDatabase* database, KyZAMModuleType module,
                                                  std::uint16_t itemType) {
  return findRecord(database, &OdDbDatabase::getLayerTableId, GetLegendLabelLayerName(module, itemType));
}

// No table id goes into the name, so the legend tables share a single layer.
OdString KyLayerHelper::GetLegendTableLayerName() {
  return reservedLayerName(KyZAMModuleType::BaseObjects, u"TABLELEGEND");
}

OdDbObjectId KyLayerHelper::GetLegendTableLayerId(OdDbDatabase* database) {
  return findRecord(database, &OdDbDatabase::getLayerTableId, GetLegendTableLayerName());
}

OdString KyMLeaderStyleHelper::GetLegendLabelMLeaderStyleName(KyZAMModuleType module, std::uint16_t itemType) {
  return labelName(module, itemType);
}

// Multileader styles are kept in a dictionary and not in a symbol table, so findRecord does not
// fit and the null check is made here.
OdDbObjectId KyMLeaderStyleHelper::GetLegendLabelMLeaderStyleId(OdDbDatabase* database, KyZAMModuleType module,
                                                                std::uint16_t itemType) {
  if (!database) return {};
  // Passing false keeps a mere lookup from adding the dictionary to the drawing.
  return findIn<OdDbDictionary>(database->getMLeaderStyleDictionaryId(/*create=*/false),
                                GetLegendLabelMLeaderStyleName(module, itemType));
}

// Each box shape has a block of its own: module 2, item type 5 and shape 1 give
// _KY_LABEL_LEGEND_2_5_BOX1.
OdString KyBlockHelper::GetLegendLabelBlockName(KyZAMModuleType module, std::uint16_t itemType,
                                                KyLegendBoxShapes shape) {
  return OdString::format(u"%s_BOX%d", labelName(module, itemType), static_cast<int>(shape));
}

OdDbObjectId KyBlockHelper::GetLegendLabelBlockId(OdDbDatabase* database, KyZAMModuleType module,
                                                  std::uint16_t itemType, KyLegendBoxShapes shape) {
  return findRecord(database, &OdDbDatabase::getBlockTableId, GetLegendLabelBlockName(module, itemType, shape));
}

OdString KyTableStyleHelper::GetLegendTableStyleName(std::int32_t tableId) {
  return OdString::format(u"_KY_TABLE_LEGEND_%d", tableId);
}

// Classes derived from the given kind match too, as isKindOf follows the class hierarchy.
OdDbObjectId GetFirstObjectIdOfKind(const OdDbObjectId& blockId, const OdRxClass* kind) {
  return firstEntityIn(blockId, [&](const OdDbObject& entity) { return entity.isKindOf(kind); });
}

// Resolves the name once, in the database of the searched block, and then compares ids, which
// spares a name lookup for each reference.
OdDbObjectId GetFirstBlockReferenceIdOfName(const OdDbObjectId& blockId, const OdString& name) {
  const OdDbObjectId wanted = findRecord(blockId.database(), &OdDbDatabase::getBlockTableId, name);
  // Without a definition of that name there is nothing to refer to, and a null id must not be
  // compared with the references.
  if (!wanted) return {};
  return firstEntityIn(blockId, [&](const OdDbObject& entity) {
    const auto reference = OdDbBlockReference::cast(&entity);
    return reference && reference->blockTableRecord() == wanted;
  });
}
