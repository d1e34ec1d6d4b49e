#pragma once

#include <base/export.h>
#include <coreentities/database/object_id_table.h>
#include <drawkit/database/object.h>

#include <map>

/// Says which network each element belongs to. A network is named by its start node, its owner.
///
/// This is derived data, which the network logic rewrites after every edit and every open. So it is not filed, stays
/// out of undo and raises no events. Any thread may read it.
class DUCT_API KyBaseNetworksStorageDicObject : public OdDbObject {
  DRAWKIT_DECLARE_CLASS(KyBaseNetworksStorageDicObject, OdDbObject);

  KyBaseNetworksStorageDicObject();

  void clearNetworks();
  /// Makes room for the elements of dense index below `indices` (OdDbObjectId::denseIndex), so that a walk of the
  /// whole drawing does not grow the index as it goes.
  void reserveNetworkElements(std::size_t indices);
  /// Starts a network without elements; the start node too has to be assigned to it.
  void addNetworkOwner(const OdDbObjectId& startNodeId);
  /// Takes the element out of any other network.
  void assignNetworkOwnership(const OdDbObjectId& elementId, const OdDbObjectId& ownerId);
  /// Forgets the owner's network, and which network its elements belong to, so that it can be worked out again
  /// without touching the others. Nothing for an owner without a network.
  void removeNetwork(const OdDbObjectId& ownerId);

  /// In ascending handle.
  OdDbObjectIdArray networkOwnerIds() const;
  /// In the order of their assignment.
  OdDbObjectIdArray networkElementIdsOf(const OdDbObjectId& ownerId) const;
  /// Null for an element of no network. Takes constant time.
  OdDbObjectId networkOwnerOf(const OdDbObjectId& elementId) const;

 private:
  std::map<OdDbObjectId, OdDbObjectIdArray> elements_;
  KyObjectIdTable<OdDbObjectId> owners_;
  // The network assigned to last: a walk assigns a network's elements one after another, and looking its owner up
  // among all the owners for each of them grew faster than the drawing. Null whenever a network is taken away.
  OdDbObjectIdArray* lastNetwork_ = nullptr;
  OdDbObjectId lastOwner_;
};

using KyBaseNetworksStorageDicObjectPtr = OdSmartPtr<KyBaseNetworksStorageDicObject>;
