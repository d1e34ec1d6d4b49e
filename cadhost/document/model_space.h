#pragma once

#include <drawkit/database/block_table.h>
#include <drawkit/database/database.h>
#include <drawkit/database/entity.h>

namespace cadhost {

/// Calls `visit(OdDbEntity&)` for each entity of model space that is not erased, open for read.
template <class Visitor>
void forEachEntity(const OdDbDatabase& database, Visitor visit) {
  const OdDbBlockTableRecordPtr modelSpace = database.getModelSpaceId().safeOpenObject();
  for (auto it = modelSpace->newIterator(); !it.done(); it.step()) {
    if (const OdDbEntityPtr entity = it.open()) visit(*entity);
  }
}

}  // namespace cadhost
