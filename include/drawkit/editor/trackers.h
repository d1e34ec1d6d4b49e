#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/database/types.h>
#include <drawkit/geometry/point.h>
#include <drawkit/runtime/array.h>
#include <drawkit/runtime/object.h>

#include <cstdint>

class OdDbEntity;
class OdGsView;

/// Previews what a request would give. It often lives on the asker's stack, so nothing may keep it after the request.
class DUCT_API OdEdInputTracker : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdEdInputTracker, OdRxObject);

  /// Gives the number of drawables added.
  virtual int addDrawables(OdGsView*) { return 0; }
  virtual void removeDrawables(OdGsView*) {}
};

class DUCT_API OdEdStringTracker : public OdEdInputTracker {
  DRAWKIT_DECLARE_CLASS(OdEdStringTracker, OdEdInputTracker);

  virtual void setValue(const OdString& text) = 0;
};

class DUCT_API OdEdIntegerTracker : public OdEdInputTracker {
  DRAWKIT_DECLARE_CLASS(OdEdIntegerTracker, OdEdInputTracker);

  virtual void setValue(int value) = 0;
};

class DUCT_API OdEdRealTracker : public OdEdInputTracker {
  DRAWKIT_DECLARE_CLASS(OdEdRealTracker, OdEdInputTracker);

  virtual void setValue(double value) = 0;
};

class DUCT_API OdEdPointTracker : public OdEdInputTracker {
  DRAWKIT_DECLARE_CLASS(OdEdPointTracker, OdEdInputTracker);

  virtual void setValue(const OdGePoint3d& point) = 0;
};

/// A tracker of a point that is measured from another.
class DUCT_API OdEdPointDefTracker : public OdEdPointTracker {
  DRAWKIT_DECLARE_CLASS(OdEdPointDefTracker, OdEdPointTracker);

  virtual OdGePoint3d basePoint() const = 0;
};

/// A tracker that chooses what is snapped to, and is told what was.
class DUCT_API OdEdPointTrackerWithSnapInfo : public OdEdPointTracker {
  DRAWKIT_DECLARE_CLASS(OdEdPointTrackerWithSnapInfo, OdEdPointTracker);

  struct SnapInfo {
    bool valid = false;
    OdGePoint3d point;
    OdDb::OsnapMode mode = OdDb::kOsModeEnd;
    OdDbObjectId entityId;
    std::int64_t marker = 0;
  };

  virtual bool acceptsEntity(const OdDbEntity* entity) const = 0;
  virtual OdArray<OdDb::OsnapMode> snapModesFor(const OdDbEntity* entity) const = 0;

  SnapInfo snapInfo;
};

using OdEdInputTrackerPtr = OdSmartPtr<OdEdInputTracker>;
using OdEdRealTrackerPtr = OdSmartPtr<OdEdRealTracker>;
using OdEdPointTrackerPtr = OdSmartPtr<OdEdPointTracker>;
using OdEdPointDefTrackerPtr = OdSmartPtr<OdEdPointDefTracker>;
