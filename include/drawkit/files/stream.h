#pragma once

#include <base/export.h>
#include <drawkit/runtime/object.h>
#include <drawkit/runtime/string.h>

#include <cstddef>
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

/// The bytes of a drawing on their way in or out. They are written whole or in pieces in order, and read whole or in
/// pieces from anywhere, so there is no position.
class DUCT_API OdStreamBuf : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdStreamBuf, OdRxObject);

  /// Empty for a stream without a file.
  virtual OdString fileName() const { return {}; }
  /// Valid until the stream next changes. A stream of a file reads it whole for them.
  virtual std::string_view bytes() const = 0;

  /// How many bytes a reader should take at a time: all for bytes in memory, which are there already; for a file, a
  /// piece whose room is kept, as a large file read whole takes fresh pages from the system for all of it.
  virtual std::size_t pieceSize() const { return SIZE_MAX; }
  /// The size of the bytes.
  virtual std::uint64_t size() const { return bytes().size(); }
  /// `size` bytes from `offset` on, fewer only where the bytes end: the stream's own, valid until it next changes, or
  /// read into `room`, valid until `room` changes. Throws OdError.
  virtual std::string_view readPiece(std::uint64_t offset, std::size_t size, std::string& /*room*/) const {
    const std::string_view all = bytes();
    return offset < all.size() ? all.substr(offset, size) : std::string_view();
  }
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
