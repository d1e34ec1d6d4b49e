#pragma once

#include <base/export.h>
#include <coreentities/common/enumerations.h>
#include <drawkit/database/object_id.h>

#include <tuple>

/// A label slot of an entity that files its labels itself.
struct DUCT_API KyLegendLabel {
  OdDbObjectId id;
  LegendLabelStatus status = LegendLabelStatus::None;

  /// Erases the label entity, if it is one, and leaves the slot empty.
  void erase();

  static auto filedFields(auto& self) { return std::tie(self.id, self.status); }
};
