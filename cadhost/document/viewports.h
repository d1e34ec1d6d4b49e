#pragma once

#include <drawkit/database/database.h>
#include <drawkit/database/viewport_table.h>

#include <vector>

namespace cadhost {

/// Round ducts must look round, on the screen and in an export.
inline constexpr int kViewportCircleSides = 1000;

/// The viewport records that are not erased, open for read.
inline std::vector<OdDbViewportTableRecordPtr> viewportsOf(const OdDbDatabase& database) {
  const OdDbViewportTablePtr table = database.getViewportTableId().safeOpenObject();
  std::vector<OdDbViewportTableRecordPtr> viewports;
  for (const OdDbObjectId& id : table->ids()) viewports.emplace_back(id.safeOpenObject());
  return viewports;
}

}  // namespace cadhost
