#pragma once

#include <base/export.h>
#include <drawkit/runtime/object.h>

class OdDbDatabase;
class OdDbHostAppServices;
class OdDbUserIO;
class OdEdBaseIO;
class OdEdUserIO;

/// Carries an object to a command and one back.
class DUCT_API OdEdFunctionIO : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdEdFunctionIO, OdRxObject);

  virtual void setParamObject(OdRxObject* parameter) = 0;
  virtual OdRxObjectPtr paramObject() = 0;
  virtual void setResult(OdRxObject* result) = 0;
  virtual OdRxObjectPtr result() = 0;
};

/// All that a running command has of the world.
class DUCT_API OdEdCommandContext : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdEdCommandContext, OdRxObject);

  virtual OdEdUserIO* userIO() = 0;
  virtual OdEdFunctionIO* funcIO() = 0;
  virtual OdRxObject* baseDatabase() = 0;
  virtual OdEdBaseIO* baseIO() = 0;

  /// Storing null removes the key, and a missing key gives null.
  virtual void setArbitraryData(const OdString& key, OdRxObject* data) = 0;
  virtual OdRxObjectPtr arbitraryData(const OdString& key) const = 0;

  virtual void reset(OdEdBaseIO* io, OdRxObject* database) = 0;
  /// A null argument stands for this context's own.
  virtual OdSmartPtr<OdEdCommandContext> cloneObject(OdEdBaseIO* io = nullptr, OdRxObject* database = nullptr) = 0;
};

/// A context on a drawing.
class DUCT_API OdDbCommandContext : public OdEdCommandContext {
  DRAWKIT_DECLARE_CLASS(OdDbCommandContext, OdEdCommandContext);

  /// Throws OdError(kWrongDatabase) when the base database is no drawing.
  virtual OdDbDatabase* database();
  virtual OdDbHostAppServices* appServices();
  OdDbUserIO* dbUserIO();
};

using OdEdCommandContextPtr = OdSmartPtr<OdEdCommandContext>;
using OdDbCommandContextPtr = OdSmartPtr<OdDbCommandContext>;
