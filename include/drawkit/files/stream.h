#pragma once

#include <base/export.h>
#include <drawkit/runtime/object.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <functional>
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

  /// Takes the pieces of some bytes, in order.
  using Sink = std::function<void(std::string_view)>;
  /// Replaces the bytes with those that `produce` hands to its sink, and makes them last, as truncate, putBytes and
  /// flush do; when `produce` throws, nothing has changed. A stream of a file writes each piece into the file as it
  /// comes, so that a large drawing is never whole in memory, and holds no bytes afterwards.
  virtual void replaceAndFlush(const std::function<void(const Sink&)>& produce) {
    std::string bytes;
    produce([&](std::string_view piece) { bytes += piece; });
    truncate();
    takeBytes(std::move(bytes));
    flush();
  }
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
