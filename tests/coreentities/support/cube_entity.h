#pragma once

#include <coreentities/entities/network_node_entity.h>

/// A node whose extents are the unit cube about its location, and cost nothing to find.
class CubeEntity : public KyBaseNetworkNodeEntity {
 public:
  static OdSmartPtr<KyBaseEntity> at(const OdGePoint3d& location) {
    const auto cube = OdSmartPtr<KyBaseEntity>::adopt(new CubeEntity);
    cube->setLocation(location);
    return cube;
  }

  std::uint16_t kyItemType() const override { return kNoItemType; }
  KyItemDataList* kyGetItemData() const override { return nullptr; }

 protected:
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override {
    extents.addExt(OdGeExtents3d::around(location(), 0.5));
    return OdResult::kOk;
  }
};
