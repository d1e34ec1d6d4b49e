#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/runtime/object.h>

/// Finds a drawing's visual styles, which are the entries of its visual style dictionary. It may have none.
/// This is a protocol extension of OdDbDatabase.
class DUCT_API OdDbBaseDatabasePE : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdDbBaseDatabasePE, OdRxObject);

  /// Null when there is none of that name.
  OdDbObjectId getVisualStyleId(OdDbDatabase* database, const OdString& name) const;
  OdDbObjectIdArray visualStyleIds(OdDbDatabase* database) const;
};

/// A protocol extension of OdDbObject.
class DUCT_API OdDbBaseVisualStylePE : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdDbBaseVisualStylePE, OdRxObject);

  /// Empty for an object that is no visual style.
  OdString name(const OdDbObject* visualStyle) const;
};

using OdDbBaseDatabasePEPtr = OdSmartPtr<OdDbBaseDatabasePE>;
using OdDbBaseVisualStylePEPtr = OdSmartPtr<OdDbBaseVisualStylePE>;
