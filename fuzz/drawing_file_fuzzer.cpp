// The drawing file. The checksums of its frames and of the whole are set right before each read, so that the fuzzer
// reaches the reader behind them instead of stopping at the first check.
//
// Each input is read strictly and by recovery through the drawing kit, what they give is saved again, and the core
// opens it as a host does, with every module taking part.

#include <base/files.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <coreentities/records/base_record_types.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/files/audit_info.h>
#include <ductentities/records/record_types.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/application.h"
#include "host/records.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::size_t kNumber = 4;
constexpr std::string_view kMarker = "OBJ\x1E";
constexpr std::size_t kHeader = 8 + 3 * kNumber;  // magic, version, object count, next handle

std::uint32_t numberAt(const std::string& bytes, std::size_t at) {
  std::uint32_t number = 0;
  std::memcpy(&number, bytes.data() + at, kNumber);
  return number;
}

void putChecksum(std::string& bytes, std::size_t at, std::size_t from, std::size_t size) {
  const auto checksum =
      static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data() + from), size));
  std::memcpy(bytes.data() + at, &checksum, kNumber);
}

// The frames follow one another after the header; the last number covers all before it.
void mendChecksums(std::string& bytes) {
  if (bytes.size() < kNumber) return;
  const std::size_t end = bytes.size() - kNumber;
  for (std::size_t at = kHeader; at + kMarker.size() + 2 * kNumber <= end;) {
    if (std::string_view(bytes).substr(at, kMarker.size()) != kMarker) break;
    const std::size_t payload = at + kMarker.size() + 2 * kNumber;
    const std::size_t size = numberAt(bytes, at + kMarker.size());
    if (size > end - payload) break;
    putChecksum(bytes, at + kMarker.size() + kNumber, payload, size);
    at = payload + size;
  }
  putChecksum(bytes, end, 0, end);
}

class Reader : public OdStaticRxObject<OdDbHostAppServices> {
 public:
  void warning(const OdString&) override {}
};

class QuietAudit : public OdDbAuditInfo {
 public:
  void printError(const OdString&) override {}
  void printInfo(const OdString&) override {}
};

void saveAgain(OdDbDatabase& database) {
  OdStaticRxObject<OdMemFileStreamImpl> stream;
  database.writeFile(&stream, OdDb::kDwg, OdDb::kDrawingVersion);
  database.writeFile(&stream, OdDb::kDxf, OdDb::kDxfVersion);
}

void readThroughTheKit(const std::string& bytes, bool recover) {
  static Reader reader;
  QuietAudit audit;
  OdStaticRxObject<OdMemFileStreamImpl> stream;
  stream.putBytes(bytes);
  try {
    if (const OdDbDatabasePtr database = reader.recoverFile(&stream, recover ? &audit : nullptr)) saveAgain(*database);
  } catch (const OdError&) {
    // Refused with a reason, as a damaged file should be.
  }
}

void openAsAHostDoes(const std::u16string& path) {
  KyDocument* document = KyCreateDocument(nullptr);
  char16_t error[base::kTextCapacity] = {};
  if (KyOpenDB(document, path.c_str(), error)) {
    const auto readRecords = [&]<class Record>(std::type_identity<Record>) {
      const host::Record<> records(KyGetEntities(document, Record::KY_MODULEID, Record::KY_ITEMTYPE));
    };
    KyBaseRecordTypes::forEach(readRecords);
    KyHVACRRecordTypes::forEach(readRecords);
    const host::Record<> levels(KyGetDocumentLevels(document, true));
  }
  KyDestroyDocument(document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static host::Application& application = *new host::Application;  // Registers the classes of every module.
  static support::TempDir& folder = *new support::TempDir;
  (void)application;

  std::string bytes(reinterpret_cast<const char*>(data), size);
  mendChecksums(bytes);
  readThroughTheKit(bytes, false);
  readThroughTheKit(bytes, true);

  base::writeFileAtomically(folder / "input.drawing", bytes);
  openAsAHostDoes(folder.wide("input.drawing"));
  return 0;
}
