#pragma once

#include <coreentities/common/enumerations.h>
#include <drawkit/database/object_id.h>

#include <tuple>

/// A label slot of an entity that files its labels itself.
struct KyLegendLabel {
  OdDbObjectId id;
  LegendLabelStatus status = LegendLabelStatus::None;

  static auto filedFields(auto& self) { return std::tie(self.id, self.status); }
};
