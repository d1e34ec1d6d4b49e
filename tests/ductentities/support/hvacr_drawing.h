#pragma once

#include <ductentities/ducts/chain_entity.h>
#include <ductentities/module/ductentities_module.h>

#include <string>
#include <vector>

#include "tests/coreentities/support/duct_drawing.h"

namespace support {

/// A drawing with levels at 0 and 3 m and the base objects' project data, with the HVACR objects module running.
class HvacrDrawing : public DuctDrawing {
 protected:
  HvacrDrawing();

  /// A duct of the rectangular or the round component, its frames carried on from an upright start.
  KyHVACRSysAirDuctChainEntityPtr makeDuct(const KyPipeSection& section, const std::vector<OdGePoint3d>& points);
  OdDbObjectId addDuct(const KyPipeSection& section, const std::vector<OdGePoint3d>& points) {
    return append(makeDuct(section, points));
  }

  /// The entity's record as bytes, with what it refers to in other blocks: equal bytes, equal entity.
  static std::string describe(const OdDbObjectId& id);
  static std::string describe(const KyItemInterface& entity);

  ductentitiesModule* hvacr = nullptr;
};

}  // namespace support
