#pragma once

#include <base/export.h>
#include <coreentities/common/enumerations.h>
#include <drawkit/database/object_id.h>
#include <drawkit/runtime/string.h>

#include <cstdint>

class OdRxClass;

// The names under which legends keep their styles, layers and blocks in a drawing; each is unique for its arguments.
// An ...Id function finds what is stored under the matching name, and gives the null id when there is nothing.

class DUCT_API KyTextStyleHelper {
 public:
  static OdString GetLegendLabelTextStyleName(KyZAMModuleType module, std::uint16_t itemType);
  static OdDbObjectId GetLegendLabelTextStyleId(OdDbDatabase* database, KyZAMModuleType module, std::uint16_t itemType);
  static OdString GetLegendTableTextStyleName(std::int32_t tableId, LegendTablePart part);
};

class DUCT_API KyLayerHelper {
 public:
  static OdString GetLegendLabelLayerName(KyZAMModuleType module, std::uint16_t itemType);
  static OdDbObjectId GetLegendLabelLayerId(OdDbDatabase* database, KyZAMModuleType module, std::uint16_t itemType);
  static OdString GetLegendTableLayerName();
  static OdDbObjectId GetLegendTableLayerId(OdDbDatabase* database);
};

class DUCT_API KyMLeaderStyleHelper {
 public:
  static OdString GetLegendLabelMLeaderStyleName(KyZAMModuleType module, std::uint16_t itemType);
  static OdDbObjectId GetLegendLabelMLeaderStyleId(OdDbDatabase* database, KyZAMModuleType module,
                                                   std::uint16_t itemType);
};

class DUCT_API KyBlockHelper {
 public:
  static OdString GetLegendLabelBlockName(KyZAMModuleType module, std::uint16_t itemType, KyLegendBoxShapes shape);
  static OdDbObjectId GetLegendLabelBlockId(OdDbDatabase* database, KyZAMModuleType module, std::uint16_t itemType,
                                            KyLegendBoxShapes shape);
};

class DUCT_API KyTableStyleHelper {
 public:
  static OdString GetLegendTableStyleName(std::int32_t tableId);
};

/// The first entity of a block that is of this class or a subclass; null when there is none.
DUCT_API OdDbObjectId GetFirstObjectIdOfKind(const OdDbObjectId& blockId, const OdRxClass* kind);
/// The first entity of a block that is a reference to the block of this name; null when there is none.
DUCT_API OdDbObjectId GetFirstBlockReferenceIdOfName(const OdDbObjectId& blockId, const OdString& name);
