#pragma once

#include <drawkit/database/object_id.h>
#include <drawkit/runtime/string.h>

#include <cstdint>

namespace cadhost {

/// How messages name an object: "418 (x1A2)", and the null id "0 (x0)".
inline OdString handleText(const OdDbObjectId& id) {
  const OdDbHandle handle = id.getHandle();
  return OdString::format(u"%u (x%s)", std::uint64_t{handle}, handle.ascii());
}

}  // namespace cadhost
