#pragma once

#include <cadhost/document/document.h>
#include <drawkit/database/block_table.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/logic_document.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/drawing_test.h"

namespace support {

// A drawing with the HVACR logic running, in which tests build elements with the network manager's factories and
// append them as one edit each.
class HvacrNetworkTest : public DrawingTest {
 protected:
  KyHVACRSysLogicDocument& logic() const { return *ductnetModule::Instance()->kyLogicDocumentForDb(&document()); }
  KyHVACRSysNetworkManager& network() const { return logic().networkManager(); }

  /// A duct through the points, appended in an edit of its own.
  OdDbObjectId addDuct(const std::vector<OdGePoint3d>& points);
  /// Appends a new element at the location, in an edit of its own.
  OdDbObjectId addAt(KyBaseEntity* entity, const OdGePoint3d& location);
  /// Puts the guest on the duct near the point, as its placement command does, and appends it. Null, and nothing
  /// appended, when no duct there has room for it.
  OdDbObjectId addGuestAt(KyBasePipeChainGuestEntity* guest, const OdGePoint3d& point);
  /// A room with the footprint on the level, as high as the level allows.
  OdDbObjectId addRoom(const FacetModeler::Profile2D& footprint, const OdDbObjectId& levelId);
  void erase(const OdDbObjectIdArray& ids);
  /// Opens the element for write in an edit and lets `change` alter it.
  template <class Entity, class Change>
  void change(const OdDbObjectId& id, Change change) {
    drawing.edit([&] { change(*id.openAs<Entity>(OdDb::kForWrite)); });
  }

  template <class Entity>
  OdDbObjectIdArray idsOf() const;
  /// What the invariants checker finds, with a picture of the networks.
  std::string faults() const;

  OdDbObjectId groundLevel() const { return database().kyGetSortedLevelIds().front(); }
};

template <class Entity>
OdDbObjectIdArray HvacrNetworkTest::idsOf() const {
  OdDbObjectIdArray ids;
  const auto modelSpace = database().getModelSpaceId().openAs<OdDbBlockTableRecord>();
  for (const OdDbObjectId& id : modelSpace->ids()) {
    if (!id.isErased() && id.openAs<Entity>()) ids.append(id);
  }
  return ids;
}

}  // namespace support
