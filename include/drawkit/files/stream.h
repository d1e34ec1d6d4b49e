#pragma once

#include <base/export.h>
#include <drawkit/runtime/object.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Oda {

enum FileAccessMode : std::uint32_t {
  kFileRead = 0x80000000,
  kFileWrite = 0x40000000,
  kFileReadWrite = kFileRead | kFileWrite,
};
enum FileShareMode { kShareDenyReadWrite = 0x10, kShareDenyNo = 0x40 };
enum FileCreationDisposition { kCreateAlways = 2, kOpenExisting = 3 };

}  // namespace Oda

/// The bytes of a drawing on their way in or out. Drawings are read and written whole, so there is no position.
class DUCT_API OdStreamBuf : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdStreamBuf, OdRxObject);

  /// Empty for a stream without a file.
  virtual OdString fileName() const { return {}; }
  /// Valid until the stream next changes.
  virtual std::string_view bytes() const = 0;
  /// Appends.
  virtual void putBytes(std::string_view bytes) = 0;
  /// Appends, and takes the string over where nothing is there yet, so that a whole drawing is not copied again.
  virtual void takeBytes(std::string bytes) { putBytes(bytes); }
  virtual void truncate() = 0;
  /// Makes the bytes last. Throws OdError.
  virtual void flush() {}
};

using OdStreamBufPtr = OdSmartPtr<OdStreamBuf>;

/// A stream in memory: drawkit::create<OdMemFileStreamImpl>().
class DUCT_API OdMemFileStreamImpl : public OdStreamBuf {
 public:
  std::string_view bytes() const override { return bytes_; }
  void putBytes(std::string_view bytes) override { bytes_ += bytes; }
  void takeBytes(std::string bytes) override {
    if (bytes_.empty()) {
      bytes_ = std::move(bytes);
    } else {
      bytes_ += bytes;
    }
  }
  void truncate() override { bytes_.clear(); }

 private:
  std::string bytes_;
};
