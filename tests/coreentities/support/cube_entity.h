#pragma once

#include <coreentities/entities/network_node_entity.h>

/// A base entity made concrete, without a record or a class of its own. It can be appended and undone, but not saved.
template <class Base>
class PlainEntity : public Base {
 public:
  std::uint16_t kyItemType() const override { return kNoItemType; }
  KyItemDataList* kyGetItemData() const override { return nullptr; }
};

/// A node whose extents are the unit cube about its location, and cost nothing to find.
class CubeEntity : public PlainEntity<KyBaseNetworkNodeEntity> {
 public:
  static OdSmartPtr<KyBaseEntity> at(const OdGePoint3d& location) {
    const auto cube = drawkit::create<CubeEntity>();
    cube->setLocation(location);
    return cube;
  }

 protected:
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override {
    extents.addExt(OdGeExtents3d::around(location(), 0.5));
    return OdResult::kOk;
  }
};
