#pragma once

#include <base/export.h>
#include <coreentities/common/enumerations.h>
#include <drawkit/database/object_id.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

/// The labels of one element: a slot per level and sub-element. A slot that is absent has no label and status "none".
///
/// A copy of an element starts without labels, or it would move and erase those of its source. A class that files its
/// labels in a form of its own must drop them too when its filer isCopying.
class DUCT_API KyLegendLabelSlots {
 public:
  OdDbObjectId labelId(const OdDbObjectId& levelId, std::uint16_t subPart) const;
  LegendLabelStatus status(const OdDbObjectId& levelId, std::uint16_t subPart) const;
  bool empty() const { return slots_.empty(); }

  void create(const OdDbObjectId& labelId, const OdDbObjectId& levelId, std::uint16_t subPart);
  /// Remembers that the user removed the label.
  void remove(const OdDbObjectId& levelId, std::uint16_t subPart);
  /// Drops the slot and erases its label entity.
  void erase(const OdDbObjectId& levelId, std::uint16_t subPart);

  static auto filedFields(auto& self) { return std::tie(self.slots_); }

 private:
  struct Slot {
    OdDbObjectId labelId;
    LegendLabelStatus status{};

    static auto filedFields(auto& self) { return std::tie(self.labelId, self.status); }
  };

  std::map<std::pair<OdDbObjectId, std::uint16_t>, Slot> slots_;
};
