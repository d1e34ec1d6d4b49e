#pragma once

#include <base/export.h>
#include <cadhost/modules/logic_document.h>
#include <ductnet/network_manager.h>
#include <ductnet/rooms_manager.h>

class KyHVACRSysAppObjDocument;

/// What the HVACR logic keeps for one open drawing: its network and rooms managers, which live as long as it does.
class DUCT_API KyHVACRSysLogicDocument : public KyLogicDocument {
 public:
  KyHVACRSysLogicDocument(KyDocument* document, KyZAMLogicModule* module);
  ~KyHVACRSysLogicDocument() override;

  KyHVACRSysNetworkManager& networkManager() { return networkManager_; }
  const KyHVACRSysNetworkManager& networkManager() const { return networkManager_; }
  KyHVACRSysRoomsManager& roomsManager() { return roomsManager_; }
  const KyHVACRSysRoomsManager& roomsManager() const { return roomsManager_; }

  /// The drawing's HVACR project data, or null.
  KyHVACRSysAppObjDocument* kyAppObjDocument();
  const KyHVACRSysAppObjDocument* kyAppObjDocument() const;

  /// Works out the network ownership once per edit, when the adjacency lists have changed.
  void kyDbEventsDrained() override;

 private:
  KyHVACRSysNetworkManager networkManager_;
  KyHVACRSysRoomsManager roomsManager_;
};
