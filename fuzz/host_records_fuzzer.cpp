// Records that a host passes in. An input is an operation, a choice, and the image of a record (record_image.h):
//
//   byte 0   0: KyModifyObject with the record of an object, 1: KyCreateObject with a new record of a type,
//            2: KySetAppObjDocumentData with a module's project data, 3: KyModifyObject with the settings
//   byte 1   which object, type or module
//   the rest what the host has written into the record and its children
//
// Each edit is rolled back, as a host's cancelled transaction is, after the views have shown it.

#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <coreentities/records/base_record_types.h>
#include <coreentities/records/host_api.h>
#include <ductentities/records/record_types.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/record_image.h"
#include "fuzz/workbench.h"
#include "host/records.h"

namespace {

enum class Operation : std::uint8_t { kModify, kCreate, kProjectData, kSettings, kCount };

std::vector<std::pair<KyZAMModuleType, std::uint16_t>> recordTypes() {
  std::vector<std::pair<KyZAMModuleType, std::uint16_t>> types;
  const auto add = [&]<class Record>(std::type_identity<Record>) {
    types.emplace_back(Record::KY_MODULEID, Record::KY_ITEMTYPE);
  };
  KyBaseRecordTypes::forEach(add);
  KyHVACRRecordTypes::forEach(add);
  return types;
}

// The record that an operation starts from, as the host has it before it writes.
host::Record<> recordFor(fuzz::Workbench& bench, Operation operation, std::uint8_t choice) {
  KyDocument* document = bench.drawing();
  switch (operation) {
    case Operation::kModify: {
      const std::vector<host::Handle>& objects = bench.objects();
      return host::Record<>(const_cast<KyItemDataList*>(KyGetItemData1(document, objects[choice % objects.size()])));
    }
    case Operation::kCreate: {
      static const auto types = recordTypes();
      const auto [module, itemType] = types[choice % types.size()];
      return host::Record<>(KyAllocItemData(static_cast<std::uint8_t>(module), itemType));
    }
    case Operation::kProjectData:
      return host::Record<>(
          KyGetAppObjDocumentData(document, choice % 2 ? KyZAMModuleType::HVACRObjects : KyZAMModuleType::BaseObjects));
    default:
      return host::Record<>(KyGetItemData2(document, KyBaseSettingsObjectDataList::KY_MODULEID,
                                           KyBaseSettingsObjectDataList::KY_ITEMTYPE));
  }
}

void apply(fuzz::Workbench& bench, Operation operation, KyItemDataList& record) {
  KyDocument* document = bench.drawing();
  if (operation == Operation::kProjectData) {
    if (KySetAppObjDocumentData(document, &record)) KyCommitAppObjDocumentsChanges(document);
    bench.windows().pumpMessages();
    bench.supplyProject();
    return;
  }
  KyStartTransaction(document, true, false);
  if (operation == Operation::kCreate) {
    KyCreateObject(document, &record, BulkControlOperators::Single);
  } else {
    KyModifyObject(document, &record, BulkControlOperators::Single);
  }
  bench.windows().pumpMessages();
  KyEndTransaction(document, false, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Workbench& bench = *new fuzz::Workbench;  // It lives as long as the process, as a host's core does.
  if (size < 2) return 0;
  const auto operation = static_cast<Operation>(data[0] % static_cast<std::uint8_t>(Operation::kCount));
  const host::Record<> record = recordFor(bench, operation, data[1]);
  if (!record || !fuzz::isKnownRecord(*record)) return 0;
  std::string_view image(reinterpret_cast<const char*>(data + 2), size - 2);
  fuzz::fillFromImage(*record, image);
  apply(bench, operation, *record);
  bench.reset();
  return 0;
}
