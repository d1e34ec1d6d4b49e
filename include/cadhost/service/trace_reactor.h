#pragma once

#include <base/export.h>

class OdDbDatabase;

/// A debugging aid: writes one line to the debug output for each event of a database. Null is ignored.
struct DUCT_API KyTraceDbReactor {
  static void attachTo(OdDbDatabase* database);
  static void detach(OdDbDatabase* database);
};
