// DXF text, as the drawing kit reads it for a background or an open. What it reads is saved again in both formats.

#include <drawkit/database/host_app_services.h>
#include <drawkit/runtime/lifecycle.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

class Kit : public OdStaticRxObject<OdDbHostAppServices> {
 public:
  Kit() { odInitialize(); }
  void warning(const OdString&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Kit& kit = *new Kit;
  OdStaticRxObject<OdMemFileStreamImpl> stream;
  stream.putBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    const OdDbDatabasePtr drawing = kit.recoverFile(&stream, nullptr);
    if (!drawing) return 0;
    OdStaticRxObject<OdMemFileStreamImpl> out;
    drawing->writeFile(&out, OdDb::kDxf, OdDb::kDxfVersion);
    drawing->writeFile(&out, OdDb::kDwg, OdDb::kDrawingVersion);
  } catch (const OdError&) {
    // Refused with a reason, as a broken file should be.
  }
  return 0;
}
