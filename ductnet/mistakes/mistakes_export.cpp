// The module's answers and the exports through which a host asks for the mistakes of a drawing's networks and for the
// kinds of element it holds. A document without HVACR logic is refused with the default answer.

#include <cadhost/service/export_guard.h>
#include <coreentities/modules/coreentities_module.h>
#include <coreentities/records/list.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/exports.h>
#include <ductnet/logic_document.h>
#include <ductnet/records.h>
#include <ductnet/tracking_manager.h>

namespace {

constexpr std::uint8_t kWarningLevel = 1;
constexpr std::uint8_t kBlockingLevel = 2;

// Copies one mistake into a record for the host. The level follows from isBlocking, 2 when it is
// set and 1 otherwise, so the two agree. The record pointer owns the record while it is filled,
// and ownership passes to the caller on return.
KyHVACRSysNetworkMistakeDataList* mistakeRecord(const NetworkMistake& mistake, std::uint64_t number) {
  KyRecordPtr<KyHVACRSysNetworkMistakeDataList> record = makeRecord<KyHVACRSysNetworkMistakeDataList>(number);
  KyHVACRSysNetworkMistakeData& data = record->data;
  const bool blocking = mistake.NetworkCalculationBlockingError();
  data.mistakeType = static_cast<std::uint8_t>(mistake.type);
  data.isBlocking = blocking;
  data.level = blocking ? kBlockingLevel : kWarningLevel;
  data.mainObjectHandle = mistake.mainObjectId.getHandle();
  data.elementCount = mistake.elementIds.size();
  // The handles go into an array from the module's allocator, because the record that carries it
  // leaves this module. Its length is elementCount, which must be set from the same list.
  auto* handles =
      static_cast<std::uint64_t*>(coreentitiesModule::kyAllocArray(mistake.elementIds.size(), sizeof(std::uint64_t)));
  for (std::size_t i = 0; i < mistake.elementIds.size(); ++i) {
    handles[i] = mistake.elementIds[i].getHandle();
  }
  data.elementHandles = handles;
  return record.release();
}

}  // namespace

// Lists the mistakes in the order in which the network manager gives them, numbered from 1. Null
// is the answer for a document without HVACR logic.
KyItemDataList* ductnetModule::kyGetNetworkMistakes(KyDocument* document) {
  KyHVACRSysLogicDocument* logic = kyLogicDocumentForDb(document);
  if (!logic) return nullptr;
  KyChainBuilder chain;
  std::uint64_t number = 0;
  for (const NetworkMistake& mistake : logic->networkManager().GetNetworkMistakes()) {
    chain.add(mistakeRecord(mistake, ++number));
  }
  return chain.release();
}

bool ductnetModule::kyGetTrackingData(KyDocument* document, KyHVACRSysTrackingData& data) {
  KyHVACRSysLogicDocument* logic = kyLogicDocumentForDb(document);
  if (!logic) return false;
  // The tracking manager is made for this one call and keeps nothing for the next.
  return KyHVACRSysTrackingManager(logic).GetTrackingData(data);
}

KyItemDataList* KyGetNetworkMistakes(KyDocument* document) {
  // The work runs inside the guard, which is given null as the default answer for the host.
  return cadhost::guardExport(__func__, nullptr, [&]() -> KyItemDataList* {
    return ductnetModule::Instance()->kyGetNetworkMistakes(document);
  });
}

bool KyGetTrackingData(KyDocument* document, KyHVACRSysTrackingData& data) {
  return cadhost::guardExport(__func__, false,
                              [&] { return ductnetModule::Instance()->kyGetTrackingData(document, data); });
}
