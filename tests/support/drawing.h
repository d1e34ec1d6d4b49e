/*
 * Runs the drawing kit for a test, puts entities into model space and writes databases to files.
 * The kit object also serves as host services and collects warnings for the test to read.
 */
#pragma once

#include <drawkit/database/block_table.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/files/system_services.h>
#include <drawkit/runtime/lifecycle.h>

#include <vector>

namespace support {

// Keeps the drawing kit running while it lives. Declare it before the drawings that it makes.
class Kit : public OdStaticRxObject<OdDbHostAppServices> {
 public:
  Kit() { odInitialize(); }
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;
  // Locals die in reverse order, so drawings declared after the kit are gone by now.
  ~Kit() override { odUninitialize(); }

  void warning(const OdString& text) override { warnings.push_back(text); }

  std::vector<OdString> warnings;
};

inline OdDbObjectId appendToModelSpace(OdDbDatabase& database, OdDbEntity* entity) {
  return database.getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(entity);
}

// The type picks both the format and the version written. An existing file is replaced.
inline void saveDrawing(OdDbDatabase& database, const OdString& path, OdDb::SaveType type = OdDb::kDwg) {
  OdStaticRxObject<OdRxSystemServices> system;
  database.writeFile(system.createFile(path, Oda::kFileReadWrite, Oda::kShareDenyReadWrite, Oda::kCreateAlways), type,
                     type == OdDb::kDxf ? OdDb::kDxfVersion : OdDb::kDrawingVersion);
}

}  // namespace support
