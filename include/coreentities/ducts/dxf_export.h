#pragma once

#include <base/export.h>
#include <drawkit/database/entity.h>
#include <drawkit/modeler/body.h>

class DUCT_API KyFacetModelerUtilities {
 public:
  /// A mesh of the body, in no database; null for a null body. DXF knows no silhouettes, so the seams that outline a
  /// curved surface in plan are made visible, with four along an upright one. The other seams are hidden.
  static OdDbEntityPtr createDxfEntity(const FacetModeler::Body& body);
};

class DUCT_API KyDxfExporterHelper {
 public:
  /// True when the entity is clipped away: it has no extents, or lies wholly below `bottom` or above `top`.
  static bool entityLevelClipping(const OdDbEntity* entity, double bottom, double top);
};
